#include "frontends/desktop/BattleLauncher.h"

namespace desktop {

bool openBattleFromOptions(const DesktopOptions&, std::string& error)
{
    error = "this build has no battle screen yet; showing the start-up scene";
    return false;
}

}  // namespace desktop
