#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "frontends/desktop/DesktopOptions.h"

namespace vellmoor {
class GameLayer;
}

namespace desktop {

// Opens the battle the command line asks for (zone, stage, difficulty, hero,
// ally) as the only screen of the game's screen stack. nullptr, with the
// reason in error, when it cannot.
engine::RefPtr<vellmoor::GameLayer> openBattleFromOptions(const DesktopOptions& options, std::string& error);

}  // namespace desktop
