/*
 * Steps the spider boss through her states frame by frame and checks her idle decisions, the web
 * that holds a hero, the spikes and their slow, the stagger with its counter, and the loading of
 * attack parameters. The fixture adds to the shared boss scene two counters fed by the frozen and
 * unfrozen events. Loops that need her boxes to touch the hero call checkTargetHit themselves
 * after each step. Waits are bounded by a frame count or a time limit, so an event that never
 * comes fails an expectation instead of hanging the run.
 */
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/actors/bosses/SpiderQueen.h"
#include "game/actors/bosses/SpiderQueenStates.h"
#include "game/actors/player/Player.h"
#include "game/common/GameEvents.h"
#include "tests/game/actors/StatsPatch.h"
#include "tests/game/bosses/BossTestSupport.h"

namespace {

using vellmoor::Character;
using vellmoor::EnemyType;
using vellmoor::SpiderQueen;
using vellmoor::SpiderQueenAttackType;
using vellmoor::State;
namespace vm = vellmoor;

class SpiderQueenTest : public vtest::BossSceneTest {
protected:
    void SetUp() override
    {
        vtest::BossSceneTest::SetUp();
        auto& events = engine::Director::getInstance().getEventDispatcher();
        // The returned listeners are kept because TearDown needs the same pointers to remove them
        // again.
        _listeners.push_back(events.addCustomEventListener(
            vm::GameEvents::PlayerFrozen, [this](engine::EventCustom*) { ++frozen; }, nullptr));
        _listeners.push_back(events.addCustomEventListener(
            vm::GameEvents::PlayerUnfrozen, [this](engine::EventCustom*) { ++unfrozen; }, nullptr));
    }
    void TearDown() override
    {
        auto& events = engine::Director::getInstance().getEventDispatcher();
        // The callbacks capture this fixture, so they have to leave the dispatcher before it is
        // destroyed. A later event would otherwise increment counters of a dead object.
        for (auto* listener : _listeners) events.removeEventListener(listener);
        _listeners.clear();
        vtest::BossSceneTest::TearDown();
    }
    SpiderQueen* boss(State<Character>* state = vm::SpiderQueenIdle::getInstance())
    {
        return makeBoss<SpiderQueen>(EnemyType::SpiderQueen, state);
    }
    // The queen reports her pending and current attack as plain ints, with -1 for none, so the
    // tests compare enum values through this cast.
    static int id(SpiderQueenAttackType attack) { return static_cast<int>(attack); }
    // The hero stand-in in front of the boss, taking every hit.
    vtest::TestAttacker* heroAt(SpiderQueen* queen, float dx)
    {
        vtest::TestAttacker* hero = attacker.get();
        hero->changeState(vtest::HeroTakesHitsState::getInstance());
        hero->setPosition(queen->getPositionX() + dx, queen->getPositionY());
        // The update comes after the move, so what the hero works out per frame belongs to the new
        // position before the first hit test.
        hero->update(_dt);
        return hero;
    }
    // Frames with the hit tests of the battle, until the hero's hp changes or limit seconds.
    bool runUntilHurt(SpiderQueen* queen, Character* hero, float limit)
    {
        for (float t = 0.0f; t < limit; t += _dt) {
            step();
            hero->update(_dt);
            // Hp is read after both updates and just before the hit test, so only damage dealt
            // inside checkTargetHit ends the loop. Hp that changes during step() is not counted.
            const int hp = hero->getHp();
            queen->checkTargetHit(hero);
            if (hero->getHp() < hp) return true;
        }
        return false;
    }

