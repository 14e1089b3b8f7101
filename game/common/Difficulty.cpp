/*
 * Loads what the two harder difficulties change and applies it to the game's numbers. load fills a
 * local pair and stores it only when both groups were read. Each apply function gets its group
 * from groupOf and returns the value as it is when there is none. Whole-number changes are
 * computed in 64 bits and clamped, and fractional factors go through scaled. References and
 * pointers handed out lead into the stored pair, so they show the new values after another load.
 */
#include "game/common/Difficulty.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/base/ContentError.h"
#include "engine/io/FileUtils.h"
#include "game/services/StrictReader.h"

namespace vellmoor {

namespace Difficulty {

namespace {

struct Groups {
    Group hard;
    Group insane;
};

Groups& stored()
{
    static Groups groups;
    return groups;
}

Group readGroup(const engine::PropertyVector& items, std::size_t index)
{
    // Checked before asMap so that the error names the item: the insane one is reported as "[1]".
    if (items[index].getType() != engine::PropertyValue::Type::Map) {
        throw engine::ContentError(_file, "[" + std::to_string(index) + "]", "expected dict");
    }
    const StrictReader read(items[index].asMap(), _file);
    Group group;
    group.Exp = read.getInt("Exp");
    group.Gold = read.getInt("Gold");
    group.MaxEnemy = read.getInt("MaxEnemy");
    group.TotalPoint = read.getFloat("TotalPoint");
    group.DefenseHp = read.getFloat("DefenseHp");
    group.Hp = read.getFloat("Hp");
    group.Atk = read.getFloat("Atk");
    group.Point = read.getFloat("Point");
    return group;
}

int clampToInt(std::int64_t value)
{
    // Limits rather than wraps: 2000000000 x 2 = 4000000000 comes back as INT_MAX, 2147483647.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// trunc(0.5 + value x factor) in single precision, defined for any input.
int scaled(int value, float factor)
{
    // 5 x 1.5 gives 7.5, plus 0.5 is 8. The cast below cuts towards zero, so -5 x 1.5 gives -7. A
    // float cannot hold every integer above 16777216, so such values may change even at factor 1.
    const float result = 0.5f + static_cast<float>(value) * factor;
    // NaN has to be caught first: both comparisons below are false for it, and casting it to int
    // is undefined.
    if (std::isnan(result)) return 0;
    // As a float INT_MAX becomes 2147483648, one more than an int holds, so a result equal to it
    // must be caught as well.
    if (result >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (result <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(result);
}

}  // namespace

void load()
{
    const engine::PropertyValue root = engine::FileUtils::shared().readPropertyList(_file);
    if (root.getType() != engine::PropertyValue::Type::Vector) {
        throw engine::ContentError(
            _file, "", std::string("root is ") + engine::propertyTypeName(root.getType()) + ", not an array");
    }
    const engine::PropertyVector& items = root.asVector();
    // Items after the second are accepted and ignored.
    if (items.size() < 2) {
        throw engine::ContentError(_file, "",
                                   "expected the hard and insane items, found " + std::to_string(items.size()));
    }
    Groups read;
    read.hard = readGroup(items, 0);
    read.insane = readGroup(items, 1);
    stored() = read;
}

const Group& hard() { return stored().hard; }

const Group& insane() { return stored().insane; }

const Group* groupOf(int difficulty)
{
    if (difficulty == _hardIndex) return &stored().hard;
    if (difficulty == _insaneIndex) return &stored().insane;
    return nullptr;
}

int applyExp(int exp, int difficulty)
{
    const Group* group = groupOf(difficulty);
    // Widened before multiplying, since 64 bits hold the product of any two 32-bit integers.
    return !group ? exp : clampToInt(static_cast<std::int64_t>(exp) * group->Exp);
}

int applyGold(int gold, int difficulty)
{
    const Group* group = groupOf(difficulty);
    return !group ? gold : clampToInt(static_cast<std::int64_t>(gold) * group->Gold);
}

int applyDefenseHp(int hp, int difficulty)
{
    const Group* group = groupOf(difficulty);
    return !group ? hp : scaled(hp, group->DefenseHp);
}

int applyMaxEnemy(int maxEnemy, int difficulty)
{
    const Group* group = groupOf(difficulty);
    // An addition, not a factor: a wave of 5 with a MaxEnemy of 2 allows 7.
    return !group ? maxEnemy : clampToInt(static_cast<std::int64_t>(maxEnemy) + group->MaxEnemy);
}

int applyTotalPoint(int points, int difficulty)
{
    const Group* group = groupOf(difficulty);
    return !group ? points : scaled(points, group->TotalPoint);
}

int applyHp(int hp, int difficulty)
{
    const Group* group = groupOf(difficulty);
    return !group ? hp : scaled(hp, group->Hp);
}

int applyAtk(int atk, int difficulty)
{
    const Group* group = groupOf(difficulty);
    return !group ? atk : scaled(atk, group->Atk);
}

int applyPoint(int point, int difficulty)
{
    const Group* group = groupOf(difficulty);
    // Small values move in whole steps: 1 point at factor 1.4 gives 1.9 and stays 1, while at 1.5
    // it gives 2.
    return !group ? point : scaled(point, group->Point);
}

}  // namespace Difficulty

}  // namespace vellmoor
