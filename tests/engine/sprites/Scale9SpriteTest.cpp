/*
 * Checks how a nine-piece sprite cuts up its picture and lays the pieces out at a preferred size.
 * Each test sets the size, visits the sprite with a recording renderer and inspects the recorded
 * quads. Texture rectangles count from the top of the picture while drawn corners have y pointing
 * up, so the top row of texels appears at the largest y.
 */
#include <gtest/gtest.h>

#include "engine/render/RecordingRenderer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "tests/engine/textures/MediaTestSupport.h"

using engine::BoxRect;
using engine::Scale9Sprite;
using engine::Size;
using engine::Vector2;

class Scale9SpriteTest : public vtest::MediaTest {
protected:
    std::vector<engine::QuadCommand> drawn(engine::Node& node)
    {
        engine::RecordingRenderer renderer;
        node.visit(renderer, engine::AffineTransform::identity(), 255, engine::ColorRGB::white());
        return renderer.quads();
    }
};

TEST_F(Scale9SpriteTest, NineQuadsKeepCornersAndStretchTheMiddle)
{
    // 20x10 picture, centre piece (5,2)-(15,8) in texels from the top-left.
    auto panel = Scale9Sprite::create("bar-20x10.png", BoxRect(5, 2, 10, 6));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getOriginalSize(), Size(20, 10));
    EXPECT_EQ(panel->getContentSize(), Size(20, 10));
    panel->setPreferredSize(Size(100, 40));
    panel->setAnchorPoint(Vector2(0, 0));
    const auto quads = drawn(*panel);
    // Pieces come row by row from the top left, so 0, 4 and 8 are the top left, centre and bottom
    // right. Corner 0 of a quad is its lower left and corner 2 its upper right.
    ASSERT_EQ(quads.size(), 9u);
    // Top-left corner: texels (0,0,5,2) drawn 5x2 at the top-left of the 100x40 box.
    EXPECT_EQ(quads[0].textureRect, BoxRect(0, 0, 5, 2));
    EXPECT_EQ(quads[0].corners[0], Vector2(0, 38));
    EXPECT_EQ(quads[0].corners[2], Vector2(5, 40));
    // Centre: texels (5,2,10,6) stretched to 90x36.
    EXPECT_EQ(quads[4].textureRect, BoxRect(5, 2, 10, 6));
    // The corners keep their 5x2 size, which leaves 100 - 5 - 5 = 90 by 40 - 2 - 2 = 36 for the
    // centre.
    EXPECT_EQ(quads[4].corners[0], Vector2(5, 2));
    EXPECT_EQ(quads[4].corners[2], Vector2(95, 38));
    // Bottom-right corner.
    EXPECT_EQ(quads[8].textureRect, BoxRect(15, 8, 5, 2));
    EXPECT_EQ(quads[8].corners[0], Vector2(95, 0));
    EXPECT_EQ(quads[8].corners[2], Vector2(100, 2));
}

TEST_F(Scale9SpriteTest, EmptyInsetsUseTheMiddleThirdAndSmallSizesShrinkTheCorners)
{
    // The sheet has to be in the shared cache first, because the sprite is looked up there by
    // frame name.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("sheets/ui.plist");
    auto button = Scale9Sprite::createWithSpriteFrameName("btn-blue");  // 32x16 at (0,0)
    ASSERT_TRUE(button);
    button->setAnchorPoint(Vector2(0, 0));
    // A third of 32 is about 10.7, so two corners would need 21.3 units where only 16 are
    // available. In height two thirds of 16 fit easily into 64, so all three rows remain.
    button->setPreferredSize(Size(16, 64));
    const auto quads = drawn(*button);
    // Middle column drops out (corners take the whole 16 units), leaving 6 pieces.
    ASSERT_EQ(quads.size(), 6u);
    // Collects the bounds of all pieces, starting from values beyond any corner. Together they
    // must still span the full 16x64 box.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& q : quads) {
        for (const auto& c : q.corners) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
    }
    EXPECT_NEAR(minX, 0, 1e-4);
    EXPECT_NEAR(maxX, 16, 1e-4);
    EXPECT_NEAR(minY, 0, 1e-4);
    EXPECT_NEAR(maxY, 64, 1e-4);
    // An unknown frame name or a missing picture gives an empty result rather than an exception.
    EXPECT_FALSE(Scale9Sprite::createWithSpriteFrameName("nope"));
    EXPECT_FALSE(Scale9Sprite::create("absent.png"));
}
