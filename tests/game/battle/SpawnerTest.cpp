/*
 * Drives a Spawner through the director's main loop in steps of 0.1 s and checks when it may make
 * another enemy. SetUp puts the owner node into a scene; a test then starts a wave on it, lets
 * time pass with frames() and reports deaths through enemyDied().
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/battle/Spawner.h"
#include "tests/support/TestEngine.h"

namespace vellmoor {
namespace {

class SpawnerTest : public vtest::HeadlessEngineTest {
protected:
    void SetUp() override
    {
        HeadlessEngineTest::SetUp();
        scene = engine::Scene::create();
        owner = engine::Node::create();
        scene->addChild(owner.get());
        engine::Director::getInstance().runWithScene(scene.get());
        frames(1);
    }
    void TearDown() override
    {
        spawner.stop();
        owner = nullptr;
        scene = nullptr;
        engine::Director::getInstance().reset();
        HeadlessEngineTest::TearDown();
    }
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoop(0.1f);
    }
    // The maker captures this, so it must not outlive the fixture. Its return value is what the
    // created enemy costs the wave.
    Spawner::Maker recorder(int points)
    {
        return [this, points](const Spawner::Entry& e) -> std::optional<int> {
            made.push_back(e.kind);
            return points;
        };
    }

    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::Node> owner;
    Spawner spawner;
    std::vector<int> made;
};

TEST_F(SpawnerTest, KeepsTheLimitOfEnemiesAliveAndStopsWhenThePointsAreSpent)
{
    spawner.start(owner.get(), Spawner::Wave{2, 30, {{4, 0}}}, recorder(10));
    frames(30);  // three seconds: only two may be alive
    EXPECT_EQ(made.size(), 2u);
    EXPECT_TRUE(spawner.isRunning());
    // The death frees one of the 2 places. The third enemy brings the sum to 3 x 10 = 30, the
    // whole budget, so the wave ends.
    spawner.enemyDied();
    frames(10);
    EXPECT_EQ(made.size(), 3u);
    EXPECT_EQ(spawner.getSpawnedPoints(), 30);
    EXPECT_FALSE(spawner.isRunning());
    spawner.enemyDied();
    frames(10);
    EXPECT_EQ(made.size(), 3u);
}

TEST_F(SpawnerTest, ANewWaveReplacesTheRunningSpawnerOfTheOldOne)
{
    // The first wave still has points to spend when the second starts.
    spawner.start(owner.get(), Spawner::Wave{1, 100, {{1, 0}}}, recorder(10));
    frames(6);
    ASSERT_EQ(made, std::vector<int>({1}));
    spawner.start(owner.get(), Spawner::Wave{5, 20, {{2, 0}}}, recorder(10));
    // Starting a wave resets the count, although the old wave's enemy was never reported dead.
    EXPECT_EQ(spawner.getAliveEnemies(), 0);
    frames(20);
    EXPECT_EQ(made, std::vector<int>({1, 2, 2}));
    EXPECT_FALSE(spawner.isRunning());
}

TEST_F(SpawnerTest, DeathsLeftOverFromTheLastWaveDoNotLiftTheLimit)
{
    spawner.start(owner.get(), Spawner::Wave{1, 100, {{3, 0}}}, recorder(10));
    // The count must not go below zero: at -2, a limit of 1 would let three enemies in.
    spawner.enemyDied();  // an enemy of the wave before
    spawner.enemyDied();
    frames(20);
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(spawner.getAliveEnemies(), 1);
}

TEST_F(SpawnerTest, AFailedCreationSpendsNothing)
{
    spawner.start(owner.get(), Spawner::Wave{3, 10, {{7, 0}}},
                  [](const Spawner::Entry&) -> std::optional<int> { return std::nullopt; });
    frames(20);
    EXPECT_EQ(spawner.getAliveEnemies(), 0);
    EXPECT_EQ(spawner.getSpawnedPoints(), 0);
    // With no points spent, the wave stays open and can try again.
    EXPECT_TRUE(spawner.isRunning());
}

}  // namespace
}  // namespace vellmoor
