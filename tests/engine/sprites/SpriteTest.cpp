/*
 * Builds sprites from fixture images and a sprite sheet, then compares both what they report and
 * what they draw with known sizes. Drawing is checked as plain data: the fixture's helper visits a
 * node with a recording renderer and hands back the quads, whose corners, texture rectangles and
 * colours the tests compare. Tests that name a sheet frame load the sheet into the shared frame
 * cache first, because frames are looked up there by name.
 */
#include <gtest/gtest.h>

#include "engine/render/RecordingRenderer.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/engine/textures/MediaTestSupport.h"

using engine::BoxRect;
using engine::RecordingRenderer;
using engine::Size;
using engine::Sprite;
using engine::Vector2;

class SpriteTest : public vtest::MediaTest {
protected:
    // The identity transform, opacity 255 and white add nothing of their own, so the quads show
    // only what the node contributes. A new renderer for each call keeps quads of an earlier visit
    // out of the result.
    std::vector<engine::QuadCommand> drawn(engine::Node& node)
    {
        RecordingRenderer renderer;
        node.visit(renderer, engine::AffineTransform::identity(), 255, engine::ColorRGB::white());
        return renderer.quads();
    }
};

TEST_F(SpriteTest, FactoriesGiveRealSizesOrNull)
{
    // The sheet has to be loaded before the table below is built, since the table's initialisers
    // already look frames up by name.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("sheets/ui.plist");
    struct Case {
        const char* what;
        engine::RefPtr<Sprite> sprite;
        Size size;
    };
    // The trimmed frame reports 14x16, its size before trimming, although the region it draws is
    // only 10x12.
    const Case cases[] = {
        {"file", Sprite::create("bar-20x10.png"), Size(20, 10)},
        {"file rect", Sprite::create("bar-20x10.png", BoxRect(2, 3, 5, 4)), Size(5, 4)},
        {"frame", Sprite::createWithSpriteFrameName("btn-blue"), Size(32, 16)},
        {"trimmed frame", Sprite::createWithSpriteFrameName("ic-gem.png"), Size(14, 16)},
    };
    for (const Case& c : cases) {
        // Stops the test on a null sprite, which the next lines would dereference.
        ASSERT_TRUE(c.sprite) << c.what;
        EXPECT_EQ(c.sprite->getContentSize(), c.size) << c.what;
        EXPECT_EQ(c.sprite->getAnchorPoint(), Vector2(0.5f, 0.5f)) << c.what;
    }
    // A source that cannot be used gives null, not a sprite without a texture. Only the factory
    // without arguments makes such a sprite, with zero size and nothing to draw.
    EXPECT_FALSE(Sprite::create("absent.png"));
    EXPECT_FALSE(Sprite::create("corrupt.png"));
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("no-such-frame"));
    EXPECT_FALSE(Sprite::createWithSpriteFrame(nullptr));
    EXPECT_FALSE(Sprite::createWithTexture(nullptr));
    auto empty = Sprite::create();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getContentSize(), Size());
    EXPECT_TRUE(drawn(*empty).empty());
}

TEST_F(SpriteTest, DrawsOneQuadWithItsRegionCornersAndColour)
{
    auto sprite = Sprite::create("bar-20x10.png");
    sprite->setPosition(100, 50);
    sprite->setColor(engine::ColorRGB(255, 0, 0));
    sprite->setOpacity(128);
    const auto quads = drawn(*sprite);
    ASSERT_EQ(quads.size(), 1u);
    const auto& q = quads[0];
    EXPECT_EQ(q.texture, sprite->getTexture());
    EXPECT_EQ(q.textureRect, BoxRect(0, 0, 20, 10));
    EXPECT_EQ(q.corners[0], Vector2(90, 45));  // anchor in the middle
    EXPECT_EQ(q.corners[2], Vector2(110, 55));
    // The opacity becomes the alpha as it is, and the red stays 255: the colour is not multiplied
    // by the alpha.
    EXPECT_EQ(q.color, engine::ColorRGBA(255, 0, 0, 128));
}

TEST_F(SpriteTest, TextureRectShowsPartOfTheTextureFromTheLeft)
{
    auto bar = Sprite::create("bar-20x10.png");
    bar->setAnchorPoint(Vector2(0, 0));
    // A quarter of 20 is 5, so the content size shrinks with the rectangle and the left edge stays
    // at 0.
    bar->setTextureRect(BoxRect(0, 0, 20 * 0.25f, 10));
    EXPECT_EQ(bar->getContentSize(), Size(5, 10));
    const auto quads = drawn(*bar);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].textureRect, BoxRect(0, 0, 5, 10));
    EXPECT_EQ(quads[0].corners[0], Vector2(0, 0));
    EXPECT_EQ(quads[0].corners[2], Vector2(5, 10));
}

