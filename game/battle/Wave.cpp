#include "game/battle/Wave.h"

#include "engine/base/ContentError.h"
#include "game/common/Difficulty.h"
#include "game/battle/NumberPair.h"
#include "game/battle/StageManager.h"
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

Wave Wave::fromMap(const engine::PropertyMap& map, const std::string& file)
{
    Wave wave;
    wave.maxEnemy = Utils::getInt(map, "maxEnemy", 0);
    wave.totalPoint = Utils::getInt(map, "totalPoint", 0);
    wave.notice = Utils::getString(map, "notice", "");
    wave.enemies = parseEnemies(Utils::getString(map, "enemies", ""), file);
    return wave;
}

std::vector<EnemyParam> Wave::parseEnemies(const std::string& text, const std::string& file)
{
    std::vector<EnemyParam> pool;
    for (const std::string& entry : Utils::parseString(text, ',')) {
        const auto pair = NumberPair::parse(entry, true);
        if (!pair) throw engine::ContentError(file, "enemies", "malformed entry \"" + entry + "\"");
        const int kind = static_cast<int>(pair->first);
        if (kind < 0 || kind >= EnemyTypeCount) {
            throw engine::ContentError(file, "enemies", "unknown enemy kind in \"" + entry + "\"");
        }
        pool.push_back({static_cast<EnemyType>(kind), static_cast<int>(pair->second)});
    }
    return pool;
}

}  // namespace vellmoor
