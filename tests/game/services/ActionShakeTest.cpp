/*
 * Checks a shake action in two layers: first the noise functions alone, against known numbers,
 * then the displacement a node gets from each step. The stepping tests drive the action by hand,
 * startWithTarget first and then step with a chosen time, so no scheduler is involved. They share
 * the process-wide random generator with the action, and so seed it beforehand to make its draws
 * repeatable.
 */
#include "game/services/ActionShake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Node.h"

namespace vellmoor {
namespace {

TEST(ActionShakeNoise, LatticeValues)
{
    struct Case {
        int i;
        int j;
        double value;
    };
    // The first four entries are the corners of one unit cell; the interpolation test below uses
    // them again, rounded to seven digits. The negative indices make sure that the function also
    // holds left of and below the origin.
    const Case cases[] = {{0, 0, -0.2817909838631749}, {1, 0, -0.6364480191841722}, {0, 1, -0.5843862378969789},
                          {1, 1, -0.8365688575431705}, {-1, 0, 0.2758994987234473}, {-3, -2, 0.5456178849563003},
                          {5, 0, -0.7108235964551568}};
    for (const Case& c : cases) {
        EXPECT_NEAR(ActionShake::latticeValue(c.i, c.j), c.value, 1e-6) << c.i << "," << c.j;
    }
}

TEST(ActionShakeNoise, InterpolatesFromTheTruncatedCorner)
{
    EXPECT_NEAR(ActionShake::noise(0.0f, 0.0f), -0.2817910, 1e-6);
    // Halfway along an edge the result is the plain mean of its two ends: (-0.2818 - 0.6364) / 2 =
    // -0.4591. In the middle of the cell it is the mean of all four corners, about -0.5848.
    EXPECT_NEAR(ActionShake::noise(0.5f, 0.0f), (-0.2817910 + -0.6364480) / 2, 1e-6);
    EXPECT_NEAR(ActionShake::noise(0.5f, 0.5f), (-0.2817910 - 0.6364480 - 0.5843862 - 0.8365689) / 4, 1e-6);
    // Truncation is towards zero, so -0.5 extrapolates from (0, 0) towards (1, 0).
    EXPECT_NEAR(ActionShake::noise(-0.5f, 0.0f), -0.2817910 - 0.5 * (-0.6364480 + 0.2817910), 1e-6);
    // Neither value lies in a lattice cell, and converting them to int is undefined in C++, so
    // noise has to deal with them before it truncates.
    EXPECT_TRUE(std::isfinite(ActionShake::noise(INFINITY, NAN)));
}

TEST(ActionShakeTest, Defaults)
{
    const auto shake = ActionShake::create();
    EXPECT_FLOAT_EQ(shake->getDuration(), 0.8f);
    EXPECT_FLOAT_EQ(shake->getMagnitude(), 4.0f);
    EXPECT_FLOAT_EQ(shake->getSpeed(), 6.0f);
    const auto custom = ActionShake::create(0.3f, 10.0f);
    EXPECT_FLOAT_EQ(custom->getDuration(), 0.3f);
    EXPECT_FLOAT_EQ(custom->getMagnitude(), 10.0f);
    EXPECT_FLOAT_EQ(custom->getSpeed(), 6.0f);
}

// Frame by frame, the offset is the noise at a fresh random seed scaled by the
// strength of that moment: full for the first half, then falling to nothing.
TEST(ActionShakeTest, FullStrengthForHalfTheShakeThenLessAndNothingInTheLastFrame)
{
    const float dt = 0.1f;
    const std::uint32_t seed = 77;
    engine::Random::shared().seed(seed);
    std::vector<float> draws;
    // One draw is kept per frame. Seeding again below rewinds the generator, so the action gets
    // these same numbers; a step that drew twice, or not at all, would put every later frame out
    // of line.
    for (int i = 0; i < 8; ++i) {
        draws.push_back(engine::Random::shared().nextFloat());
    }

    engine::Random::shared().seed(seed);
    const auto node = engine::Node::create();
    node->setPosition(100.0f, 50.0f);
    const auto shake = ActionShake::create(0.8f, 4.0f);
    shake->startWithTarget(node.get());
    std::vector<float> strengths;
    for (int frame = 0; frame < 8; ++frame) {
        const engine::Vector2 before = node->getPosition();
        shake->step(dt);
        const float p = std::min(1.0f, shake->getElapsed() / 0.8f);
        // A draw from 0 to 1 is spread over -1000 to 1000, then progress moves it on by up to 6,
        // the default speed. A draw of 0.25 at p = 0.5 gives -1000 + 500 + 3 = -497.
        const float t = -1000.0f + 2000.0f * draws[static_cast<std::size_t>(frame)] + p * 6.0f;
        const float nx = 2.0f * ActionShake::noise(t, 0.0f) - 1.0f;
        const float ny = 2.0f * ActionShake::noise(0.0f, t) - 1.0f;
        const engine::Vector2 after = node->getPosition();
        const float dx = after.x - before.x;
        const float dy = after.y - before.y;
        // Dividing by the larger component keeps the rounding error small when the other is close
        // to zero. The two checks below then prove that both axes share this one strength.
        const float strength = std::fabs(nx) > std::fabs(ny) ? dx / nx : dy / ny;
        EXPECT_NEAR(dx, nx * strength, 1e-3) << frame;
        EXPECT_NEAR(dy, ny * strength, 1e-3) << frame;
        strengths.push_back(strength);
    }
    EXPECT_TRUE(shake->isDone());
    // 0.1 .. 0.4 s at full strength, 0.5 s 3/4, 0.6 s 1/2, 0.7 s 1/4, and the last frame not at all.
    const float expected[] = {4.0f, 4.0f, 4.0f, 4.0f, 3.0f, 2.0f, 1.0f};
    // The second half falls as 2 * (1 - p): at 0.5 s p is 0.625, which leaves 0.75 of 4, or 3.
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(strengths[i], expected[i], 2e-3) << "frame " << i;
    }
}

TEST(ActionShakeTest, LastFrameLeavesTheNodeWhereItIs)
{
    engine::Random::shared().seed(3);
    const auto node = engine::Node::create();
    node->setPosition(10.0f, 20.0f);
    const auto shake = ActionShake::create(0.8f, 4.0f);
    shake->startWithTarget(node.get());
    shake->step(0.79f);
    const engine::Vector2 before = node->getPosition();
    // This step carries the elapsed time from 0.79 to 0.84, past the end, so it is the final one.
    // Its strength is zero, hence the exact comparison.
    shake->step(0.05f);
    EXPECT_EQ(node->getPosition().x, before.x);
    EXPECT_EQ(node->getPosition().y, before.y);
    EXPECT_TRUE(shake->isDone());
}

TEST(ActionShakeTest, ARestartedShakeMovesItsNodeAsANewOneDoes)
{
    // Path of a shake over its frames from (0, 0), the random numbers seeded alike.
    auto path = [](ActionShake& shake, float duration) {
        // Seeding in here gives each call the same draws, so two paths can differ only through
        // state left in the action.
        engine::Random::shared().seed(11);
        const auto node = engine::Node::create();
        shake.startWithTarget(node.get());
        std::vector<engine::Vector2> at;
        for (int frame = 0; frame * 0.1f < duration + 0.2f; ++frame) {
            shake.step(0.1f);
            at.push_back(node->getPosition());
        }
        // The node lives only as long as this call while the action goes on, so it is stopped
        // while its target still exists.
        shake.stop();
        return at;
    };
    const auto used = ActionShake::create(0.4f, 9.0f);
    path(*used, 0.4f);
    EXPECT_TRUE(used->isDone());
    used->restart(0.8f, 4.0f);
    EXPECT_FALSE(used->isDone());
    EXPECT_EQ(used->getDuration(), 0.8f);
    EXPECT_EQ(used->getMagnitude(), 4.0f);
    EXPECT_EQ(used->getSpeed(), ActionShake::_defaultSpeed);
    const auto fresh = ActionShake::create(0.8f, 4.0f);
    EXPECT_EQ(path(*used, 0.8f), path(*fresh, 0.8f));
}

TEST(ActionShakeTest, OffsetsStayWithinTheMagnitudeAndNeedATarget)
{
    const auto idle = ActionShake::create();
    idle->update(0.25f);  // no target: nothing happens

    engine::Random::shared().seed(11);
    for (int run = 0; run < 50; ++run) {
        const auto node = engine::Node::create();
        const auto shake = ActionShake::create(0.8f, 4.0f);
        shake->startWithTarget(node.get());
        shake->step(1.0f / 60.0f);
        // With lattice values from -1 to 1, truncation towards zero can extrapolate the noise to 3
        // in size, as in 1 + 1 * 2. Then 2 * -3 - 1 = -7 is the largest factor on the magnitude.
        EXPECT_LE(std::fabs(node->getPosition().x), 4.0f * 7.0f);
        EXPECT_LE(std::fabs(node->getPosition().y), 4.0f * 7.0f);
    }
}

}  // namespace
}  // namespace vellmoor
