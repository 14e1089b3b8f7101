#pragma once

#include "tools/content/checker/Check.h"

namespace content {

// Rules of the economy the loaders cannot see, checked on the tables the
// game's own managers loaded (so after a successful headless start-up): no
// reward that pays nothing, no free repeatable shop item, rising achievement
// targets, stage quests naming real stages, cooldowns that stay positive.
void checkLoadedEconomy(Report& report);

}  // namespace content
