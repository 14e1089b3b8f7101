#include "game/actors/enemies/EnemyBattleContext.h"

#include "game/actors/enemies/Enemy.h"
#include "game/battle/StageManager.h"

namespace vellmoor {

namespace {

// The stage manager's fight area; summons join their summoner's parent.
class FallbackContext : public EnemyBattleContext {
public:
    float getFightAreaLeft() const override { return StageManager::getInstance().getFightAreaLeft(); }
    float getFightAreaRight() const override { return StageManager::getInstance().getFightAreaRight(); }
    void addSummonedEnemy(Enemy* summoned, Enemy* summoner) override
    {
        engine::Node* parent = summoner != nullptr ? summoner->getParent() : nullptr;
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
