/*
 * Puts single enemies into chosen states and checks what hits, time and mana make of them: which
 * states ignore hits, what a block, counter, fall, roar or summon leads to, and when a state gives
 * way to the next. Tests get an enemy from ready(), which holds back its own decisions and gives
 * it round numbers, then strike it with hitOnce() or change its state directly. Time moves through
 * step(), run() and runWhileIn(), or through bare update() calls where a test must separate the
 * enemy's frame from the engine's. Random choices are pinned by seeding the shared generator just
 * before the call that draws from it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/events/EventDispatcher.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/sprites/Sprite.h"
#include "game/common/GameEvents.h"
#include "tests/game/actors/StatsPatch.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace {

using vellmoor::Character;
using vellmoor::Enemy;
using vellmoor::EnemyType;
using vellmoor::State;
namespace vm = vellmoor;

class EnemyStatesTest : public vtest::EnemySceneTest {
protected:
    void SetUp() override
    {
        vtest::EnemySceneTest::SetUp();
        attacker = vtest::TestAttacker::create();
    }
    void TearDown() override
    {
        attacker.reset();
        vtest::EnemySceneTest::TearDown();
    }
    // An active enemy of the kind in the state, with a fresh hp of 1000; its
    // idle state takes no decisions.
    Enemy* ready(EnemyType type, State<Character>* state = vm::EnemyIdle::getInstance(), float x = 800.0f)
    {
        // Decisions are switched off before the state is entered, so idle cannot start anything
        // meanwhile. With 1000 hp a value reads directly as a share, 390 being 39 %, and zero
        // defence keeps the loss close to the attacker's raw value. Tests that need the enemy to
        // act call setCanAct(true) afterwards.
        Enemy* enemy = makeEnemy(type, x);
        enemy->setCanAct(false);
        activate(enemy, state);
        enemy->setFullHp(1000);
        vtest::patchStats(*enemy, {.def = 0});
        return enemy;
    }
    // Runs until the enemy leaves the state (at most limit seconds).
    bool runWhileIn(Enemy* enemy, const State<Character>* state, float limit = 10.0f)
    {
        // The state is checked before stepping, so an enemy that has already left it returns true
        // without any time passing. The check after the loop covers a change made by the last
        // step.
        for (float t = 0.0f; t < limit; t += _dt) {
            if (!enemy->isInState(state)) return true;
            step();
        }
        return !enemy->isInState(state);
    }
    engine::RefPtr<vtest::TestAttacker> attacker;
    // Number of the latest hit. hitOnce() raises it first, so every call strikes with a new number
    // and cannot be taken for a repeat of the previous hit.
    int _hit = 0;
    bool hitOnce(Enemy* enemy) { return hit(enemy, attacker.get(), 0, ++_hit); }
};

TEST_F(EnemyStatesTest, StatesThatTakeNoHitsLeaveHpAlone)
{
    State<Character>* ignoring[] = {vm::EnemyFall::getInstance(),    vm::EnemyDie::getInstance(),
                                    vm::EnemyBlock::getInstance(),   vm::EnemyAttacked::getInstance(),
                                    vm::EnemyAppear::getInstance(),  vm::EnemyEvade::getInstance(),
                                    vm::WormDisappear::getInstance()};
    // A new worm is made for each state, so nothing carries over from one case to the next. The
    // static_cast in the message is unchecked: whatever is added to the list must derive from
    // CharacterBaseState.
    for (State<Character>* state : ignoring) {
        Enemy* enemy = ready(EnemyType::Worm, state);
        EXPECT_FALSE(hitOnce(enemy));
        EXPECT_EQ(enemy->getHp(), 1000);
        EXPECT_TRUE(enemy->isInState(state)) << static_cast<vm::CharacterBaseState*>(state)->getAnim();
    }
    // The counter attack ignores hits too.
    Enemy* enemy = ready(EnemyType::Berserker);
    // With the counter rate at 0 and the counter started by hand, the untouched hp cannot come
    // from a fresh counter; it shows that the attack already running ignores the hit.
    enemy->setBlockRates(enemy->getBlockRate(), 0);
    vm::startAttack(enemy, vm::EnemyAttackType::Counter);
    EXPECT_FALSE(hitOnce(enemy));
    EXPECT_EQ(enemy->getHp(), 1000);
}

TEST_F(EnemyStatesTest, BlockBeatsCounterAndCounterTakesNoDamage)
{
    attacker->blockable = true;
    Enemy* both = ready(EnemyType::SkeletonArcher);
    // Both rates are certain to succeed, so the resulting state shows which one is tried first:
    // the block wins and the counter does not start.
    both->setBlockRates(100, 100);
    // True means that the state answered the hit, not that hp was lost. A blocked or countered hit
    // returns true as well, while the states in the test above return false.
    EXPECT_TRUE(hitOnce(both));
    EXPECT_TRUE(both->isInState(vm::EnemyBlock::getInstance()));
    EXPECT_EQ(both->getHp(), 1000);

    Enemy* counter = ready(EnemyType::Beetle);
    counter->setBlockRates(0, 100);
    EXPECT_TRUE(hitOnce(counter));
    EXPECT_TRUE(counter->isInState(vm::EnemyAttack::getInstance()));
    EXPECT_EQ(counter->getCurrentAttack(), static_cast<int>(vm::EnemyAttackType::Counter));
    EXPECT_EQ(counter->getHp(), 1000);

    // A rate above 100 never succeeds; an unblockable hit is never blocked.
    Enemy* over = ready(EnemyType::SkeletonArcher);
    // Each case changes just one of the two rates and passes the other back as it was, since
    // setBlockRates() sets both together.
    over->setBlockRates(101, over->getCounterAttackRate());
    EXPECT_TRUE(hitOnce(over));
    EXPECT_LT(over->getHp(), 1000);
    attacker->blockable = false;
    Enemy* open = ready(EnemyType::SkeletonArcher);
    open->setBlockRates(100, open->getCounterAttackRate());
    EXPECT_TRUE(hitOnce(open));
    EXPECT_LT(open->getHp(), 1000);
}

TEST_F(EnemyStatesTest, TheBeetleTakesHalfDamageBelowFortyPercentAndBlocksFalls)
{
    Enemy* beetle = ready(EnemyType::Beetle);
    // 390 of 1000 is 39 %, just under the 40 % mark below which the damage is halved.
    vtest::setHp(*beetle, 390);
    engine::Random::shared().seed(7);
    // Drawing from a copy tells which number the hit will draw without using it up in the shared
    // generator. This holds only while the damage roll is the first draw after the seed; another
    // draw before it would change the expected damage.
    engine::Random copy = engine::Random::shared();
    const float r = copy.nextFloat();
    EXPECT_TRUE(hitOnce(beetle));
    // The last two arguments are the zero defence set by ready() and the halving factor.
    EXPECT_EQ(390 - beetle->getHp(), Character::computeDamage(attacker->raw, r, 0, 0.5f));

    Enemy* healthy = ready(EnemyType::Beetle);
    // The same throwing hit goes to both kinds. The beetle loses hp but ends in a block, so the
    // fall is refused and not the damage; the archer is thrown down.
    attacker->fall = true;
    EXPECT_TRUE(hitOnce(healthy));
    EXPECT_LT(healthy->getHp(), 1000);
    EXPECT_TRUE(healthy->isInState(vm::EnemyBlock::getInstance()));
    Enemy* other = ready(EnemyType::SkeletonArcher);
    EXPECT_TRUE(hitOnce(other));
    EXPECT_TRUE(other->isInState(vm::EnemyFall::getInstance()));
    // In the fall no further hit does damage until it ends.
    const int hp = other->getHp();
    EXPECT_FALSE(hitOnce(other));
    EXPECT_EQ(other->getHp(), hp);
    ASSERT_TRUE(runWhileIn(other, vm::EnemyFall::getInstance()));
    EXPECT_TRUE(other->isInState(vm::EnemyIdle::getInstance()));
}

TEST_F(EnemyStatesTest, TheWormDisappearsOrRaisesASandStormAsItsHpCrossesTheMarks)
{
    // from is the hp out of 1000 before the hit, and raw is roughly what the hit takes off, since
    // a random roll shifts it a little. Values must therefore stay well clear of a mark, or a case
    // could land on either side of it.
    const struct {
        int from;
        int raw;
        const State<Character>* expected;
    } cases[] = {
        {700, 200, vm::WormDisappear::getInstance()},  // 70 % -> about 50 %
        {450, 100, vm::WormSandStorm::getInstance()},  // 45 % -> about 35 %
        {500, 300, vm::WormSandStorm::getInstance()},  // 50 % -> about 20 %: the storm wins over the 30 % mark
        {350, 100, vm::WormDisappear::getInstance()},  // 35 % -> about 25 %
        {900, 100, vm::EnemyIdle::getInstance()},      // no mark crossed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        Enemy* worm = ready(EnemyType::Worm);
        // The worm stands at 800 facing left and the attacker at 2000 on its right, so turning
        // towards the attacker would flip the facing and be noticed.
        worm->setFacing(180.0f);
        vtest::setHp(*worm, c.from);
        attacker->raw = c.raw;
        attacker->setPositionX(2000.0f);
        EXPECT_TRUE(hitOnce(worm));
        EXPECT_TRUE(worm->isInState(c.expected));
        EXPECT_TRUE(worm->isFacingLeft());  // the worm never turns to its attacker
    }
}

TEST_F(EnemyStatesTest, AKillNeverRoarsAndTheRoarComesAtFortyPercent)
{
    // 450 is above the 40 % mark and 5000 takes the hp straight to 0, so the hit crosses the mark
    // and kills at once. Death has to win, and hp stops at 0 instead of going negative.
    for (EnemyType type : {EnemyType::SkeletonHorse, EnemyType::Worm, EnemyType::Beetle}) {
        Enemy* enemy = ready(type);
        vtest::setHp(*enemy, 450);
        attacker->raw = 5000;
        EXPECT_TRUE(hitOnce(enemy));
        EXPECT_EQ(enemy->getHp(), 0);
        EXPECT_TRUE(enemy->isInState(vm::EnemyDie::getInstance()));
    }
    Enemy* horse = ready(EnemyType::SkeletonHorse);
    vtest::setHp(*horse, 450);
    // The counterpart: about 450 - 100 = 350 crosses 40 % with the horse still alive, so it roars.
    attacker->raw = 100;
    EXPECT_TRUE(hitOnce(horse));
    EXPECT_TRUE(horse->isInState(vm::EnemyRoar::getInstance()));
}

TEST_F(EnemyStatesTest, TheHorsesRoarHastensEveryLivingEnemyForEightSeconds)
{
    Enemy* horse = ready(EnemyType::SkeletonHorse);
    Enemy* other = ready(EnemyType::SkeletonMelee);
    horse->setCanAct(false);
    other->setCanAct(false);
    horse->changeState(vm::EnemyRoar::getInstance());
    // The bonus is a fifth of the base speed with the fraction cut off, computed here in the same
    // float steps so that both sides truncate alike. The horse that roars gets it too.
    EXPECT_EQ(other->getSpeedBonus(), static_cast<int>(static_cast<float>(other->getSpd()) * 0.2f));
    EXPECT_EQ(horse->getSpeedBonus(), static_cast<int>(static_cast<float>(horse->getSpd()) * 0.2f));
    EXPECT_GT(other->getSpeedBonus(), 0);
    run(4.0f);
    // The roar reaches those present when it starts. A rat that joins halfway gets no bonus, and
    // the end of the haste must not leave it with one either.
    Enemy* late = ready(EnemyType::Rat);
    late->setCanAct(false);
    EXPECT_EQ(late->getSpeedBonus(), 0);
    EXPECT_GT(other->getSpeedBonus(), 0);
    // 4.0 + 4.1 = 8.1 seconds, a little past the eight so that the rounding of frame times does
    // not matter.
    run(4.1f);
    EXPECT_EQ(other->getSpeedBonus(), 0);
    EXPECT_EQ(horse->getSpeedBonus(), 0);
    EXPECT_EQ(late->getSpeedBonus(), 0);
}

TEST_F(EnemyStatesTest, TheHasteEndsEvenWhenTheHorseLeavesTheFieldFirst)
{
    Enemy* horse = ready(EnemyType::SkeletonHorse);
    Enemy* other = ready(EnemyType::SkeletonMelee);
    horse->changeState(vm::EnemyRoar::getInstance());
    ASSERT_GT(other->getSpeedBonus(), 0);
    run(1.0f);
    // The horse leaves both the list and the scene, so keep holds the reference that makes the raw
    // pointer valid for removeFromParent() and afterwards. It is also the value searched for, and
    // the horse must be in the list, because erasing end() is undefined.
    engine::RefPtr<Enemy> keep(horse);
    enemies.erase(std::find(enemies.begin(), enemies.end(), keep));
    horse->removeFromParent();
    // Together with the second already run this makes 8.1, so the haste has to end although the
    // horse is no longer updated with the scene.
    run(7.1f);
    EXPECT_EQ(other->getSpeedBonus(), 0);
}

TEST_F(EnemyStatesTest, TheBerserkerAndTheBeetleRoarForGood)
{
    Enemy* berserker = ready(EnemyType::Berserker);
    berserker->changeState(vm::EnemyRoar::getInstance());
    EXPECT_FLOAT_EQ(berserker->getDamageMultiplier(), 1.5f);
    ASSERT_NE(berserker->getRoarIcon(), nullptr);
    berserker->setFacing(180.0f);
    // The icon follows the facing during an update and not inside setFacing(), so a step is needed
    // after each turn. Its skew is 0 facing left and 180 facing right, and it sits on the top edge
    // of the local body box.
    step();
    EXPECT_EQ(berserker->getRoarIcon()->getSkewY(), 0.0f);
    berserker->setFacing(0.0f);
    step();
    EXPECT_EQ(berserker->getRoarIcon()->getSkewY(), 180.0f);
    EXPECT_FLOAT_EQ(berserker->getRoarIcon()->getPositionY(), berserker->getLocalBodyBox().getMaxY());

    Enemy* beetle = ready(EnemyType::Beetle);
    // The rate is read before the roar because it comes from the beetle's own settings; the roar
    // adds 10 to whatever it was.
    const int counter = beetle->getCounterAttackRate();
    beetle->changeState(vm::EnemyRoar::getInstance());
    EXPECT_EQ(beetle->getCounterAttackRate(), counter + 10);
    EXPECT_NE(beetle->getRoarIcon(), nullptr);
}

TEST_F(EnemyStatesTest, TheHealthyBerserkerEvadesAndCountersOnceManaAllows)
{
    Enemy* berserker = ready(EnemyType::Berserker);
    // With the counter rate at 0, the counter at the end can only follow from the evade and its
    // mana, not from an ordinary counter roll.
    berserker->setBlockRates(berserker->getBlockRate(), 0);
    berserker->setMana(10);
    // The seed is picked so that the next roll, 20 in 100, succeeds and the evade is certain. Mana
    // then goes from 10 to 15 by the end of the evade, which is enough for the counter to follow
    // at once.
    engine::Random::shared().seed(vtest::seedFor({{20, 100, true}}));
    EXPECT_TRUE(hitOnce(berserker));
    EXPECT_EQ(berserker->getHp(), 1000);
    EXPECT_TRUE(berserker->isInState(vm::EnemyEvade::getInstance()));
    ASSERT_TRUE(runWhileIn(berserker, vm::EnemyEvade::getInstance()));
    EXPECT_EQ(berserker->getMana(), 15);
    EXPECT_TRUE(berserker->isInState(vm::EnemyAttack::getInstance()));
    EXPECT_EQ(berserker->getCurrentAttack(), static_cast<int>(vm::EnemyAttackType::Counter));
}

TEST_F(EnemyStatesTest, TheLightKindsFlinchButNotDuringTheirCharge)
{
    Enemy* flier = ready(EnemyType::BoneFlier);
    // The flag stays set for the bee below. There the same kind of hit still costs hp, but the
    // charge goes on and its attack number is kept.
    attacker->hurt = true;
    EXPECT_TRUE(hitOnce(flier));
    EXPECT_TRUE(flier->isInState(vm::EnemyAttacked::getInstance()));
    EXPECT_EQ(flier->getSkeleton()->getCurrent(0)->getAnimationName(), "attacked1");

    Enemy* bee = ready(EnemyType::Bee);
    vm::startAttack(bee, vm::EnemyAttackType::Charge);
    EXPECT_TRUE(hitOnce(bee));
    EXPECT_LT(bee->getHp(), 1000);
    EXPECT_TRUE(bee->isInState(vm::EnemyAttack::getInstance()));
    EXPECT_EQ(bee->getCurrentAttack(), static_cast<int>(vm::EnemyAttackType::Charge));
}

TEST_F(EnemyStatesTest, TheIdlePauseBeforeAnAttackIsSkippedHalfTheTime)
{
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip);
        Enemy* enemy = ready(EnemyType::SkeletonArcher);
        enemy->setCanAct(true);
        enemy->setIdleBeforeAttack(1.0f);
        enemy->setPendingAttack(0);
        // Time already spent in idle would count towards the one-second pause, so the clock starts
        // again here. Calling update() on this enemy alone also keeps other parts of the scene
        // from drawing random numbers before its roll.
        enemy->resetStateTime();
        engine::Random::shared().seed(vtest::seedFor({{50, 100, skip}}));
        enemy->update(_dt);
        EXPECT_EQ(enemy->isInState(vm::EnemyAttack::getInstance()), skip);
        if (!skip) {
            // 1 + 57 = 58 frames are about 0.97 seconds, still within the pause; three more make
            // 61, about 1.02 seconds, and the attack starts. Staying idle all that time also shows
            // that the skip is rolled once and not again in each frame.
            for (int i = 0; i < 57; ++i) enemy->update(_dt);
            EXPECT_TRUE(enemy->isInState(vm::EnemyIdle::getInstance()));
            for (int i = 0; i < 3; ++i) enemy->update(_dt);
            EXPECT_TRUE(enemy->isInState(vm::EnemyAttack::getInstance()));
        }
    }
}

TEST_F(EnemyStatesTest, AnAttackPlaysItsAnimationAndEndsWithItsManaCharge)
{
    Enemy* ghost = ready(EnemyType::Ghost);  // attackFar: mana charge -15
    vtest::BoxTarget* hero = makeTarget(500.0f);
    ghost->setCurrentTarget(hero);
    // At 20 the mana timer adds nothing, so the charge taken at the end of the attack gives
    // exactly 20 - 15 = 5.
    ghost->setMana(20);
    vm::startAttack(ghost, vm::EnemyAttackType::Far);
    EXPECT_TRUE(ghost->isFacingLeft());
    EXPECT_EQ(ghost->getSkeleton()->getCurrent(0)->getAnimationName(), "attack_range");
    ASSERT_TRUE(runWhileIn(ghost, vm::EnemyAttack::getInstance()));
    EXPECT_EQ(ghost->getMana(), 5);
    EXPECT_EQ(ghost->getCurrentAttack(), -1);
    EXPECT_TRUE(ghost->isInState(vm::EnemyIdle::getInstance()));
}

TEST_F(EnemyStatesTest, TheLichSummonsARiderInFrontOfIt)
{
    Enemy* lich = ready(EnemyType::Lich, vm::EnemyIdle::getInstance(), 700.0f);
    vtest::BoxTarget* hero = makeTarget(1000.0f);
    lich->setMainTarget(hero);
    lich->addTarget(hero);
    lich->setCurrentTarget(hero);
    vm::startAttack(lich, vm::EnemyAttackType::Near);
    // The rider is not there after 0.45 seconds and is there after 0.55, so it comes during the
    // attack and not at its start.
    run(0.45f);
    EXPECT_TRUE(context.summons.empty());
    run(0.1f);
    ASSERT_EQ(context.summons.size(), 1u);
    Enemy* rider = context.summons[0].first.get();
    EXPECT_EQ(context.summons[0].second, lich);
    EXPECT_EQ(rider->getType(), EnemyType::SkeletonHorse1);
    EXPECT_TRUE(rider->isSummoned());
    // Side -1 keeps the place the rider was given instead of moving it to an edge. The lich at 700
    // faces the hero at 1000, so 200 in front of it is 900.
    EXPECT_EQ(rider->getSpawnSide(), -1);
    EXPECT_EQ(rider->getMainTarget(), hero);
    EXPECT_EQ(rider->getTargets(), lich->getTargets());
    EXPECT_FALSE(lich->isFacingLeft());
    EXPECT_FLOAT_EQ(rider->getPositionX(), lich->getPositionX() + 200.0f);
    EXPECT_EQ(rider->getParent(), enemyLayer.get());
}

TEST_F(EnemyStatesTest, AFallenHorseLeavesARiderOnTheNextFrameOnlyWhileSummonsAreAllowed)
{
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        context.summons.clear();
        vm::g_canDynamicBorn = allowed;
        Enemy* horse = ready(EnemyType::SkeletonHorse, vm::EnemyIdle::getInstance(), 650.0f);
        horse->setCanAct(false);
        horse->die();
        // The frame in which the death animation completes.
        for (int i = 0; i < 600 && !horse->isDead() && context.summons.empty(); ++i) {
            horse->update(_dt);
            horse->getSkeleton()->update(_dt);
            if (allowed && horse->getSkeleton()->getCurrent(0)->isComplete()) break;
        }
        if (allowed) {
            EXPECT_FALSE(horse->isDead());
            EXPECT_TRUE(context.summons.empty());
            // This one engine frame brings both the rider, at the horse's own position, and the
            // horse's death. Until then the horse is not dead, so it cannot be cleared away before
            // its rider exists. Without summons nothing is put off and the horse is dead within
            // its own updates.
            engine::Director::getInstance().mainLoop(_dt);
            ASSERT_EQ(context.summons.size(), 1u);
            EXPECT_FLOAT_EQ(context.summons[0].first->getPositionX(), 650.0f);
            EXPECT_TRUE(horse->isDead());
        } else {
            EXPECT_TRUE(horse->isDead());
            engine::Director::getInstance().mainLoop(_dt);
            EXPECT_TRUE(context.summons.empty());
        }
    }
}

TEST_F(EnemyStatesTest, TheHarpyMinionTransformsFliesAndHeals)
{
    Enemy* minion = ready(EnemyType::HarpyMinion);
    minion->setCanAct(true);
    vtest::setHp(*minion, 300);
    minion->setIdleBeforeAttack(0.0f);
    // For this kind the pending attack leads to the transformation instead of EnemyAttack. With no
    // idle pause and decisions allowed, a single update is enough to start it.
    minion->setPendingAttack(static_cast<int>(vm::EnemyAttackType::Near1));
    minion->update(_dt);
    EXPECT_TRUE(minion->isTransformed());
    ASSERT_TRUE(minion->isInState(vm::HarpyMinionTransform::getInstance()));
    EXPECT_EQ(minion->getCurrentAttack(), 1);
    // The end of "transform": invincible, still in the state.
    for (int i = 0; i < 600 && !minion->isInvincible(); ++i) step();
    ASSERT_TRUE(minion->isInvincible());
    EXPECT_EQ(minion->getCurrentAttack(), -1);
    EXPECT_FALSE(hitOnce(minion));
    run(1.9f);
    EXPECT_TRUE(minion->isInState(vm::HarpyMinionTransform::getInstance()));
    ASSERT_TRUE(runWhileIn(minion, vm::HarpyMinionTransform::getInstance()));
    EXPECT_FALSE(minion->isInvincible());
    EXPECT_EQ(minion->getHp(), minion->getMaxHp());
    // Decisions are on, so the minion may already have gone from idle to walking within the step
    // that ended the transformation.
    EXPECT_TRUE(minion->isInState(vm::EnemyIdle::getInstance()) || minion->isInState(vm::EnemyMove::getInstance()));
}

TEST_F(EnemyStatesTest, TheBoomSkeletonsDeathBlastHits)
{
    Enemy* boom = ready(EnemyType::SkeletonBoom);
    // Attack 0 is current as soon as die() returns, before any frame has run, so the blast has an
    // attack number from its first moment.
    boom->die();
    EXPECT_EQ(boom->getCurrentAttack(), 0);
}

TEST_F(EnemyStatesTest, TheWormNeverWalksAndGoesUnderAfterFourSeconds)
{
    Enemy* worm = ready(EnemyType::Worm);
    worm->setCanAct(true);
    run(3.9f);
    EXPECT_TRUE(worm->isInState(vm::EnemyIdle::getInstance()));
    EXPECT_FLOAT_EQ(worm->getPositionX(), 800.0f);
    run(0.2f);
    EXPECT_TRUE(worm->isInState(vm::WormDisappear::getInstance()));
    // The target is set only once the worm is already under, so landing on it shows that the place
    // is looked up when the worm surfaces and not when it dives.
    vtest::BoxTarget* hero = makeTarget(300.0f);
    worm->setMainTarget(hero);
    ASSERT_TRUE(runWhileIn(worm, vm::WormDisappear::getInstance()));
    // It surfaces under its main target, hitting with its charge attack.
    EXPECT_TRUE(worm->isInState(vm::EnemyAppear::getInstance()));
    EXPECT_FLOAT_EQ(worm->getPositionX(), hero->getPositionX());
    EXPECT_EQ(worm->getCurrentAttack(), static_cast<int>(vm::EnemyAttackType::Charge));
    ASSERT_TRUE(runWhileIn(worm, vm::EnemyAppear::getInstance()));
    EXPECT_EQ(worm->getCurrentAttack(), -1);
}

TEST_F(EnemyStatesTest, TheSandStormWatchesForTheTargetOnlyWhileItRuns)
{
    Enemy* worm = ready(EnemyType::Worm);
    worm->setMainTarget(makeTarget(800.0f));
    worm->changeState(vm::WormSandStorm::getInstance());
    // The timer belongs to the worm but is started and stopped by the state, so it must be gone
    // once the state is left.
    EXPECT_TRUE(worm->isScheduled(vm::WormSandStorm::_timer));
    ASSERT_TRUE(runWhileIn(worm, vm::WormSandStorm::getInstance()));
    EXPECT_FALSE(worm->isScheduled(vm::WormSandStorm::_timer));
}

TEST_F(EnemyStatesTest, AStateLeftBeforeItsEndStopsItsTimers)
{
    // A worm hit out of its storm (35 % to 25 %: it goes under) no longer
    // watches for the hero to slow.
    Enemy* worm = ready(EnemyType::Worm);
    worm->setMainTarget(makeTarget(800.0f));
    // 350 - 100 is about 250, which crosses the 30 % mark and forces the change in the middle of
    // the storm.
    vtest::setHp(*worm, 350);
    worm->changeState(vm::WormSandStorm::getInstance());
    ASSERT_TRUE(worm->isScheduled(vm::WormSandStorm::_timer));
    attacker->raw = 100;
    attacker->setPositionX(2000.0f);
    EXPECT_TRUE(hitOnce(worm));
    ASSERT_TRUE(worm->isInState(vm::WormDisappear::getInstance()));
    EXPECT_FALSE(worm->isScheduled(vm::WormSandStorm::_timer));

    // A lich thrown out of its calling attack raises no rider.
    Enemy* lich = ready(EnemyType::Lich, vm::EnemyIdle::getInstance(), 700.0f);
    vtest::BoxTarget* hero = makeTarget(1000.0f);
    lich->setMainTarget(hero);
    lich->addTarget(hero);
    lich->setCurrentTarget(hero);
    vm::startAttack(lich, vm::EnemyAttackType::Near);
    // The rider would come at about half a second. The attack is broken off at 0.2, and the
    // further 0.5 seconds reach 0.7, past that moment, so a timer left running would show up as a
    // summon.
    run(0.2f);
    lich->changeState(vm::EnemyAttacked::getInstance());
    EXPECT_FALSE(lich->isScheduled(Enemy::_summonTimer));
    run(0.5f);
    EXPECT_TRUE(context.summons.empty());
}

}  // namespace
