#include "game/screens/HeroStats.h"

#include "game/battle/StatsManager.h"
#include "game/progression/SaveManager.h"

namespace vellmoor {

HeroStats HeroStats::forCurrentHero()
{
    SaveManager& save = SaveManager::getInstance();
    const Stats& stats = StatsManager::getInstance().getPlayerStats(save.getCurrentPlayer(), save.getInt(SaveKey::Level, 1));
    HeroStats out;
    out.hp = stats.getInt("hp", 0);
    out.atk = stats.getInt("atk", 0);
    out.def = stats.getInt("def", 0);
    out.spd = stats.getInt("spd", 0);
    return out;
}

}  // namespace vellmoor
