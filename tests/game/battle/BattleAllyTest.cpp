/*
 * Plays whole battles of the shipped campaign to check the ally from joining the hero to dying
 * mid-fight, then the special gauge and a blast against the tower. Each test calls start() with a
 * stage and an ally, sets up the moment by moving actors directly, and runs frames until the
 * game's own updates react. Actors are borrowed from the battle model, so a test that looks at one
 * after it has left the battle holds a RefPtr to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/director/Director.h"
#include "game/actors/allies/AllyStates.h"
#include "game/actors/player/PlayerAttack.h"
#include "game/app/HeadlessBoot.h"
#include "game/battle/BattleActors.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/GameLayer.h"
#include "game/battle/StageManager.h"
#include "game/progression/SaveManager.h"
#include "game/ui/LayerManager.h"
#include "tests/game/actors/StatsPatch.h"
#include "tests/game/battle/BattleScreenTestSupport.h"

namespace vellmoor {
namespace {

// A battle of the shipped campaign with an ally, booted headless.
class BattleAllyTest : public vtest::BattleScreenTest {};

TEST_F(BattleAllyTest, TheAllyOfTheSaveDataJoinsTheBattleBesideTheHero)
{
    struct Case {
        int selected;
        bool present;
    };
    // The saved choice is a plain number: 0 to 2 name an ally, while -1 and 3 must give a battle
    // without one. Each pass starts a new battle in place of the last.
    for (const Case& c : {Case{-1, false}, Case{0, true}, Case{1, true}, Case{2, true}, Case{3, false}}) {
        start(1, c.selected);
        Ally* ally = battle->getModel().getAlly();
        ASSERT_EQ(ally != nullptr, c.present) << c.selected;
        // A missing ally was expected here, and the checks below would dereference null.
        if (ally == nullptr) continue;
        EXPECT_EQ(static_cast<int>(ally->getType()), c.selected);
        EXPECT_EQ(ally->player, &hero());
        EXPECT_FLOAT_EQ(ally->getPositionY(), hero().getPositionY());
        EXPECT_EQ(ally->getParent(), battle->getModel().getWorldLayer());
        EXPECT_EQ(ally->getLocalZOrder(), 2);
    }
}

TEST_F(BattleAllyTest, TheTankerBecomesATargetOfEveryEnemyAndDrawsTheNearOnes)
{
    start(1, static_cast<int>(AllyType::Tanker));
    Ally* tanker = battle->getModel().getAlly();
    ASSERT_NE(tanker, nullptr);
    // At 700 the hero stands inside the first fight point, which sets off its wave. The enemies
    // appear some frames later, hence the wait.
    hero().setPositionX(700.0f);
    ASSERT_TRUE(waitFor([&] { return !enemies().empty(); }, 10.0f));
    Enemy* enemy = enemies().front();
    EXPECT_NE(std::find(enemy->getTargets().begin(), enemy->getTargets().end(), tanker), enemy->getTargets().end());
    EXPECT_EQ(enemy->getMainTarget(), &hero());
    // With the hero far off and the tanker at its side, the enemy aims at the tanker.
    hero().setPositionX(enemy->getPositionX() + 5000.0f);
    // The tanker goes 60 to the side the enemy faces, at -60 if it faces left, so it is both in
    // front and far nearer than the hero at 5000.
    tanker->setPositionX(enemy->getPositionX() + (enemy->isFacingLeft() ? -60.0f : 60.0f));
    // The distance is not used: the call makes the enemy choose its target again, which the next
    // line reads.
    enemy->getTargetDistance();
    EXPECT_EQ(enemy->getCurrentTarget(), tanker);
}

TEST_F(BattleAllyTest, AnAllyThatDiesLeavesTheBattleWhichGoesOn)
{
    start(1, static_cast<int>(AllyType::Tanker));
    Ally* tanker = battle->getModel().getAlly();
    ASSERT_NE(tanker, nullptr);
    hero().setPositionX(700.0f);
    ASSERT_TRUE(waitFor([&] { return !enemies().empty(); }, 10.0f));
    // Holds the tanker past its removal from the battle, so that its parent can still be asked for
    // and the pointer compared.
    engine::RefPtr<Ally> keep(tanker);
    vtest::setHp(*tanker, 0);
    tanker->changeState(AllyDie::getInstance());
    ASSERT_TRUE(waitFor([&] { return battle->getModel().getAlly() == nullptr; }, 5.0f));
    EXPECT_EQ(tanker->getParent(), nullptr);
    // An enemy has to let go of the tanker in both places, or it would go on aiming at an ally
    // that has left the battle.
    for (Enemy* enemy : enemies()) {
        EXPECT_EQ(std::find(enemy->getTargets().begin(), enemy->getTargets().end(), tanker), enemy->getTargets().end());
        EXPECT_NE(enemy->getCurrentTarget(), tanker);
    }
    // The test's own hold ends here, so the tanker must not be touched below. The 240 frames that
    // follow are 4 s of battle.
    keep = nullptr;
    // Enemies spawned later do not look for it, and the battle plays on.
    frames(240);
    for (Enemy* enemy : enemies()) EXPECT_EQ(enemy->getTargets().back(), &hero());
    EXPECT_FALSE(battle->getModel().isGameEnded());
}

TEST_F(BattleAllyTest, TheSpecialIsRefusedUntilTheGaugeIsFull)
{
    start(1, -1);
    // Taps W, runs one frame for the hero to respond, and tells whether his attack is now the
    // special.
    const auto special = [&] {
        battle->getControls().keyPressed(engine::KeyCode::W);
        battle->getControls().keyReleased(engine::KeyCode::W);
        frames(1);
        return hero().getCurrentAttack() == static_cast<int>(PlayerAttackType::Special);
    };
    // 99 is the edge just below full. A refused press must also cost nothing, so the charge is
    // read back each time.
    for (int charge : {0, 50, 99}) {
        battle->getModel().setSpecialCharge(charge);
        EXPECT_FALSE(special()) << charge;
        EXPECT_EQ(battle->getModel().getSpecialCharge(), charge);
    }
    battle->getModel().setSpecialCharge(100);
    EXPECT_TRUE(special());
    // The accepted special spends the whole gauge.
    EXPECT_EQ(battle->getModel().getSpecialCharge(), 0);
}

TEST_F(BattleAllyTest, TheBoomSkeletonsDeathBlastDamagesTheTower)
{
    start(3, -1);  // highland stage 3 defends a tower
    DefenseTower* tower = battle->getModel().getTower();
    ASSERT_NE(tower, nullptr);
    engine::RefPtr<Enemy> boom = Enemy::create(EnemyType::SkeletonBoom, 0, 0, false);
    ASSERT_TRUE(boom);
    // This enemy comes from the test and not from a wave, so its battle context and its layer are
    // given by hand.
    boom->setBattleContext(&battle->getModel());
    battle->getModel().getEnemyLayer()->addChild(boom.get(), 1);
    frames(2);
    // Beside the tower (once its entrance has placed it), where its blast reaches.
    boom->setPositionX(tower->getPositionX() + 40.0f);
    const int before = tower->getHp();
    boom->die();
    // The wait also ends when the skeleton is dead, so a blast that misses the tower fails on the
    // hp check below and not on the time limit.
    ASSERT_TRUE(waitFor([&] { return tower->getHp() < before || boom->isDead(); }, 5.0f));
    EXPECT_LT(tower->getHp(), before);
}

}  // namespace
}  // namespace vellmoor
