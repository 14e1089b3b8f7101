/*
 * Tests the button widget through simulated touches on a scene: which of its normal, pressed and
 * disabled images shows, when a click is reported, and how image, title and fixed sizes decide the
 * content size. Tests that need touches put the button at (300, 200) with place() and aim there;
 * the others use a button outside the scene. Images come from single files or, with the Plist
 * type, from named frames of a sheet. Visibility is read from the button's renderers, or from the
 * quads it really draws.
 */
#include <gtest/gtest.h>

#include "engine/render/RecordingRenderer.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/WidgetTestSupport.h"

using engine::Button;
using engine::RefPtr;
using engine::Size;
using engine::TextureResType;
using engine::Vector2;

class ButtonTest : public vtest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The Plist buttons look up their images by frame name, so the sheet has to be loaded
        // before they are created.
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("ui.plist");
    }

    // A button centred at (300, 200).
    RefPtr<Button> place(RefPtr<Button> button)
    {
        // The position is the button's middle, so a press at (300, 200) hits it whatever its size.
        button->setPosition(300, 200);
        scene->addChild(button.get());
        return button;
    }

    // The texture region the button draws now (its visible image).
    static engine::BoxRect shownRegion(Button& button)
    {
        // Draws the button alone into a recorder. A hidden image gives no quad, so the first quad
        // belongs to the one that shows. The region of -1 values stands for nothing drawn and
        // matches no real region.
        engine::RecordingRenderer renderer;
        button.visit(renderer, engine::AffineTransform::identity(), 255, engine::ColorRGB::white());
        const auto quads = renderer.quads();
        return quads.empty() ? engine::BoxRect(-1, -1, -1, -1) : quads.front().textureRect;
    }
};

TEST_F(ButtonTest, ShowsThePressedImageWhilePressedForFilesAndFrames)
{
    struct Case {
        const char* what;
        RefPtr<Button> button;
        Size size;
    };
    const Case cases[] = {
        {"files", Button::create("btn.png", "btn-active.png", "", TextureResType::Local), Size(40, 20)},
        {"frames", Button::create("btn-green", "btn-green-active", "", TextureResType::Plist), Size(30, 16)},
    };
    for (const Case& c : cases) {
        RefPtr<Button> b = place(c.button);
        EXPECT_EQ(b->getContentSize(), c.size) << c.what;
        EXPECT_TRUE(b->isPressedTextureLoaded()) << c.what;
        EXPECT_TRUE(b->getNormalRenderer()->isVisible()) << c.what;
        EXPECT_FALSE(b->getPressedRenderer()->isVisible()) << c.what;
        press(300, 200);
        EXPECT_TRUE(b->getPressedRenderer()->isVisible()) << c.what;
        EXPECT_FALSE(b->getNormalRenderer()->isVisible()) << c.what;
        // The finger is still down but has left the button, so the pressed look has to end before
        // the release.
        move(600, 600);  // out: normal again
        EXPECT_TRUE(b->getNormalRenderer()->isVisible()) << c.what;
        release(600, 600);
        // Clears the spot, since the next button is placed at the same point and must get the
        // touches there.
        b->removeFromParent();
    }
    // The frame button really draws its sheet regions.
    RefPtr<Button> framed = place(Button::create("btn-green", "btn-green-active", "", TextureResType::Plist));
    // The two frames lie side by side in the sheet, 30 x 16 each, so x = 0 means normal and x = 30
    // pressed.
    EXPECT_EQ(shownRegion(*framed), engine::BoxRect(0, 0, 30, 16));
    press(300, 200);
    EXPECT_EQ(shownRegion(*framed), engine::BoxRect(30, 0, 30, 16));
    release(300, 200);
}

TEST_F(ButtonTest, WithoutAPressedImageTheNormalOneStays)
{
    RefPtr<Button> b = place(Button::create("btn-green", "btn-green-missing", "", TextureResType::Plist));
    // The missing frame does not make the button fail. It is recorded as not loaded, and a press
    // then keeps the normal image instead of showing nothing.
    EXPECT_FALSE(b->isPressedTextureLoaded());
    press(300, 200);
    EXPECT_TRUE(b->getNormalRenderer()->isVisible());
    release(300, 200);
}

TEST_F(ButtonTest, DisabledButtonShowsItsDisabledImageAndIgnoresTouches)
{
    RefPtr<Button> b = place(Button::create("btn.png", "btn-active.png", "btn-off.png"));
    int clicks = 0;
    b->addClickEventListener([&](engine::Ref*) { ++clicks; });
    b->setEnabled(false);
    EXPECT_TRUE(b->getDisabledRenderer()->isVisible());
    EXPECT_FALSE(b->getNormalRenderer()->isVisible());
    // Tapped once disabled and once enabled, so the count of 1 at the end comes from the second
    // tap.
    tap(300, 200);
    EXPECT_EQ(clicks, 0);
    b->setEnabled(true);
    EXPECT_TRUE(b->getNormalRenderer()->isVisible());
    tap(300, 200);
    EXPECT_EQ(clicks, 1);

    // No disabled image: the normal one shows; not bright looks disabled too.
    RefPtr<Button> plain = Button::create("btn.png");
    // Changes the look alone: the button stays enabled, unlike after setEnabled(false).
    plain->setBright(false);
    EXPECT_TRUE(plain->getNormalRenderer()->isVisible());
    EXPECT_TRUE(plain->isEnabled());
}

