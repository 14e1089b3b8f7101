#pragma once

#include "game/actors/enemies/EnemyAI.h"

namespace vellmoor {

// The kind rules on top of the base rule. p(a, b) below is
// Utils::isPercentRate(a, b), a fresh draw each time.

#define VELLMOOR_ENEMY_AI(Name)                         \
    class Name : public EnemyAI {                       \
    public:                                             \
        static Name* getInstance();                     \
        EnemyAIState onBehavior(Enemy* enemy) override; \
                                                        \
    protected:                                          \
        Name() = default;                               \
    }

// near: p(50, 100) -> second near attack.
VELLMOOR_ENEMY_AI(SkeletonMeleeAI);
VELLMOOR_ENEMY_AI(SkeletonHorseAI);
VELLMOOR_ENEMY_AI(WormAI);
// near: p(35, 100) -> charge.
VELLMOOR_ENEMY_AI(LamiaAI);
// near with mana >= 15 -> charge.
VELLMOOR_ENEMY_AI(BeeAI);
VELLMOOR_ENEMY_AI(BeetleAI);
// near: mana >= 15 -> charge, else back off.
VELLMOOR_ENEMY_AI(BoneDragonAI);
// far with mana <= 14 -> move.
VELLMOOR_ENEMY_AI(SkeletonHorse1AI);
// far with mana >= 10 -> charge.
VELLMOOR_ENEMY_AI(SkeletonBoomAI);
// near: mana >= 15 -> charge; else p(50, 100) -> second near attack.
VELLMOOR_ENEMY_AI(DemonAI);
// near: p(20, 100) -> charge; else p(50, 100) -> second near attack.
VELLMOOR_ENEMY_AI(RatAI);
// as the rat; far with mana <= 14 -> move.
VELLMOOR_ENEMY_AI(GhostAI);
VELLMOOR_ENEMY_AI(FiendAI);
// near: p(25, 100) -> charge; else p(40, 75) -> second near attack.
VELLMOOR_ENEMY_AI(BerserkAI);
// far: hp fraction > 0.4 -> move; near: p(70, 100) fails -> back off, else
// p(50, 100) -> second near attack.
VELLMOOR_ENEMY_AI(BoneCrawlerAI);
// too near: transformed or hp fraction > 0.4 -> back off, else the second near
// attack (the transformation); near with mana >= 15 -> charge.
VELLMOOR_ENEMY_AI(HarpyMinionAI);
// near: mana <= 14 -> move, else summon while g_canDynamicBorn, else charge;
// far: p(20, 100) -> charge.
VELLMOOR_ENEMY_AI(LichAI);

#undef VELLMOOR_ENEMY_AI

}  // namespace vellmoor
