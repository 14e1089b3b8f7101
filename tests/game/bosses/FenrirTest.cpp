/*
 * Puts a boss into chosen situations in a test scene and checks the state, attack, hit points and
 * spike positions that follow. The tests build the boss, place its target, fix the random draws
 * where the outcome depends on them, then either call the idle state once for a single decision or
 * run frames until a state is left. A chosen attack first waits as pending; a later idle update
 * starts it or drops it, and it is then current until its state ends. Building comes first, since
 * it replaces the target and turns decisions off, and the draws are fixed last so that set-up
 * cannot use them up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/base/PropertyValue.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/actors/bosses/Fenrir.h"
#include "game/actors/bosses/FenrirStates.h"
#include "tests/game/actors/StatsPatch.h"
#include "tests/game/bosses/BossTestSupport.h"

namespace {

using vellmoor::Character;
using vellmoor::EnemyType;
using vellmoor::Fenrir;
using vellmoor::FenrirAttackType;
using vellmoor::State;
namespace vm = vellmoor;

class FenrirTest : public vtest::BossSceneTest {
protected:
    // Each call builds another boss at x 800 with 10000 hp and a new target at 900, and the
    // fixture's target pointer moves on to that new target. In a test with two bosses, placeTarget
    // therefore moves only the target of the one built last.
    Fenrir* boss(State<Character>* state = vm::FenrirIdle::getInstance())
    {
        return makeBoss<Fenrir>(EnemyType::Fenrir, state);
    }
    // Pending and current attacks are read back as plain ints, with -1 for none, so the enum
    // values are cast before they are compared.
    static int id(FenrirAttackType attack) { return static_cast<int>(attack); }
};

TEST_F(FenrirTest, TheIdleDecisionFollowsTheDistanceAndTheDraws)
{
    const State<Character>* idle = vm::FenrirIdle::getInstance();
    const State<Character>* move = vm::FenrirMove::getInstance();
    const State<Character>* leap = vm::FenrirAttackFar1::getInstance();
    // With the boss at 800, a target at 900 is 100 ahead and one at 700 is 100 behind, both near;
    // 1100 is 300 away (medium), 1500 is 700 away (far) and 2200 is 1400 away, past the last box.
    // The second near draw is out of 60 because the refused bite has already taken 40 of the 100.
    const struct {
        const char* name;
        float targetX;
        std::vector<vtest::Draw> draws;
        int pending;
        const State<Character>* state;
        // Separates the two ways into the move state: true for the few steps picked by a draw,
        // false for the walk towards a target out of range.
        bool walkBriefly;
    } cases[] = {
        {"near: bite", 900, {{40, 100, true}}, id(FenrirAttackType::Near), idle, false},
        {"near: double bite", 900, {{40, 100, false}, {40, 60, true}}, id(FenrirAttackType::Near1), idle, false},
        {"near: ice", 900, {{40, 100, false}, {40, 60, false}}, id(FenrirAttackType::Ice), idle, false},
        {"behind, near", 700, {{40, 100, true}}, id(FenrirAttackType::Near), idle, false},
        {"medium: lunge", 1100, {{33, 100, true}}, id(FenrirAttackType::Medium), idle, false},
        {"medium: spin", 1100, {{33, 100, false}, {50, 100, true}}, id(FenrirAttackType::Spin), idle, false},
        {"medium: a few steps", 1100, {{33, 100, false}, {50, 100, false}}, -1, move, true},
        {"far: a few steps", 1500, {{60, 100, false}}, -1, move, true},
        {"far: far bite", 1500, {{60, 100, true}, {50, 100, true}}, id(FenrirAttackType::Far), idle, false},
        {"far: leap", 1500, {{60, 100, true}, {50, 100, false}}, -1, leap, false},
        {"out of range: walks", 2200, {}, -1, move, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh boss for each row, so that a pending attack or walkBriefly left by the row
        // before cannot decide this one.
        Fenrir* fenrir = boss();
        fenrir->setCanAct(true);
        placeTarget(c.targetX);
        drawsWillBe(c.draws);
        // Calling the state directly gives exactly one decision; whole frames would let other
        // updates draw from the same generator or start the pending attack.
        vm::FenrirIdle::getInstance()->onUpdate(fenrir, _dt);
        // A chosen attack leaves the boss idle with its number pending. The leap has a state of
        // its own, which is entered at once, so there pending stays -1 just as it does for the
        // walks.
        EXPECT_EQ(fenrir->getPendingAttack(), c.pending);
        EXPECT_TRUE(fenrir->isInState(c.state));
        EXPECT_EQ(fenrir->walkBriefly, c.walkBriefly);
    }
}

TEST_F(FenrirTest, APendingAttackWhoseTargetMovedIsDroppedAndTheBossDecidesAgain)
{
    Fenrir* fenrir = boss();
    fenrir->setCanAct(true);
    fenrir->setIdleBeforeAttack(0.5f);
    fenrir->setPendingAttack(id(FenrirAttackType::Medium));
    placeTarget(900);  // now in the near box
    // Makes the 0.5 s pause count as already served, so this very update tries to start the medium
    // attack and finds the target only 100 away.
    fenrir->setStateTime(0.5f);
    vm::FenrirIdle::getInstance()->onUpdate(fenrir, _dt);
    EXPECT_TRUE(fenrir->isInState(vm::FenrirIdle::getInstance()));
    EXPECT_EQ(fenrir->getCurrentAttack(), -1);
    EXPECT_EQ(fenrir->getPendingAttack(), -1);
    // The next frame it chooses again, from the near table.
    drawsWillBe({{40, 100, true}});
    vm::FenrirIdle::getInstance()->onUpdate(fenrir, _dt);
    EXPECT_EQ(fenrir->getPendingAttack(), id(FenrirAttackType::Near));
    // The pause is not skipped: the attack of a target that stayed starts only after it.
    Fenrir* other = boss();
    other->setCanAct(true);
    other->setIdleBeforeAttack(0.5f);
    other->setPendingAttack(id(FenrirAttackType::Near));
    placeTarget(900);
    // 0.3 s is inside the 0.5 s pause and the next 0.3 s make 0.6 s, past it. The attack is
    // already pending and still fits the distance, so no draw has to be fixed.
    run(0.3f);
    EXPECT_TRUE(other->isInState(vm::FenrirIdle::getInstance()));
    run(0.3f);
    EXPECT_TRUE(other->isInState(vm::FenrirAttack::getInstance()));
    EXPECT_EQ(other->getCurrentAttack(), id(FenrirAttackType::Near));
}

TEST_F(FenrirTest, AKnockDownAtEachQuarterOnePerBlowThenTheChargeAndTheSpikes)
{
    Fenrir* fenrir = boss();
    vtest::setHp(*fenrir, 8000);  // 80 %
    // Defence is 0, so about 4000 comes off 8000 and leaves some 40 %. That crosses both the 75 %
    // and the 50 % mark in one blow, yet gives a single fall.
    attacker->raw = 4000;
    drawsWillBe({{20, 100, false}});  // no dodge
    EXPECT_TRUE(hitBoss(fenrir));
    EXPECT_LE(fenrir->getHpPercent(), 0.5f);
    EXPECT_TRUE(fenrir->isInState(vm::FenrirFall::getInstance()));
    // Down, it still takes damage but falls no further.
    attacker->raw = 2000;
    const int before = fenrir->getHp();
    EXPECT_TRUE(hitBoss(fenrir));
    EXPECT_LT(fenrir->getHp(), before);
    EXPECT_LE(fenrir->getHpPercent(), 0.25f);
    EXPECT_TRUE(fenrir->isInState(vm::FenrirFall::getInstance()));
    ASSERT_TRUE(runWhileIn(fenrir, vm::FenrirFall::getInstance()));
    EXPECT_TRUE(fenrir->isInState(vm::FenrirSpecialCharge::getInstance()));
    // From here the hp must stay put: hits during the charge and the special return false and take
    // nothing.
    const int charged = fenrir->getHp();
    EXPECT_FALSE(hitBoss(fenrir));
    EXPECT_EQ(fenrir->getHp(), charged);
    ASSERT_TRUE(runWhileIn(fenrir, vm::FenrirSpecialCharge::getInstance()));
    EXPECT_TRUE(fenrir->isInState(vm::FenrirAttackSpecial::getInstance()));
    EXPECT_EQ(fenrir->getCurrentAttack(), id(FenrirAttackType::Special));
    EXPECT_FALSE(hitBoss(fenrir));
    EXPECT_EQ(fenrir->getHp(), charged);
    // After 2 s it finishes with "attack_special_1", then stands again.
    ASSERT_TRUE(runWhileIn(fenrir, vm::FenrirAttackSpecial::getInstance(), 5.0f));
    EXPECT_TRUE(fenrir->isInState(vm::FenrirIdle::getInstance()));
    EXPECT_EQ(fenrir->getCurrentAttack(), -1);
}

TEST_F(FenrirTest, HitsInIdleAreSometimesDodgedIntoALeapASpinOrTheIce)
{
    // A first draw of 20 in 100 decides whether the blow is dodged, the next picks the leap, and
    // the last splits the rest between spin and ice. The leap row expects no current attack,
    // because Far1 becomes current only on landing.
    const struct {
        std::vector<vtest::Draw> draws;
        const State<Character>* state;
        int attack;
    } cases[] = {
        {{{20, 100, true}, {33, 100, true}}, vm::FenrirAttackFar1::getInstance(), -1},
        {{{20, 100, true}, {33, 100, false}, {50, 100, true}},
         vm::FenrirAttack::getInstance(),
         id(FenrirAttackType::Spin)},
        {{{20, 100, true}, {33, 100, false}, {50, 100, false}},
         vm::FenrirAttack::getInstance(),
         id(FenrirAttackType::Ice)},
    };
    for (const auto& c : cases) {
        Fenrir* fenrir = boss();
        drawsWillBe(c.draws);
        // A dodged blow still returns true although it costs no hp, unlike a blow refused during
        // the special, which returns false. The dodge also works with decisions turned off.
        EXPECT_TRUE(hitBoss(fenrir));
        EXPECT_EQ(fenrir->getHp(), fenrir->getMaxHp());  // no damage
        EXPECT_TRUE(fenrir->isInState(c.state));
        EXPECT_EQ(fenrir->getCurrentAttack(), c.attack);
    }
}

TEST_F(FenrirTest, TheLeapLandsFourHundredPastTheTargetFacingIt)
{
    Fenrir* fenrir = boss(vm::FenrirAttackFar1::getInstance());
    placeTarget(300);  // to the boss's left
    // placeAt goes by the body centre and setPositionX by the node, so both are set to make 300
    // hold by either measure.
    target->setPositionX(300);
    ASSERT_TRUE(runWhileIn(fenrir, vm::FenrirAttackFar1::getInstance()));
    EXPECT_TRUE(fenrir->isInState(vm::FenrirAttack::getInstance()));
    EXPECT_EQ(fenrir->getCurrentAttack(), id(FenrirAttackType::Far1));
    // 300 - 400 = -100: the boss comes from the right, passes over the target and turns right to
    // face it. The result is not held inside the 0-1600 fight area.
    EXPECT_FLOAT_EQ(fenrir->getPositionX(), -100.0f);
    EXPECT_FALSE(fenrir->isFacingLeft());
}

TEST_F(FenrirTest, EachWaveRaisesThreeSpikesAtThreeDifferentSlotsAroundTheTarget)
{
    Fenrir* fenrir = boss();
    placeTarget(1100);
    fenrir->setCurrentAttack(FenrirAttackType::Special);
    EXPECT_EQ(fenrir->getCurrentHit(), 1);
    // The slots are random, so twenty seeds are tried, and seed % 3 takes them through all three
    // waves. Seed 5 gives wave 2, which owns spikes 6, 7 and 8.
    for (int seed = 1; seed <= 20; ++seed) {
        engine::Random::shared().seed(static_cast<std::uint32_t>(seed));
        const int wave = seed % 3;
        fenrir->raiseSpikes(wave);
        std::set<float> offsets;
        for (int i = 0; i < 3; ++i) {
            engine::SkeletonNode* spike = fenrir->getSpike(wave * 3 + i);
            ASSERT_NE(spike, nullptr);
            EXPECT_TRUE(spike->isVisible());
            // Spike positions are relative to the boss, so taking away the target's 300 leaves the
            // slot: one of five, 300 apart.
            const float offset = spike->getPositionX() - 300.0f;  // the target stands 300 ahead
            EXPECT_TRUE(offset == -600 || offset == -300 || offset == 0 || offset == 300 || offset == 600) << offset;
            offsets.insert(offset);
        }
        EXPECT_EQ(offsets.size(), 3u);
    }
    // Facing left, the offsets are along its own facing.
    fenrir->setFacing(180.0f);
    placeTarget(500);
    fenrir->raiseSpikes(0);
    for (int i = 0; i < 3; ++i) {
        const float offset = fenrir->getSpike(i)->getPositionX() - 300.0f;
        EXPECT_TRUE(offset == -600 || offset == -300 || offset == 0 || offset == 300 || offset == 600) << offset;
    }
}

TEST_F(FenrirTest, TheSpikesAreTheHitBoxesOfTheSpecial)
{
    Fenrir* fenrir = boss(vm::FenrirAttackSpecial::getInstance());
    vtest::TestAttacker* hero = attacker.get();
    hero->changeState(vtest::HeroTakesHitsState::getInstance());
    hero->setPosition(fenrir->getPositionX() + 300.0f, fenrir->getPositionY());
    fenrir->setMainTarget(hero);
    placeTarget(fenrir->getPositionX() + 300.0f);
    vtest::patchStats(*fenrir, {.atk = 100});
    // The boss's own box never hits during the special: only a risen spike does.
    int hurtAt = -1;
    for (int frame = 0; frame < 150 && hurtAt < 0; ++frame) {
        step();
        hero->update(_dt);
        // Read right before the hit check, so that only hp lost to this check counts and not a
        // change made earlier in the frame.
        const int hp = hero->getHp();
        fenrir->checkTargetHit(hero);
        if (hero->getHp() < hp) hurtAt = frame;
    }
    EXPECT_GE(hurtAt, 0) << "no spike reached the hero";
}

TEST_F(FenrirTest, TheEnemyKeysComeFirstAndTheBossKeysFillTheRest)
{
    Fenrir* fenrir = boss();
    auto entry = [](float factor) {
        engine::PropertyMap m;
        m["atkFactor"] = engine::PropertyValue(factor);
        return engine::PropertyValue(m);
    };
    // Three different factors show which key was read: a 2 for the medium attack would mean that
    // "AttackMedium" had won over "attackFar".
    engine::PropertyMap config;
    config["AttackMedium"] = entry(2.0f);
    config["attackFar"] = entry(3.0f);
    config["attackSpin"] = entry(5.0f);
    // Drops the entries the boss already holds; otherwise an older ice entry could hide that this
    // config has none, for which the lookup gives null.
    fenrir->clearAttackParams();
    fenrir->loadConfigs(config);
    ASSERT_NE(fenrir->findAttackParam(id(FenrirAttackType::Medium)), nullptr);
    EXPECT_FLOAT_EQ(fenrir->findAttackParam(id(FenrirAttackType::Medium))->atkFactor, 3.0f);  // "attackFar" first
    // The far bite reads "attackCharge" first, then its own "attackFar".
    ASSERT_NE(fenrir->findAttackParam(id(FenrirAttackType::Far)), nullptr);
    EXPECT_FLOAT_EQ(fenrir->findAttackParam(id(FenrirAttackType::Far))->atkFactor, 3.0f);
    EXPECT_EQ(fenrir->findAttackParam(id(FenrirAttackType::Ice)), nullptr);
    EXPECT_FLOAT_EQ(fenrir->findAttackParam(id(FenrirAttackType::Spin))->atkFactor, 5.0f);
}

TEST_F(FenrirTest, TwoFenrirsKeepTheirOwnAttacks)
{
    Fenrir* a = boss();
    Fenrir* b = boss();
    // Both bosses go through the same state objects, so the first is checked only after the second
    // has started. Its animation name and playing animation must not have changed.
    EXPECT_TRUE(a->startFenrirAttack(FenrirAttackType::Ice, true));
    EXPECT_TRUE(b->startFenrirAttack(FenrirAttackType::Spin, true));
    EXPECT_EQ(a->attackAnim, "attack_ice");
    EXPECT_EQ(b->attackAnim, "attack_spin");
    EXPECT_EQ(a->getSkeleton()->getCurrent()->getAnimationName(), "attack_ice");
}

}  // namespace
