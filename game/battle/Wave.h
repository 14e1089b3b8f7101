#pragma once

#include <string>
#include <vector>

#include "engine/base/PropertyValue.h"
#include "game/battle/EnemyParam.h"

namespace vellmoor {

// One wave of a fight point: how many enemies may be alive at once, how many
// enemy points it spends and the pool of kinds it draws from uniformly.
class Wave {
public:
    int maxEnemy = 0;
    int totalPoint = 0;
    std::string notice;  // language key shown when the wave starts; "" for none
    std::vector<EnemyParam> enemies;

    // The stored values adjusted for the current difficulty.
    int getMaxEnemy() const;
    int getTotalPoint() const;
    const std::string& getNotice() const { return notice; }

    // A wave dictionary ("maxEnemy", "totalPoint", "notice", "enemies"; all
    // optional), found at `at` ("fightPoints[f][w]") of file. A malformed
    // enemy entry, or a number the stage files' rule refuses (StageNumbers:
    // not an integer, beyond 32 bits, no enemy alive or no points), throws
    // ContentError naming file and key.
    static Wave fromMap(const engine::PropertyMap& map, const std::string& file, const std::string& at);
    // "3:0,5:1": entries of two integers joined by any one character, kind
    // then stats variant. Throws ContentError for a malformed entry or an
    // unknown kind.
    static std::vector<EnemyParam> parseEnemies(const std::string& text, const std::string& file);
};

}  // namespace vellmoor
