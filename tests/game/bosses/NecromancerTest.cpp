/*
 * Follows a casting boss whose choices depend on mana as well as distance, and checks its shots,
 * its summons and its vanishing. An idle update stores an attack, the next one starts it if the
 * target still fits, and a cast releases its shot some time after it began; the shot then lives on
 * in the boss's bullet list. Hits drive the other half: lost hp leads to summoning or vanishing,
 * and several states refuse hits altogether. Where the wanted draw comes after others, the tests
 * search through seeds instead of fixing the draws.
 */
#include <gtest/gtest.h>

#include "engine/base/ContentError.h"
#include "engine/base/PropertyValue.h"
#include "game/actors/bosses/Necromancer.h"
#include "game/actors/bosses/NecromancerStates.h"
#include "tests/game/actors/StatsPatch.h"
#include "tests/game/bosses/BossTestSupport.h"

namespace {

using vellmoor::Character;
using vellmoor::EnemyType;
using vellmoor::Necromancer;
using vellmoor::NecromancerAttackType;
using vellmoor::State;
namespace vm = vellmoor;

class NecromancerTest : public vtest::BossSceneTest {
protected:
    Necromancer* boss(State<Character>* state = vm::NecromancerIdle::getInstance())
    {
        return makeBoss<Necromancer>(EnemyType::Necromancer, state);
    }
    static int id(NecromancerAttackType attack) { return static_cast<int>(attack); }
    // Hits that the boss takes, by hp fraction before and after.
    void hitFromTo(Necromancer* necro, int fromPercent, int raw)
    {
        // Full hp is 10000, so one percent is 100: 65 gives 6500, and a raw hit of 600 without
        // defence leaves about 59 %.
        vtest::setHp(*necro, fromPercent * 100);
        attacker->raw = raw;
        hitBoss(necro);
    }
};

TEST_F(NecromancerTest, TheIdleDecisionFollowsTheDistanceTheManaAndTheDraws)
{
    const State<Character>* move = vm::NecromancerMove::getInstance();
    const State<Character>* idle = vm::NecromancerIdle::getInstance();
    // Full mana is 20 and decides without a draw, even for a target out of range. The pairs 15 and
    // 14, and 20 and 19, stand on either side of a limit. The second near draw is out of 100
    // again, not out of the remaining 80, so charge, strike and double strike come out at 20, 40
    // and 40 in 100.
    const struct {
        const char* name;
        float targetX;
        int mana;
        std::vector<vtest::Draw> draws;
        int pending;
        const State<Character>* state;
    } cases[] = {
        {"near, full mana", 900, 20, {}, id(NecromancerAttackType::Special2), idle},
        {"near: charge", 900, 0, {{20, 100, true}}, id(NecromancerAttackType::Charge), idle},
        {"near: strike", 900, 0, {{20, 100, false}, {50, 100, true}}, id(NecromancerAttackType::Near), idle},
        {"near: double strike", 900, 0, {{20, 100, false}, {50, 100, false}}, id(NecromancerAttackType::Near1), idle},
        {"far, 15 mana", 1500, 15, {}, id(NecromancerAttackType::Special1), idle},
        {"far, 14 mana", 1500, 14, {}, id(NecromancerAttackType::Range), idle},
        {"medium, full mana", 1100, 20, {}, id(NecromancerAttackType::Special), idle},
        {"out of range, full mana", 2200, 20, {}, id(NecromancerAttackType::Special), idle},
        {"out of range, 19 mana", 2200, 19, {}, -1, move},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Necromancer* necro = boss();
        necro->setCanAct(true);
        // Set for each row on a new boss, so the result does not depend on the mana a boss starts
        // with.
        necro->setMana(c.mana);
        placeTarget(c.targetX);
        drawsWillBe(c.draws);
        vm::NecromancerIdle::getInstance()->onUpdate(necro, _dt);
        EXPECT_EQ(necro->getPendingAttack(), c.pending);
        EXPECT_TRUE(necro->isInState(c.state));
    }
}

TEST_F(NecromancerTest, APendingOrbWhoseTargetCameNearIsDroppedWithoutFiring)
{
    Necromancer* necro = boss();
    necro->setCanAct(true);
    necro->setPendingAttack(id(NecromancerAttackType::Range));
    placeTarget(900);
    // The pause is 0, so this update would already start the orb; the target is 100 away and the
    // attack is dropped instead.
    vm::NecromancerIdle::getInstance()->onUpdate(necro, _dt);
    EXPECT_EQ(necro->getPendingAttack(), -1);
    EXPECT_TRUE(necro->isInState(vm::NecromancerIdle::getInstance()));
    EXPECT_EQ(necro->getCurrentAttack(), -1);
    // A range cast lets its orb go between 1.5 and 1.6 s, so after 3 s an orb that had been
    // scheduled in spite of the drop would have shown up.
    run(3.0f);
    EXPECT_TRUE(necro->getBullets().getShots().empty());
}

TEST_F(NecromancerTest, AfterTheGreatSpecialItStandsStunned)
{
    Necromancer* necro = boss();
    necro->setCanAct(true);
    necro->setMana(20);
    placeTarget(2200);
    vm::NecromancerIdle::getInstance()->onUpdate(necro, _dt);
    // The first update only makes the special pending; the second starts it. The target at 2200 is
    // outside all boxes, which does not cancel this attack.
    vm::NecromancerIdle::getInstance()->onUpdate(necro, _dt);
    ASSERT_TRUE(necro->isInState(vm::NecromancerAttack::getInstance()));
    EXPECT_EQ(necro->attackAnim, "attack_special");
    // Stops further decisions, so that what follows the cast comes from the attack state alone.
    necro->setCanAct(false);
    ASSERT_TRUE(runWhileIn(necro, vm::NecromancerAttack::getInstance()));
    EXPECT_TRUE(necro->isInState(vm::NecromancerStun::getInstance()));
    EXPECT_EQ(necro->getCurrentAttack(), -1);
}

TEST_F(NecromancerTest, TheOrbLeavesOnTimeFliesOnAndHitsOnce)
{
    Necromancer* necro = boss();
    vtest::TestAttacker* hero = attacker.get();
    hero->changeState(vtest::HeroTakesHitsState::getInstance());
    hero->setPosition(necro->getPositionX() + 700.0f, necro->getPositionY());
    necro->setCurrentTarget(hero);
    // The cast is set up by hand, without going through idle, so no draw, mana or distance check
    // takes part in it.
    necro->attackAnim = "attack_range";
    necro->setCurrentAttack(NecromancerAttackType::Range);
    necro->changeState(vm::NecromancerAttack::getInstance());
    // The orb must not exist at 1.5 s and must be there by 1.6 s, which holds its release to a
    // tenth of a second.
    run(1.5f);
    EXPECT_TRUE(necro->getBullets().getShots().empty());
    run(0.1f);
    ASSERT_EQ(necro->getBullets().getShots().size(), 1u);
    EXPECT_EQ(necro->getBullets().getShots().at(0).getHit(), 1);
    // It flies on after the cast is over and hits the hero once.
    int hits = 0;
    for (int frame = 0; frame < 90; ++frame) {
        step();
        hero->update(_dt);
        // Compared only across the hit check, so each frame in which the orb costs the hero hp
        // counts once. An orb that hit again while passing through would bring the count above 1.
        const int hp = hero->getHp();
        necro->checkTargetHit(hero);
        if (hero->getHp() < hp) ++hits;
    }
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(necro->isInState(vm::NecromancerAttack::getInstance()));
}

TEST_F(NecromancerTest, ABrokenOffCastShootsNothing)
{
    Necromancer* necro = boss();
    necro->attackAnim = "attack_special1";
    necro->setCurrentAttack(NecromancerAttackType::Special1);
    necro->changeState(vm::NecromancerAttack::getInstance());
    run(1.0f);
    // Makes the attacker's next blow knock the boss down, which breaks the cast one second in. The
    // shot tied to the cast has to go with it, and the 1.5 s that follow give a leftover one time
    // to appear.
    attacker->fall = true;
    EXPECT_TRUE(hitBoss(necro));
    ASSERT_TRUE(necro->isInState(vm::NecromancerFall::getInstance()));
    run(1.5f);
    EXPECT_TRUE(necro->getBullets().getShots().empty());
}

TEST_F(NecromancerTest, HitsCrossingSixtyAndThirtyPercentSummonBerserkers)
{
    // At 60 % one berserker stands 500 in front.
    Necromancer* necro = boss();
    hitFromTo(necro, 65, 600);
    ASSERT_TRUE(necro->isInState(vm::NecromancerSummon::getInstance()));
    EXPECT_FALSE(hitBoss(necro));  // summoning, it takes nothing
    // The berserkers appear about 2 s into the summoning, so the run goes just past that.
    run(2.05f);
    ASSERT_EQ(context.summons.size(), 1u);
    // A plain pointer taken from the list entry, so it is used only before the list is cleared
    // below.
    vm::Enemy* one = context.summons[0].first.get();
    EXPECT_EQ(one->getType(), EnemyType::Berserker);
    EXPECT_TRUE(one->isSummoned());
    EXPECT_FLOAT_EQ(one->getScale(), 1.3f);
    // In front of it (it turned to the attacker, who stands at x 0).
    ASSERT_TRUE(necro->isFacingLeft());
    // With the boss at 800 and turned left, this is 800 - 500 = 300.
    EXPECT_FLOAT_EQ(one->getPositionX(), necro->getPositionX() - 500.0f);
    EXPECT_EQ(one->getMainTarget(), necro->getMainTarget());
    // At exactly 30 % two, at 400 and 600 (facing left, behind it by x).
    context.summons.clear();
    Necromancer* low = boss();
    low->setFacing(180.0f);
    // Exactly on the mark, to show that 30 % itself already brings two. The state is entered
    // directly, so the number follows from the hp and not from a blow that crosses the mark.
    vtest::setHp(*low, 3000);
    low->changeState(vm::NecromancerSummon::getInstance());
    run(2.05f);
    ASSERT_EQ(context.summons.size(), 2u);
    EXPECT_FLOAT_EQ(context.summons[0].first->getPositionX(), low->getPositionX() - 400.0f);
    EXPECT_FLOAT_EQ(context.summons[1].first->getPositionX(), low->getPositionX() - 600.0f);
}

TEST_F(NecromancerTest, ItTakesNoHitsWhileAppearingFallingVanishingOrSummoning)
{
    // The casts bring the different state classes to one element type. Each state gets its own
    // boss at full hp and is hit right after it is entered, so the protection must hold from the
    // first moment.
    for (State<Character>* state : {static_cast<State<Character>*>(vm::NecromancerAppearFirst::getInstance()),
                                    static_cast<State<Character>*>(vm::NecromancerFall::getInstance()),
                                    static_cast<State<Character>*>(vm::NecromancerDisappear::getInstance()),
                                    static_cast<State<Character>*>(vm::NecromancerAppear::getInstance()),
                                    static_cast<State<Character>*>(vm::NecromancerSummon::getInstance())}) {
        Necromancer* necro = boss(state);
        EXPECT_FALSE(hitBoss(necro));
        EXPECT_EQ(necro->getHp(), necro->getMaxHp());
    }
}

TEST_F(NecromancerTest, BelowHalfItSometimesVanishesAndComesBackOnTheRoomierSideWithFullMana)
{
    Necromancer* necro = boss();
    attacker->raw = 100;
    // attacked() draws its spread and the splash first; find a seed that vanishes.
    bool vanished = false;
    for (std::uint32_t seed = 1; seed < 200 && !vanished; ++seed) {
        // State and hp are put back for each seed. Without that, the hits of 100 would add up, and
        // after about fifteen of them 4500 would reach the 30 % mark and bring on the summoning
        // instead.
        necro->changeState(vm::NecromancerIdle::getInstance());
        vtest::setHp(*necro, 4500);
        engine::Random::shared().seed(seed);
        hitBoss(necro);
        vanished = necro->isInState(vm::NecromancerDisappear::getInstance());
    }
    ASSERT_TRUE(vanished);
    // Emptied on purpose, so that the 20 found afterwards can only come from the return.
    necro->setMana(0);
    target->setPositionX(1200.0f);  // more room to its left (fight area 0-1600)
    ASSERT_TRUE(runWhileIn(necro, vm::NecromancerDisappear::getInstance()));
    ASSERT_TRUE(necro->isInState(vm::NecromancerAppear::getInstance()));
    EXPECT_EQ(necro->getMana(), 20);
    // The target at 1200 has 1200 of room on its left and 400 on its right, so the boss returns at
    // 350 and faces right. With the target at 300 the right side has 1300, and it returns at 1150
    // facing left.
    EXPECT_FLOAT_EQ(necro->getPositionX(), 1200.0f - 850.0f);
    EXPECT_FALSE(necro->isFacingLeft());
    // The other side when the room is there.
    target->setPositionX(300.0f);
    necro->reappear();
    EXPECT_FLOAT_EQ(necro->getPositionX(), 300.0f + 850.0f);
    EXPECT_TRUE(necro->isFacingLeft());
    // Above half it never vanishes.
    Necromancer* healthy = boss();
    for (std::uint32_t seed = 1; seed < 100; ++seed) {
        engine::Random::shared().seed(seed);
        // Reset before each blow, because 99 hits of 100 would otherwise carry the boss below
        // half, where vanishing is allowed.
        vtest::setHp(*healthy, 9000);
        hitBoss(healthy);
        EXPECT_FALSE(healthy->isInState(vm::NecromancerDisappear::getInstance()));
    }
}

TEST_F(NecromancerTest, TheOrbStartIsRequiredConfiguration)
{
    Necromancer* necro = boss();
    engine::PropertyMap config;
    config["bulletX"] = engine::PropertyValue(10.0f);
    // One coordinate alone is refused with an exception. The same map then loads once the second
    // is added, so the failed attempt does not block a later one.
    EXPECT_THROW(necro->loadConfigs(config), engine::ContentError);
    config["bulletY"] = engine::PropertyValue(20.0f);
    necro->loadConfigs(config);
    EXPECT_FLOAT_EQ(necro->bulletX, 10.0f);
    EXPECT_FLOAT_EQ(necro->bulletY, 20.0f);
}

}  // namespace
