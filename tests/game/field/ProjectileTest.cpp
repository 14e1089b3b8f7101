#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "game/actors/AttackInfo.h"
#include "game/actors/field/BulletComponent.h"
#include "game/actors/field/SkeletonComponent.h"
#include "game/battle/StageManager.h"
#include "game/common/GameEvents.h"
#include "tests/game/actors/ActorTestSupport.h"

namespace vellmoor {
namespace {

using vtest::DummyActor;
using vtest::RecordingState;

// An actor that shoots: it forwards its frame and its hit test to both
// components, as the classes that own them do.
class Shooter : public DummyActor {
public:
    static engine::RefPtr<Shooter> create()
    {
        engine::RefPtr<Shooter> actor(new Shooter());
        if (!actor->init()) return nullptr;
        return actor;
    }
    void update(float dt) override
    {
        DummyActor::update(dt);
        bullets.update(dt);
        effects.update(dt);
    }
    void checkTargetHit(Character* target) override
    {
        bullets.checkTargetHit(target);
        effects.checkTargetHit(target);
    }
    BulletComponent bullets{*this};
    SkeletonComponent effects{*this};

private:
    Shooter() : DummyActor("actor-dummy") {}
};

class ProjectileTest : public vtest::ActorSceneTest {
protected:
    void SetUp() override
    {
        vtest::ActorSceneTest::SetUp();
        StageManager::getInstance().setFightArea(0.0f, 1600.0f);
        engine::RefPtr<Shooter> made = Shooter::create();
        ASSERT_TRUE(made);
        shooter = made.get();
        _field->addChild(shooter);
        _actors.push_back(made);
        near = spawn(300.0f);
        far = spawn(700.0f);
        for (DummyActor* t : {near, far}) t->setFullHp(100000);
        near->changeState(&nearState);
        far->changeState(&farState);
        shooter->changeState(&shooterState);
    }
    static int hits(const RecordingState& state)
    {
        return static_cast<int>(std::count(state.calls.begin(), state.calls.end(), "attacked"));
    }
    // A shot from the shooter's chest height (its body spans y 200 to 300).
    engine::Node* shoot(float angle, int hit, float x = 30.0f, float y = 50.0f)
    {
        return shooter->bullets.addBullet(_field.get(), "no-such-arrow.png", angle, {x, y}, 3, hit, true);
    }

    // A picture of the test content (24 x 6): arrows of it are kept for reuse.
    static constexpr const char* _arrowImage = "test-arrow.png";

