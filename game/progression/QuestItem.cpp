/*
 * Guards access to a quest's levels, so that a level index outside the list yields a neutral
 * answer (0, gold or empty text) instead of reading past the vector.
 */
#include "game/progression/QuestItem.h"

namespace vellmoor {

int QuestItem::getTarget(int level) const
{
    if (level < 0 || level >= getLevelCount()) return 0;
    return levels[static_cast<std::size_t>(level)].target;
}

int QuestItem::getCurrentBonus() const
{
    if (currentLevel < 0 || currentLevel >= getLevelCount()) return 0;
    return levels[static_cast<std::size_t>(currentLevel)].bonus;
}

QuestBonusType QuestItem::getCurrentBonusType() const
{
    if (currentLevel < 0 || currentLevel >= getLevelCount()) return QuestBonusType::Gold;
    return levels[static_cast<std::size_t>(currentLevel)].bonusType;
}

std::string QuestItem::getIcon() const
{
    if (currentLevel < 0 || currentLevel >= getLevelCount()) return "";
    return levels[static_cast<std::size_t>(currentLevel)].icon;
}

void QuestItem::setCurrentLevel(int level)
{
    // With three levels, 0 to 2 are accepted; 3, the value saved for a finished quest, leaves
    // currentLevel as it was.
    if (level >= 0 && level < getLevelCount()) currentLevel = level;
}

void QuestItem::addLevel(const std::string& icon, int target, int bonus, QuestBonusType bonusType)
{
    levels.push_back({target, bonus, icon, bonusType});
}

}  // namespace vellmoor