TEST_F(ButtonTest, ZoomsWhilePressedAndBackAfterRelease)
{
    RefPtr<Button> b = place(Button::create("btn.png"));
    b->setTitleText("Go");
    b->setPressedActionEnabled(true);
    // The zoom scale is added to 1, so a pressed button grows to 1 + 0.2 = 1.2. Image and title
    // grow together.
    b->setZoomScale(0.2f);
    press(300, 200);
    // The zoom is animated, so the scale is read after some frames and not right after the press.
    frames(10);
    EXPECT_FLOAT_EQ(b->getNormalRenderer()->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(b->getTitleRenderer()->getScale(), 1.2f);
    EXPECT_EQ(b->getContentSize(), Size(40, 20));  // the touch area does not grow
    release(300, 200);
    frames(10);
    EXPECT_FLOAT_EQ(b->getNormalRenderer()->getScale(), 1.0f);

    // The zoom scale stays at 0.2; with the pressed action off it has no effect.
    b->setPressedActionEnabled(false);
    press(300, 200);
    frames(10);
    EXPECT_FLOAT_EQ(b->getNormalRenderer()->getScale(), 1.0f);
    release(300, 200);
}

TEST_F(ButtonTest, TitleSitsInTheMiddleWithItsSettings)
{
    RefPtr<Button> b = Button::create("btn.png");
    b->setTitleText("OK");
    b->setTitleColor(engine::ColorRGB(255, 188, 0));
    b->setTitleFontName("Arial");
    b->setTitleFontSize(30);
    b->enableTitleOutline(engine::ColorRGBA(0, 0, 0, 255), 1);
    engine::Label* title = b->getTitleRenderer();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(b->getTitleText(), "OK");
    EXPECT_EQ(b->getTitleColor(), engine::ColorRGB(255, 188, 0));
    EXPECT_FLOAT_EQ(b->getTitleFontSize(), 30.0f);
    EXPECT_EQ(title->getOutlineSize(), 1);
    // Half of the 40 x 20 image size. The text was set first and the font size later, and the
    // title is still centred.
    EXPECT_EQ(title->getPosition(), Vector2(20, 10));
    EXPECT_EQ(b->getContentSize(), Size(40, 20));  // the image sets the size

    // A button without an image takes the title's size.
    RefPtr<Button> textOnly = Button::create();
    textOnly->setTitleText("A longer title");
    EXPECT_EQ(textOnly->getContentSize(), textOnly->getTitleRenderer()->getContentSize());
    EXPECT_GT(textOnly->getContentSize().width, 0.0f);
}

TEST_F(ButtonTest, NineSliceAndFixedSizesStretchTheImages)
{
    RefPtr<Button> b = Button::create("btn.png");
    b->setScale9Enabled(true);
    EXPECT_EQ(b->getContentSize(), Size(40, 20));  // kept when switching on
    // In nine-slice mode a set size holds without switching adaptation off, and the image is
    // stretched to fill it.
    b->setContentSize(Size(150, 50));
    EXPECT_EQ(b->getContentSize(), Size(150, 50));
    EXPECT_EQ(b->getNormalRenderer()->getContentSize(), Size(150, 50));
    EXPECT_TRUE(b->getNormalRenderer()->isScale9Enabled());

    // A touch area of a fixed size, larger than its image.
    RefPtr<Button> area = place(Button::create("btn.png"));
    // Has to come before the size. With adaptation on, the size would go back to that of the
    // image, as the last button shows.
    area->ignoreContentAdaptWithSize(false);
    area->setContentSize(Size(100, 60));
    EXPECT_EQ(area->getContentSize(), Size(100, 60));
    int clicks = 0;
    area->addClickEventListener([&](engine::Ref*) { ++clicks; });
    // The tap is 45 right of and 25 above the middle. The image reaches 20 and 10 that way, the
    // area 50 and 30.
    tap(345, 225);  // outside the 40 x 20 image, inside the area
    EXPECT_EQ(clicks, 1);

    // With adaptation on, a set size gives way to the image's size.
    RefPtr<Button> adapting = Button::create("btn.png");
    adapting->setContentSize(Size(100, 60));
    EXPECT_EQ(adapting->getContentSize(), Size(40, 20));
}

TEST_F(ButtonTest, MissingImagesGiveAnEmptyButtonAndClonesKeepTheImages)
{
    RefPtr<Button> missing = Button::create("nope.png");
    // A missing image still gives a button, with no size; the return value of loadTextureNormal is
    // what tells of the failure.
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
    EXPECT_FALSE(missing->loadTextureNormal("nope.png"));

    RefPtr<Button> b = Button::create("btn-green", "btn-green-active", "", TextureResType::Plist);
    b->setTitleText("Buy");
    b->setZoomScale(0.3f);
    b->setPressedActionEnabled(true);
    RefPtr<engine::Widget> copy = b->clone();
    // clone() returns a plain Widget, so the cast also shows that the copy is a real Button.
    auto* button = dynamic_cast<Button*>(copy.get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(30, 16));
    EXPECT_TRUE(button->isPressedTextureLoaded());
    EXPECT_EQ(button->getTitleText(), "Buy");
    EXPECT_FLOAT_EQ(button->getZoomScale(), 0.3f);
    EXPECT_TRUE(button->isTouchEnabled());
}
