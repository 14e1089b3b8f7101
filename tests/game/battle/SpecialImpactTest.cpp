/*
 * Checks what a hero's special attack draws on the screen: swings for blows, streaks for arrows,
 * and bursts with a shake where it lands. The first test plays whole battles and reads the
 * battle's own counters. The other two build a separate SpecialImpact on the running battle and
 * feed it single blows, so that its counts start at zero. A blow is first dealt with attacked and
 * then reported with enemyHurt, which takes attacker and kind from the enemy.
 */
#include <gtest/gtest.h>

#include "game/battle/SpecialImpact.h"
#include "game/battle/ViewShake.h"
#include "tests/game/actors/StatsPatch.h"
#include "tests/game/battle/BattleScreenTestSupport.h"

namespace vellmoor {
namespace {

constexpr int Special = static_cast<int>(PlayerAttackType::Special);

// The first stage of the shipped campaign with a chosen hero, booted headless.
class SpecialImpactTest : public vtest::BattleScreenTest {
protected:
    void start(PlayerType type) { vtest::BattleScreenTest::start(1, -1, type); }
    // Fires the special with a full gauge and plays it out.
    void playSpecial()
    {
        // The gauge must be full before the key goes down. One frame then lets the hero act on the
        // key, and the wait ends when the attack is over.
        battle->getModel().setSpecialCharge(100);
        battle->getControls().keyPressed(engine::KeyCode::W);
        battle->getControls().keyReleased(engine::KeyCode::W);
        frames(1);
        ASSERT_EQ(hero().getCurrentAttack(), Special);
        ASSERT_TRUE(waitFor([&] { return hero().getCurrentAttack() != Special; }, 10.0f));
    }
    // Gives null when no enemy comes or gets a body in time, so a caller has to check the result
    // before using it.
    Enemy* firstEnemy()
    {
        hero().setPositionX(700.0f);
        if (!waitFor([&] { return !enemies().empty(); }, 10.0f)) return nullptr;
        Enemy* enemy = enemies().front();
        // out of its portal, with a body to be struck
        if (!waitFor([&] { return enemy->hasBody(); }, 5.0f)) return nullptr;
        return enemy;
    }
};

// At most one of the two flags is set. A hero with neither must draw no swings and no streaks.
struct SwingCase {
    PlayerType hero;
    bool ownBlows;
    bool volley;
};

TEST_F(SpecialImpactTest, OnlySpecialsOfTheHerosOwnBlowsDrawASwingForEachBlow)
{
    for (const SwingCase c :
         {SwingCase{PlayerType::Warrius, true, false}, SwingCase{PlayerType::BladeDancer, true, false},
          SwingCase{PlayerType::Swordman, false, false}, SwingCase{PlayerType::Mage, false, false},
          SwingCase{PlayerType::Archer, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.hero));
        start(c.hero);
        // Ordinary blows and shots draw nothing.
        battle->getControls().keyPressed(engine::KeyCode::S);
        battle->getControls().keyReleased(engine::KeyCode::S);
        frames(60);
        EXPECT_EQ(battle->getImpact().getSwingsShown(), 0);
        EXPECT_EQ(battle->getImpact().getStreaksShown(), 0);
        playSpecial();
        frames(240);  // the last shots of the special fly after its animation
        if (c.ownBlows) {
            // one swing each time the special's attack box came up
            EXPECT_GE(battle->getImpact().getSwingsShown(), 2);
        } else {
            EXPECT_EQ(battle->getImpact().getSwingsShown(), 0);
        }
        // every arrow of the volley (the archer's special looses eighteen) has its streak
        EXPECT_EQ(battle->getImpact().getStreaksShown(), c.volley ? 18 : 0);
        // The screen is dropped and a frame run before the next hero starts, so two battles do not
        // overlap and the counters begin anew.
        battle = nullptr;
        frames(1);
    }
}

struct LandingCase {
    int attack;
    bool byHero;
    int landings;
};

TEST_F(SpecialImpactTest, OnlyTheHerosSpecialBurstsWhereItLandsAndShakesTheScreen)
{
    start(PlayerType::Warrius);
    Enemy* enemy = firstEnemy();
    ASSERT_NE(enemy, nullptr);
    // A second enemy is needed as the attacker that is not the hero.
    Enemy* other = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            for (Enemy* e : enemies())
                if (e != enemy) other = e;
            return other != nullptr;
        },
        10.0f));
    // The first case has the right attacker with the wrong attack, the second the right attack
    // from the wrong attacker. Only the third meets both conditions.
    for (const LandingCase c :
         {LandingCase{0, true, 0}, LandingCase{Special, false, 0}, LandingCase{Special, true, 1}}) {
        SCOPED_TRACE(c.attack);
        SpecialImpact impact(battle->getModel(), battle.get());
        // A shake left on the screen by an earlier blow would make the check below pass or fail
        // for the wrong reason.
        battle->stopAllActionsByTag(ViewShake::_tag);
        // With this much health the blow cannot kill the enemy, which has to stay for the next
        // case.
        vtest::patchStats(*enemy, {.maxHp = 1000000});
        enemy->attacked(c.byHero ? static_cast<Character*>(&hero()) : other, c.attack, 1, 1.0f);
        impact.enemyHurt(enemy);
        EXPECT_EQ(impact.getLandingsShown(), c.landings);
        EXPECT_EQ(battle->getActionByTag(ViewShake::_tag) != nullptr, c.landings > 0);
    }
}

TEST_F(SpecialImpactTest, LandingsInQuickSuccessionShakeTheScreenOnce)
{
    start(PlayerType::Warrius);
    Enemy* enemy = firstEnemy();
    ASSERT_NE(enemy, nullptr);
    vtest::patchStats(*enemy, {.maxHp = 1000000});
    SpecialImpact impact(battle->getModel(), battle.get());
    enemy->attacked(&hero(), Special, 1, 1.0f);
    impact.enemyHurt(enemy);
    ASSERT_NE(battle->getActionByTag(ViewShake::_tag), nullptr);
    // Removing the first shake makes a new one visible. Only one step passes before the second
    // landing, which is within the gap.
    battle->stopAllActionsByTag(ViewShake::_tag);
    impact.step();
    enemy->attacked(&hero(), Special, 2, 1.0f);
    impact.enemyHurt(enemy);
    EXPECT_EQ(impact.getLandingsShown(), 2);  // burst again
    EXPECT_EQ(battle->getActionByTag(ViewShake::_tag), nullptr);
    // The gap is counted in calls of step, not in seconds. Once it has passed, the next landing
    // may shake again.
    for (int i = 0; i < SpecialImpact::_shakeGap; ++i) impact.step();
    enemy->attacked(&hero(), Special, 3, 1.0f);
    impact.enemyHurt(enemy);
    EXPECT_NE(battle->getActionByTag(ViewShake::_tag), nullptr);
}

}  // namespace
}  // namespace vellmoor
