/*
 * Passes the screens' questions and reports on to the progression managers, so that screens need
 * not include those managers. It holds no state of its own.
 */
#include "game/screens/ProgressLinks.h"

#include "game/progression/DailyRewardManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/progression/QuestItem.h"
#include "game/progression/QuestManager.h"
#include "game/progression/SkillManager.h"

namespace vellmoor {

namespace ProgressLinks {

int unspentSkillPoints() { return SkillManager::getInstance().getSkillPoints(); }

int claimableQuests() { return QuestManager::getInstance().countClaimable(); }

bool isDailyRewardDue() { return DailyRewardManager::getInstance().checkDailyReward(); }

void checkDailyQuestReset() { QuestManager::getInstance().checkResetDailyQuest(); }

void resetPowerUpSelection() { PowerUpManager::getInstance().resetSelectedItems(); }

void reportQuest(int kind, int amount)
{
    // kind must be the number of a QuestItemType, as the cast checks nothing.
    QuestManager::getInstance().updateQuest(static_cast<QuestItemType>(kind), amount);
}

int applyExpBoost(int exp) { return PowerUpManager::getInstance().applyExp(exp); }

int applyGoldBoost(int gold) { return PowerUpManager::getInstance().applyGold(gold); }

std::string skillUnlockedAt(int level)
{
    for (const Skill& skill : SkillManager::getInstance().getSkills()) {
        // The level must match exactly: with skills opening at 5 and 10, level 7 gives "".
        if (skill.lvlUnlock == level) return skill.getTitle();
    }
    return "";
}

}  // namespace ProgressLinks

}  // namespace vellmoor
