#pragma once

#include <cstddef>
#include <type_traits>

namespace vellmoor {

// The hero classes; the values are stored in the save data and must not change.
enum class PlayerType : int {
    Swordman = 0,
    Warrius = 1,
    Mage = 2,
    BladeDancer = 3,
    Archer = 4,
};
inline constexpr int PlayerTypeCount = 5;

// The allies a player can take into battle.
enum class AllyType : int {
    Archer = 0,
    Mage = 1,
    Tanker = 2,
};
inline constexpr int AllyTypeCount = 3;

// The hostile kinds of the battlefield; each kind's skeleton carries its name.
enum class EnemyType : int {
    SkeletonMelee = 0,
    SkeletonArcher = 1,
    BoneFlier = 2,
    BoneCrawler = 3,
    Ghost = 4,
    Demon = 5,
    Rat = 6,
    Bee = 7,
    Lich = 8,
    Fiend = 9,
    Dragon = 10,
    SkeletonBoom = 11,
    Berserker = 12,
    Beetle = 13,
    SkeletonHorse = 14,
    SkeletonHorse1 = 15,
    Lamia = 16,
    Worm = 17,
    HarpyMinion = 18,
    Harpy = 19,
    Fenrir = 20,
    Necromancer = 21,
    SpiderQueen = 22,
};
inline constexpr int EnemyTypeCount = 23;

// Hashes an enumeration by its integer value, for unordered maps keyed by one.
struct EnumClassHash {
    template <typename T>
    std::size_t operator()(T value) const
    {
        static_assert(std::is_enum_v<T>, "EnumClassHash hashes enumerations only");
        return static_cast<std::size_t>(static_cast<std::underlying_type_t<T>>(value));
    }
};

}  // namespace vellmoor
