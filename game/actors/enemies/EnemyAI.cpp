/*
 * Chooses an enemy's next step from the distance of its target, its mana, its hit points and
 * random draws. forKind maps a kind to a shared rule object; a kind's onBehavior first runs the
 * base rule, which measures the distance and sets the enemy's current target, and then replaces
 * some of its answers. The base rule should run once per decision, as the refinements work on its
 * result instead of measuring again. Mana is only read here, not spent.
 */
#include "game/actors/enemies/EnemyAI.h"

#include "game/actors/enemies/Enemy.h"
#include "game/actors/enemies/EnemyKindAI.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

// Each call is a new random draw, so a result needed twice has to be kept in a variable.
bool p(int rate, int max) { return Utils::isPercentRate(rate, max); }

// The shared near-range answer of the rat, ghost and fiend.
EnemyAIState chargeOrNear(EnemyAIState r, int chargeRate)
{
    // Other answers pass through before a draw is made. With a charge rate of 20, near range
    // charges in 20 % of decisions and splits the other 80 % evenly, 40 % for each near attack.
    if (r != EnemyAIState::AttackNear) return r;
    if (p(chargeRate, 100)) return EnemyAIState::AttackCharge;
    return p(50, 100) ? EnemyAIState::AttackNear1 : EnemyAIState::AttackNear;
}

EnemyAIState secondNearAttack(EnemyAIState r)
{
    if (r == EnemyAIState::AttackNear && p(50, 100)) return EnemyAIState::AttackNear1;
    return r;
}

}  // namespace

// getInstance is static and cannot be overridden: a kind class that did not declare its own would
// inherit the one that returns the base object, and its rule would be lost.
#define VELLMOOR_AI_INSTANCE(Name) \
    Name* Name::getInstance()      \
    {                              \
        static Name instance;      \
        return &instance;          \
    }

VELLMOOR_AI_INSTANCE(EnemyAI)
VELLMOOR_AI_INSTANCE(SkeletonMeleeAI)
VELLMOOR_AI_INSTANCE(SkeletonHorseAI)
VELLMOOR_AI_INSTANCE(WormAI)
VELLMOOR_AI_INSTANCE(LamiaAI)
VELLMOOR_AI_INSTANCE(BeeAI)
VELLMOOR_AI_INSTANCE(BeetleAI)
VELLMOOR_AI_INSTANCE(BoneDragonAI)
VELLMOOR_AI_INSTANCE(SkeletonHorse1AI)
VELLMOOR_AI_INSTANCE(SkeletonBoomAI)
VELLMOOR_AI_INSTANCE(DemonAI)
VELLMOOR_AI_INSTANCE(RatAI)
VELLMOOR_AI_INSTANCE(GhostAI)
VELLMOOR_AI_INSTANCE(FiendAI)
VELLMOOR_AI_INSTANCE(BerserkAI)
VELLMOOR_AI_INSTANCE(BoneCrawlerAI)
VELLMOOR_AI_INSTANCE(HarpyMinionAI)
VELLMOOR_AI_INSTANCE(LichAI)

#undef VELLMOOR_AI_INSTANCE

EnemyAIState EnemyAI::onBehavior(Enemy* enemy)
{
    switch (enemy->getTargetDistance()) {
        case TargetDistance::NearRange: return EnemyAIState::AttackNear;
        case TargetDistance::FarRange: return EnemyAIState::AttackFar;
        case TargetDistance::TooNear: return EnemyAIState::Back;
        case TargetDistance::MediumRange:
        case TargetDistance::OutOfRange: break;
    }
    // Medium range and out of range both end in walking, but only medium range leaves the enemy
    // with a current target.
    return EnemyAIState::Move;
}

