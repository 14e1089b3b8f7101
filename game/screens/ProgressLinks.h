#pragma once

#include <string>
#include <vector>

namespace vellmoor {

// What the screens ask of the progression managers, in one place: badges,
// automatic offers, power-up selection, quest reports.
namespace ProgressLinks {

// The current hero's unspent skill points.
int unspentSkillPoints();
// Quests of either book whose reward can be claimed now.
int claimableQuests();
// The daily reward can be taken today.
bool isDailyRewardDue();
// Starts a new day of daily quests when the date has changed.
void checkDailyQuestReset();

// Empties the power-up selection for the coming battle.
void resetPowerUpSelection();
// A quest report of that kind.
void reportQuest(int kind, int amount);
// The experience and gold boosts of the power-ups the battle took; each
// boost applied is taken off the selection.
int applyExpBoost(int exp);
int applyGoldBoost(int gold);
// The title of the first skill (in table order) that the hero's level opens; "" for none.
std::string skillUnlockedAt(int level);

}  // namespace ProgressLinks

}  // namespace vellmoor
