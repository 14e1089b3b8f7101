/*
 * Answers questions about one stage's rewards and waves and builds its wave lists. Rewards and
 * tower hit points are worked out from the stored values at each call, so a change of difficulty
 * shows at once. setFightPointSize() has to come before addWave(), which drops waves for fight
 * points that do not exist yet.
 */
#include "game/battle/Stage.h"

#include "game/battle/StageManager.h"
#include "game/common/Difficulty.h"

namespace vellmoor {

namespace {
int difficulty() { return StageManager::getInstance().getCurrentDiffIndex(); }
}  // namespace

int Stage::getExp() const { return Difficulty::applyExp(exp, difficulty()); }
int Stage::getGold() const { return Difficulty::applyGold(gold, difficulty()); }
int Stage::getDefenseHp() const { return Difficulty::applyDefenseHp(defenseHp, difficulty()); }

int Stage::getWaveCount(int i) const
{
    if (i < 0 || i >= getFightPointCount()) return 0;
    return static_cast<int>(fightPoints[static_cast<std::size_t>(i)].size());
}

int Stage::getTotalWave() const
{
    int total = 0;
    for (const auto& fightPoint : fightPoints) total += static_cast<int>(fightPoint.size());
    return total;
}

const Wave* Stage::getWave(int fightPoint, int wave) const
{
    // Covers both indices: a bad fight point has a count of 0, so no wave number passes.
    if (wave < 0 || wave >= getWaveCount(fightPoint)) return nullptr;
    // Points into the stage's own list; adding waves or resizing can leave it dangling.
    return &fightPoints[static_cast<std::size_t>(fightPoint)][static_cast<std::size_t>(wave)];
}

void Stage::setFightPointSize(int n) { fightPoints.resize(n > 0 ? static_cast<std::size_t>(n) : 0u); }

void Stage::addWave(int fightPoint, const Wave& wave)
{
    if (fightPoint < 0 || fightPoint >= getFightPointCount()) return;
    fightPoints[static_cast<std::size_t>(fightPoint)].push_back(wave);
}

}  // namespace vellmoor
