#pragma once

#include <string>
#include <vector>

#include "engine/base/PropertyValue.h"
#include "game/battle/StageType.h"
#include "game/battle/Wave.h"

namespace vellmoor {

// One stage: its rewards, its boss and its fight points of waves.
class Stage {
public:
    int type = 0;  // StageType value
    int exp = 0;
    int gold = 0;
    int nextExp = 0;
    int nextGold = 0;
    int defenseHp = 0;
    int bossIndex = -1;  // EnemyType of the boss
    int bossStatsIndex = 0;
    float bossScale = 1.0f;
    std::vector<std::vector<Wave>> fightPoints;  // outer: fight point, inner: wave

    StageType getType() const { return static_cast<StageType>(type); }
    // The stored values adjusted for the current difficulty.
    int getExp() const;
    int getGold() const;
    int getDefenseHp() const;

    // Waves of fight point i; 0 when i is out of range.
    int getWaveCount(int i) const;
    // Waves of all fight points together.
    int getTotalWave() const;
    int getFightPointCount() const { return static_cast<int>(fightPoints.size()); }
    // nullptr when out of range.
    const Wave* getWave(int fightPoint, int wave) const;

    // Builds the fight point list; a wave for a fight point beyond it is ignored.
    void setFightPointSize(int n);
    void addWave(int fightPoint, const Wave& wave);
};

}  // namespace vellmoor
