#include "game/screens/ProgressLinks.h"

#include "game/progression/SaveManager.h"

namespace vellmoor {

namespace ProgressLinks {

int unspentSkillPoints()
{
    SaveManager& save = SaveManager::getInstance();
    const std::vector<int> points = save.getIntVec(SaveKey::SkillPoints, SaveManager::getDefaultText(SaveKey::SkillPoints));
    const auto hero = static_cast<std::size_t>(save.getCurrentPlayer());
    return hero < points.size() ? points[hero] : 0;
}

int claimableQuests() { return 0; }

bool isDailyRewardDue() { return false; }

void checkDailyQuestReset() {}

void resetPowerUpSelection() {}

void reportQuest(int, int) {}

int applyExpBoost(int exp) { return exp; }

int applyGoldBoost(int gold) { return gold; }

std::string skillUnlockedAt(int) { return ""; }

}  // namespace ProgressLinks

}  // namespace vellmoor