    // gtest builds a new fixture object for each test, so both counters start at 0 and a value of
    // 1 means the event fired exactly once.
    int frozen = 0;
    int unfrozen = 0;
    std::vector<engine::EventListenerCustom*> _listeners;
};

TEST_F(SpiderQueenTest, TheIdleDecisionFollowsTheDistanceTheManaAndTheDraws)
{
    const State<Character>* move = vm::SpiderQueenMove::getInstance();
    const State<Character>* idle = vm::SpiderQueenIdle::getInstance();
    const struct {
        const char* name;
        float targetX;
        // Near the target, 15 mana gives the web without a draw, and 14 leaves the choice to the
        // draws. At far range 4 mana makes her walk, 5 to 14 gives the shot, and 15 draws between
        // burn and spikes.
        int mana;
        // Each draw is a chance, the range it is taken from and the outcome the row wants. Near
        // the target the 50 in 100 draw follows only when the 20 in 100 draw has failed.
        std::vector<vtest::Draw> draws;
        // Starting to walk leaves no attack pending, hence -1. An attack is only marked as pending
        // here: she is still in the idle state after the update that chose it.
        int pending;
        const State<Character>* state;
    } cases[] = {
        {"near, 15 mana: web", 900, 15, {}, id(SpiderQueenAttackType::Web), idle},
        {"near: second strike", 900, 14, {{20, 100, true}}, id(SpiderQueenAttackType::Near1), idle},
        {"near: third strike", 900, 0, {{20, 100, false}, {50, 100, true}}, id(SpiderQueenAttackType::Near2), idle},
        {"near: strike", 900, 0, {{20, 100, false}, {50, 100, false}}, id(SpiderQueenAttackType::Near), idle},
        {"far, 5 mana: shot", 1500, 5, {}, id(SpiderQueenAttackType::Far), idle},
        {"far, 14 mana: shot", 1500, 14, {}, id(SpiderQueenAttackType::Far), idle},
        {"far, 15 mana: burn", 1500, 15, {{50, 100, true}}, id(SpiderQueenAttackType::Burn), idle},
        {"far, 15 mana: spikes", 1500, 15, {{50, 100, false}}, id(SpiderQueenAttackType::Spikes), idle},
        {"far, 4 mana: walks", 1500, 4, {}, -1, move},
        {"out of range: walks", 2200, 20, {}, -1, move},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new queen for each row keeps the state and pending attack of the row before out of the
        // result.
        SpiderQueen* queen = boss();
        queen->setCanAct(true);
        queen->setMana(c.mana);
        // The third box, the medium range, is emptied and the other three keep their values, so a
        // target counts as near, far or out of range.
        queen->setRangeBoxes(queen->getTooNearBox(), queen->getNearBox(), engine::BoxRect(), queen->getFarBox());
        placeTarget(c.targetX);
        // Scripted last, because a random number taken between here and the update would shift the
        // sequence.
        drawsWillBe(c.draws);
        vm::SpiderQueenIdle::getInstance()->onUpdate(queen, _dt);
        EXPECT_EQ(queen->getPendingAttack(), c.pending);
        EXPECT_TRUE(queen->isInState(c.state));
    }
}

TEST_F(SpiderQueenTest, TheWebHoldsTheHeroAndBurstsThroughTheOrdinaryHitPath)
{
    SpiderQueen* queen = boss();
    vtest::TestAttacker* hero = heroAt(queen, 100.0f);
    queen->setCurrentTarget(hero);
    queen->startQueenAttack(SpiderQueenAttackType::Web);
    const int full = hero->getHp();
    // Caught by the rising box: held, no damage yet.
    for (int frame = 0; frame < 120 && !queen->webActive; ++frame) {
        step();
        queen->checkTargetHit(hero);
    }
    // The loop above also ends after 120 frames without a catch, so this has to stop the test
    // before the web is used.
    ASSERT_TRUE(queen->webActive);
    ASSERT_NE(queen->getWeb(), nullptr);
    // The web hangs in the hero's own parent, so the two share one coordinate space.
    EXPECT_EQ(queen->getWeb()->getParent(), hero->getParent());
    EXPECT_EQ(frozen, 1);
    EXPECT_EQ(hero->getHp(), full);
    // A second web cannot start while this one holds.
    queen->startQueenAttack(SpiderQueenAttackType::Web);
    for (int frame = 0; frame < 60; ++frame) {
        step();
        queen->checkTargetHit(hero);
    }
    // Still one event after 60 more frames of hit tests, so neither the second start nor continued
    // contact freezes the hero again.
    EXPECT_EQ(frozen, 1);
    // About 2 s after the catch (and the web's "disappear") it bursts, whatever she does meanwhile.
    queen->changeState(vm::SpiderQueenIdle::getInstance());
    // No checkTargetHit here: the damage of the burst has to come from the scene step alone, even
    // though she is back in idle.
    for (int frame = 0; frame < 240 && queen->webActive; ++frame) step();
    // One more frame passes after the flag drops, so the web and the current attack need not be
    // cleared in the very same frame.
    step();
    EXPECT_FALSE(queen->webActive);
    EXPECT_EQ(unfrozen, 1);
    EXPECT_LT(hero->getHp(), full);
    EXPECT_EQ(queen->getWeb(), nullptr);
    EXPECT_EQ(queen->getCurrentAttack(), -1);
}

TEST_F(SpiderQueenTest, AnImmuneHeroTakesNothingFromTheBurst)
{
    SpiderQueen* queen = boss();
    vtest::TestAttacker* hero = heroAt(queen, 100.0f);
    queen->setCurrentTarget(hero);
    queen->startQueenAttack(SpiderQueenAttackType::Web);
    for (int frame = 0; frame < 120 && !queen->webActive; ++frame) {
        step();
        queen->checkTargetHit(hero);
    }
    ASSERT_TRUE(queen->webActive);
    // Immunity starts only after the catch, so it is the burst that is tested and not the catching
    // box. The hero must still be released once, although he loses no hp.
    hero->makeInvincible();
    const int hp = hero->getHp();
    for (int frame = 0; frame < 240 && queen->webActive; ++frame) step();
    EXPECT_FALSE(queen->webActive);
    EXPECT_EQ(hero->getHp(), hp);
    EXPECT_EQ(unfrozen, 1);
}

TEST_F(SpiderQueenTest, LeavingTheFieldWhileTheWebHoldsLetsTheHeroGo)
{
    SpiderQueen* queen = boss();
    vtest::TestAttacker* hero = heroAt(queen, 100.0f);
    queen->setCurrentTarget(hero);
    queen->startQueenAttack(SpiderQueenAttackType::Web);
    for (int frame = 0; frame < 120 && !queen->webActive; ++frame) {
        step();
        queen->checkTargetHit(hero);
    }
    ASSERT_TRUE(queen->webActive);
    engine::Node* web = queen->getWeb();
    ASSERT_NE(web, nullptr);
    // No step follows the removal, so the release event and the detaching of the web have to
    // happen inside removeFromParent itself.
    queen->removeFromParent();
    EXPECT_EQ(unfrozen, 1);
    EXPECT_EQ(web->getParent(), nullptr);
}

TEST_F(SpiderQueenTest, FacingLeftTheSpikesRiseThreeHundredFiveAndSevenHundredAwayInTurn)
{
    SpiderQueen* queen = boss();
    queen->setFacing(180.0f);
    // Animation and attack are set before the state change, so the attack state finds both when it
    // is entered.
    queen->attackAnim = "attack_special3";
    queen->setCurrentAttack(SpiderQueenAttackType::Spikes);
    queen->changeState(vm::SpiderQueenAttack::getInstance());
    const float x = queen->getPositionX();
    // Facing left, the distances are subtracted: from x = 1000 the spikes would rise at 700, 500
    // and 300.
    const float expected[] = {x - 300.0f, x - 500.0f, x - 700.0f};
    // Seconds since the attack state was entered. The tolerance of 0.02 below absorbs the rounding
    // to whole frames.
    const float times[] = {0.5f, 0.7f, 0.9f};
    float t = 0.0f;
    std::size_t seen = 0;
    while (t < 1.0f) {
        step();
        t += _dt;
        const auto& shots = queen->getSpikes().getShots();
        if (shots.size() > seen) {
            // Two spikes in one frame would make the index skip one, so each growth of the list
            // must be by exactly one.
            ASSERT_EQ(shots.size(), seen + 1);
            EXPECT_NEAR(t, times[seen], 0.02f);
            EXPECT_FLOAT_EQ(shots.at(seen).getNode()->getPositionX(), expected[seen]);
            EXPECT_EQ(shots.at(seen).getRetiredHit(), static_cast<int>(seen) + 1);  // its first hit number
            ++seen;
        }
    }
    // The checks in the loop run only for spikes that appear, so a missing one is noticed here.
    EXPECT_EQ(seen, 3u);
}

TEST_F(SpiderQueenTest, OnlyAHurtingSpikeSlowsTheHeroAndOneSlowAtATime)
{
    SpiderQueen* queen = boss();
    engine::RefPtr<vm::Player> hero = vm::Player::createWithType(vm::PlayerType::Swordman);
    ASSERT_TRUE(hero);
    enemyLayer->addChild(hero.get());
    // 300 ahead is where the first spike rises, about 0.5 s into the attack, well within the 0.9 s
    // allowed below.
    hero->setPosition(queen->getPositionX() + 300.0f, queen->getPositionY());
    hero->update(_dt);
    queen->attackAnim = "attack_special3";
    queen->setCurrentAttack(SpiderQueenAttackType::Spikes);
    queen->changeState(vm::SpiderQueenAttack::getInstance());
    hero->makeInvincible();  // the first spike touches but does not hurt
    ASSERT_FALSE(runUntilHurt(queen, hero.get(), 0.9f));
    EXPECT_FALSE(queen->slowApplied);
    EXPECT_FALSE(hero->hasBuff(vm::PlayerBuff::Slow));
    // A spike that hurts slows.
    hero->endInvincibility();
    // 700 ahead is the place of the third spike, so a later spike of the same attack does the
    // hurting.
    hero->setPosition(queen->getPositionX() + 700.0f, queen->getPositionY());
    ASSERT_TRUE(runUntilHurt(queen, hero.get(), 1.5f));
    // The flag lives on the queen and the buff on the hero. They have to rise and fall together,
    // or she could not tell when a new slow may start.
    EXPECT_TRUE(queen->slowApplied);
    EXPECT_TRUE(hero->hasBuff(vm::PlayerBuff::Slow));
    // The slow's end clears the flag.
    run(5.5f);
    EXPECT_FALSE(hero->hasBuff(vm::PlayerBuff::Slow));
    EXPECT_FALSE(queen->slowApplied);
    hero->removeFromParent();
}

TEST_F(SpiderQueenTest, AFifthOrSoOfTheHitsMakeHerStaggerIntoTheCounter)
{
    SpiderQueen* queen = boss();
    drawsWillBe({{15, 100, true}});
    EXPECT_TRUE(hitBoss(queen));
    // The hit that makes her stagger counts as taken, yet it costs no hp.
    EXPECT_EQ(queen->getHp(), queen->getMaxHp());
    ASSERT_TRUE(queen->isInState(vm::SpiderQueenFall::getInstance()));
    EXPECT_FALSE(hitBoss(queen));  // staggering, she takes nothing
    ASSERT_TRUE(runWhileIn(queen, vm::SpiderQueenFall::getInstance()));
    ASSERT_TRUE(queen->isInState(vm::SpiderQueenAttack::getInstance()));
    EXPECT_EQ(queen->getCurrentAttack(), id(SpiderQueenAttackType::Counter));
    // Otherwise the hit does damage; the last one kills.
    SpiderQueen* other = boss();
    // 50 hp against a raw attack of 500: hp has to stop at exactly 0 and not go below.
    vtest::setHp(*other, 50);
    attacker->raw = 500;
    drawsWillBe({{15, 100, false}});
    EXPECT_TRUE(hitBoss(other));
    EXPECT_EQ(other->getHp(), 0);
    EXPECT_TRUE(other->isInState(vm::SpiderQueenDie::getInstance()));
}

TEST_F(SpiderQueenTest, OnlyHerOwnAttackKeysAreRead)
{
    SpiderQueen* queen = boss();
    auto entry = [](float factor) {
        engine::PropertyMap m;
        m["atkFactor"] = engine::PropertyValue(factor);
        return engine::PropertyValue(m);
    };
    engine::PropertyMap config;
    // Both keys with 9.0 are decoys. Reading the ordinary enemies' keys as well could put 9.0
    // under an id that also means one of her attacks, and the checks for 2.0 and for null would
    // fail.
    config["attackCharge"] = entry(9.0f);   // an ordinary enemy's id 3
    config["attackFar"] = entry(2.0f);      // her id 3
    config["attackCounter"] = entry(9.0f);  // an ordinary enemy's id 4
    queen->loadConfigs(config);
    // Asserted because the next line dereferences the result. An attack whose key is absent from
    // the config gives null.
    ASSERT_NE(queen->findAttackParam(id(SpiderQueenAttackType::Far)), nullptr);
    EXPECT_FLOAT_EQ(queen->findAttackParam(id(SpiderQueenAttackType::Far))->atkFactor, 2.0f);
    EXPECT_EQ(queen->findAttackParam(id(SpiderQueenAttackType::Web)), nullptr);
    EXPECT_EQ(queen->findAttackParam(id(SpiderQueenAttackType::Near2)), nullptr);
}

}  // namespace
