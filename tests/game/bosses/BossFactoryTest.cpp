/*
 * Checks that each boss kind is built as its own class with its own opening state, and that a boss
 * can still die like an ordinary enemy. Bosses are made hidden and begin their first state only
 * when activated, so the tests look at them before and after that call.
 */
#include <gtest/gtest.h>

#include "game/actors/bosses/Fenrir.h"
#include "game/actors/bosses/FenrirStates.h"
#include "game/actors/bosses/Harpy.h"
#include "game/actors/bosses/HarpyStates.h"
#include "game/actors/bosses/Necromancer.h"
#include "game/actors/bosses/NecromancerStates.h"
#include "game/actors/bosses/SpiderQueen.h"
#include "game/actors/bosses/SpiderQueenStates.h"
#include "tests/game/bosses/BossTestSupport.h"

namespace {

using vellmoor::Character;
using vellmoor::Enemy;
using vellmoor::EnemyType;
using vellmoor::State;
namespace vm = vellmoor;

class BossFactoryTest : public vtest::BossSceneTest {};

TEST_F(BossFactoryTest, EachBossIsMadeOfItsOwnClassAndEntersItsOwnFirstState)
{
    // The lambdas capture nothing, so they fit a plain function pointer and each row can test for
    // a different class. States are shared instances, which is why comparing their addresses is
    // enough.
    const struct {
        EnemyType type;
        bool (*isOfClass)(const Enemy*);
        const State<Character>* first;
        const char* firstName;
    } cases[] = {
        {EnemyType::Harpy, [](const Enemy* e) { return dynamic_cast<const vm::Harpy*>(e) != nullptr; },
         vm::HarpyAppear::getInstance(), "HarpyAppear"},
        {EnemyType::Fenrir, [](const Enemy* e) { return dynamic_cast<const vm::Fenrir*>(e) != nullptr; },
         vm::FenrirAppear::getInstance(), "FenrirAppear"},
        {EnemyType::Necromancer, [](const Enemy* e) { return dynamic_cast<const vm::Necromancer*>(e) != nullptr; },
         vm::NecromancerAppearFirst::getInstance(), "NecromancerAppearFirst"},
        {EnemyType::SpiderQueen, [](const Enemy* e) { return dynamic_cast<const vm::SpiderQueen*>(e) != nullptr; },
         vm::SpiderQueenAppear::getInstance(), "SpiderQueenAppear"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(vm::getEnemyName(c.type));
        Enemy* boss = makeEnemy(c.type, 800.0f, 0, true);
        EXPECT_TRUE(c.isOfClass(boss));
        EXPECT_EQ(boss->getSkeletonName(), vm::getEnemyName(c.type));
        EXPECT_FALSE(boss->isVisible());
        // The first state is already chosen before activation, although the boss has not entered
        // it yet.
        EXPECT_EQ(boss->getFirstState(), c.first);
        activate(boss);
        EXPECT_TRUE(boss->isVisible());
        EXPECT_TRUE(boss->isInState(c.first));
        // The name comes back null for a state that is not a boss's, which this comparison reports
        // as a failure instead of crashing.
        EXPECT_STREQ(vm::stateName(boss->getStateMachine().getCurrentState()), c.firstName);
        EXPECT_NE(boss->getHealthBar(), nullptr);
    }
    // An ordinary kind stays a plain enemy whose states have no boss name.
    Enemy* rat = makeEnemy(EnemyType::Rat);
    activate(rat);
    EXPECT_EQ(vm::stateName(rat->getStateMachine().getCurrentState()), nullptr);
}

TEST_F(BossFactoryTest, ABossKilledByTheBattleDiesThroughTheOrdinaryDeath)
{
    Enemy* boss = makeEnemy(EnemyType::Fenrir, 800.0f, 0, true);
    activate(boss);
    boss->die();
    EXPECT_EQ(boss->getHp(), 0);
    // Bosses share the death state of the other enemies, so a fight ended from outside needs no
    // handling of its own for each boss.
    EXPECT_TRUE(boss->isInState(vm::EnemyDie::getInstance()));
    // Health drops to 0 at once, but the boss counts as dead only after its death has played. The
    // limit of 600 steps keeps a boss that never finishes from hanging the test.
    for (int frame = 0; frame < 600 && !boss->isDead(); ++frame) step();
    EXPECT_TRUE(boss->isDead());
}

}  // namespace