    Shooter* shooter = nullptr;
    DummyActor* near = nullptr;
    DummyActor* far = nullptr;
    RecordingState shooterState{"idle", true};
    RecordingState nearState{"idle", true};
    RecordingState farState{"idle", true};
};

TEST_F(ProjectileTest, AnArrowHitsEachTargetOnceFliesOnAndIsRetiredAtTheFightAreaEdge)
{
    shoot(0.0f, 1);
    run(1.0f);  // 1000 units: through both targets, past neither edge yet
    EXPECT_EQ(hits(nearState), 1);
    EXPECT_EQ(hits(farState), 1);
    ASSERT_EQ(shooter->bullets.getShots().size(), 1u);
    EXPECT_FALSE(near->isNewAttacker(shooter, 3, 1));

    run(0.7f);  // past x 1600: retired, and the hit it carried is forgotten
    EXPECT_TRUE(shooter->bullets.getShots().empty());
    EXPECT_TRUE(near->isNewAttacker(shooter, 3, 1));
    EXPECT_TRUE(far->isNewAttacker(shooter, 3, 1));
}

TEST_F(ProjectileTest, TwoArrowsWithTheirOwnHitNumbersBothLand)
{
    shoot(0.0f, 1);
    shoot(0.0f, 2);
    run(0.5f);
    EXPECT_EQ(hits(nearState), 2);
    // The same hit number again is the same hit: refused while the first flies.
    shoot(0.0f, 1);
    run(0.5f);
    EXPECT_EQ(hits(nearState), 2);
}

TEST_F(ProjectileTest, AShotIsMirroredForAnOwnerFacingLeft)
{
    struct Case {
        float angle;
        bool left;
        float flown;
    };
    for (const Case& c : {Case{30.0f, false, 30.0f}, Case{30.0f, true, 150.0f}, Case{0.0f, true, 180.0f},
                          Case{-15.0f, true, -165.0f}, Case{180.0f, true, 0.0f}}) {
        EXPECT_FLOAT_EQ(BulletComponent::mirroredAngle(c.angle, c.left), c.flown) << c.angle << " " << c.left;
    }
    shooter->setPositionX(800.0f);
    shooter->setFacing(180.0f);
    engine::Node* arrow = shoot(30.0f, 1, 40.0f, 50.0f);
    ASSERT_NE(arrow, nullptr);
    // The offset is mirrored too: 40 units behind the feet, i.e. in front.
    EXPECT_FLOAT_EQ(arrow->getPositionX(), 760.0f);
    EXPECT_FLOAT_EQ(arrow->getRotation(), -150.0f);
    const engine::Vector2 start = arrow->getPosition();
    step();
    EXPECT_LT(arrow->getPositionX(), start.x);  // up and to the left
    EXPECT_GT(arrow->getPositionY(), start.y);
}

TEST_F(ProjectileTest, AShotLeavingTheTopOfTheWindowIsRetiredInsideTheFightArea)
{
    shoot(90.0f, 1);
    run(0.5f);  // 500 units up from y 250: above 720
    EXPECT_TRUE(shooter->bullets.getShots().empty());
    EXPECT_EQ(hits(nearState), 0);
}

TEST_F(ProjectileTest, AShotStillFlyingWhenItsOwnerGoesIsRemovedWithoutTouchingIt)
{
    near->setPositionX(1400.0f);
    engine::Node* arrow = shoot(0.0f, 1);
    engine::RefPtr<engine::Node> keep(arrow);
    run(0.2f);
    ASSERT_NE(arrow->getParent(), nullptr);
    // The owner leaves the field and is released at the end of the frame.
    shooter->removeFromParent();
    _actors.erase(_actors.begin());
    shooter = nullptr;
    step();
    EXPECT_EQ(arrow->getParent(), nullptr);
    run(1.5f);  // nothing flies on into the target
    EXPECT_EQ(hits(nearState), 0);
}

TEST_F(ProjectileTest, AnEffectNumbersEachRisingEdgeAndItsRetirementNamesTheFirstHit)
{
    // "double" brings the effect's box up at 0.1 s and 0.5 s; it lasts 1 s.
    SkeletonComponent& effects = shooter->effects;
    near->setPositionX(60.0f);
    engine::SkeletonNode* effect = effects.addSkeleton(_field.get(), "actor-dummy", "double", {0.0f, 0.0f}, 12, 2);
    ASSERT_NE(effect, nullptr);
    engine::RefPtr<engine::Node> keep(effect);
    EXPECT_EQ(effects.addSkeleton(_field.get(), "no-such-effect", "double", {}, 12, 3), nullptr);
    run(0.2f);
    EXPECT_EQ(effects.getShots().at(0).getHit(), 2);
    EXPECT_FALSE(near->isNewAttacker(shooter, 12, 2));
    run(0.4f);
    EXPECT_EQ(effects.getShots().at(0).getHit(), 102);
    EXPECT_EQ(hits(nearState), 2);
    run(0.6f);  // complete, then retired the frame after
    EXPECT_TRUE(effects.getShots().empty());
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_TRUE(near->isNewAttacker(shooter, 12, 2));
    EXPECT_FALSE(near->isNewAttacker(shooter, 12, 102));
}

TEST_F(ProjectileTest, AnEffectWithoutAnAttackSlotNeverHitsAndStillEnds)
{
    near->setPositionX(0.0f);
    ASSERT_NE(shooter->effects.addSkeleton(_field.get(), "effect-without-box", "swing", {}, 12, 1), nullptr);
    run(0.7f);
    EXPECT_EQ(hits(nearState), 0);
    EXPECT_TRUE(shooter->effects.getShots().empty());
}

TEST_F(ProjectileTest, ALateAnnouncementOfAGoneOwnerMatchesOnlyItsSerial)
{
    // A record of the shooter and one of another actor; an announcement with
    // the shooter's serial but another pointer forgets only the shooter's hit.
    near->addAttacker(shooter, 3, 1);
    near->addAttacker(far, 3, 1);
    AttackInfo info{1, 3, far, shooter->getSerial()};
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(GameEvents::AttackerRemoved, &info);
    EXPECT_TRUE(near->isNewAttacker(shooter, 3, 1));
    EXPECT_FALSE(near->isNewAttacker(far, 3, 1));
}

TEST_F(ProjectileTest, AReusedArrowStartsCleanFromItsNewLaunch)
{
    engine::Node* first = shooter->bullets.addBullet(_field.get(), _arrowImage, 0.0f, {30.0f, 50.0f}, 3, 1, true);
    ASSERT_NE(first, nullptr);
    shoot(0.0f, 2);
    run(1.7f);  // both through both targets and retired at x 1600
    EXPECT_EQ(hits(nearState), 2);
    ASSERT_TRUE(shooter->bullets.getShots().empty());
    EXPECT_EQ(shooter->bullets.getShots().spareCount(), 1u);  // the bare node is not kept

    // What a retired arrow might still carry.
    first->setVisible(false);
    first->setOpacity(40);
    first->setScale(2.0f);
    first->setTag(7);
    first->addChild(engine::Node::create().get());
    bool staleTimer = false;
    first->scheduleOnce([&staleTimer](float) { staleTimer = true; }, 0.0f, "stale");

    // Launched again facing left from x 800, the same hit number: the old
    // record of it went with the retirement.
    shooter->setPositionX(800.0f);
    shooter->setFacing(180.0f);
    engine::Node* again = shooter->bullets.addBullet(_field.get(), _arrowImage, 0.0f, {30.0f, 50.0f}, 3, 1, true);
    ASSERT_EQ(again, first);
    EXPECT_EQ(shooter->bullets.getShots().spareCount(), 0u);
    EXPECT_EQ(again->getParent(), _field.get());
    EXPECT_EQ(again->getPosition(), engine::Vector2(770.0f, shooter->getPositionY() + 50.0f));
    EXPECT_FLOAT_EQ(again->getRotation(), -180.0f);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->getOpacity(), 255);
    EXPECT_EQ(again->getScaleX(), 1.0f);
    EXPECT_EQ(again->getTag(), engine::Node::InvalidTag);
    EXPECT_TRUE(again->getChildren().empty());
    EXPECT_FALSE(again->isScheduled("stale"));
    const Projectile& shot = shooter->bullets.getShots().at(0);
    EXPECT_EQ(shot.getAttack(), 3);
    EXPECT_EQ(shot.getHit(), 1);
    // No sweep back to where it last flew.
    engine::BoxRect box;
    ASSERT_TRUE(shot.getHitBox(box));
    EXPECT_EQ(box, again->getBoundingBox());

