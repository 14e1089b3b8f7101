/*
 * Reads one wave of a stage file and fits its limits to the difficulty. fromMap checks the two
 * numbers before it parses the enemy list, so a bad number is reported first. The fields keep the
 * file's values; the two adjusting getters ask the stage manager for the difficulty at each call,
 * so their answers follow a change of it.
 */
#include "game/battle/Wave.h"

#include <climits>

#include "engine/base/ContentError.h"
#include "game/battle/NumberPair.h"
#include "game/battle/StageManager.h"
#include "game/battle/StageNumbers.h"
#include "game/common/Difficulty.h"
#include "game/services/Utils.h"

namespace vellmoor {

int Wave::getMaxEnemy() const
{
    return Difficulty::applyMaxEnemy(maxEnemy, StageManager::getInstance().getCurrentDiffIndex());
}

int Wave::getTotalPoint() const
{
    return Difficulty::applyTotalPoint(totalPoint, StageManager::getInstance().getCurrentDiffIndex());
}

namespace {

// An integer of the wave, 0 when absent; refused by the stage files' rule.
int readInt(const engine::PropertyMap& map, const std::string& key, const std::string& file, const std::string& at)
{
    const auto found = map.find(key);
    // Absence is no error here, but fromMap's range checks then refuse the 0, as both limits must
    // be at least 1.
    if (found == map.end()) return 0;
    const std::string problem = StageNumbers::integerProblem(found->second);
    if (!problem.empty()) throw engine::ContentError(file, at + "." + key, problem);
    return static_cast<int>(found->second.asInt64());
}

void refuse(const std::string& problem, const std::string& file, const std::string& key)
{
    if (!problem.empty()) throw engine::ContentError(file, key, problem);
}

}  // namespace

Wave Wave::fromMap(const engine::PropertyMap& map, const std::string& file, const std::string& at)
{
    Wave wave;
    wave.maxEnemy = readInt(map, "maxEnemy", file, at);
    wave.totalPoint = readInt(map, "totalPoint", file, at);
    refuse(StageNumbers::maxEnemyProblem(wave.maxEnemy), file, at + ".maxEnemy");
    refuse(StageNumbers::totalPointProblem(wave.totalPoint), file, at + ".totalPoint");
    wave.notice = Utils::getString(map, "notice", "");
    wave.enemies = parseEnemies(Utils::getString(map, "enemies", ""), file);
    return wave;
}

std::vector<EnemyParam> Wave::parseEnemies(const std::string& text, const std::string& file)
{
    // "3:0,5:1" gives kind 3 with variant 0, then kind 5 with variant 1. Repeated entries are
    // kept, so a kind listed twice is twice as likely in a uniform draw.
    std::vector<EnemyParam> pool;
    for (const std::string& entry : Utils::parseString(text, ',')) {
        const auto pair = NumberPair::parse(entry, true);
        if (!pair) throw engine::ContentError(file, "enemies", "malformed entry \"" + entry + "\"");
        // Both numbers are checked as read: a cast of one beyond int is undefined.
        if (!(pair->first >= 0.0 && pair->first < EnemyTypeCount)) {
            throw engine::ContentError(file, "enemies", "unknown enemy kind in \"" + entry + "\"");
        }
        // A double holds INT_MAX exactly, so this limit is not rounded.
        if (!(pair->second >= 0.0 && pair->second <= static_cast<double>(INT_MAX))) {
            throw engine::ContentError(file, "enemies", "stat variant out of range in \"" + entry + "\"");
        }
        pool.push_back({static_cast<EnemyType>(static_cast<int>(pair->first)), static_cast<int>(pair->second)});
    }
    return pool;
}

}  // namespace vellmoor
