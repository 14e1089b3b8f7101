/*
 * Covers three widgets, ImageView, Text and Layout, by their sizes, their clones and what they
 * draw. Sizes and positions are read from the widget directly; drawing is checked by visiting it
 * with a RecordingRenderer and looking at the quads and commands it collected. The visits pass
 * full opacity and white as the parent's values, so the recorded colours come from the widget
 * alone. Touch is tested with a view placed in the scene.
 */
#include <gtest/gtest.h>

#include "engine/render/RecordingRenderer.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/WidgetTestSupport.h"

using engine::ImageView;
using engine::Layout;
using engine::RefPtr;
using engine::Size;
using engine::Text;
using engine::TextureResType;
using engine::Vector2;

class ImageTextLayoutTest : public vtest::WidgetTest {};

TEST_F(ImageTextLayoutTest, ImageViewTakesItsImageSizeOrStaysEmpty)
{
    // The Plist rows name frames, which are found once their sheet is in the frame cache.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("ui.plist");
    struct Case {
        const char* name;
        TextureResType type;
        Size size;
        bool loaded;
    };
    const Case cases[] = {
        {"icon.png", TextureResType::Local, Size(16, 12), true},
        {"ic-gem", TextureResType::Plist, Size(10, 10), true},
        {"missing.png", TextureResType::Local, Size(0, 0), false},
        {"missing-frame", TextureResType::Plist, Size(0, 0), false},
        {"", TextureResType::Local, Size(0, 0), false},
    };
    for (const Case& c : cases) {
        RefPtr<ImageView> view = ImageView::create(c.name, c.type);
        // A view is created even when its image is missing; hasTexture() and the zero size tell
        // the two apart.
        ASSERT_TRUE(view) << c.name;
        EXPECT_EQ(view->getContentSize(), c.size) << c.name;
        EXPECT_EQ(view->hasTexture(), c.loaded) << c.name;
        EXPECT_FALSE(view->isTouchEnabled()) << c.name;
    }
}

TEST_F(ImageTextLayoutTest, NineSliceImageStretchesToItsSize)
{
    RefPtr<ImageView> view = ImageView::create("icon.png");
    view->setScale9Enabled(true);
    // Inset 4 from the left and bottom and 8 x 4 in size, the centre leaves 4 on each side of the
    // 16 x 12 icon. All nine parts have an area, so nine quads are drawn.
    view->setCapInsets(engine::BoxRect(4, 4, 8, 4));
    view->setContentSize(Size(100, 40));
    EXPECT_EQ(view->getContentSize(), Size(100, 40));
    engine::RecordingRenderer renderer;
    view->visit(renderer, engine::AffineTransform::identity(), 255, engine::ColorRGB::white());
    EXPECT_EQ(renderer.quads().size(), 9u);

    // Touch enabled, an image takes touches like any widget.
    view->setPosition(200, 200);
    view->setTouchEnabled(true);
    scene->addChild(view.get());
    int clicks = 0;
    view->addClickEventListener([&](engine::Ref*) { ++clicks; });
    // This is 40 right of and 10 above the middle: outside the 16 x 12 icon, inside the 100 x 40
    // the view was set to. The touch area follows the set size.
    tap(240, 210);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ImageTextLayoutTest, TextSizeFollowsTheStringAndTheTextArea)
{
    RefPtr<Text> text = Text::create("Hi", "Arial", 26);
    ASSERT_TRUE(text);
    const float shortWidth = text->getContentSize().width;
    EXPECT_GT(shortWidth, 0.0f);
    text->setString("Hi there, a longer line");
    EXPECT_GT(text->getContentSize().width, shortWidth);
    EXPECT_EQ(text->getContentSize(), text->getVirtualRenderer()->getContentSize());

    // A width of 120 makes the string wrap; the height of 0 sets no limit, and the widget keeps
    // exactly the given width even if the lines are shorter.
    text->setTextAreaSize(Size(120, 0));
    EXPECT_FLOAT_EQ(text->getContentSize().width, 120.0f);
    EXPECT_GT(text->getVirtualRenderer()->getStringNumLines(), 1);

    text->setTextColor(engine::ColorRGBA(253, 188, 0, 255));
    text->enableOutline(engine::ColorRGBA(0, 0, 0, 255), 1);
    text->setTextHorizontalAlignment(engine::TextHAlignment::Center);
    // Cloned after the area, colour, outline and alignment were set, so the copy has to carry
    // these over besides the string.
    RefPtr<engine::Widget> copy = text->clone();
    auto* copied = dynamic_cast<Text*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->getString(), text->getString());
    EXPECT_EQ(copied->getContentSize(), text->getContentSize());
    EXPECT_EQ(copied->getTextColor(), engine::ColorRGBA(253, 188, 0, 255));
    EXPECT_EQ(copied->getVirtualRenderer()->getOutlineSize(), 1);
    EXPECT_EQ(copied->getTextHorizontalAlignment(), engine::TextHAlignment::Center);
}

