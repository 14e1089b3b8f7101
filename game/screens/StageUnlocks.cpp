/*
 * Works out which stages of a zone are open from the furthest zone and stage saved for each
 * difficulty.
 */
#include "game/screens/StageUnlocks.h"

#include <vector>

#include "game/progression/SaveManager.h"

namespace vellmoor {

namespace StageUnlocks {

int lastOpenStage(int zone, int difficulty, int stageCount)
{
    SaveManager& save = SaveManager::getInstance();
    const std::vector<int> zones =
        save.getIntVec(SaveKey::UnlockedZones, SaveManager::getDefaultText(SaveKey::UnlockedZones));
    const std::vector<int> stages =
        save.getIntVec(SaveKey::UnlockedStages, SaveManager::getDefaultText(SaveKey::UnlockedStages));
    if (difficulty < 0) return -1;
    const auto d = static_cast<std::size_t>(difficulty);
    // A difficulty with no saved entry counts as zone 0, stage 0.
    const int uz = d < zones.size() ? zones[d] : 0;
    const int us = d < stages.size() ? stages[d] : 0;
    if (uz == zone) return us;
    // With zone 2, stage 4 saved and 10 stages, zone 1 gives 9, zone 2 gives 4 and zone 3 gives
    // -1.
    return uz < zone ? -1 : stageCount - 1;
}

bool isOpen(int zone, int stage, int difficulty, int stageCount)
{
    return stage >= 0 && stage < stageCount && stage <= lastOpenStage(zone, difficulty, stageCount);
}

}  // namespace StageUnlocks

}  // namespace vellmoor
