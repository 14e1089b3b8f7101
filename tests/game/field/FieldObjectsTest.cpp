/*
 * Checks the health bar, the defense tower and the food items by running them in the headless
 * scene that the base fixture builds. Each test creates its object, advances it a frame at a time
 * and then compares hp, state flags, animation names or parentage. Towers take their hp from a try
 * stage placed in the shared StageManager, while the hero needs saved data loaded first. Waits on
 * animations are loops with a frame limit, and the expectation after the loop shows whether the
 * awaited state came.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/SkeletonNode.h"
#include "engine/sprites/Sprite.h"
#include "game/actors/field/CollectibleObject.h"
#include "game/actors/field/DefenseTower.h"
#include "game/actors/field/HealthBar.h"
#include "game/actors/player/Player.h"
#include "game/actors/player/PlayerContent.h"
#include "tests/game/actors/StatsPatch.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace {

using vellmoor::CollectibleObject;
using vellmoor::CollectibleObjectType;
using vellmoor::DefenseTower;
using vellmoor::HealthBar;
using State = CollectibleObject::State;

// Adds a hero and a tower to the enemy scene. Both are held by RefPtr as well as by the enemy
// layer, so the raw pointers the helpers return stay usable through the test body.
class FieldObjectsTest : public vtest::EnemySceneTest {
protected:
    void TearDown() override
    {
        // The hero goes before the base teardown, which resets the scene, the shared managers and
        // finally the engine.
        hero.reset();
        vellmoor::PlayerContent::reset();
        vtest::EnemySceneTest::TearDown();
    }
    vellmoor::Player* makeHero()
    {
        // The content is reset and the save data loaded before the player is created, so each hero
        // starts from freshly loaded data.
        vellmoor::PlayerContent::reset();
        vellmoor::SaveManager::getInstance().loadData(vellmoor::PlayerType::Warrius);
        hero = vellmoor::Player::createWithType(vellmoor::PlayerType::Warrius);
        if (!hero) throw std::runtime_error("no hero");
        enemyLayer->addChild(hero.get());
        return hero.get();
    }
    // A tower of the current stage standing at x 640 in the enemy layer.
    DefenseTower* makeTower(int hp)
    {
        // DefenseTower::create takes no arguments, so the wanted hp travels through the stage. The
        // try stage and try mode must therefore be set before the tower is created.
        vellmoor::Stage stage;
        stage.type = 1;
        stage.defenseHp = hp;
        stage.setFightPointSize(1);
        vellmoor::StageManager::getInstance().setTryStage(stage);
        vellmoor::StageManager::getInstance().setTryMode(true);
        _tower = DefenseTower::create();
        if (!_tower) throw std::runtime_error("no tower");
        _tower->setPositionX(640.0f);
        enemyLayer->addChild(_tower.get());
        // One update runs here so that callers receive a tower that has already had its first
        // frame.
        _tower->update(_dt);
        return _tower.get();
    }
    engine::RefPtr<vellmoor::Player> hero;
    engine::RefPtr<DefenseTower> _tower;
};

TEST_F(FieldObjectsTest, TheHealthBarShowsTheFractionOfItsPicture)
{
    EXPECT_EQ(HealthBar::create("no-such.png", HealthBar::_barGreen), nullptr);
    engine::RefPtr<HealthBar> bar = HealthBar::create(HealthBar::_frameImage, HealthBar::_barGreen);
    ASSERT_TRUE(bar);
    const float full = bar->getFullWidth();
    ASSERT_GT(full, 0.0f);
    // With the anchor at the bar's left corner and that corner at minus half the full width, a
    // change of width moves only the right end.
    EXPECT_FLOAT_EQ(bar->getBar()->getPositionX(), -full * 0.5f);
    EXPECT_EQ(bar->getBar()->getAnchorPoint(), engine::Vector2(0.0f, 0.0f));
    bar->updateHp(0.25f);
    EXPECT_FLOAT_EQ(bar->getBar()->getContentSize().width, full * 0.25f);
    // The texture rectangle still starts at 0, so the picture is cut from the right instead of
    // sliding.
    EXPECT_FLOAT_EQ(bar->getBar()->getTextureRect().x, 0.0f);
    bar->updateHp(1.0f);
    EXPECT_FLOAT_EQ(bar->getBar()->getContentSize().width, full);
}

TEST_F(FieldObjectsTest, TheTowerSkeletonFollowsTheZone)
{
    // Zones 2 and 3 share the third skeleton.
    const std::pair<int, const char*> cases[] = {
        {0, "defense-tower-1"}, {1, "defense-tower-2"}, {2, "defense-tower-3"}, {3, "defense-tower-3"}};
    for (const auto& [zone, name] : cases) EXPECT_EQ(DefenseTower::skeletonNameForZone(zone), name);
}

TEST_F(FieldObjectsTest, TheTowerLosesOncePerEnemyHitAndNothingWithoutAHit)
{
    DefenseTower* tower = makeTower(1000);
    EXPECT_EQ(tower->getMaxHp(), 1000);
    ASSERT_TRUE(tower->hasBody());
    vellmoor::Enemy* enemy = makeEnemy(vellmoor::EnemyType::SkeletonMelee, 640.0f);
    activate(enemy, vellmoor::EnemyIdle::getInstance());
    vtest::patchStats(*enemy, {.atk = 30});
    // Standing in the tower with no hit running costs nothing, frame after frame.
    for (int i = 0; i < 30; ++i) {
        tower->checkAttacker(enemy);
        tower->update(_dt);
    }
    EXPECT_EQ(tower->getHp(), 1000);
    // A hit whose box stays up for many frames costs the attack once.
    vellmoor::startAttack(enemy, vellmoor::EnemyAttackType::Near);
    // Keeps the highest hit number seen, since the attack may consist of several hits. The loop
    // ends with the attack state or after 120 frames, which is two seconds.
    int hits = 0;
    for (int i = 0; i < 120 && enemy->isInState(vellmoor::EnemyAttack::getInstance()); ++i) {
        enemy->update(_dt);
        engine::Director::getInstance().mainLoop(_dt);
        hits = std::max(hits, enemy->getCurrentHit());
        tower->checkAttacker(enemy);
        tower->update(_dt);
    }
    // Without this check an attack that never reached a hit would pass, because zero hits also
    // leaves hp at 1000.
    ASSERT_GE(hits, 1);
    // With atk patched to 30, one hit leaves 970 and two leave 940, however many frames each box
    // stayed up.
    EXPECT_EQ(tower->getHp(), 1000 - 30 * hits);
}

TEST_F(FieldObjectsTest, TheTowerExplodesBelowOneAndRevivesAtHalf)
{
    // An odd maximum shows the rounding: half of 999 is 499.5, which is cut to 499.
    DefenseTower* tower = makeTower(999);
    tower->die();
    EXPECT_EQ(tower->getHp(), 0);
    EXPECT_TRUE(tower->destroyed);
    EXPECT_FALSE(tower->getHealthBar()->isVisible());
    EXPECT_EQ(tower->getSkeleton()->getCurrent(0)->getAnimationName(), "explode");
    // The limit of 600 frames, ten seconds, turns an explosion that never finishes into a failed
    // expectation instead of a hang.
    for (int i = 0; i < 600 && !tower->explodeFinished; ++i) engine::Director::getInstance().mainLoop(_dt);
    EXPECT_TRUE(tower->explodeFinished);
    tower->increaseHpPercent(50.0f);
    EXPECT_EQ(tower->getHp(), 499);
    // Hp is restored while the tower still counts as destroyed; the flags and the health bar are
    // checked only after saveMe.
    tower->saveMe();
    EXPECT_FALSE(tower->destroyed);
    EXPECT_FALSE(tower->explodeFinished);
    EXPECT_TRUE(tower->getHealthBar()->isVisible());
    // Percentages outside (0, 100] are ignored; hp never passes max.
    tower->increaseHpPercent(0.0f);
    tower->increaseHpPercent(101.0f);
    EXPECT_EQ(tower->getHp(), 499);
    // Adding the full 999 to 499 would give 1498, so this reaches the cap.
    tower->increaseHpPercent(100.0f);
    EXPECT_EQ(tower->getHp(), 999);
}

TEST_F(FieldObjectsTest, AFoodItemAppearsIdlesAndVanishesAfterSevenSeconds)
{
    EXPECT_EQ(CollectibleObject::create(CollectibleObjectType::None), nullptr);
    engine::RefPtr<CollectibleObject> food = CollectibleObject::create(CollectibleObjectType::Medium);
    ASSERT_TRUE(food);
    enemyLayer->addChild(food.get());
    EXPECT_EQ(food->getSkeleton()->getSkinName(), "food-item02");
    EXPECT_EQ(food->getState(), State::Appear);
    for (int i = 0; i < 600 && food->getState() == State::Appear; ++i) engine::Director::getInstance().mainLoop(_dt);
    EXPECT_EQ(food->getState(), State::Idle);
    while (food->getAge() < 6.9f) engine::Director::getInstance().mainLoop(_dt);
    EXPECT_EQ(food->getState(), State::Idle);
    // Twelve more frames carry the age from about 6.9 to about 7.1 seconds, just past the limit.
    run(0.2f);
    EXPECT_EQ(food->getState(), State::Disappear);
    // The item detaches itself from the layer when it is done. The local RefPtr keeps it alive so
    // its final state can still be read.
    for (int i = 0; i < 600 && food->getParent() != nullptr; ++i) engine::Director::getInstance().mainLoop(_dt);
    EXPECT_EQ(food->getState(), State::Removed);
    EXPECT_EQ(food->getParent(), nullptr);
}

TEST_F(FieldObjectsTest, AFoodItemHealsWhileAppearingOrDisappearingButOnlyOnce)
{
    vellmoor::Player* player = makeHero();
    const struct {
        CollectibleObjectType type;
        float percent;
        bool disappearing;
    } cases[] = {{CollectibleObjectType::Small, 5.0f, false},
                 {CollectibleObjectType::Medium, 10.0f, true},
                 {CollectibleObjectType::Large, 20.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        engine::RefPtr<CollectibleObject> food = CollectibleObject::create(c.type);
        enemyLayer->addChild(food.get());
        // Puts the item straight into its vanishing state, without waiting out the seven seconds,
        // to show that it can still be collected then.
        if (c.disappearing) food->setState(State::Disappear);
        // The same player serves all cases, so hp returns to half each time. That leaves room for
        // the largest heal, 20 percent, without touching the maximum.
        vtest::setHp(*player, player->getMaxHp() / 2);
        const int before = player->getHp();
        food->apply(player);
        // The heal is a share of maximum hp with the fraction dropped: 5 percent of a maximum of
        // 1010 would be 50, not 50.5.
        EXPECT_EQ(player->getHp() - before,
                  static_cast<int>(c.percent / 100.0f * static_cast<float>(player->getMaxHp())));
        EXPECT_EQ(food->getState(), State::Collected);
        EXPECT_EQ(food->getSkeleton()->getCurrent(0)->getAnimationName(), "collected");
        const int healed = player->getHp();
        // The item is still in the scene playing its collected animation, so a second touch is
        // possible and must not heal again.
        food->apply(player);
        EXPECT_EQ(player->getHp(), healed);
        for (int i = 0; i < 600 && food->getParent() != nullptr; ++i) engine::Director::getInstance().mainLoop(_dt);
        EXPECT_EQ(food->getParent(), nullptr);
    }
}

}  // namespace