EnemyAI& EnemyAI::forKind(EnemyType type)
{
    switch (type) {
        case EnemyType::SkeletonMelee: return *SkeletonMeleeAI::getInstance();
        case EnemyType::BoneCrawler: return *BoneCrawlerAI::getInstance();
        case EnemyType::Ghost: return *GhostAI::getInstance();
        case EnemyType::Demon: return *DemonAI::getInstance();
        case EnemyType::Rat: return *RatAI::getInstance();
        case EnemyType::Bee: return *BeeAI::getInstance();
        case EnemyType::Lich: return *LichAI::getInstance();
        case EnemyType::Fiend: return *FiendAI::getInstance();
        case EnemyType::Dragon: return *BoneDragonAI::getInstance();
        case EnemyType::SkeletonBoom: return *SkeletonBoomAI::getInstance();
        case EnemyType::Berserker: return *BerserkAI::getInstance();
        case EnemyType::Beetle: return *BeetleAI::getInstance();
        case EnemyType::SkeletonHorse: return *SkeletonHorseAI::getInstance();
        case EnemyType::SkeletonHorse1: return *SkeletonHorse1AI::getInstance();
        case EnemyType::Lamia: return *LamiaAI::getInstance();
        case EnemyType::Worm: return *WormAI::getInstance();
        case EnemyType::HarpyMinion: return *HarpyMinionAI::getInstance();
        // The four bosses have no case and land here. A new kind with its own rule needs a case
        // above, or it silently gets the base rule.
        default: return *EnemyAI::getInstance();
    }
}

EnemyAIState SkeletonMeleeAI::onBehavior(Enemy* enemy) { return secondNearAttack(EnemyAI::onBehavior(enemy)); }
EnemyAIState SkeletonHorseAI::onBehavior(Enemy* enemy) { return secondNearAttack(EnemyAI::onBehavior(enemy)); }
EnemyAIState WormAI::onBehavior(Enemy* enemy) { return secondNearAttack(EnemyAI::onBehavior(enemy)); }

EnemyAIState LamiaAI::onBehavior(Enemy* enemy)
{
    const EnemyAIState r = EnemyAI::onBehavior(enemy);
    if (r == EnemyAIState::AttackNear && p(35, 100)) return EnemyAIState::AttackCharge;
    return r;
}

EnemyAIState BeeAI::onBehavior(Enemy* enemy)
{
    const EnemyAIState r = EnemyAI::onBehavior(enemy);
    if (r == EnemyAIState::AttackNear && enemy->getMana() >= 15) return EnemyAIState::AttackCharge;
    return r;
}

EnemyAIState BeetleAI::onBehavior(Enemy* enemy)
{
    const EnemyAIState r = EnemyAI::onBehavior(enemy);
    if (r == EnemyAIState::AttackNear && enemy->getMana() >= 15) return EnemyAIState::AttackCharge;
    return r;
}

EnemyAIState BoneDragonAI::onBehavior(Enemy* enemy)
{
    const EnemyAIState r = EnemyAI::onBehavior(enemy);
    // The plain near attack never leaves this method: at 14 mana the dragon retreats, at 15 it
    // charges. Its far attack does not depend on mana.
    if (r == EnemyAIState::AttackNear) return enemy->getMana() >= 15 ? EnemyAIState::AttackCharge : EnemyAIState::Back;
    return r;
}

EnemyAIState SkeletonHorse1AI::onBehavior(Enemy* enemy)
{
    const EnemyAIState r = EnemyAI::onBehavior(enemy);
    // Mana is a whole number, so this is the exact opposite of the >= 15 tests: at 14 the enemy
    // walks on, at 15 the far attack stands.
    if (r == EnemyAIState::AttackFar && enemy->getMana() <= 14) return EnemyAIState::Move;
    return r;
}

EnemyAIState SkeletonBoomAI::onBehavior(Enemy* enemy)
{
    const EnemyAIState r = EnemyAI::onBehavior(enemy);
    if (r == EnemyAIState::AttackFar && enemy->getMana() >= 10) return EnemyAIState::AttackCharge;
    return r;
}

