#include "game/common/Difficulty.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/ContentError.h"
#include "engine/io/FileUtils.h"
#include "game/services/StrictReader.h"

namespace vellmoor {

namespace Difficulty {

namespace Hard {
int Exp = 1;
int Gold = 1;
int MaxEnemy = 0;
float TotalPoint = 1.0f;
float DefenseHp = 1.0f;
float Hp = 1.0f;
float Atk = 1.0f;
float Point = 1.0f;
}  // namespace Hard

namespace Insane {
int Exp = 1;
int Gold = 1;
int MaxEnemy = 0;
float TotalPoint = 1.0f;
float DefenseHp = 1.0f;
float Hp = 1.0f;
float Atk = 1.0f;
float Point = 1.0f;
}  // namespace Insane

namespace {

struct Group {
    int exp = 1;
    int gold = 1;
    int maxEnemy = 0;
    float totalPoint = 1.0f;
    float defenseHp = 1.0f;
    float hp = 1.0f;
    float atk = 1.0f;
    float point = 1.0f;
};

Group readGroup(const engine::PropertyVector& items, std::size_t index)
{
    if (items[index].getType() != engine::PropertyValue::Type::Map) {
        throw engine::ContentError(_file, "[" + std::to_string(index) + "]", "expected dict");
    }
    const StrictReader read(items[index].asMap(), _file);
    Group group;
    group.exp = read.getInt("Exp");
    group.gold = read.getInt("Gold");
    group.maxEnemy = read.getInt("MaxEnemy");
    group.totalPoint = read.getFloat("TotalPoint");
    group.defenseHp = read.getFloat("DefenseHp");
    group.hp = read.getFloat("Hp");
    group.atk = read.getFloat("Atk");
    group.point = read.getFloat("Point");
    return group;
}

// The group of a difficulty index, or none where nothing changes.
std::optional<Group> groupOf(int difficulty)
{
    if (difficulty == _hardIndex) {
        return Group{Hard::Exp,       Hard::Gold, Hard::MaxEnemy, Hard::TotalPoint,
                     Hard::DefenseHp, Hard::Hp,   Hard::Atk,      Hard::Point};
    }
    if (difficulty == _insaneIndex) {
        return Group{Insane::Exp,       Insane::Gold, Insane::MaxEnemy, Insane::TotalPoint,
                     Insane::DefenseHp, Insane::Hp,   Insane::Atk,      Insane::Point};
    }
    return std::nullopt;
}

int clampToInt(std::int64_t value)
{
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// trunc(0.5 + value x factor) in single precision, defined for any input.
int scaled(int value, float factor)
{
    const float result = 0.5f + static_cast<float>(value) * factor;
    if (std::isnan(result)) return 0;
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
    if (items.size() < 2) {
        throw engine::ContentError(_file, "",
                                   "expected the hard and insane items, found " + std::to_string(items.size()));
    }
    const Group hard = readGroup(items, 0);
    const Group insane = readGroup(items, 1);

    Hard::Exp = hard.exp;
    Hard::Gold = hard.gold;
    Hard::MaxEnemy = hard.maxEnemy;
    Hard::TotalPoint = hard.totalPoint;
    Hard::DefenseHp = hard.defenseHp;
    Hard::Hp = hard.hp;
    Hard::Atk = hard.atk;
    Hard::Point = hard.point;

    Insane::Exp = insane.exp;
    Insane::Gold = insane.gold;
    Insane::MaxEnemy = insane.maxEnemy;
    Insane::TotalPoint = insane.totalPoint;
    Insane::DefenseHp = insane.defenseHp;
    Insane::Hp = insane.hp;
    Insane::Atk = insane.atk;
    Insane::Point = insane.point;
}

int applyExp(int exp, int difficulty)
{
    const std::optional<Group> group = groupOf(difficulty);
    return !group ? exp : clampToInt(static_cast<std::int64_t>(exp) * group->exp);
}

int applyGold(int gold, int difficulty)
{
    const std::optional<Group> group = groupOf(difficulty);
    return !group ? gold : clampToInt(static_cast<std::int64_t>(gold) * group->gold);
}

int applyDefenseHp(int hp, int difficulty)
{
    const std::optional<Group> group = groupOf(difficulty);
    return !group ? hp : scaled(hp, group->defenseHp);
}

int applyMaxEnemy(int maxEnemy, int difficulty)
{
    const std::optional<Group> group = groupOf(difficulty);
    return !group ? maxEnemy : clampToInt(static_cast<std::int64_t>(maxEnemy) + group->maxEnemy);
}

int applyTotalPoint(int points, int difficulty)
{
    const std::optional<Group> group = groupOf(difficulty);
    return !group ? points : scaled(points, group->totalPoint);
}

int applyHp(int hp, int difficulty)
{
    const std::optional<Group> group = groupOf(difficulty);
    return !group ? hp : scaled(hp, group->hp);
}

int applyAtk(int atk, int difficulty)
{
    const std::optional<Group> group = groupOf(difficulty);
    return !group ? atk : scaled(atk, group->atk);
}

int applyPoint(int point, int difficulty)
{
    const std::optional<Group> group = groupOf(difficulty);
    return !group ? point : scaled(point, group->point);
}

}  // namespace Difficulty

}  // namespace vellmoor
