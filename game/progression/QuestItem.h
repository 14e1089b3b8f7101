#pragma once

#include <string>
#include <vector>

namespace vellmoor {

// The two quest books.
enum class QuestType : int { Achievement = 0, Daily = 1 };

// What a quest counts (the kinds the game reports; 1 to 8 are never reported).
enum class QuestItemType : int {
    EnemiesKilled = 0,
    BattlesFinished = 9,
    SkillUpgrades = 10,
    BossesKilled = 11,
    StageCleared = 12,
    GoldSpent = 13,
    HeroLevel = 14,
    RevivalsOffered = 15,
    DailyClaims = 16,
    PowerUpsTaken = 17,
};

enum class QuestBonusType : int { Gold = 0, Gem = 1 };

// One quest with its levels of rising targets.
class QuestItem {
public:
    struct QuestItemLevel {
        int target = 0;
        int bonus = 0;
        std::string icon;
        QuestBonusType bonusType = QuestBonusType::Gold;
    };

    // 0 for a level outside the list.
    int getTarget(int level) const;
    int getCurrentTarget() const { return getTarget(currentLevel); }
    int getCurrentBonus() const;
    QuestBonusType getCurrentBonusType() const;
    std::string getIcon() const;
    // Ignored unless 0 <= level < level count.
    void setCurrentLevel(int level);
    void addLevel(const std::string& icon, int target, int bonus, QuestBonusType bonusType);
    int getLevelCount() const { return static_cast<int>(levels.size()); }

    std::string title;
    std::string desc;
    QuestItemType type = QuestItemType::EnemiesKilled;
    std::vector<QuestItemLevel> levels;
    int currentLevel = 0;
    int progress = 0;
    bool done = false;
};

}  // namespace vellmoor