EnemyAIState DemonAI::onBehavior(Enemy* enemy)
{
    const EnemyAIState r = EnemyAI::onBehavior(enemy);
    if (r != EnemyAIState::AttackNear) return r;
    if (enemy->getMana() >= 15) return EnemyAIState::AttackCharge;
    return p(50, 100) ? EnemyAIState::AttackNear1 : EnemyAIState::AttackNear;
}

EnemyAIState RatAI::onBehavior(Enemy* enemy) { return chargeOrNear(EnemyAI::onBehavior(enemy), 20); }

EnemyAIState GhostAI::onBehavior(Enemy* enemy)
{
    const EnemyAIState r = EnemyAI::onBehavior(enemy);
    // This comes before chargeOrNear, so a far ghost short of mana leaves without a draw.
    if (r == EnemyAIState::AttackFar && enemy->getMana() <= 14) return EnemyAIState::Move;
    return chargeOrNear(r, 20);
}

EnemyAIState FiendAI::onBehavior(Enemy* enemy)
{
    const EnemyAIState r = EnemyAI::onBehavior(enemy);
    if (r == EnemyAIState::AttackFar && enemy->getMana() <= 14) return EnemyAIState::Move;
    return chargeOrNear(r, 20);
}

EnemyAIState BerserkAI::onBehavior(Enemy* enemy)
{
    const EnemyAIState r = EnemyAI::onBehavior(enemy);
    if (r != EnemyAIState::AttackNear) return r;
    if (p(25, 100)) return EnemyAIState::AttackCharge;
    // The second draw is on a scale of 75, what the first draw's 25 leaves of 100: 40 parts go to
    // the second near attack and 35 to the plain one.
    return p(40, 75) ? EnemyAIState::AttackNear1 : EnemyAIState::AttackNear;
}

EnemyAIState BoneCrawlerAI::onBehavior(Enemy* enemy)
{
    const EnemyAIState r = EnemyAI::onBehavior(enemy);
    if (r == EnemyAIState::AttackFar) {
        // getHpPercent is a fraction, not a number up to 100: at 0.5 the crawler closes in, at 0.3
        // it strikes from afar.
        return enemy->getHpPercent() > 0.4f ? EnemyAIState::Move : EnemyAIState::AttackFar;
    }
    if (r == EnemyAIState::AttackNear) {
        if (!p(70, 100)) return EnemyAIState::Back;
        return p(50, 100) ? EnemyAIState::AttackNear1 : EnemyAIState::AttackNear;
    }
    return r;
}

EnemyAIState HarpyMinionAI::onBehavior(Enemy* enemy)
{
    const EnemyAIState r = EnemyAI::onBehavior(enemy);
    if (r == EnemyAIState::Back) {
        if (enemy->isTransformed()) return EnemyAIState::Back;
        // The transformed check above has to come first: without it a changed harpy at 0.3 would
        // choose the transformation again whenever a target came too near.
        return enemy->getHpPercent() > 0.4f ? EnemyAIState::Back : EnemyAIState::AttackNear1;
    }
    if (r == EnemyAIState::AttackNear && enemy->getMana() >= 15) return EnemyAIState::AttackCharge;
    return r;
}

EnemyAIState LichAI::onBehavior(Enemy* enemy)
{
    const EnemyAIState r = EnemyAI::onBehavior(enemy);
    if (r == EnemyAIState::AttackNear) {
        // Mana is tested before the summon limit: at 14 the lich walks whatever the field holds;
        // at 15 it summons while fewer than three summoned enemies live and charges otherwise.
        if (enemy->getMana() <= 14) return EnemyAIState::Move;
        return g_canDynamicBorn ? EnemyAIState::AttackNear : EnemyAIState::AttackCharge;
    }
    if (r == EnemyAIState::AttackFar && p(20, 100)) return EnemyAIState::AttackCharge;
    return r;
}

}  // namespace vellmoor