TEST_F(SpriteTest, TrimmedFramesDrawAtTheirOffsetInsideTheOriginalSize)
{
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("sheets/ui.plist");
    auto gem = Sprite::createWithSpriteFrameName("ic-gem.png");
    gem->setAnchorPoint(Vector2(0, 0));
    const auto quads = drawn(*gem);
    ASSERT_EQ(quads.size(), 1u);
    // 10x12 region centred in 14x16, moved by (1, -2).
    EXPECT_EQ(quads[0].corners[0], Vector2(3, 0));
    // Across, (14 - 10) / 2 + 1 = 3; in y, (16 - 12) / 2 - 2 = 0. Adding the 10x12 region gives
    // the far corner (13, 12).
    EXPECT_EQ(quads[0].corners[2], Vector2(13, 12));
    EXPECT_EQ(quads[0].textureRect, BoxRect(32, 0, 10, 12));
}

TEST_F(SpriteTest, FlipsMirrorTheTextureNotThePlace)
{
    auto sprite = Sprite::create("bar-20x10.png");
    sprite->setAnchorPoint(Vector2(0, 0));
    sprite->setFlippedX(true);
    EXPECT_TRUE(sprite->isFlippedX());
    auto quads = drawn(*sprite);
    ASSERT_EQ(quads.size(), 1u);
    // The corner that shows the texture's bottom-left sits at the right.
    EXPECT_EQ(quads[0].corners[0], Vector2(20, 0));
    // Corners 0 and 1 are the texture's bottom-left and bottom-right, so a horizontal flip swaps
    // their x while the covered area stays 20x10.
    EXPECT_EQ(quads[0].corners[1], Vector2(0, 0));
    // The first flip is undone so that the corners below show the vertical one alone.
    sprite->setFlippedX(false);
    sprite->setFlippedY(true);
    quads = drawn(*sprite);
    EXPECT_EQ(quads[0].corners[0], Vector2(0, 10));
    EXPECT_EQ(quads[0].corners[3], Vector2(0, 0));
}

TEST_F(SpriteTest, SwitchingFramesAndTexturesFollowsTheirSizes)
{
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("sheets/ui.plist");
    auto sprite = Sprite::create("bar-20x10.png");
    EXPECT_TRUE(sprite->setSpriteFrame("btn-blue"));
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
    // An unknown frame name is reported and changes nothing: the sprite keeps the 32x16 frame.
    EXPECT_FALSE(sprite->setSpriteFrame("missing"));
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
    // A new texture also resets the rectangle to the whole image, so nothing of the frame's region
    // is left.
    sprite->setTexture(engine::TextureCache::shared().addImage("red-blue-4x2.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 2));
    EXPECT_EQ(sprite->getTextureRect(), BoxRect(0, 0, 4, 2));
}

TEST_F(SpriteTest, AReusedSpriteIsWhatANewOneOfItsTextureIs)
{
    auto sprite = Sprite::create("bar-20x10.png");
    ASSERT_TRUE(sprite);
    auto parent = engine::Node::create();
    engine::Texture2D* texture = engine::TextureCache::shared().addImage("red-blue-4x2.png");
    ASSERT_NE(texture, nullptr);
    // Refused while in the tree or without a texture.
    parent->addChild(sprite.get());
    EXPECT_FALSE(sprite->reuseWithTexture(texture));
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    sprite->removeFromParent();
    EXPECT_FALSE(sprite->reuseWithTexture(nullptr));

    // Each property is moved away from its default, so that anything the reuse fails to reset
    // shows up in the comparisons below.
    sprite->setFlippedX(true);
    sprite->setAnchorPoint(Vector2(0.0f, 1.0f));
    sprite->setTextureRect(BoxRect(2, 3, 5, 4));
    sprite->setPosition(40, 50);
    sprite->setRotation(30.0f);
    sprite->setOpacity(10);
    sprite->setVisible(false);
    sprite->addChild(engine::Node::create().get());
    ASSERT_TRUE(sprite->reuseWithTexture(texture));
    auto fresh = Sprite::createWithTexture(texture);
    EXPECT_FALSE(sprite->isFlippedX());
    EXPECT_EQ(sprite->getAnchorPoint(), fresh->getAnchorPoint());
    EXPECT_EQ(sprite->getContentSize(), Size(4, 2));
    EXPECT_EQ(sprite->getTextureRect(), fresh->getTextureRect());
    EXPECT_EQ(sprite->getPosition(), Vector2());
    EXPECT_EQ(sprite->getRotation(), 0.0f);
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_TRUE(sprite->getChildren().empty());
    const auto reused = drawn(*sprite);
    const auto made = drawn(*fresh);
    ASSERT_EQ(reused.size(), 1u);
    ASSERT_EQ(made.size(), 1u);
    // Comparing the drawn corners also catches a leftover offset or flip that the getters would
    // not reveal.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(reused[0].corners[i], made[0].corners[i]) << i;
    EXPECT_EQ(reused[0].textureRect, made[0].textureRect);
}
