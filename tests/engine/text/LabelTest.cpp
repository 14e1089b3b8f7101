/*
 * Exercises Label from creation to the quads it draws, for scalable fonts and for bitmap fonts
 * read from .fnt files. Most checks change a label through its setters, then read the content size
 * or redraw it, so they also show that layout follows each change without an explicit update call.
 * Font names pass through the shared FontAliases table, which one test alters and restores. The
 * last part covers bitmap font errors and putting a used label back into its initial state for
 * reuse.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/actions/IntervalActions.h"
#include "engine/base/ContentError.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/text/FontAliases.h"
#include "engine/text/Label.h"
#include "tests/engine/textures/MediaTestSupport.h"

using engine::ColorRGBA;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

class LabelTest : public vtest::MediaTest {
protected:
    std::vector<engine::QuadCommand> drawn(engine::Node& node)
    {
        engine::RecordingRenderer renderer;
        // Identity, 255 and white are neutral inputs, so the corners and colours recorded are
        // those the label itself produces.
        node.visit(renderer, engine::AffineTransform::identity(), 255, engine::ColorRGB::white());
        return renderer.quads();
    }
};

TEST_F(LabelTest, SystemFontWidthGrowsWithTheTextAndHeightWithTheSize)
{
    auto short_ = Label::createWithSystemFont("Hi", "Arial", 30);
    auto long_ = Label::createWithSystemFont("Hi there, hero", "Arial", 30);
    auto big = Label::createWithSystemFont("Hi", "Arial", 60);
    ASSERT_TRUE(short_ && long_ && big);
    EXPECT_GT(short_->getContentSize().width, 10.0f);
    // Fourteen characters against two, so a factor of three is a loose bound that doesn't depend
    // on exact advances.
    EXPECT_GT(long_->getContentSize().width, short_->getContentSize().width * 3.0f);
    EXPECT_GT(short_->getContentSize().height, 30.0f);  // line height of DejaVu is above its em
    EXPECT_LT(short_->getContentSize().height, 45.0f);
    // Doubling the size should double the width, but rounding at each size may shift it by a few
    // pixels.
    EXPECT_NEAR(big->getContentSize().width, short_->getContentSize().width * 2.0f, 3.0f);

    const float before = short_->getContentSize().width;
    short_->setString("Hi!!!");
    EXPECT_GT(short_->getContentSize().width, before);
    EXPECT_EQ(short_->getString(), "Hi!!!");
    short_->setString("");
    // Empty text has no height either; it doesn't keep the height of one line.
    EXPECT_EQ(short_->getContentSize(), Size(0, 0));
    EXPECT_TRUE(drawn(*short_).empty());
}

TEST_F(LabelTest, FontNamesResolveThroughAliasesAndFallBack)
{
    // Unknown system fonts fall back to DejaVu Sans; Arial is bold by alias, so wider.
    auto arial = Label::createWithSystemFont("Mmmm", "Arial", 20);
    auto unknown = Label::createWithSystemFont("Mmmm", "Helvetica Neue", 20);
    auto lithos = Label::createWithSystemFont("Mmmm", "VNI-Lithos.TTF", 20);
    ASSERT_TRUE(arial && unknown && lithos);
    EXPECT_GT(arial->getContentSize().width, unknown->getContentSize().width);
    // Both names end at the same default font, so their sizes must match exactly.
    EXPECT_EQ(lithos->getContentSize(), unknown->getContentSize());

    // In a fixed-width font "iiii" and "MMMM" are equally wide, while in a proportional one they
    // are not. Equal widths therefore prove that the new alias was followed.
    engine::FontAliases::shared().set("Fancy", "DejaVuSansMono.ttf");
    auto mono1 = Label::createWithSystemFont("iiii", "Fancy", 20);
    auto mono2 = Label::createWithSystemFont("MMMM", "Fancy", 20);
    EXPECT_EQ(mono1->getContentSize().width, mono2->getContentSize().width);
    // The table is shared, so the alias is removed before the remaining checks and later tests.
    engine::FontAliases::shared().reset();

    EXPECT_TRUE(Label::createWithTTF("x", "DejaVuSans.ttf", 12));
    // Unlike the system font call, which falls back to a default, asking for a TTF by an unknown
    // name gives null.
    EXPECT_FALSE(Label::createWithTTF("x", "NoSuchFont.ttf", 12));
    EXPECT_TRUE(engine::FontAliases::shared().resolve("NoSuchFont.ttf").empty());
}

TEST_F(LabelTest, WrapsByWordsInsideTheDimensions)
{
    auto one = Label::createWithSystemFont("alpha beta gamma delta", "Arial", 20);
    const float oneLine = one->getContentSize().height;
    auto wrapped =
        Label::createWithSystemFont("alpha beta gamma delta", "Arial", 20, Size(one->getContentSize().width * 0.6f, 0));
    EXPECT_EQ(wrapped->getStringNumLines(), 2);
    EXPECT_EQ(wrapped->getContentSize().width, one->getContentSize().width * 0.6f);
    EXPECT_NEAR(wrapped->getContentSize().height, oneLine * 2.0f, 1.0f);
    for (const auto& quad : drawn(*wrapped)) {
        for (const auto& c : quad.corners) EXPECT_LE(c.x, wrapped->getContentSize().width + 0.5f);
    }

    // A word wider than the line is split; explicit breaks make lines; UTF-8 counts code points.
    auto narrow = Label::createWithSystemFont("abcdefghij", "Arial", 20, Size(30, 0));
    EXPECT_GE(narrow->getStringNumLines(), 3);
    auto broken = Label::createWithSystemFont("a\nb\n\nc", "Arial", 20);
    // The empty line between the two breaks counts too: "a", "b", "" and "c".
    EXPECT_EQ(broken->getStringNumLines(), 4);
    auto accented = Label::createWithSystemFont("Tiếng Việt", "Arial", 20);
    // The text has ten code points including the space, though it takes more bytes; the space
    // draws nothing, which leaves nine quads.
    EXPECT_EQ(accented->getStringLength(), 10u);
    EXPECT_EQ(drawn(*accented).size(), 9u);  // one quad per visible glyph
    auto invalid = Label::createWithSystemFont(std::string("ok\xff\xfe"), "Arial", 20);
    // Each invalid byte counts as one character: 2 letters + 2 bad bytes = 4. Bad input neither
    // fails the label nor swallows the text before it.
    EXPECT_EQ(invalid->getStringLength(), 4u);
}

TEST_F(LabelTest, AlignmentPlacesLinesInsideTheBox)
{
    auto label = Label::createWithSystemFont("ab", "Arial", 20, Size(200, 100));
    // Both helpers redraw on each call, so they see the alignment set just before. Corner 0 is the
    // bottom left of a quad and corner 2 the top right, with y growing upwards.
    auto minX = [&] {
        float m = 1e9f;
        for (const auto& q : drawn(*label)) m = std::min(m, q.corners[0].x);
        return m;
    };
    auto maxY = [&] {
        float m = -1e9f;
        for (const auto& q : drawn(*label)) m = std::max(m, q.corners[2].y);
        return m;
    };
    // Puts the box origin at the node's position, so drawn coordinates can be read directly
    // against the 200 by 100 box.
    label->setAnchorPoint(engine::Vector2(0, 0));
    const float left = minX();
    const float top = maxY();
    EXPECT_LT(left, 5.0f);
    EXPECT_GT(top, 80.0f);
    label->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
    // Two letters at size 20 are some 25 wide, so centred in 200 they begin near (200 - 25) / 2,
    // about 87. The bounds here and below leave room for the exact metrics.
    EXPECT_GT(minX(), 80.0f);
    EXPECT_LT(maxY(), 70.0f);
    label->setAlignment(TextHAlignment::Right, TextVAlignment::Bottom);
    EXPECT_GT(minX(), 160.0f);
    EXPECT_LT(maxY(), 30.0f);
    EXPECT_EQ(label->getContentSize(), Size(200, 100));
}

TEST_F(LabelTest, OutlineQuadsComeFirstAndTheColoursApply)
{
    auto label = Label::createWithSystemFont("AB", "Arial", 24);
    const Size plain = label->getContentSize();
    label->setTextColor(ColorRGBA(255, 0, 0, 255));
    label->enableOutline(ColorRGBA(0, 0, 255, 255), 3);
    label->setOpacity(128);
    // The outline adds 3 on the left and 3 on the right of the whole text, not around each letter.
    EXPECT_EQ(label->getContentSize().width, plain.width + 6.0f);
    const auto quads = drawn(*label);
    // Two letters give two outline quads followed by two fills. Drawing the outlines first keeps
    // one letter's outline from covering its neighbour's fill.
    ASSERT_EQ(quads.size(), 4u);
    // Opacity 128 scales the alpha of both colours, 255 * 128 / 255 = 128, and leaves red, green
    // and blue alone.
    EXPECT_EQ(quads[0].color, ColorRGBA(0, 0, 255, 128));
    EXPECT_EQ(quads[1].color, ColorRGBA(0, 0, 255, 128));
    EXPECT_EQ(quads[2].color, ColorRGBA(255, 0, 0, 128));
    // The outline glyph is the fill glyph grown by 3 on every side.
    EXPECT_FLOAT_EQ(quads[0].textureRect.width, quads[2].textureRect.width + 6.0f);
    ASSERT_NE(quads[0].texture, nullptr);
    EXPECT_EQ(quads[0].texture, quads[2].texture);
    const engine::Texture2D* atlas = quads[0].texture;
    // Some texel of the glyph region is covered.
    const auto& r = quads[2].textureRect;
    int covered = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.getMaxY()); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.getMaxX()); ++x) {
            // Each comparison adds 0 or 1, so this counts texels whose alpha, the fourth byte, is
            // above 128.
            covered += atlas->pixels()[static_cast<std::size_t>((y * atlas->width() + x) * 4 + 3)] > 128;
        }
    }
    EXPECT_GT(covered, 10);
    label->setSystemFontSize(48);
    // The size goes from 24 to 48, so the width should nearly double; 1.8 allows for rounding. The
    // outline stays enabled through the change.
    EXPECT_GT(label->getContentSize().width, plain.width * 1.8f);
}

TEST_F(LabelTest, BitmapFontLabelsUseTheFntMetrics)
{
    auto label = Label::createWithBMFont("fonts/digit.fnt", "120");
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->isBitmapFont());
    // advances 7 + 9 + 9, kerning 1-2 = -2.
    EXPECT_EQ(label->getContentSize(), Size(23, 18));
    label->setColor(engine::ColorRGB(255, 255, 0));
    label->setAnchorPoint(engine::Vector2(0, 0));
    const auto quads = drawn(*label);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].textureRect, engine::BoxRect(9, 0, 6, 12));
    EXPECT_EQ(quads[0].corners[0], engine::Vector2(1, 4));  // xoffset 1; 18 - yoffset 2 - height 12
    EXPECT_EQ(quads[1].corners[0].x, 5.0f);                 // pen 7, kerning -2
    EXPECT_EQ(quads[0].color, ColorRGBA(255, 255, 0, 255));
    EXPECT_EQ(quads[0].texture->width(), 32);

    label->setString("1 1\n2");
    // The wider line is "1 1": two advances of 7 leave 5 for the space, making 19. Two lines of 18
    // give 36.
    EXPECT_EQ(label->getContentSize(), Size(19, 36));
    label->setString("9");  // a character the font lacks takes no room
    EXPECT_EQ(label->getContentSize().width, 0.0f);
    // An absent font file yields null, whereas a file that is present but malformed throws, as the
    // next test shows.
    EXPECT_FALSE(Label::createWithBMFont("fonts/absent.fnt", "1"));
}

TEST_F(LabelTest, MalformedBitmapFontsThrowNamingTheFile)
{
    const char* files[] = {"fonts/bad-char.fnt", "fonts/bad-number.fnt", "fonts/no-page.fnt",
                           "fonts/missing-page-image.fnt", "fonts/bad-page-ref.fnt"};
    for (const char* file : files) {
        try {
            Label::createWithBMFont(file, "1");
            ADD_FAILURE() << file << " loaded";
        } catch (const engine::ContentError& e) {
            // substr(6) drops the leading "fonts/", leaving "no-page.fnt" for example, so the
            // match holds wherever the resource root lies. Even when the page image is what is
            // missing, the error names the .fnt file.
            EXPECT_NE(e.file().find(std::string(file).substr(6)), std::string::npos) << e.what();
            EXPECT_FALSE(e.key().empty()) << e.what();
        }
    }
}

TEST_F(LabelTest, AMissingPageImageIsReportedAsNotFound)
{
    try {
        Label::createWithBMFont("fonts/missing-page-image.fnt", "1");
        ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
        // The text of the message is pinned because it tells an absent image from one that exists
        // but can't be decoded.
        EXPECT_NE(std::string(e.what()).find("image not found: "), std::string::npos) << e.what();
    }
}

TEST_F(LabelTest, AReusedBitmapLabelStartsAsCleanAsANewOne)
{
    auto fresh = Label::createWithBMFont("fonts/digit.fnt", "12");
    // Starts with different text, alignment and width limit from the fresh label, so a layout
    // setting that survives reuse shows up below.
    auto used = Label::createWithBMFont("fonts/digit.fnt", "1 1\n2", TextHAlignment::Right, 40.0f);
    ASSERT_TRUE(fresh && used);
    // Everything a shown number goes through, and more.
    auto parent = engine::Node::create();
    // The z-order and name given here must be cleared as well, although they describe the label's
    // place in its parent.
    parent->addChild(used, 3, "number");
    used->setTag(7);
    used->setPosition(engine::Vector2(40, 50));
    used->setAnchorPoint(engine::Vector2(0, 0));
    used->setScale(0.5f, 2.0f);
    used->setRotation(30.0f);
    used->setSkewX(10.0f);
    used->setSkewY(180.0f);
    used->setColor(engine::ColorRGB(255, 0, 0));
    used->setOpacity(0);
    used->setVisible(false);
    used->setCascadeOpacityEnabled(true);
    used->setTextColor(ColorRGBA(0, 255, 0, 255));
    used->runAction(engine::FadeIn::create(1.0f));
    used->addChild(engine::Node::create());

    // Not while it is shown.
    EXPECT_FALSE(used->reuseWithBMFont("fonts/digit.fnt", "12"));
    EXPECT_EQ(used->getString(), "1 1\n2");
    // Detaching makes the label reusable; the local pointer keeps it alive without the parent.
    used->removeFromParent();
    ASSERT_TRUE(used->reuseWithBMFont("fonts/digit.fnt", "12"));

    EXPECT_EQ(used->getString(), fresh->getString());
    EXPECT_EQ(used->getContentSize(), fresh->getContentSize());
    EXPECT_EQ(used->getStringNumLines(), 1);
    EXPECT_EQ(used->getHorizontalAlignment(), TextHAlignment::Left);
    EXPECT_EQ(used->getDimensions(), Size(0, 0));
    EXPECT_EQ(used->getPosition(), engine::Vector2(0, 0));
    EXPECT_EQ(used->getAnchorPoint(), engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(used->getScaleX(), 1.0f);
    EXPECT_EQ(used->getScaleY(), 1.0f);
    EXPECT_EQ(used->getRotation(), 0.0f);
    EXPECT_EQ(used->getSkewX(), 0.0f);
    EXPECT_EQ(used->getSkewY(), 0.0f);
    EXPECT_EQ(used->getColor(), engine::ColorRGB::white());
    EXPECT_EQ(used->getOpacity(), 255);
    EXPECT_TRUE(used->isVisible());
    EXPECT_FALSE(used->isCascadeOpacityEnabled());
    EXPECT_EQ(used->getTextColor(), fresh->getTextColor());
    EXPECT_EQ(used->getTag(), engine::Node::InvalidTag);
    EXPECT_EQ(used->getName(), "");
    EXPECT_EQ(used->getLocalZOrder(), 0);
    EXPECT_EQ(used->getChildrenCount(), 0u);
    EXPECT_EQ(used->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(used->isPaused());
    // Compares the computed matrix as well as the fields, so a transform left over from the old
    // position would be noticed.
    EXPECT_EQ(used->getNodeToParentTransform().tx, fresh->getNodeToParentTransform().tx);

    // The same picture as a new label's.
    const auto a = drawn(*used);
    const auto b = drawn(*fresh);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The same texture pointer is expected, so both labels must share one loaded page image.
        EXPECT_EQ(a[i].texture, b[i].texture) << i;
        EXPECT_EQ(a[i].textureRect, b[i].textureRect) << i;
        EXPECT_EQ(a[i].color, b[i].color) << i;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(a[i].corners[k], b[i].corners[k]) << i << " " << k;
    }

    // A missing font leaves the answer to the caller.
    used->removeFromParent();
    EXPECT_FALSE(used->reuseWithBMFont("fonts/absent.fnt", "1"));
}
