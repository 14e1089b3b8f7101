#pragma once

#include <cstddef>
#include <string>

#include "engine/base/PropertyValue.h"

namespace vellmoor {

// The rule the stage loader and the content checker both hold the numbers of
// a stage file to, so that the game refuses at start-up, with the same
// "file: key: reason", what the checker reports. Each check answers the
// reason a value is refused, or "" when it is sound.
namespace StageNumbers {

// An integer key: a whole number that fits the game's 32-bit integers.
std::string integerProblem(const engine::PropertyValue& value);
// A number key (integer or real).
std::string numberProblem(const engine::PropertyValue& value);
// The stage's "type": 0 normal, 1 defence, 2 mini-boss, 3 boss.
std::string typeProblem(int type);
// A wave's "maxEnemy" (0 when absent): at least one enemy may be alive.
std::string maxEnemyProblem(int maxEnemy);
// A wave's "totalPoint" (0 when absent): the wave spends some points.
std::string totalPointProblem(int totalPoint);
// Where a wave is named in a problem: "fightPoints[f][w]" (its keys follow a dot).
std::string wavePath(std::size_t fightPoint, std::size_t wave);

}  // namespace StageNumbers

}  // namespace vellmoor
