/*
 * Checks how allies follow the hero, back off, choose attacks, take hits, gain mana and sort
 * enemies into distance zones. The fixture holds one ally and at most one enemy beside the hero,
 * and each frame runs the engine, then the hero, then the ally. Most tests first let the ally
 * reach its idle state, then force a zone, a state or a hit and watch which state follows. States
 * are shared instances, so a state is recognised by its address.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/actors/allies/Ally.h"
#include "game/actors/allies/AllyAI.h"
#include "game/actors/allies/AllyStates.h"
#include "game/actors/enemies/Enemy.h"
#include "tests/game/actors/PlayerTestSupport.h"
#include "tests/game/actors/StatsPatch.h"

namespace vellmoor {
namespace {

using vtest::DummyActor;

// An ally of the shipped content beside the hero (at x 400), driven frame by
// frame as the battle drives it.
class AllyTest : public vtest::PlayerSceneTest {
protected:
    void TearDown() override
    {
        // The ally and enemy are let go before the base class takes down the scene and engine they
        // live in.
        ally.reset();
        enemy.reset();
        vtest::PlayerSceneTest::TearDown();
    }
    Ally* makeAlly(AllyType type, float x)
    {
        // Each call also makes a new hero, so a test that calls this again starts with a new pair.
        // The previous ally is no longer held here but stays on the field until it is removed.
        makeHero(PlayerType::Swordman);
        ally = Ally::createWithType(type);
        if (!ally) throw std::runtime_error("no ally");
        ally->setPositionX(x);
        ally->player = hero.get();
        _field->addChild(ally.get());
        return ally.get();
    }
    // One frame; the enemy (if any) is filed as near, middle or far first.
    void frame(int zone = -1)
    {
        // The enemy is put into the list by hand, so its real distance plays no part. A zone of 0
        // to 2 needs makeEnemy() first; the default -1 files nothing.
        if (zone == 0) ally->nearTargets.push_back(enemy.get());
        if (zone == 1) ally->midTargets.push_back(enemy.get());
        if (zone == 2) ally->farTargets.push_back(enemy.get());
        engine::Director::getInstance().mainLoop(_dt);
        // The hero moves before the ally, so the ally decides on the hero's position of this
        // frame. The enemy is not updated here.
        hero->update(_dt);
        ally->update(_dt);
    }
    bool frameUntil(const State<Character>* state, float limit, int zone = -1)
    {
        // The state is tested before each frame, so an ally already in it returns at once without
        // time passing. The limit is game time in seconds, and the last frame is covered by the
        // check after the loop.
        for (float t = 0.0f; t < limit; t += _dt) {
            if (ally->isInState(state)) return true;
            frame(zone);
        }
        return ally->isInState(state);
    }
    bool hit(Character* attacker, int hitNumber)
    {
        // The message carries a pointer to this local, which is valid only during the call. The
        // result tells whether the hit was taken: the tests below expect false for a refused one.
        AttackInfo info{hitNumber, 0, attacker, attacker->getSerial()};
        return MessageDispatcher::getInstance().discharge(ally.get(), MessageType::Attacked, &info);
    }
    Enemy* makeEnemy(float x)
    {
        enemy = Enemy::create(EnemyType::SkeletonMelee, 0, 0, false);
        if (!enemy) throw std::runtime_error("no enemy");
        enemy->setPositionX(x);
        _field->addChild(enemy.get());
        return enemy.get();
    }

    engine::RefPtr<Ally> ally;
    engine::RefPtr<Enemy> enemy;
};

TEST_F(AllyTest, AnAllyFarFromTheHeroWalksUpToItAndStopsWithin200Units)
{
    // The hero stands at 400, so the ally starts 250 units away, outside the follow distance.
    makeAlly(AllyType::Archer, 150.0f);
    EXPECT_TRUE(ally->isInState(AllyAppear::getInstance()));
    ASSERT_TRUE(frameUntil(AllyMove::getInstance(), 5.0f));
    EXPECT_FALSE(ally->isFacingLeft());  // towards the hero
    ASSERT_TRUE(frameUntil(AllyIdle::getInstance(), 5.0f));
    EXPECT_LE(ally->getDistanceToPlayer(), AllyAI::_followDistance);
    // The lower bound shows that the ally halts soon after coming into range, at most 20 units
    // further in, and does not walk right up to the hero.
    EXPECT_GT(ally->getDistanceToPlayer(), AllyAI::_followDistance - 20.0f);
    // A hero that walks past it is followed the other way.
    hero->setPositionX(-200.0f);
    // The ally stopped short of the old hero position, near x 200, so the hero is now about 400
    // units to its left.
    ASSERT_TRUE(frameUntil(AllyMove::getInstance(), 2.0f));
    frame();
    EXPECT_TRUE(ally->isFacingLeft());
}

TEST_F(AllyTest, AnArcherWithAnEnemyNearBacksOffForASecondThenDecidesAgain)
{
    makeAlly(AllyType::Archer, 400.0f);
    makeEnemy(430.0f);
    ASSERT_TRUE(frameUntil(AllyIdle::getInstance(), 5.0f));
    // The ally stands at the hero's own position, so there is no need to follow, and the near
    // enemy alone makes it leave the idle state.
    ASSERT_TRUE(frameUntil(AllyBack::getInstance(), 1.0f, 0));
    const float x0 = ally->getPositionX();
    float backing = 0.0f;
    // The enemy is filed as near in every frame, yet the retreat must still end by itself. The 2
    // second bound keeps the loop finite if it does not.
    while (ally->isInState(AllyBack::getInstance()) && backing < 2.0f) {
        frame(0);
        backing += _dt;
    }
    EXPECT_NEAR(backing, 1.0f, 2 * _dt);
    // Speed is in units per second, so one second of backing covers about getSpd() units, with 5 %
    // allowed for the frames at either end. The direction is not compared.
    EXPECT_NEAR(std::fabs(ally->getPositionX() - x0), static_cast<float>(ally->getSpd()) * 1.0f,
                ally->getSpd() * 0.05f);
    EXPECT_TRUE(ally->isInState(AllyIdle::getInstance()));
}

TEST_F(AllyTest, TheMiddleZoneChoosesTheAttackByManaAndFliers)
{
    struct Case {
        AllyType type;
        int mana;
        AllyAIState expected;
    };
    // The same mana leads to different attacks by type: at 10 the archer picks UseAttack0 and the
    // tanker UseAttack2. The mage goes from UseAttack0 at 9 to UseAttack2 at 12.
    for (const Case& c :
         {Case{AllyType::Archer, 0, AllyAIState::UseAttack2}, Case{AllyType::Archer, 10, AllyAIState::UseAttack0},
          Case{AllyType::Mage, 9, AllyAIState::UseAttack0}, Case{AllyType::Mage, 12, AllyAIState::UseAttack2},
          Case{AllyType::Tanker, 10, AllyAIState::UseAttack2}}) {
        makeAlly(c.type, 400.0f);
        makeEnemy(700.0f);
        ally->setMana(c.mana);
        ally->midTargets.push_back(enemy.get());
        // The behaviour is asked directly and no frame runs, so the mana is exactly the value set
        // above and cannot grow first.
        EXPECT_EQ(ally->getBehavior().onBehavior(ally.get()), c.expected) << static_cast<int>(c.type) << " " << c.mana;
        EXPECT_EQ(ally->target, enemy.get());
        // The next round overwrites both references, so the old pair must be taken off the field
        // here or it would stay beside the new one.
        ally->removeFromParent();
        enemy->removeFromParent();
    }
    // A tanker short of mana only follows the hero.
    makeAlly(AllyType::Tanker, 900.0f);
    makeEnemy(1100.0f);
    // One below the 10 that let the tanker attack in the table above. The ally also stands 500
    // units from the hero, so there is a distance to close.
    ally->setMana(9);
    ally->midTargets.push_back(enemy.get());
    EXPECT_EQ(ally->getBehavior().onBehavior(ally.get()), AllyAIState::FollowPlayer);
}

TEST_F(AllyTest, ATankerTakesNoDamageWhileItsCounterPlays)
{
    makeAlly(AllyType::Tanker, 400.0f);
    DummyActor* attacker = makeTarget(450.0f, nullptr);
    ASSERT_TRUE(frameUntil(AllyIdle::getInstance(), 5.0f));
    // The current attack is set without running a frame or changing state, so the refused hit
    // comes from the attack number alone.
    ally->setCurrentAttack(static_cast<int>(AllyAttackType::AttackCounter), false);
    const int hp = ally->getHp();
    EXPECT_FALSE(hit(attacker, 1));
    EXPECT_EQ(ally->getHp(), hp);
}

TEST_F(AllyTest, ARoaringTankerTakesHalfDamageForFiveSeconds)
{
    makeAlly(AllyType::Tanker, 400.0f);
    ASSERT_TRUE(frameUntil(AllyIdle::getInstance(), 5.0f));
    ally->changeState(AllyRoar::getInstance());
    DummyActor* attacker = makeTarget(450.0f, nullptr);
    EXPECT_FALSE(hit(attacker, 1));  // roaring: no hit lands
    ASSERT_TRUE(frameUntil(AllyIdle::getInstance(), 5.0f));
    // The halved ratio is in place once the roar is over and the ally is idle again.
    EXPECT_FLOAT_EQ(ally->hurtRatio, 0.5f);
    EXPECT_NE(ally->getChildByTag(Ally::_armorIconTag), nullptr);
    // Five seconds are 300 frames; two more absorb the rounding of the summed frame times. The
    // ratio and the icon must both be gone by then.
    for (int i = 0; i < 60 * 5 + 2; ++i) frame();
    EXPECT_FLOAT_EQ(ally->hurtRatio, 1.0f);
    EXPECT_EQ(ally->getChildByTag(Ally::_armorIconTag), nullptr);
}

TEST_F(AllyTest, TheMageShieldsTheHeroOnceWhenItDropsTo15Percent)
{
    makeAlly(AllyType::Mage, 400.0f);
    DummyActor* attacker = makeTarget(450.0f, nullptr);
    ASSERT_TRUE(frameUntil(AllyIdle::getInstance(), 5.0f));
    // Defence is set to zero so that it does not reduce the raw damage the percentages below are
    // based on.
    vtest::patchStats(*ally, {.def = 0});
    vtest::setHp(*ally, ally->getMaxHp() / 5);  // 20 %
    // A tenth of the maximum takes the ally from 20 % to about 10 %, so this one hit crosses the
    // 15 % mark.
    attacker->raw = ally->getMaxHp() / 10;
    ASSERT_TRUE(hit(attacker, 1));
    EXPECT_LE(ally->getHpPercent(), AllyState::_protectMark);
    EXPECT_TRUE(ally->isInState(AllyProtect::getInstance()));
    ASSERT_TRUE(frameUntil(AllyIdle::getInstance(), 5.0f));
    EXPECT_TRUE(hero->hasBuff(PlayerBuff::Protect));
    // A later hit below the mark does not shield again.
    attacker->raw = ally->getMaxHp() / 20;
    // A twentieth more leaves the ally near 5 %: still alive, so the missing shield is not
    // explained by its death.
    ASSERT_TRUE(hit(attacker, 2));
    EXPECT_FALSE(ally->isInState(AllyProtect::getInstance()));
}

TEST_F(AllyTest, AKillingHitFromAbove15PercentShieldsAndTheNextOneKills)
{
    makeAlly(AllyType::Mage, 400.0f);
    DummyActor* attacker = makeTarget(450.0f, nullptr);
    ASSERT_TRUE(frameUntil(AllyIdle::getInstance(), 5.0f));
    vtest::patchStats(*ally, {.def = 0});
    // Twice the maximum would kill from full health. Health stops at 0, but the first drop below
    // the mark leads to the shield state instead of death.
    attacker->raw = ally->getMaxHp() * 2;
    ASSERT_TRUE(hit(attacker, 1));
    EXPECT_EQ(ally->getHp(), 0);
    EXPECT_TRUE(ally->isInState(AllyProtect::getInstance()));
    ASSERT_TRUE(frameUntil(AllyIdle::getInstance(), 5.0f));
    // The ally gets back to idle with 0 health and still counts as alive; it takes another hit to
    // start dying.
    EXPECT_FALSE(ally->isDead());
    ASSERT_TRUE(hit(attacker, 2));
    EXPECT_TRUE(ally->isInState(AllyDie::getInstance()));
    // Entering the die state does not make isDead() true at once, so up to three seconds of frames
    // are run until it is.
    for (int i = 0; i < 60 * 3 && !ally->isDead(); ++i) frame();
    EXPECT_TRUE(ally->isDead());
}

TEST_F(AllyTest, ManaGrowsOneASecondUpTo20AndAttacksChangeItWithoutBound)
{
    makeAlly(AllyType::Tanker, 400.0f);
    ally->setMana(18);
    // Four seconds at one mana each would take 18 to 22, so the result shows the cap at work.
    for (int i = 0; i < 60 * 4; ++i) frame();
    EXPECT_EQ(ally->getMana(), Ally::_maxMana);
    // The counter yields nothing, the plain attack yields its manaCharge.
    const Fighter::Attack* plain = ally->getAttack(static_cast<int>(AllyAttackType::Attack));
    ASSERT_NE(plain, nullptr);
    ASSERT_TRUE(frameUntil(AllyIdle::getInstance(), 5.0f));
    AllyState::beginAttack(ally.get(), AllyAttackType::Attack);
    ASSERT_TRUE(frameUntil(AllyIdle::getInstance(), 5.0f));
    // The attack's charge is added on top of a full bar and is not cut back. Growth over time adds
    // nothing at or above the cap, so the sum is exact however long the attack lasts.
    EXPECT_EQ(ally->getMana(), Ally::_maxMana + plain->manaCharge);
}

TEST_F(AllyTest, EnemiesAreFiledByTheCentreOfTheirBodyIntoTheNearestZone)
{
    makeAlly(AllyType::Archer, 400.0f);
    makeEnemy(400.0f);
    frame();
    enemy->update(_dt);
    // The edges are offsets from the ally and not world positions, which is why the cases add them
    // to its x of 400.
    const float nearEnd = ally->nearBox.getMaxX();
    const float midEnd = ally->midBox.getMaxX();
    const float farEnd = ally->farBox.getMaxX();
    struct Case {
        float dx;
        int zone;
    };
    // Distances halfway between two edges fall clearly inside a zone, away from its borders. Zone
    // 3 means beyond all boxes, and the negative case shows that an enemy on the left is filed
    // like one on the right.
    for (const Case& c :
         {Case{nearEnd * 0.5f, 0}, Case{(nearEnd + midEnd) * 0.5f, 1}, Case{(midEnd + farEnd) * 0.5f, 2},
          Case{farEnd + 50.0f, 3}, Case{-(nearEnd + midEnd) * 0.5f, 1}}) {
        enemy->setPositionX(400.0f + c.dx);
        EXPECT_EQ(ally->getTargetDistance(enemy.get()), c.zone) << c.dx;
    }
}

}  // namespace
}  // namespace vellmoor
