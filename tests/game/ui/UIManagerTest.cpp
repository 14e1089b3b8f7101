/*
 * Builds scenes from their descriptions through UIManager and checks the resulting nodes: which
 * elements appear, where they stand, how they look and which images they use. The fixture loads
 * the texts and gives each test an empty root node under the running scene; build() fills it by
 * scene name. Several tests change the window's frame size before building, because positions and
 * scales are corrected for the window while a scene is built. The last test runs without the
 * fixture on the real content directory and collects its findings into one report.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/base/ContentError.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ImageView.h"
#include "game/ui/BaseButton.h"
#include "game/ui/UIEButton.h"
#include "game/ui/UIEImage.h"
#include "game/ui/UIImageSource.h"
#include "game/ui/UIManager.h"
#include "tests/game/ui/UiTestSupport.h"

namespace {

using engine::Vector2;
using vellmoor::UIManager;

class UIManagerTest : public vtest::UiTest {
protected:
    void SetUp() override
    {
        // The base class comes first, since it provides the scene that root is added to. The texts
        // are loaded before a test builds labels and button titles from them.
        UiTest::SetUp();
        loadTexts();
        root = engine::Node::create();
        scene->addChild(root.get());
    }
    engine::Node* build(const std::string& name)
    {
        // Returns the shared root and not a new node, so a second build() in one test would add to
        // the first one's children. Tests that compare two builds make their own parents.
        UIManager::getInstance().loadScene(name, root.get());
        return root.get();
    }
    static void addFrame(const std::string& name, int width, int height)
    {
        // Four bytes for each pixel, all 255: a 30 x 10 frame takes 1200 bytes. The content does
        // not matter, as the tests ask only whether a frame of that name exists.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 255);
        engine::RefPtr<engine::Texture2D> texture =
            engine::Texture2D::createWithPixels(width, height, std::move(pixels));
        engine::RefPtr<engine::SpriteFrame> frame =
            engine::SpriteFrame::create(texture.get(), engine::BoxRect(0.0f, 0.0f, float(width), float(height)));
        engine::SpriteFrameCache::shared().addSpriteFrame(frame.get(), name);
    }

    engine::RefPtr<engine::Node> root;
};

void expectAt(engine::Node* node, float x, float y)
{
    // A failed ASSERT returns from this helper alone, so the calling test goes on after a null
    // node has been reported.
    ASSERT_NE(node, nullptr);
    EXPECT_FLOAT_EQ(node->getPositionX(), x) << node->getName();
    EXPECT_FLOAT_EQ(node->getPositionY(), y) << node->getName();
}

TEST_F(UIManagerTest, ElementsOfTypeSevenAndMinusOneAreSkippedAndTheRestBuilt)
{
    const vellmoor::UIScene* description = UIManager::getInstance().getScene("Skipping");
    ASSERT_NE(description, nullptr);
    // Only two elements are left in the loaded description, so types 7 and -1 are dropped while
    // loading and never reach the building step.
    EXPECT_EQ(description->elements.size(), 2u);
    EXPECT_EQ(description->plistName, "skipping.plist");
    engine::Node* parent = build("Skipping");
    EXPECT_EQ(parent->getChildByName("seven"), nullptr);
    EXPECT_EQ(parent->getChildByName("minus"), nullptr);
    EXPECT_NE(parent->getChildByName<engine::ImageView>("kept"), nullptr);
    EXPECT_NE(parent->getChildByName<engine::Label>("label"), nullptr);
}

TEST_F(UIManagerTest, PositionsAnchorsAndLooks)
{
    engine::Node* parent = build("Positions");
    engine::Node* corner = parent->getChildByName("corner");
    // Scene files measure from the top left, while the nodes have y growing upwards from the
    // bottom. The top left corner of the 1280 x 720 window is therefore (0, 720).
    expectAt(corner, 0.0f, 720.0f);
    EXPECT_EQ(corner->getAnchorPoint(), Vector2(0.0f, 1.0f));
    // Type 0 ignores "pos": the centre of the window.
    engine::Node* full = parent->getChildByName("full");
    expectAt(full, 640.0f, 360.0f);
    EXPECT_EQ(full->getAnchorPoint(), Vector2(0.5f, 0.5f));
    // Without a position an element lands at the top left corner, not at the node default of (0,
    // 0), which would be the bottom left.
    expectAt(parent->getChildByName("nopos"), 0.0f, 720.0f);
    // Any one character separates the two numbers.
    expectAt(parent->getChildByName("mid"), 640.0f, 360.0f);
    EXPECT_EQ(parent->getChildByName("mid")->getAnchorPoint(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(parent->getChildByName("lefty")->getAnchorPoint(), Vector2(0.0f, 0.5f));
    EXPECT_EQ(parent->getChildByName("righty")->getAnchorPoint(), Vector2(1.0f, 0.5f));

    auto* styled = parent->getChildByName<engine::ImageView>("styled");
    ASSERT_NE(styled, nullptr);
    expectAt(styled, 50.0f, 660.0f);
    EXPECT_FLOAT_EQ(styled->getRotation(), 180.0f);
    // The two scales differ on purpose, so a mix-up of the axes would show.
    EXPECT_FLOAT_EQ(styled->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(styled->getScaleY(), 0.5f);
    EXPECT_EQ(styled->getLocalZOrder(), 3);
    EXPECT_EQ(styled->getColor(), engine::ColorRGB(255, 128, 0));
    EXPECT_TRUE(styled->isScale9Enabled());
    EXPECT_EQ(styled->getContentSize(), engine::Size(200.0f, 100.0f));

    // "fileName" defaults to "name"; a missing image is an empty image.
    auto* nofile = parent->getChildByName<engine::ImageView>("nofile");
    ASSERT_NE(nofile, nullptr);
    // The node is still created without its picture, so code that looks it up by name finds it.
    EXPECT_FALSE(nofile->hasTexture());
    EXPECT_EQ(parent->getChildByName<engine::ImageView>("corner")->getTextureName(), "panel.png");
}

TEST_F(UIManagerTest, FixedWidthWindowEightHundredHighMovesAddPosByEightyAndHalfAddPosByForty)
{
    engine::Director& director = engine::Director::getInstance();
    // The window is 80 higher than the design, and ShowAll is set first so that the change to
    // FixedWidth below can only come from loading the scene.
    director.setFrameSize(1280.0f, 800.0f);
    director.setDesignResolutionSize(1280.0f, 720.0f, engine::ResolutionPolicy::ShowAll);
    engine::Node* parent = build("FixedWidth");
    // The scene's own rule is put in force first.
    EXPECT_EQ(director.getResolutionPolicy(), engine::ResolutionPolicy::FixedWidth);
    ASSERT_FLOAT_EQ(director.getWinSize().height, 800.0f);

    // The extra height is 800 - 720 = 80. From a base of 20 the full correction gives 20 + 80 =
    // 100 and the half one 20 + 40 = 60. The element asking for both gets 100 and not 140, so the
    // corrections do not add up.
    expectAt(parent->getChildByName("plain"), 100.0f, 20.0f);
    expectAt(parent->getChildByName("add"), 100.0f, 100.0f);
    expectAt(parent->getChildByName("half"), 100.0f, 60.0f);
    expectAt(parent->getChildByName("both"), 100.0f, 100.0f);  // the first that applies

    const float ratio = 800.0f / 720.0f;
    engine::Node* scaled = parent->getChildByName("scaled");
    EXPECT_FLOAT_EQ(scaled->getScaleY(), ratio);
    EXPECT_FLOAT_EQ(scaled->getScaleX(), 1.0f);
    const float h = scaled->getContentSize().height;
    EXPECT_FLOAT_EQ(h, 50.0f);
    // With the ratio 1.111 the position is first scaled, 20 * 1.111 = 22.22, and then lowered by
    // 50 * 1.2346 - 50 = 11.73, which gives about 10.49. The ratio enters squared in the second
    // part, so the height must be the unscaled 50 read above.
    EXPECT_FLOAT_EQ(scaled->getPositionY(), 20.0f * ratio - (h * ratio * ratio - h));
}

TEST_F(UIManagerTest, FixedHeightCorrectsHorizontallyAndShowAllNotAtAll)
{
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(1400.0f, 720.0f);
    engine::Node* parent = build("FixedHeight");
    // FixedHeight keeps the height at 720 and widens the window to 1400, so the extra is 120 and
    // it goes to x: 100 + 120 = 220 and 100 + 60 = 160. All the y values stay at 710.
    ASSERT_FLOAT_EQ(director.getWinSize().width, 1400.0f);
    expectAt(parent->getChildByName("add"), 220.0f, 710.0f);
    expectAt(parent->getChildByName("half"), 160.0f, 710.0f);
    // 1400 / 1280 is 1.09375, which moves x from 100 to 109.375. Unlike the vertical case there is
    // no second term for the element's own size.
    const float ratio = 1400.0f / 1280.0f;
    expectAt(parent->getChildByName("scaled"), 100.0f * ratio, 710.0f);
    EXPECT_FLOAT_EQ(parent->getChildByName("scaled")->getScaleX(), ratio);

    // The frame is still 1400 wide here, so an unchanged position and scale come from the ShowAll
    // rule and not from a window of the design's shape.
    engine::RefPtr<engine::Node> other = engine::Node::create();
    UIManager::getInstance().loadScene("ShowAll", other.get());
    expectAt(other->getChildByName("add"), 100.0f, 710.0f);
    EXPECT_FLOAT_EQ(other->getChildByName("add")->getScaleX(), 1.0f);
}

TEST_F(UIManagerTest, ATallWindowIsCoveredByTheFullScreenPictureAndAStripBetweenBarsGrowsByItsExtraHeight)
{
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(1024.0f, 768.0f);  // 4:3: 1280 x 960 design units
    engine::Node* parent = build("TallFill");
    ASSERT_FLOAT_EQ(director.getWinSize().height, 960.0f);

    // 64 x 36 scaled to cover 1280 x 960, keeping its shape, at the middle.
    engine::Node* cover = parent->getChildByName("cover");
    ASSERT_NE(cover, nullptr);
    expectAt(cover, 640.0f, 480.0f);
    // The width would need 1280 / 64 = 20 and the height 960 / 36 = 26.67. The larger one is used
    // on both axes, giving about 1707 x 960: the sides run over, but no gap is left.
    EXPECT_FLOAT_EQ(cover->getScaleX(), 960.0f / 36.0f);
    EXPECT_FLOAT_EQ(cover->getScaleY(), 960.0f / 36.0f);

    // Its top moves up with the top bar, its foot stays on the bottom bar.
    engine::Node* strip = parent->getChildByName("strip");
    ASSERT_NE(strip, nullptr);
    // The window is 960 - 720 = 240 higher. The top goes from 644 to 884 and the height from 568
    // to 808, so the foot stays at 884 - 808 = 76, the same as 644 - 568.
    expectAt(strip, 0.0f, 644.0f + 240.0f);
    EXPECT_FLOAT_EQ(strip->getScaleX(), 1.0f);
    // Content height times scale is the drawn height, so this holds whether the strip grows by its
    // size or by its scale.
    EXPECT_FLOAT_EQ(strip->getContentSize().height * strip->getScaleY(), 568.0f + 240.0f);
}

TEST_F(UIManagerTest, AWideWindowShowsBandsOnTheDesignEdgesToItsOwnEdges)
{
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(1560.0f, 720.0f);  // 19.5:9 shown whole: 140 more on either side
    engine::Node* parent = build("WideBleed");
    // The window size still reads 1280, because the 140 on either side lie outside the design
    // area. An element that is to reach the real edges needs coordinates below 0 or above 1280.
    ASSERT_FLOAT_EQ(director.getWinSize().width, 1280.0f);

    // Here the width decides: 1560 / 64 = 24.375 against 720 / 36 = 20.
    EXPECT_FLOAT_EQ(parent->getChildByName("cover")->getScaleX(), 1560.0f / 64.0f);
    engine::Node* band = parent->getChildByName("band");
    ASSERT_NE(band, nullptr);
    // From -140 with a width of 1560 the band ends at 1420, which is 140 past the design's right
    // edge. Its y and its vertical scale do not change.
    expectAt(band, -140.0f, 76.0f);
    EXPECT_FLOAT_EQ(band->getContentSize().width * band->getScaleX(), 1560.0f);
    EXPECT_FLOAT_EQ(band->getScaleY(), 1.0f);
    // Away from the edges nothing changes.
    engine::Node* inner = parent->getChildByName("inner");
    expectAt(inner, 100.0f, 420.0f);
    EXPECT_FLOAT_EQ(inner->getScaleX(), 1.0f);

    // A window of the design's shape changes nothing.
    director.setFrameSize(1280.0f, 720.0f);
    // A new parent is used because loadScene adds to what is there, and a lookup by name in the
    // old one could return the band built for the wide window.
    engine::RefPtr<engine::Node> other = engine::Node::create();
    UIManager::getInstance().loadScene("WideBleed", other.get());
    expectAt(other->getChildByName("band"), 0.0f, 76.0f);
    EXPECT_FLOAT_EQ(other->getChildByName("band")->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(other->getChildByName("cover")->getScaleX(), 1280.0f / 64.0f);
}

TEST_F(UIManagerTest, ElementsKeptToASideFollowTheShownWindowsSidesAndWideOnesItsWidth)
{
    // Letterboxed windows of several shapes: "more" is the shown width beyond
    // the design width (none at 16:9 or for a window taller than 16:9).
    const struct {
        float width, height, more;
    } shapes[] = {
        {1280.0f, 720.0f, 0.0f}, {1560.0f, 720.0f, 280.0f}, {2400.0f, 1080.0f, 320.0f}, {1024.0f, 768.0f, 0.0f}};
    engine::Director& director = engine::Director::getInstance();
    for (const auto& shape : shapes) {
        // The frame size has to be set before loading, as the edges are worked out during the
        // build. For 2400 x 1080 the scale is 1.5, so 1600 design units are shown, 320 more than
        // 1280. For 1024 x 768 the width sets the scale and nothing is left over at the sides.
        director.setFrameSize(shape.width, shape.height);
        engine::RefPtr<engine::Node> parent = engine::Node::create();
        UIManager::getInstance().loadScene("WideEdges", parent.get());
        // The same checks run for each shape, so the trace tells which window a failure belongs
        // to.
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
        const float half = shape.more / 2.0f;
        // An element moves by half the extra width, since the extra is split evenly between both
        // sides: at 1560 x 720 the left one goes from 10 to -130 and the right one from 1205 to
        // 1345.
        expectAt(parent->getChildByName("left"), 10.0f - half, 717.0f);
        expectAt(parent->getChildByName("right"), 1205.0f + half, 717.0f);
        // In a group the child moves, the group stays.
        engine::Node* bar = parent->getChildByName("bar");
        ASSERT_NE(bar, nullptr);
        expectAt(bar, 0.0f, 720.0f);
        // The shift is applied once. If the bar moved as well, the child would be carried twice as
        // far, to 1100 + 2 * half.
        expectAt(bar->getChildByName("inBar"), 1100.0f + half, -10.0f);
        // A nine-slice list widens its content about its middle.
        engine::Node* list = parent->getChildByName("list");
        expectAt(list, 640.0f, 360.0f);
        // A nine-slice element grows by its content size with its scale left at 1, which keeps its
        // corners undistorted. Its x of 640 stays, so it reaches half the extra further on either
        // side.
        EXPECT_FLOAT_EQ(list->getContentSize().width, 1170.0f + shape.more);
        EXPECT_FLOAT_EQ(list->getScaleX(), 1.0f);
        // A plain picture is stretched, its middle kept.
        engine::Node* strip = parent->getChildByName("strip");
        // At 2400 x 1080 the strip starts at -160 and is 520 wide, so its middle is at 100, just
        // where it is with x 0 and width 200.
        expectAt(strip, -half, 420.0f);
        EXPECT_FLOAT_EQ(strip->getContentSize().width * strip->getScaleX(), 200.0f + shape.more);
        expectAt(parent->getChildByName("middle"), 640.0f, 360.0f);
    }
    director.setFrameSize(1280.0f, 720.0f);
}

TEST_F(UIManagerTest, PressedImagesForFileAndSpriteFrameButtons)
{
    // The frames are registered before build(), because the choice between a file, a frame and no
    // image is made while the buttons are created.
    addFrame("frame-btn", 30, 10);
    addFrame("frame-btn-active", 30, 10);
    addFrame("frame-lonely", 30, 10);
    // A frame does not stand in for the missing pressed file of a file button.
    addFrame("btn-lonely-active", 30, 30);
    engine::Node* parent = build("Buttons");

    struct Case {
        const char* name;
        bool normal;
        bool pressed;
    };
    const Case cases[] = {
        {"fileButton", true, true},   {"btn-lonely", true, false}, {"frameButton", true, true},
        {"frameLonely", true, false}, {"missing", false, false},
    };
    // Even the button without any image must exist, with both its normal and its pressed state
    // empty. A button with only a normal image reports no pressed one, so nothing is made up in
    // its place.
    for (const Case& c : cases) {
        auto* button = parent->getChildByName<vellmoor::BaseButton>(c.name);
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_EQ(button->getNormalRenderer()->getSpriteFrame() != nullptr, c.normal) << c.name;
        EXPECT_EQ(button->isPressedTextureLoaded(), c.pressed) << c.name;
        EXPECT_FALSE(button->isDisabledTextureLoaded()) << c.name;
    }
    const vellmoor::UIImageSource file = vellmoor::UIImageSource::resolve("btn-file");
    EXPECT_EQ(file.name, "btn-file.png");
    // The pressed name is made from the bare name, with "-active" placed before the extension. The
    // resolved normal source is passed along and decides the kind of image: a file leads to a
    // file, a frame to a frame.
    EXPECT_EQ(vellmoor::UIImageSource::resolvePressed("btn-file", file).name, "btn-file-active.png");
    const vellmoor::UIImageSource frame = vellmoor::UIImageSource::resolve("frame-btn");
    EXPECT_EQ(frame.type, engine::TextureResType::Plist);
    EXPECT_EQ(vellmoor::UIImageSource::resolvePressed("frame-btn", frame).name, "frame-btn-active");
}

TEST_F(UIManagerTest, ButtonTitleSoundIconZoomAndNineSlice)
{
    engine::Node* parent = build("Buttons");
    auto* button = parent->getChildByName<vellmoor::BaseButton>("fileButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitleText(), "Title");
    EXPECT_EQ(button->getTitleColor(), engine::ColorRGB(255, 0, 0));
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 21.0f);
    EXPECT_EQ(button->getTitleRenderer()->getOutlineSize(), 1);
    EXPECT_EQ(button->getTitleRenderer()->getOutlineColor(), engine::ColorRGBA(16, 32, 48, 255));
    EXPECT_EQ(button->getClickSound(), "click.mp3");
    EXPECT_FLOAT_EQ(button->getZoomScale(), 0.2f);
    engine::ImageView* icon = nullptr;
    // The icon is found by its type and not by a name. If a button had several images among its
    // children, the last would be kept.
    for (const auto& child : button->getChildren()) {
        if (auto* image = dynamic_cast<engine::ImageView*>(child.get())) icon = image;
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTextureName(), "icon.png");
    // Anchor and position are both zero, so the icon's lower left corner sits on the button's own.
    EXPECT_EQ(icon->getAnchorPoint(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(icon->getPosition(), Vector2(0.0f, 0.0f));

    auto* lonely = parent->getChildByName<vellmoor::BaseButton>("btn-lonely");
    EXPECT_EQ(lonely->getClickSound(), "");
    EXPECT_FLOAT_EQ(lonely->getZoomScale(), 0.1f);
    EXPECT_FALSE(lonely->hasTitle());

    auto* stretched = parent->getChildByName<vellmoor::BaseButton>("stretched");
    EXPECT_TRUE(stretched->isScale9Enabled());
    // A nine-slice button takes its size from the scene, not from the picture.
    EXPECT_EQ(stretched->getContentSize(), engine::Size(120.0f, 60.0f));
}

TEST_F(UIManagerTest, TextsSystemAndBitmapFonts)
{
    engine::Node* parent = build("Texts");
    auto* text = parent->getChildByName<engine::Label>("sys");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Title");
    EXPECT_FLOAT_EQ(text->getSystemFontSize(), 20.0f);
    // The four channels all differ, so a swapped order would be noticed, and the last one shows
    // that an alpha other than opaque survives.
    EXPECT_EQ(text->getTextColor(), engine::ColorRGBA(0x11, 0x22, 0x33, 0x44));
    EXPECT_EQ(text->getOutlineSize(), 1);
    // Six digits: opaque.
    EXPECT_EQ(text->getOutlineColor(), engine::ColorRGBA(0x55, 0x66, 0x77, 0xff));
    auto* plain = parent->getChildByName<engine::Label>("plainText");
    // A key without a text is shown as it stands, which makes a missing translation visible and
    // leaves the label usable.
    EXPECT_EQ(plain->getString(), "key_missing_everywhere");
    EXPECT_EQ(plain->getTextColor(), engine::ColorRGBA(255, 255, 255, 255));
    EXPECT_EQ(plain->getOutlineSize(), 0);
    auto* bitmap = parent->getChildByName<engine::Label>("bmp");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(bitmap->isBitmapFont());
}

TEST_F(UIManagerTest, ElementsWithOneParentNameShareAGroupNodeMadeWithTheFirstZOrder)
{
    engine::Node* parent = build("Groups");
    engine::Node* group = parent->getChildByName("group");
    ASSERT_NE(group, nullptr);
    // The group takes 5 from its first element and keeps it when the second one brings 9. The
    // order of elements in the scene file therefore matters for the group, while each child keeps
    // its own value.
    EXPECT_EQ(group->getLocalZOrder(), 5);
    EXPECT_EQ(group->getChildrenCount(), 2u);
    EXPECT_EQ(group->getChildByName("first")->getLocalZOrder(), 5);
    EXPECT_EQ(group->getChildByName("second")->getLocalZOrder(), 9);
    // A group at the origin keeps the top-left based positions as they are.
    expectAt(group->getChildByName("first"), 10.0f, 700.0f);
    EXPECT_NE(parent->getChildByName("alone"), nullptr);
    // Inside a node placed elsewhere the position becomes relative to it.
    engine::Node* popup = parent->getChildByName("popupNode");
    // The position is given for the window and then converted into the popup's space, so the
    // message keeps its place on the screen while its stored coordinates become (0, -100).
    expectAt(popup->getChildByName("msg"), 0.0f, -100.0f);
}

TEST_F(UIManagerTest, SameSceneBuildsAgainWithFreshNodesAndUnknownNamesBuildNothing)
{
    engine::RefPtr<engine::Node> first = engine::Node::create();
    engine::RefPtr<engine::Node> second = engine::Node::create();
    UIManager::getInstance().loadScene("Groups", first.get());
    UIManager::getInstance().loadScene("Groups", second.get());
    // The three children are the group, "alone" and "popupNode"; elements inside a group do not
    // count here. Building from one description twice gives separate nodes, so two screens can use
    // the same scene.
    EXPECT_EQ(first->getChildrenCount(), 3u);
    EXPECT_EQ(second->getChildrenCount(), 3u);
    EXPECT_NE(first->getChildByName("group"), second->getChildByName("group"));
    const std::size_t before = root->getChildrenCount();
    UIManager::getInstance().loadScene("NoSuchScene", root.get());
    // A null parent is accepted and ignored, just like the unknown name above.
    UIManager::getInstance().loadScene("Groups", nullptr);
    EXPECT_EQ(root->getChildrenCount(), before);
}

TEST_F(UIManagerTest, LoadOnceAndUnload)
{
    UIManager& manager = UIManager::getInstance();
    const std::size_t count = manager.getScenes().size();
    EXPECT_GT(count, 10u);
    // Loading again must not append the scenes a second time, so the count has to stay the same.
    manager.load();
    EXPECT_EQ(manager.getScenes().size(), count);
    manager.unload();
    EXPECT_TRUE(manager.getScenes().empty());
    // Building does not load the descriptions again on its own: after unload() a known scene name
    // adds nothing until load() is called.
    build("Groups");
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(UIManagerTest, MissingRequiredKeysNameTheFileAndTheKey)
{
    struct Case {
        const char* root;
        const char* key;
    };
    for (const Case& c :
         {Case{"ui-framework/missing-elements", "elements"}, Case{"ui-framework/missing-type", "type"}}) {
        // The reset comes first because scenes loaded earlier would turn load() into a no-op. The
        // resource root has to change before load(), which looks for scenes.plist there.
        UIManager::reset();
        engine::FileUtils::shared().setResourceRoot(vtest::fixturesDir(c.root));
        try {
            UIManager::getInstance().load();
            ADD_FAILURE() << c.root << " loaded";
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.key(), c.key);
            EXPECT_NE(error.file().find("scenes.plist"), std::string::npos);
        }
        // A failed load leaves the manager empty, not holding the scenes read before the bad one.
        EXPECT_TRUE(UIManager::getInstance().getScenes().empty());
    }
}

// Every image the shipped scene descriptions name, after every sprite sheet
// is loaded: each must be a file or a sprite frame.
TEST(ShippedScenesTest, EverySceneBuildsHeadlessWithNoMissingImage)
{
    vtest::HeadlessEngine engine;
    engine.useGameSearchPaths();
    vtest::resetUi();
    // The frame cache is shared by the whole process. Frames left from earlier tests could hide a
    // missing image, so it is emptied before the sheets are loaded.
    engine::SpriteFrameCache::shared().removeAll();
    std::vector<std::string> problems;
    const std::filesystem::path images = std::filesystem::path(vtest::contentRoot()) / "images";
    for (const auto& entry : std::filesystem::directory_iterator(images)) {
        if (entry.path().extension() != ".plist") continue;
        try {
            // A sheet that cannot be read is noted and the loop goes on, so one run lists the
            // broken sheets together with the missing images.
            engine::SpriteFrameCache::shared().addSpriteFramesWithFile(entry.path().string());
        } catch (const engine::ContentError& error) {
            problems.push_back(std::string("sheet ") + error.what());
        }
    }
    vellmoor::LanguageManager::getInstance().load();
    UIManager::getInstance().load();
    std::set<std::string> missing;
    // Empty names are skipped, as an icon or picture may be left out. The set lists an image once
    // per scene, however many elements use it, and keeps the report sorted.
    auto check = [&missing](const std::string& scene, const std::string& image) {
        if (!image.empty() && !vellmoor::UIImageSource::resolve(image).exists()) missing.insert(scene + ": " + image);
    };
    for (const auto& scene : UIManager::getInstance().getScenes()) {
        for (const auto& element : scene->elements) {
            if (auto* image = dynamic_cast<vellmoor::UIEImage*>(element.get())) check(scene->name, image->fileName);
            if (auto* button = dynamic_cast<vellmoor::UIEButton*>(element.get())) {
                check(scene->name, button->fileName);
                check(scene->name, button->iconName);
            }
        }
        engine::RefPtr<engine::Node> parent = engine::Node::create();
        UIManager::getInstance().loadScene(scene->name, parent.get());
        // A scene without elements may build nothing, hence the added 1. A scene that has elements
        // must give at least one node.
        EXPECT_GT(parent->getChildrenCount() + (scene->elements.empty() ? 1u : 0u), 0u) << scene->name;
    }
    for (const std::string& name : missing) problems.push_back("missing image " + name);
    std::string report;
    for (const std::string& problem : problems) report += "\n  " + problem;
    EXPECT_TRUE(problems.empty()) << problems.size() << " problem(s):" << report;
    // Both the managers and the frame cache outlive this test, so they are cleared again for the
    // tests that follow.
    vtest::resetUi();
    engine::SpriteFrameCache::shared().removeAll();
}

}  // namespace
