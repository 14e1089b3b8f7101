/*
 * Holds the lookup tables that tie enemy kinds, attack numbers and behaviour answers together. An
 * answer becomes an attack number, and that number picks the row with the attack's animation,
 * sound and configuration key.
 */
#include "game/actors/enemies/EnemyTypes.h"

#include <array>
#include <stdexcept>
#include <unordered_map>

namespace vellmoor {

namespace {

const std::unordered_map<EnemyType, std::string, EnumClassHash>& nameTable()
{
    // Built on the first call and kept until the program ends, so the name references handed out
    // stay valid.
    static const std::unordered_map<EnemyType, std::string, EnumClassHash> table = {
        {EnemyType::SkeletonMelee, "skeleton-melee"},
        {EnemyType::SkeletonArcher, "skeleton-archer"},
        {EnemyType::BoneFlier, "bone-flier"},
        {EnemyType::BoneCrawler, "bone-crawler"},
        {EnemyType::Ghost, "ghost"},
        {EnemyType::Demon, "demon"},
        {EnemyType::Rat, "rat"},
        {EnemyType::Bee, "bee"},
        {EnemyType::Lich, "lich"},
        {EnemyType::Fiend, "fiend"},
        {EnemyType::Dragon, "dragon"},
        {EnemyType::SkeletonBoom, "skeleton-boom"},
        {EnemyType::Berserker, "berserker"},
        {EnemyType::Beetle, "beetle"},
        {EnemyType::SkeletonHorse, "skeleton-horse"},
        {EnemyType::SkeletonHorse1, "skeleton-horse-1"},
        {EnemyType::Lamia, "lamia"},
        {EnemyType::Worm, "worm"},
        {EnemyType::HarpyMinion, "harpy-minion"},
        {EnemyType::Harpy, "harpy"},
        {EnemyType::Fenrir, "fenrir"},
        {EnemyType::Necromancer, "necromancer"},
        {EnemyType::SpiderQueen, "spider-queen"},
    };
    return table;
}

// The row index is the attack number, so the order must follow EnemyAttackType: Charge is 3 and
// finds "attack_charge" in the fourth row.
constexpr std::array<EnemyAttackInfo, EnemyAttackTypeCount> _attacks = {{
    {"attack", EnemySfx::Attack, "attackNear"},
    {"attack1", EnemySfx::Attack1, "attackNear1"},
    {"attack_range", EnemySfx::AttackRange, "attackFar"},
    {"attack_charge", EnemySfx::AttackCharge, "attackCharge"},
    {"attack_counter", EnemySfx::AttackCounter, "attackCounter"},
}};

}  // namespace

const std::string& getEnemyName(EnemyType type) { return nameTable().at(type); }

const EnemyAttackInfo* getEnemyAttackInfo(int attack)
{
    // Rejects -1, the value for no attack, before the cast would turn it into a huge index.
    if (attack < 0 || attack >= EnemyAttackTypeCount) return nullptr;
    return &_attacks[static_cast<std::size_t>(attack)];
}

int attackForAnswer(EnemyAIState answer)
{
    // No answer leads to Counter (4); EnemyEvade starts that one itself. Move and Back give -1,
    // which idle takes as nothing to hold as pending.
    switch (answer) {
        case EnemyAIState::AttackNear: return 0;
        case EnemyAIState::AttackNear1: return 1;
        case EnemyAIState::AttackFar: return 2;
        case EnemyAIState::AttackCharge: return 3;
        default: return -1;
    }
}

}  // namespace vellmoor
