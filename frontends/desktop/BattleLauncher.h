#pragma once

#include <string>

#include "frontends/desktop/DesktopOptions.h"

namespace desktop {

// Opens the battle the command line asks for (zone, stage, difficulty, hero,
// ally) over whatever the start-up showed. false, with the reason in error,
// when it cannot.
bool openBattleFromOptions(const DesktopOptions& options, std::string& error);

}  // namespace desktop
