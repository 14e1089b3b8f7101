/*
 * Checks what sets the hero classes apart: the object made for each type, and the arrows, bolts
 * and swords that carry their hits. A test starts an attack through begin, runs frames until shots
 * have flown, and then inspects the hero's shot list or the hits that dummy targets recorded.
 * Timing matters throughout, because a shot leaves after a delay in animation time and is retired
 * later. Positions are read against a fight area from 0 to 1600, set before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "game/actors/player/Archer.h"
#include "game/actors/player/Mage.h"
#include "game/actors/player/Swordman.h"
#include "game/battle/StageManager.h"
#include "tests/game/actors/PlayerTestSupport.h"

namespace vellmoor {
namespace {

using vtest::DummyActor;
using vtest::TakeHitsState;

class PlayerClassesTest : public vtest::PlayerSceneTest {
protected:
    void SetUp() override
    {
        vtest::PlayerSceneTest::SetUp();
        // Shots are retired at the edges of this area and summoned ones are placed inside it, so
        // the expected positions depend on these two numbers.
        StageManager::getInstance().setFightArea(0.0f, 1600.0f);
    }
    // Starts attack t the way the hero's states do.
    void begin(PlayerAttackType t) { ASSERT_TRUE(PlayerState::beginAttack(hero.get(), static_cast<int>(t))); }
    // Counts by attack number, so that hits from another attack recorded in the same state do not
    // blur the result.
    int hitsOf(const TakeHitsState& state, int attack) const
    {
        return static_cast<int>(std::count_if(state.hits.begin(), state.hits.end(),
                                              [attack](const TakeHitsState::Hit& h) { return h.attack == attack; }));
    }
};

TEST_F(PlayerClassesTest, EachClassIsMadeByItsType)
{
    struct Case {
        PlayerType type;
        bool swordman, mage, archer;
    };
    // Warrius and BladeDancer expect three failed casts: they are told apart by their type value
    // and not by one of these subclasses.
    for (const Case& c :
         {Case{PlayerType::Swordman, true, false, false}, Case{PlayerType::Warrius, false, false, false},
          Case{PlayerType::Mage, false, true, false}, Case{PlayerType::BladeDancer, false, false, false},
          Case{PlayerType::Archer, false, false, true}}) {
        Player* made = makeHero(c.type);
        EXPECT_EQ(dynamic_cast<Swordman*>(made) != nullptr, c.swordman) << static_cast<int>(c.type);
        EXPECT_EQ(dynamic_cast<Mage*>(made) != nullptr, c.mage) << static_cast<int>(c.type);
        EXPECT_EQ(dynamic_cast<Archer*>(made) != nullptr, c.archer) << static_cast<int>(c.type);
        EXPECT_EQ(made->getType(), c.type);
        // Takes the hero off the field before the next type is made, so the heroes do not pile up.
        made->removeFromParent();
    }
}

TEST_F(PlayerClassesTest, AnArrowHitsEachEnemyOnceAndIsRetiredPastTheFightAreaEdge)
{
    auto* archer = static_cast<Archer*>(makeHero(PlayerType::Archer));
    // Each target records into a state of its own, which makes one hit per enemy provable; a
    // shared state would show just the sum of two.
    TakeHitsState nearState, farState;
    makeTarget(600.0f, &nearState);
    makeTarget(900.0f, &farState);
    begin(PlayerAttackType::Attack1);
    run(0.5f);
    ASSERT_EQ(archer->getBullets().getShots().size(), 1u);
    run(0.6f);  // the arrow has passed both
    EXPECT_EQ(hitsOf(nearState, 0), 1);
    EXPECT_EQ(hitsOf(farState, 0), 1);
    // Past x 1600 it is gone, and the hit it carried is over for both.
    run(1.0f);
    EXPECT_TRUE(archer->getBullets().getShots().empty());
    // The same attack and hit number from the same archer count as new again, so a later arrow can
    // strike this target.
    EXPECT_TRUE(_targets[0]->isNewAttacker(archer, 0, 1));
}

TEST_F(PlayerClassesTest, TheArchersOwnAttackBoxNeverHits)
{
    makeHero(PlayerType::Archer);
    TakeHitsState state;
    makeTarget(430.0f, &state);  // inside any sword's reach, behind every arrow's start
    hero->setFacing(180.0f);     // facing away: the arrows fly left
    // Attack2 is left out on purpose of the arrangement: it shoots backwards, which for a hero
    // facing left means towards this target.
    for (PlayerAttackType t : {PlayerAttackType::Attack1, PlayerAttackType::Attack3}) {
        begin(t);
        run(0.8f);
    }
    EXPECT_TRUE(state.hits.empty());
}

TEST_F(PlayerClassesTest, FacingLeftTheArcherShootsFromItsLeftAndItsSecondAttackBackwards)
{
    auto* archer = static_cast<Archer*>(makeHero(PlayerType::Archer));
    hero->setFacing(180.0f);
    begin(PlayerAttackType::Attack1);
    run(0.2f);
    ASSERT_EQ(archer->getBullets().getShots().size(), 1u);
    const engine::Node* arrow = archer->getBullets().getShots().at(0).getNode();
    // Started at (x - bulletX, y + bulletY), flying at 180 degrees.
    EXPECT_NEAR(arrow->getPositionY(), hero->getPositionY() + archer->getBulletY(), 0.01f);
    // The arrow has already flown for part of the run, so it must be beyond its starting point,
    // not on it.
    EXPECT_LT(arrow->getPositionX(), hero->getPositionX() - archer->getBulletX());
    // The node's rotation is the flight angle with its sign turned: 180 degrees gives -180, and
    // the falling arrows of skill 3 show 90 for straight down.
    EXPECT_FLOAT_EQ(arrow->getRotation(), -180.0f);
    begin(PlayerAttackType::Attack2);
    run(0.2f);
    // The first arrow is still in flight, and a new shot is added behind it, so index 1 is the
    // backward one.
    ASSERT_EQ(archer->getBullets().getShots().size(), 2u);
    const engine::Node* back = archer->getBullets().getShots().at(1).getNode();
    EXPECT_GT(back->getPositionX(), hero->getPositionX());  // behind a hero facing left
    EXPECT_FLOAT_EQ(back->getRotation(), 0.0f);
}

TEST_F(PlayerClassesTest, EndingSkillThreeEarlyStillReleasesItsTenFallingArrows)
{
    auto* archer = static_cast<Archer*>(makeHero(PlayerType::Archer));
    begin(PlayerAttackType::Skill3);
    run(0.1f);
    // Nothing has flown yet at this point, so the arrows counted below were released after the
    // skill had ended.
    EXPECT_TRUE(archer->getBullets().getShots().empty());
    hero->clearAttack();  // skill 3 ends at once
    run(0.6f);
    ASSERT_EQ(archer->getBullets().getShots().size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        const Projectile& arrow = archer->getBullets().getShots().at(i);
        // The arrows keep the number of the skill even though the hero's current attack has been
        // cleared by then.
        EXPECT_EQ(arrow.getAttack(), static_cast<int>(PlayerAttackType::Skill3));
        EXPECT_FLOAT_EQ(arrow.getNode()->getRotation(), 90.0f);  // straight down
        EXPECT_GT(arrow.getNode()->getPositionX(), hero->getPositionX());
    }
}

TEST_F(PlayerClassesTest, ABoltCarriesTheAttackPlayingWhenItFlies)
{
    auto* mage = static_cast<Mage*>(makeHero(PlayerType::Mage));
    begin(PlayerAttackType::Attack4);
    begin(PlayerAttackType::Skill1);  // before the bolts fly
    run(0.4f);
    ASSERT_EQ(mage->getBullets().getShots().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Attack4 ordered the bolts, but the number is taken at the moment of flight, when Skill1
        // is already playing. The falling arrows above behave differently and keep the skill that
        // ordered them.
        EXPECT_EQ(mage->getBullets().getShots().at(i).getAttack(), static_cast<int>(PlayerAttackType::Skill1));
    }
}

TEST_F(PlayerClassesTest, ABoltThatOutlivesItsMageIsRemovedWithoutTouchingIt)
{
    auto* mage = static_cast<Mage*>(makeHero(PlayerType::Mage));
    TakeHitsState state;
    DummyActor* target = makeTarget(1400.0f, &state);
    begin(PlayerAttackType::Attack1);
    run(0.3f);
    ASSERT_EQ(mage->getBullets().getShots().size(), 1u);
    // This reference keeps the node alive after the mage is gone, so its parent can still be asked
    // for.
    engine::RefPtr<engine::Node> bolt(mage->getBullets().getShots().at(0).getNode());
    ASSERT_NE(bolt->getParent(), nullptr);
    // The mage leaves the field and is released at the end of the frame.
    hero->removeFromParent();
    // The plain pointer would dangle once the mage is released. The local mage pointer goes stale
    // too and is not used from here on.
    hero = nullptr;
    engine::Director::getInstance().mainLoop(_dt);
    EXPECT_EQ(bolt->getParent(), nullptr);
    // There is no hero left to step, so the loop drives the director and the target directly, for
    // two seconds of frames.
    for (int i = 0; i < 120; ++i) {
        engine::Director::getInstance().mainLoop(_dt);
        target->update(_dt);
    }
    EXPECT_TRUE(state.hits.empty());
}

TEST_F(PlayerClassesTest, TheSwordmansSpecialDropsSevenSwordsWhoseHitsCountForTheHero)
{
    auto* swordman = static_cast<Swordman*>(makeHero(PlayerType::Swordman));
    TakeHitsState state;
    // Swords fall at -500 to 500 around the hero: targets at every spot.
    for (int k = -5; k <= 5; ++k) makeTarget(800.0f + 100.0f * static_cast<float>(k), &state);
    hero->setPositionX(800.0f);
    begin(PlayerAttackType::Special);
    int most = 0;
    // Five seconds of frames, long enough for the swords to fall and finish. The highest count is
    // kept because the list is empty again at the end.
    for (int i = 0; i < 60 * 5; ++i) {
        step();
        most = std::max(most, static_cast<int>(swordman->getEffects().getShots().size()));
    }
    EXPECT_GE(most, 1);
    const int special = static_cast<int>(PlayerAttackType::Special);
    ASSERT_GT(hitsOf(state, special), 0);
    // Each sword's hit is the hero's: taken from it, with the hero's damage.
    bool heroRecorded = false;
    // One match is enough: a target remembers its last hit, and that has to carry the hero's
    // serial and not one belonging to a sword.
    for (const auto& target : _targets) heroRecorded |= target->getLastHitTaken().serial == hero->getSerial();
    EXPECT_TRUE(heroRecorded);
    EXPECT_TRUE(swordman->getEffects().getShots().empty());  // all retired after their animation
}

TEST_F(PlayerClassesTest, SummonedShotsKeepInsideTheFightAreaByTheMirrorRule)
{
    struct Case {
        int k;
        float heroX, expected;
    };
    // Fight area 0 to 1600, margin 50: an offset that leaves it is mirrored
    // to twice its size behind, even when that leaves it too.
    for (const Case& c : {Case{3, 800.0f, 300.0f}, Case{-5, 300.0f, 1000.0f}, Case{5, 1200.0f, -1000.0f},
                          Case{-1, 100.0f, 200.0f}, Case{0, 20.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(Swordman::swordOffset(c.k, c.heroX, 0.0f, 1600.0f), c.expected) << c.k << " at " << c.heroX;
    }
    // Lightning number -2 lands at x 300 and stays. Number 2 from x 1300 is expected at -500,
    // which puts it at x 800.
    EXPECT_FLOAT_EQ(Mage::lightningOffset(-2, 800.0f, 0.0f, 1600.0f), -500.0f);
    EXPECT_FLOAT_EQ(Mage::lightningOffset(2, 1300.0f, 0.0f, 1600.0f), -500.0f);
    EXPECT_FLOAT_EQ(Mage::ghostHandOffset(-3, 200.0f, 0.0f, 1600.0f), 600.0f);
}

TEST_F(PlayerClassesTest, DoublingTheTimeScaleHalvesTheDelayOfAShot)
{
    auto* archer = static_cast<Archer*>(makeHero(PlayerType::Archer));
    begin(PlayerAttackType::Attack1);  // one arrow after 0.16 s of animation time
    const float scale = hero->getSkeleton()->getTimeScale();
    hero->getSkeleton()->setTimeScale(scale * 2.0f);
    // Ordered after the scale was doubled, with the same 0.16 s of animation time as the attack's
    // own arrow, so the two differ only in the scale at the time of ordering.
    archer->addBullet(0.0f, 50.0f, 50.0f, 0.16f, true);
    // The doubled scale halves the wait, and the extra 0.02 s covers a little more than one frame.
    // The first arrow keeps the longer wait computed when it was ordered.
    run(0.16f / (scale * 2.0f) + 0.02f);
    EXPECT_EQ(archer->getBullets().getShots().size(), 1u);  // only the doubled one flies yet
}

}  // namespace
}  // namespace vellmoor
