/*
 * Supplies the battle context for enemies that were given none: one shared object that asks the
 * current battle field for its edges on each call and places summoned enemies in the node tree.
 */
#include "game/actors/enemies/EnemyBattleContext.h"

#include "game/actors/BattleField.h"
#include "game/actors/enemies/Enemy.h"

namespace vellmoor {

namespace {

// The battle field's fight area; summons join their summoner's parent.
class FallbackContext : public EnemyBattleContext {
public:
    float getFightAreaLeft() const override { return BattleField::current().getFightAreaLeft(); }
    float getFightAreaRight() const override { return BattleField::current().getFightAreaRight(); }
    void addSummonedEnemy(Enemy* summoned, Enemy* summoner) override
    {
        engine::Node* parent = summoner != nullptr ? summoner->getParent() : nullptr;
        // The summoner's z-order keeps both at the same depth; without a parent nothing is added.
        if (parent != nullptr) parent->addChild(summoned, summoner->getLocalZOrder());
    }
};

}  // namespace

EnemyBattleContext& EnemyBattleContext::fallback()
{
    static FallbackContext context;
    return context;
}

}  // namespace vellmoor
