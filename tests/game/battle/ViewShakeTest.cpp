/*
 * Checks that the shake moves a node only within its size, puts it back exactly, and leaves the
 * shared random numbers untouched. The action is started on a bare node and stepped by hand, so no
 * scene or director is needed.
 */
#include "game/battle/ViewShake.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/Node.h"

namespace vellmoor {
namespace {

// The next draw of the shared generator after seeding it with seed.
float firstDraw(std::uint32_t seed)
{
    // The generator is shared by the whole program, so it must be seeded again after this call to
    // repeat the same draw.
    engine::Random::shared().seed(seed);
    return engine::Random::shared().nextFloat();
}

TEST(ViewShakeTest, JittersWithinItsSizeAndEndsWhereTheNodeStood)
{
    const auto node = engine::Node::create();
    node->setPosition(100.0f, 50.0f);
    const auto shake = ViewShake::create(0.6f, 9.0f);
    shake->startWithTarget(node.get());
    bool moved = false;
    // 35 frames are about 0.58 s, just short of the 0.6 s the shake lasts. The step of 0.1 s after
    // the loop carries it past its end.
    for (int frame = 0; frame < 35; ++frame) {
        shake->step(1.0f / 60.0f);
        const engine::Vector2 at = node->getPosition();
        EXPECT_LE(std::fabs(at.x - 100.0f), 9.0f) << frame;
        EXPECT_LE(std::fabs(at.y - 50.0f), 9.0f) << frame;
        // Without this check a shake that does nothing would pass.
        moved = moved || at.x != 100.0f || at.y != 50.0f;
    }
    EXPECT_TRUE(moved);
    shake->step(0.1f);
    EXPECT_TRUE(shake->isDone());
    // Compared exactly, so the end must restore the stored place and not merely come close to it.
    EXPECT_EQ(node->getPosition().x, 100.0f);
    EXPECT_EQ(node->getPosition().y, 50.0f);
}

TEST(ViewShakeTest, DrawsNoRandomNumbers)
{
    const float expected = firstDraw(21);
    engine::Random::shared().seed(21);
    const auto node = engine::Node::create();
    const auto shake = ViewShake::create(0.5f, 6.0f);
    shake->startWithTarget(node.get());
    // 40 frames are about 0.67 s, so the whole shake of 0.5 s and its end are covered.
    for (int frame = 0; frame < 40; ++frame) shake->step(1.0f / 60.0f);
    EXPECT_EQ(engine::Random::shared().nextFloat(), expected);
}

TEST(ViewShakeTest, StoppedHalfwayOrRestartedItPutsTheNodeBack)
{
    const auto node = engine::Node::create();
    node->setPosition(-4.0f, 12.0f);
    const auto first = ViewShake::create(1.0f, 10.0f);
    first->startWithTarget(node.get());
    first->step(0.2f);
    first->stop();
    EXPECT_EQ(node->getPosition().x, -4.0f);
    EXPECT_EQ(node->getPosition().y, 12.0f);

    // A second shake started over a running one shakes around the same place.
    const auto again = ViewShake::create(1.0f, 10.0f);
    again->startWithTarget(node.get());
    again->step(0.3f);
    const auto third = ViewShake::create(0.2f, 10.0f);
    // The running shake is stopped before the third starts, which puts the node back. Started the
    // other way round, the third would take a shaken place for its centre.
    again->stop();
    third->startWithTarget(node.get());
    third->step(0.5f);
    EXPECT_EQ(node->getPosition().x, -4.0f);
    EXPECT_EQ(node->getPosition().y, 12.0f);
}

}  // namespace
}  // namespace vellmoor
