#pragma once

#include "game/actors/enemies/EnemyTypes.h"

namespace vellmoor {

class Enemy;

// What an ordinary enemy does next when it is free to act. Behaviours hold no
// data; each class has one process-wide instance.
//
// The base rule classifies the targets once (which also sets the enemy's
// current target): near -> near attack, far -> ranged attack, too near ->
// back off, medium or out of range -> move. The kind rules refine it, making
// their random draws only in the order and under the conditions they state.
class EnemyAI {
public:
    static EnemyAI* getInstance();
    virtual ~EnemyAI() = default;
    virtual EnemyAIState onBehavior(Enemy* enemy);

    // The behaviour of a kind (the base one for kinds without a rule).
    static EnemyAI& forKind(EnemyType type);

protected:
    EnemyAI() = default;
};

}  // namespace vellmoor
