#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "tests/game/actors/StatsPatch.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace vtest {

// A boss in the enemy layer at x 800 facing right, with plain distance boxes
// set by the test (near 0-200, medium 200-500, far 500-900 ahead and behind),
// an attacker and a target standing where the test puts it.
class BossSceneTest : public EnemySceneTest {
protected:
    static constexpr float _bossX = 800.0f;

    void SetUp() override
    {
        EnemySceneTest::SetUp();
        attacker = TestAttacker::create();
        enemyLayer->addChild(attacker.get());
    }
    void TearDown() override
    {
        attacker.reset();
        EnemySceneTest::TearDown();
    }

    // The boss, activated (its first state entered), then put in state; it
    // takes no decisions unless canAct is set again.
    template <class Boss>
    Boss* makeBoss(vellmoor::EnemyType type, vellmoor::State<vellmoor::Character>* state)
    {
        auto* boss = dynamic_cast<Boss*>(makeEnemy(type, _bossX, 0, true));
        if (boss == nullptr) throw std::runtime_error("the factory made no boss of its class");
        boss->setCanAct(false);
        activate(boss);
        boss->setRangeBoxes(engine::BoxRect(), engine::BoxRect(0, -300, 200, 600), engine::BoxRect(200, -300, 300, 600),
                            engine::BoxRect(500, -300, 400, 600));
        boss->setFullHp(10000);
        vtest::patchStats(*boss, {.def = 0});
        boss->setIdleBeforeAttack(0.0f);
        target = makeTarget(_bossX + 100.0f);
        boss->clearTargets();
        boss->addTarget(target);
        boss->setMainTarget(target);
        if (state != nullptr) boss->changeState(state);
        return boss;
    }
    // Puts the target's body centre at x.
    void placeTarget(float x) { target->placeAt(x); }
    // The shared generator seeded so that the next draws come out as asked.
    static void drawsWillBe(const std::vector<Draw>& draws) { engine::Random::shared().seed(seedFor(draws)); }
    // Hits the boss with a new hit number.
    bool hitBoss(vellmoor::Enemy* boss) { return hit(boss, attacker.get(), 0, ++_hitNumber); }
    // Runs frames until the boss leaves state (at most limit seconds).
    bool runWhileIn(vellmoor::Enemy* boss, const vellmoor::State<vellmoor::Character>* state, float limit = 10.0f)
    {
        for (float t = 0.0f; t < limit; t += _dt) {
            if (!boss->isInState(state)) return true;
            step();
        }
        return !boss->isInState(state);
    }

    engine::RefPtr<TestAttacker> attacker;
    BoxTarget* target = nullptr;
    int _hitNumber = 0;
};

}  // namespace vtest
