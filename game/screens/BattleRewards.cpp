#include "game/screens/BattleRewards.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "game/battle/StageManager.h"
#include "game/common/StatsManager.h"
#include "game/progression/SaveManager.h"
#include "game/screens/ProgressLinks.h"

namespace vellmoor {

namespace BattleRewards {

namespace {

constexpr int _difficulties = 3;
constexpr int _stagesPerDifficulty = 10;  // a zone's stars: ten slots per difficulty

std::vector<int> readList(SaveKey key)
{
    std::vector<int> values = SaveManager::getInstance().getIntVec(key, SaveManager::getDefaultText(key));
    const int fill = key == SaveKey::UnlockedStages ? -1 : 0;
    if (values.size() < _difficulties) values.resize(_difficulties, fill);
    return values;
}

void keepStars(int zone, int stage, int difficulty, int earned)
{
    SaveManager& save = SaveManager::getInstance();
    std::vector<int> stars = save.getZoneStars(static_cast<unsigned>(zone));
    const auto slot = static_cast<std::size_t>(stage + difficulty * _stagesPerDifficulty);
    if (stars.size() <= slot) stars.resize(slot + 1, 0);
    stars[slot] = std::max(stars[slot], earned);
    save.setZoneStars(static_cast<unsigned>(zone), stars);
}

// A first clear opens what follows and pays the stage's first reward; a
// replay pays its smaller one. Adds the reward to exp and gold.
void recordProgress(int zoneIndex, int stageIndex, int difficulty, int& exp, int& gold)
{
    SaveManager& save = SaveManager::getInstance();
    const Zone& zone = StageManager::getInstance().getCurrentZone();
    if (stageIndex < 0 || stageIndex >= zone.getStageCount()) return;
    const Stage& stage = zone.stages[static_cast<std::size_t>(stageIndex)];
    const int last = zone.getStageCount() - 1;
    std::vector<int> z = readList(SaveKey::UnlockedZones);
    std::vector<int> s = readList(SaveKey::UnlockedStages);
    const auto d = static_cast<std::size_t>(difficulty);
    if (zoneIndex != z[d] || stageIndex != s[d]) {
        exp += stage.nextExp;
        gold += stage.nextGold;
        return;
    }
    exp += stage.getExp();
    gold += stage.getGold();
    if (s[d] < last) {
        s[d] += 1;
    } else {
        if (d < 2 && z[d + 1] == z[d] && s[d + 1] == -1) s[d + 1] = 0;
        z[d] += 1;
        s[d] = 0;
        // A difficulty never enters a zone the one below has not finished.
        if (d > 0 && z[d - 1] == z[d]) s[d] = -1;
        save.setIntVec(SaveKey::UnlockedZones, z);
    }
    save.setIntVec(SaveKey::UnlockedStages, s);
}

}  // namespace

BattleSettlement settle(int exp, int gold, int stars)
{
    StageManager& stages = StageManager::getInstance();
    const int zone = stages.getCurrentZoneIndex();
    const int stage = stages.getCurrentStageIndex();
    const int difficulty = stages.getCurrentDiffIndex();
    BattleSettlement settled = BattleSettlement::unstored(exp, gold, stars);
    settled.stored = true;
    // The stars, the unlocks and the pay in one commit: a first clear is
    // never on disk without its reward (which a later play would only pay as
    // a replay).
    SaveManager::getInstance().transaction([&] {
        if (stars >= 1) {
            keepStars(zone, stage, difficulty, stars);
            recordProgress(zone, stage, difficulty, settled.baseExp, settled.baseGold);
        }
        settled.exp = ProgressLinks::applyExpBoost(settled.baseExp);
        settled.gold = ProgressLinks::applyGoldBoost(settled.baseGold);
        settled.levelledUp = pay(settled.exp, settled.gold);
    });
    return settled;
}

bool pay(int exp, int gold)
{
    SaveManager& save = SaveManager::getInstance();
    StatsManager& statsTable = StatsManager::getInstance();
    const PlayerType hero = save.getCurrentPlayer();
    const int startLevel = save.getInt(SaveKey::Level, 1);
    int level = startLevel;
    int have = save.getInt(SaveKey::Exp, 0) + exp;
    int need = statsTable.getPlayerStats(hero, level).getInt("exp", 0);
    std::vector<int> points = save.getIntVec(SaveKey::SkillPoints, SaveManager::getDefaultText(SaveKey::SkillPoints));
    const auto slot = static_cast<std::size_t>(hero);
    if (points.size() <= slot) points.resize(slot + 1, 0);
    while (level < _maxLevel && have >= need) {
        ++level;
        have -= need;
        points[slot] += 1;
        need = statsTable.getPlayerStats(hero, level).getInt("exp", 0);
        if (level == _maxLevel) have = need;
    }
    // Level, skill points, experience and gold in one commit (inside the
    // caller's, when there is one).
    save.transaction([&] {
        if (level != startLevel) {
            save.setInt(SaveKey::Level, level);
            save.setIntVec(SaveKey::SkillPoints, points);
        }
        save.setInt(SaveKey::Exp, have);
        save.setInt(SaveKey::PlayerGold, save.getInt(SaveKey::PlayerGold, 0) + gold);
    });
    return level != startLevel;
}

}  // namespace BattleRewards

}  // namespace vellmoor