    run(0.6f);  // left through far (700) and near (300)
    EXPECT_EQ(hits(nearState), 3);
    EXPECT_EQ(hits(farState), 3);
    EXPECT_FALSE(near->isNewAttacker(shooter, 3, 1));
    EXPECT_FALSE(staleTimer);
}

TEST_F(ProjectileTest, AnArrowHeldElsewhereIsNotLaunchedAgain)
{
    engine::RefPtr<engine::Node> held(
        shooter->bullets.addBullet(_field.get(), _arrowImage, 0.0f, {30.0f, 50.0f}, 3, 1, true));
    run(1.7f);
    ASSERT_TRUE(shooter->bullets.getShots().empty());
    engine::Node* next = shooter->bullets.addBullet(_field.get(), _arrowImage, 0.0f, {30.0f, 50.0f}, 3, 2, true);
    EXPECT_NE(next, held.get());
    EXPECT_EQ(held->getParent(), nullptr);
    // Another picture never takes a kept arrow either.
    held.reset();
    run(1.7f);
    engine::Node* other = shoot(0.0f, 3);
    EXPECT_EQ(shooter->bullets.getShots().spareCount(), 2u);
    EXPECT_NE(other, next);
}

TEST_F(ProjectileTest, AReusedEffectPlaysAgainFromItsStartWithItsNewHits)
{
    SkeletonComponent& effects = shooter->effects;
    near->setPositionX(60.0f);
    engine::SkeletonNode* effect = effects.addSkeleton(_field.get(), "actor-dummy", "double", {0.0f, 0.0f}, 12, 2);
    ASSERT_NE(effect, nullptr);
    effect->setSkewY(180.0f);  // faces left: its box rises away from the target
    run(1.2f);                 // both rises, then retired
    ASSERT_TRUE(effects.getShots().empty());
    EXPECT_EQ(hits(nearState), 0);

    shooter->setPositionX(40.0f);
    engine::SkeletonNode* again = effects.addSkeleton(_field.get(), "actor-dummy", "double", {10.0f, 0.0f}, 12, 5);
    ASSERT_EQ(again, effect);
    EXPECT_EQ(again->getParent(), _field.get());
    EXPECT_EQ(again->getPositionX(), 50.0f);
    EXPECT_EQ(again->getSkewY(), 0.0f);
    ASSERT_NE(again->getCurrent(), nullptr);
    EXPECT_EQ(again->getCurrent()->getAnimationName(), "double");
    EXPECT_EQ(again->getCurrent()->getTrackTime(), 0.0f);
    EXPECT_EQ(effects.getShots().at(0).getHit(), 0);  // nothing up yet
    run(0.2f);
    EXPECT_EQ(effects.getShots().at(0).getHit(), 5);
    run(0.4f);
    EXPECT_EQ(effects.getShots().at(0).getHit(), 105);
    EXPECT_EQ(hits(nearState), 2);  // facing right again
    run(0.3f);                      // not over before its second full second
    ASSERT_EQ(effects.getShots().size(), 1u);
    run(0.3f);
    EXPECT_TRUE(effects.getShots().empty());
    EXPECT_TRUE(near->isNewAttacker(shooter, 12, 5));
}

}  // namespace
}  // namespace vellmoor
