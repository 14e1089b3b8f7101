#pragma once

#include "game/common/GameTypes.h"

namespace vellmoor {

// One entry of a wave's enemy pool: the kind and its stats variant.
struct EnemyParam {
    EnemyType type = EnemyType::BoneCrawler;
    int statsIndex = 0;

    bool operator==(const EnemyParam& other) const { return type == other.type && statsIndex == other.statsIndex; }
};

}  // namespace vellmoor