TEST_F(ImageTextLayoutTest, ColourAndOpacityReachTheWidgetsPictures)
{
    RefPtr<ImageView> view = ImageView::create("icon.png");
    view->setColor(engine::ColorRGB(0, 0, 0));
    view->setOpacity(100);
    engine::RecordingRenderer renderer;
    view->visit(renderer, engine::AffineTransform::identity(), 255, engine::ColorRGB::white());
    ASSERT_EQ(renderer.quads().size(), 1u);
    // Black from setColor and 100 from setOpacity arrive together in the one quad of the picture.
    EXPECT_EQ(renderer.quads()[0].color, engine::ColorRGBA(0, 0, 0, 100));
}

TEST_F(ImageTextLayoutTest, LayoutArrangesChildrenAndClipsDrawing)
{
    RefPtr<Layout> layout = Layout::create();
    layout->setContentSize(Size(200, 100));
    RefPtr<ImageView> a = ImageView::create("icon.png");  // 16 x 12, anchor in the middle
    RefPtr<ImageView> b = ImageView::create("icon.png");
    b->setScale(2.0f);
    layout->addChild(a.get());
    layout->addChild(b.get());

    layout->setLayoutType(Layout::Type::Vertical);
    // Children are stacked from the top left corner, and the position is the middle of a child.
    // For a that is x = 16 / 2 = 8 and y = 100 - 12 / 2 = 94.
    EXPECT_EQ(a->getPosition(), Vector2(8, 94));
    // The scaled size counts: b is 32 x 24, so x = 16 and y = 100 - 12 - 24 / 2 = 76.
    EXPECT_EQ(b->getPosition(), Vector2(16, 76));  // under a, 24 high
    layout->setLayoutType(Layout::Type::Horizontal);
    EXPECT_EQ(a->getPosition(), Vector2(8, 94));
    // Side by side, b starts at x = 16 where a ends, so its middle is at 16 + 16 = 32. Both tops
    // touch the layout's top: 100 - 12 = 88.
    EXPECT_EQ(b->getPosition(), Vector2(32, 88));

    layout->setBackGroundColor(engine::ColorRGB(10, 20, 30));
    layout->setBackGroundColorOpacity(128);
    layout->setClippingEnabled(true);
    engine::RecordingRenderer renderer;
    layout->visit(renderer, engine::AffineTransform::identity(), 255, engine::ColorRGB::white());
    const auto& commands = renderer.commands();
    // Clip on, background and clip off make three commands at least, and commands[1] is read
    // below.
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands.front().kind, engine::RecordingRenderer::Kind::PushClip);
    EXPECT_EQ(commands.back().kind, engine::RecordingRenderer::Kind::PopClip);
    EXPECT_EQ(commands[1].quad.texture, nullptr);  // the background first
    EXPECT_EQ(commands[1].quad.color, engine::ColorRGBA(10, 20, 30, 128));
}
