/*
 * Words the reason for each refusal and throws nothing; naming the file and key is left to the
 * caller. The checks on a PropertyValue have to pass before the number is narrowed to int for the
 * range checks.
 */
#include "game/battle/StageNumbers.h"

#include <cstdint>

namespace vellmoor {

namespace StageNumbers {

using engine::PropertyValue;

std::string integerProblem(const PropertyValue& value)
{
    if (value.getType() != PropertyValue::Type::Integer) {
        return std::string("must be an integer, is ") + engine::propertyTypeName(value.getType());
    }
    // Compared in 64 bits, before any narrowing: 2147483648 is refused here, while a cast to int
    // would have turned it into another number.
    const std::int64_t v = value.asInt64();
    if (v < INT32_MIN || v > INT32_MAX) return std::to_string(v) + " does not fit the game's 32-bit integers";
    return "";
}

std::string numberProblem(const PropertyValue& value)
{
    if (!value.isNumber()) return std::string("must be a number, is ") + engine::propertyTypeName(value.getType());
    return "";
}

std::string typeProblem(int type)
{
    if (type < 0 || type > 3) return std::to_string(type) + " is not a stage type (0-3)";
    return "";
}

std::string maxEnemyProblem(int maxEnemy)
{
    return maxEnemy < 1 ? "no enemy may ever be alive: the wave never spawns" : "";
}

std::string totalPointProblem(int totalPoint) { return totalPoint < 1 ? "the wave spends no points" : ""; }

std::string wavePath(std::size_t fightPoint, std::size_t wave)
{
    return "fightPoints[" + std::to_string(fightPoint) + "][" + std::to_string(wave) + "]";
}

}  // namespace StageNumbers

}  // namespace vellmoor
