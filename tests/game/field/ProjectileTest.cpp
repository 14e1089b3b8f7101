#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "game/actors/AttackInfo.h"
#include "game/common/GameEvents.h"
#include "game/actors/field/BulletComponent.h"
#include "game/actors/field/SkeletonComponent.h"
#include "game/battle/StageManager.h"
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
        for (DummyActor* t : {near, far}) t->hp = t->maxHp = 100000;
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

}  // namespace
}  // namespace vellmoor
