/*
 * Checks the geometry a progress timer emits for radial and bar fills. Each test wraps a 20x10
 * sprite, sets a percentage and visits the timer with a recording renderer, then measures the
 * recorded triangles by area, extent or texture coordinates. The anchor is set to (0, 0) so that
 * recorded positions run from 0 to 20 and 0 to 10.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RecordingRenderer.h"
#include "engine/sprites/ProgressTimer.h"
#include "tests/engine/textures/MediaTestSupport.h"

using engine::ProgressTimer;
using engine::RecordingRenderer;
using engine::Sprite;
using engine::Vector2;

namespace {

// Area covered by a triangle list.
float area(const std::vector<engine::Vertex>& v)
{
    // Half the absolute cross product of two edges, summed, so winding does not matter, but
    // overlapping triangles would count twice. Testing i + 2 keeps an empty list from underflowing
    // the unsigned size.
    float total = 0.0f;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        total += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return total;
}

}  // namespace

class ProgressTimerTest : public vtest::MediaTest {
protected:
    // Visits with the identity transform and full white, so positions come out in the space the
    // timer is placed in. Commands of other kinds are skipped.
    std::vector<engine::Vertex> triangles(ProgressTimer& timer)
    {
        RecordingRenderer renderer;
        timer.visit(renderer, engine::AffineTransform::identity(), 255, engine::ColorRGB::white());
        std::vector<engine::Vertex> all;
        for (const auto& c : renderer.commands()) {
            if (c.kind == RecordingRenderer::Kind::Triangles)
                all.insert(all.end(), c.vertices.begin(), c.vertices.end());
        }
        return all;
    }
};

TEST_F(ProgressTimerTest, RadialCoversItsShareOfTheSprite)
{
    auto timer = ProgressTimer::create(Sprite::create("bar-20x10.png").get());
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->getContentSize(), engine::Size(20, 10));
    timer->setAnchorPoint(Vector2(0, 0));
    struct Case {
        float percentage;
        float expectedArea;
    };
    // Around the centre of a 20x10 box: 45 degrees reach (15, 10) on the top edge; each quarter covers a quarter.
    const Case cases[] = {{0, 0}, {12.5f, 12.5f}, {25, 50}, {50, 100}, {75, 150}, {100, 200}, {140, 200}, {-5, 0}};
    for (const Case& c : cases) {
        // At 12.5 % the fill is the triangle (10, 5), (10, 10), (15, 10): 5 x 5 / 2 = 12.5. Values
        // outside 0 to 100 are clamped, so 140 covers all 200 and -5 covers nothing.
        timer->setPercentage(c.percentage);
        EXPECT_NEAR(area(triangles(*timer)), c.expectedArea, 0.01f) << c.percentage;
    }
    // The last case set -5, so this shows that the stored value is clamped too, not only the
    // drawing.
    EXPECT_EQ(timer->getPercentage(), 0.0f);
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOrReversed)
{
    auto timer = ProgressTimer::create(Sprite::create("bar-20x10.png").get());
    timer->setAnchorPoint(Vector2(0, 0));
    timer->setPercentage(25);
    // Averages the x of all vertices. The centre lies at x = 10, so the result tells which half
    // holds the fill; it needs at least one vertex.
    auto sideOfCentre = [&] {
        float sumX = 0.0f;
        const auto v = triangles(*timer);
        for (const auto& p : v) sumX += p.position.x;
        return sumX / static_cast<float>(v.size());
    };
    EXPECT_GT(sideOfCentre(), 10.0f);  // first quarter lies right of the centre
    timer->setReverseDirection(true);
    EXPECT_LT(sideOfCentre(), 10.0f);
    const auto v = triangles(*timer);
    for (const auto& p : v) {
        EXPECT_GE(p.uv.x, 0.0f);
        EXPECT_LE(p.uv.x, 1.0f);
        EXPECT_GE(p.uv.y, 0.0f);
        EXPECT_LE(p.uv.y, 1.0f);
    }
}

TEST_F(ProgressTimerTest, BarGrowsFromTheMidpointAlongItsRate)
{
    auto timer = ProgressTimer::create(Sprite::create("bar-20x10.png").get());
    timer->setAnchorPoint(Vector2(0, 0));
    timer->setType(ProgressTimer::Type::Bar);
    timer->setMidpoint(Vector2(0, 0.5f));
    // The rate (1, 0) lets the percentage act on the width alone, so the height stays full. The
    // midpoint at x = 0 fixes the left edge.
    timer->setBarChangeRate(Vector2(1, 0));
    timer->setPercentage(30);
    auto v = triangles(*timer);
    // One rectangle made of two triangles.
    ASSERT_EQ(v.size(), 6u);
    float maxX = 0.0f, maxY = 0.0f, maxU = 0.0f;
    for (const auto& p : v) {
        maxX = std::max(maxX, p.position.x);
        maxY = std::max(maxY, p.position.y);
        maxU = std::max(maxU, p.uv.x);
    }
    EXPECT_FLOAT_EQ(maxX, 6.0f);   // 30 % of 20 from the left
    EXPECT_FLOAT_EQ(maxY, 10.0f);  // full height
    EXPECT_FLOAT_EQ(maxU, 0.3f);
    EXPECT_NEAR(area(v), 60.0f, 0.01f);

    timer->setReverseDirection(true);  // now grows from the right
    v = triangles(*timer);
    float minX = 1e9f;
    for (const auto& p : v) minX = std::min(minX, p.position.x);
    // The same 6 units now end at the right edge: 20 - 6 = 14.
    EXPECT_FLOAT_EQ(minX, 14.0f);
    // Without a sprite no timer is made and the result is empty.
    EXPECT_FALSE(ProgressTimer::create(nullptr));
}
