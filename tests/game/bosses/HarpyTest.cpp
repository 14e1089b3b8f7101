/*
 * Checks how a boss that can fly chooses, retreats, falls and strikes, by fixing the random draws
 * and following its states one after another. Idle either makes an attack pending or leaves for a
 * walk or a step back, and a remembered return point turns the step back into a round trip. A
 * plain flight and a fall both end in the landing state, but only the fall goes on to the charge
 * and the spell. The chained tests run until one state is left and then name its successor, so
 * their steps depend on that order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/skeleton/SkeletonNode.h"
#include "game/actors/bosses/Harpy.h"
#include "game/actors/bosses/HarpyStates.h"
#include "tests/game/actors/StatsPatch.h"
#include "tests/game/bosses/BossTestSupport.h"

namespace {

using vellmoor::Character;
using vellmoor::EnemyType;
using vellmoor::Harpy;
using vellmoor::HarpyAttackType;
using vellmoor::State;
namespace vm = vellmoor;

class HarpyTest : public vtest::BossSceneTest {
protected:
    Harpy* boss(State<Character>* state = vm::HarpyIdle::getInstance())
    {
        Harpy* harpy = makeBoss<Harpy>(EnemyType::Harpy, state);
        // Adds the box that makeBoss leaves empty, reaching 30 to either side. The setter takes
        // all four boxes at once, so the other three are handed back unchanged. The near box also
        // covers these distances, so the narrow one has to win: a target at 805 is 5 away and lies
        // in both.
        harpy->setRangeBoxes(engine::BoxRect(-30, -300, 60, 600), harpy->getNearBox(), harpy->getMediumBox(),
                             harpy->getFarBox());
        return harpy;
    }
    static int id(HarpyAttackType attack) { return static_cast<int>(attack); }
};

TEST_F(HarpyTest, TheIdleDecisionFollowsTheDistanceAndTheDraws)
{
    const State<Character>* idle = vm::HarpyIdle::getInstance();
    const State<Character>* toBack = vm::HarpyIdleToBack::getInstance();
    const State<Character>* toMove = vm::HarpyIdleToMove::getInstance();
    // In the far rows the draws are 30 out of 100, then 70, then 40, each range being what the
    // refused choices left over. When all three fail, the boss walks in with the near strike
    // already pending. The medium and out of range rows fix no draws, as the boss simply walks.
    const struct {
        const char* name;
        float targetX;
        std::vector<vtest::Draw> draws;
        int pending;
        const State<Character>* state;
        // The dance and the plain step back enter the same state and differ only in the stored
        // return point. An x of 0 means there is none, which works here because the boss stands at
        // 800.
        bool returns;
    } cases[] = {
        {"near: the dance", 900, {{70, 100, true}}, -1, toBack, true},
        {"near: strike", 900, {{70, 100, false}}, id(HarpyAttackType::Near), idle, false},
        {"far: back off", 1500, {{30, 100, true}}, -1, toBack, false},
        {"far: shot", 1500, {{30, 100, false}, {30, 70, true}}, id(HarpyAttackType::Far), idle, false},
        {"far: volley",
         1500,
         {{30, 100, false}, {30, 70, false}, {30, 40, true}},
         id(HarpyAttackType::Far1),
         idle,
         false},
        {"far: walk in",
         1500,
         {{30, 100, false}, {30, 70, false}, {30, 40, false}},
         id(HarpyAttackType::Near),
         toMove,
         false},
        {"too near: back off", 805, {{50, 100, true}}, -1, toBack, false},
        {"too near: strike", 805, {{50, 100, false}, {50, 100, true}}, id(HarpyAttackType::Near), idle, false},
        {"too near: invulnerable",
         805,
         {{50, 100, false}, {50, 100, false}},
         id(HarpyAttackType::Invulnerable),
         idle,
         false},
        {"medium: walk", 1100, {}, -1, toMove, false},
        {"out of range: walk", 2200, {}, -1, toMove, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harpy* harpy = boss();
        harpy->setCanAct(true);
        placeTarget(c.targetX);
        drawsWillBe(c.draws);
        vm::HarpyIdle::getInstance()->onUpdate(harpy, _dt);
        EXPECT_EQ(harpy->getPendingAttack(), c.pending);
        EXPECT_TRUE(harpy->isInState(c.state));
        EXPECT_EQ(harpy->returnPoint.x != 0.0f, c.returns);
    }
}

TEST_F(HarpyTest, CorneredItFliesOrShootsAndAfterAVolleyItAlwaysFlies)
{
    context.left = 700.0f;  // the harpy at 800 is within 200 of the left edge
    Harpy* harpy = boss();
    // The boss is 800 - 700 = 100 from the left edge.
    ASSERT_TRUE(harpy->needToFly());
    harpy->setCanAct(true);
    harpy->setPendingAttack(id(HarpyAttackType::Near));  // not used while cornered
    drawsWillBe({{50, 100, false}});
    // makeBoss set the pause before attacks to 0, so this wait belongs to being cornered. The boss
    // is still idle after 0.45 s and attacking by 0.55 s.
    run(0.45f);
    EXPECT_TRUE(harpy->isInState(vm::HarpyIdle::getInstance()));
    run(0.1f);
    ASSERT_TRUE(harpy->isInState(vm::HarpyAttack::getInstance()));
    EXPECT_EQ(harpy->getCurrentAttack(), id(HarpyAttackType::Far1));
    EXPECT_TRUE(harpy->lastWasFar1);
    ASSERT_TRUE(runWhileIn(harpy, vm::HarpyAttack::getInstance()));
    // Cornered again right after the volley: it flies, whatever the draw.
    harpy->setPositionX(800.0f);
    drawsWillBe({{50, 100, false}});
    run(0.6f);
    ASSERT_TRUE(harpy->isInState(vm::HarpyAttack::getInstance()));
    EXPECT_EQ(harpy->getCurrentAttack(), id(HarpyAttackType::Flying));
    EXPECT_FALSE(harpy->lastWasFar1);
    // The flight glides towards the middle and ends by landing there.
    const float from = harpy->getPositionX();
    run(0.5f);
    EXPECT_GT(harpy->getPositionX(), from + 50.0f);
    // Half a second in, the boss must be under way but still short of the middle between the edges
    // 700 and 1600, which is 1150. A jump straight to the landing place would fail here.
    EXPECT_LT(harpy->getPositionX(), 1150.0f);
    ASSERT_TRUE(runWhileIn(harpy, vm::HarpyAttack::getInstance()));
    EXPECT_TRUE(harpy->isInState(vm::HarpyLand::getInstance()));
    EXPECT_FLOAT_EQ(harpy->getPositionX(), (700.0f + 1600.0f) / 2);
    ASSERT_TRUE(runWhileIn(harpy, vm::HarpyLand::getInstance()));
    EXPECT_TRUE(harpy->isInState(vm::HarpyIdle::getInstance()));  // no spell after a plain flight
}

TEST_F(HarpyTest, TheDanceBacksOffAndWalksBackToTheSpotAtBaseSpeed)
{
    Harpy* harpy = boss();
    harpy->setCanAct(true);
    // A walking speed that differs clearly from the 350 of the retreat, so that the single step
    // measured below shows which one is used.
    vtest::patchStats(*harpy, {.spd = 120});
    placeTarget(900);
    drawsWillBe({{70, 100, true}});
    step();
    ASSERT_TRUE(harpy->isInState(vm::HarpyIdleToBack::getInstance()));
    const float spot = harpy->returnPoint.x;
    EXPECT_FLOAT_EQ(spot, _bossX);
    ASSERT_TRUE(runWhileIn(harpy, vm::HarpyIdleToBack::getInstance()));
    ASSERT_TRUE(runWhileIn(harpy, vm::HarpyBack::getInstance()));
    EXPECT_LT(harpy->getPositionX(), spot - 300.0f);  // 350 a second, away from the target
    ASSERT_TRUE(harpy->isInState(vm::HarpyIdleToMove::getInstance()));
    ASSERT_TRUE(runWhileIn(harpy, vm::HarpyIdleToMove::getInstance()));
    ASSERT_TRUE(harpy->isInState(vm::HarpyMove::getInstance()));
    const float from = harpy->getPositionX();
    step();
    // Measured over one frame right after the walk begins: 120 times the frame time, towards the
    // stored spot.
    EXPECT_NEAR(harpy->getPositionX() - from, 120.0f * _dt, 0.01f);
    ASSERT_TRUE(runWhileIn(harpy, vm::HarpyMove::getInstance()));
    EXPECT_TRUE(harpy->isInState(vm::HarpyMoveToIdle::getInstance()));
    // The walk ends within 10 of the spot, between 790 and 810, and not at the target, which is
    // still at 900.
    EXPECT_LE(std::fabs(harpy->getPositionX() - spot), 10.0f);
}

TEST_F(HarpyTest, TheFallTakesDamageAndFromTheLandingToTheSpellNothing)
{
    Harpy* harpy = boss();
    vtest::setHp(*harpy, 8000);
    // About 1200 off 8000 leaves some 68 %, enough to cross a mark and start the fall. The fixed
    // draw rules out a counter, which would have cancelled the damage.
    attacker->raw = 1200;
    drawsWillBe({{20, 100, false}});
    EXPECT_TRUE(hitBoss(harpy));
    ASSERT_TRUE(harpy->isInState(vm::HarpyFall::getInstance()));
    const int fallen = harpy->getHp();
    attacker->raw = 3000;         // across the next mark, but no second fall
    EXPECT_TRUE(hitBoss(harpy));  // no counter draw while falling
    EXPECT_LT(harpy->getHp(), fallen);
    EXPECT_TRUE(harpy->isInState(vm::HarpyFall::getInstance()));
    ASSERT_TRUE(runWhileIn(harpy, vm::HarpyFall::getInstance()));
    ASSERT_TRUE(harpy->isInState(vm::HarpyLand::getInstance()));
    EXPECT_FLOAT_EQ(harpy->getPositionX(), 800.0f);  // the middle of 0-1600
    const int landed = harpy->getHp();
    // The list follows the order in which the states come, since each pass leaves one state and
    // the next pass expects its successor. The casts give the braced list a single element type.
    for (const State<Character>* state : {static_cast<const State<Character>*>(vm::HarpyLand::getInstance()),
                                          static_cast<const State<Character>*>(vm::HarpySpellCharge::getInstance())}) {
        ASSERT_TRUE(harpy->isInState(state));
        EXPECT_FALSE(hitBoss(harpy));
        ASSERT_TRUE(runWhileIn(harpy, state));
    }
    ASSERT_TRUE(harpy->isInState(vm::HarpyAttack::getInstance()));
    EXPECT_EQ(harpy->getCurrentAttack(), id(HarpyAttackType::Spell));
    EXPECT_FALSE(hitBoss(harpy));
    EXPECT_EQ(harpy->getHp(), landed);
    ASSERT_TRUE(runWhileIn(harpy, vm::HarpyAttack::getInstance()));
    EXPECT_TRUE(harpy->isInState(vm::HarpyIdle::getInstance()));
}

TEST_F(HarpyTest, ACounterThatCannotStartStillTakesNoDamage)
{
    Harpy* harpy = boss();
    placeTarget(900);  // near: the far shot cannot start
    // The draws say counter, then not invulnerable, then the far shot, with 35 out of the 50 that
    // are left.
    drawsWillBe({{20, 100, true}, {50, 100, false}, {35, 50, true}});
    // True means the blow was taken up and answered, even though the answer fails to start and no
    // hp is lost. Once the invulnerable attack is running, a blow returns false instead.
    EXPECT_TRUE(hitBoss(harpy));
    EXPECT_EQ(harpy->getHp(), harpy->getMaxHp());
    EXPECT_TRUE(harpy->isInState(vm::HarpyIdle::getInstance()));
    EXPECT_EQ(harpy->getCurrentAttack(), -1);
    // The invulnerable answer starts and then ignores hits.
    drawsWillBe({{20, 100, true}, {50, 100, true}});
    EXPECT_TRUE(hitBoss(harpy));
    ASSERT_EQ(harpy->getCurrentAttack(), id(HarpyAttackType::Invulnerable));
    EXPECT_FALSE(hitBoss(harpy));
    EXPECT_EQ(harpy->getHp(), harpy->getMaxHp());
}

TEST_F(HarpyTest, StrikesLandAtTheTargetsDistanceInFrontEvenAfterItMovedBehind)
{
    Harpy* harpy = boss();
    placeTarget(1100);
    target->setPositionX(1100);
    harpy->strike();
    EXPECT_FALSE(harpy->isFacingLeft());
    // The lightning's x is a distance along the boss's facing: 1100 - 800 = 300. A target behind
    // makes strike turn the boss first, so 400 ahead is again positive.
    EXPECT_FLOAT_EQ(harpy->getLightning()->getPositionX(), 300.0f);
    placeTarget(400);  // now behind it
    target->setPositionX(400);
    harpy->strike();
    EXPECT_TRUE(harpy->isFacingLeft());
    EXPECT_FLOAT_EQ(harpy->getLightning()->getPositionX(), 400.0f);
    // The spell's attack range stands at the lightning, on the side it faces.
    harpy->setCurrentAttack(HarpyAttackType::Spell);
    EXPECT_EQ(harpy->getCurrentHit(), 1);
    bool reached = false;
    for (int frame = 0; frame < 60 && !reached; ++frame) {
        step();
        const engine::BoxRect range = harpy->getAttackRange();
        // The range is in scene coordinates, so the 400 looked for here is 800 - 400 and only
        // happens to equal the lightning's own x. Placed on the wrong side it would stand near
        // 1200, which the bound of 600 rules out. Frames with zero width have no active range and
        // are passed over.
        if (range.width > 0) {
            EXPECT_LT(range.getMidX(), 600.0f);
            reached = range.getMinX() <= 400.0f && range.getMaxX() >= 400.0f;
        }
    }
    EXPECT_TRUE(reached);
}

}  // namespace
