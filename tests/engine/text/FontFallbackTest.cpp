/*
 * Checks how labels draw characters that their own font lacks, by taking glyphs from the list in
 * FontFallbacks and packing them into FontAtlas pages. Labels are built from UTF-8 text, laid out,
 * then visited with a recording renderer, and the resulting quads are compared with what the
 * fallback font gives directly. The fallback list and the atlas cache are shared between labels,
 * so the fixture clears both around each test. Cases that need a system font skip themselves when
 * it is not installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/text/FontAliases.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/FontFallbacks.h"
#include "engine/text/Label.h"
#include "engine/text/TrueTypeFont.h"
#include "engine/text/Utf8.h"
#include "tests/engine/textures/MediaTestSupport.h"

namespace {

const std::string _cjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
const std::string _thaiFont = "/usr/share/fonts/truetype/tlwg/Loma.ttf";

bool exists(const std::string& path)
{
    // The error_code overload makes an unreadable path count as absent instead of throwing out of
    // the test.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Sum of the alpha texels under a quad's source rectangle.
long coverage(const engine::QuadCommand& quad)
{
    if (quad.texture == nullptr) return 0;
    const auto& pixels = quad.texture->pixels();
    const int x0 = static_cast<int>(quad.textureRect.x);
    const int y0 = static_cast<int>(quad.textureRect.y);
    const int x1 = x0 + static_cast<int>(quad.textureRect.width);
    const int y1 = y0 + static_cast<int>(quad.textureRect.height);
    long sum = 0;
    // The rectangle is clamped to the texture, so a quad reaching past the edge can't index
    // outside the pixel data. Texels are four bytes with alpha last: in a texture 64 wide, the
    // texel at x 2, y 1 has its alpha at (64 + 2) * 4 + 3 = 267.
    for (int y = std::max(0, y0); y < std::min(y1, quad.texture->height()); ++y) {
        for (int x = std::max(0, x0); x < std::min(x1, quad.texture->width()); ++x) {
            sum += pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(quad.texture->width()) +
                           static_cast<std::size_t>(x)) *
                              4 +
                          3];
        }
    }
    return sum;
}

struct ScriptCase {
    const char* name;
    std::string fontPath;
    std::string text;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the short name for a
// failing case instead of the bytes of the struct.
void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class FontFallbackTest : public vtest::MediaTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the resets here run inside its
        // lifetime. Purging the atlases along with the list keeps glyphs cached under one fallback
        // list from being met by a test that uses another.
        vtest::MediaTest::SetUp();
        engine::FontFallbacks::shared().reset();
        engine::FontAtlas::purgeCache();
    }
    void TearDown() override
    {
        engine::FontFallbacks::shared().reset();
        engine::FontAtlas::purgeCache();
        vtest::MediaTest::TearDown();
    }
    std::vector<engine::QuadCommand> drawn(engine::Node& node)
    {
        // The quads are returned by value because the renderer that recorded them dies with this
        // call. The identity transform, full opacity and white leave the node's own position and
        // colours unchanged.
        engine::RecordingRenderer renderer;
        node.visit(renderer, engine::AffineTransform::identity(), 255, engine::ColorRGB::white());
        return renderer.quads();
    }
};

class ScriptFallbackTest : public FontFallbackTest, public ::testing::WithParamInterface<ScriptCase> {};

}  // namespace

TEST_P(ScriptFallbackTest, GlyphsComeFromTheFallbackFontAtTheLabelsSize)
{
    const ScriptCase& c = GetParam();
    if (!exists(c.fontPath)) GTEST_SKIP() << c.fontPath << " is not installed";
    const float size = 30.0f;
    // The requested font is a Latin one, so the script's glyphs have to come from the fallback
    // list, whose font is then opened on its own to work out the expected numbers.
    auto label = engine::Label::createWithSystemFont(c.text, "Arial", size);
    ASSERT_TRUE(label);

    // The advances are the fallback font's at the same pixel size.
    auto fallback = engine::TrueTypeFont::open(c.fontPath);
    ASSERT_TRUE(fallback);
    float expected = 0.0f;
    std::size_t inked = 0;
    for (char32_t cp : engine::utf8ToCodepoints(c.text)) {
        EXPECT_TRUE(fallback->hasGlyph(cp)) << static_cast<unsigned>(cp);
        expected += fallback->advance(cp, size);
        // A glyph with no coverage still adds its advance but has nothing to draw, so it is left
        // out of the number of quads expected below.
        if (!fallback->rasterise(cp, size).coverage.empty()) ++inked;
    }
    EXPECT_GT(label->getContentSize().width, 0.0f);
    // The sum has no kerning and is rounded up once, hence the tolerance of two pixels.
    EXPECT_NEAR(label->getContentSize().width, std::ceil(expected), 2.0f);

    const auto quads = drawn(*label);
    ASSERT_EQ(quads.size(), inked);
    for (const auto& quad : quads) {
        ASSERT_NE(quad.texture, nullptr);
        // A quad can exist and still point at blank texels, so the atlas pixels beneath it are
        // summed as well.
        EXPECT_GT(coverage(quad), 0) << "empty glyph in " << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptFallbackTest,
                         ::testing::Values(ScriptCase{"Japanese", _cjkFont, "タッチしてスタート"},
                                           ScriptCase{"Korean", _cjkFont, "터치하여시작"},
                                           ScriptCase{"Chinese", _cjkFont, "点击开始"},
                                           ScriptCase{"TraditionalChinese", _cjkFont, "點擊開始"},
                                           ScriptCase{"Thai", _thaiFont, "แตะเพื่อเริ่ม"}),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

TEST_F(FontFallbackTest, FallbackGlyphsSitOnTheLabelsBaseline)
{
    if (!exists(_cjkFont)) GTEST_SKIP() << _cjkFont << " is not installed";
    const float size = 40.0f;
    auto label = engine::Label::createWithSystemFont("H\xE6\xBC\xA2", "VNI-Lithos.TTF", size);  // "H漢"
    ASSERT_TRUE(label);
    const auto quads = label->glyphQuads();
    ASSERT_EQ(quads.size(), 2u);
    // 'H' stands on the baseline; the ideograph keeps its own offset from it.
    const float baseline = quads[0].rect.y;
    const auto han = engine::TrueTypeFont::open(_cjkFont)->rasterise(U'\u6F22', size);
    // y grows upwards and top is measured from the baseline, so the bottom edge lies at top -
    // height. A glyph with top 34 and height 38 would start 4 below the baseline.
    EXPECT_NEAR(quads[1].rect.y, baseline + static_cast<float>(han.top - han.height), 1.0f);
    EXPECT_EQ(quads[1].rect.height, static_cast<float>(han.height));
    EXPECT_GT(quads[1].rect.x, quads[0].rect.x + quads[0].rect.width);
}

TEST_F(FontFallbackTest, LatinLayoutIsTheSameWithAndWithoutFallbacks)
{
    const std::string text = "AVery Wavy Title, 123!\nsecond line: Ty.";
    // The first label must be created while the list is empty and the second after the reset,
    // since the list in force at that moment is what the test compares. The text holds pairs that
    // fonts commonly kern, such as "AV" and "Ty", and a line break, so spacing and line height are
    // both covered.
    engine::FontFallbacks::shared().setFiles({});
    auto plain = engine::Label::createWithSystemFont(text, "Arial", 26);
    engine::FontFallbacks::shared().reset();
    auto withFallbacks = engine::Label::createWithSystemFont(text, "Arial", 26);
    ASSERT_TRUE(plain && withFallbacks);
    EXPECT_EQ(plain->getContentSize(), withFallbacks->getContentSize());
    EXPECT_EQ(plain->getLineHeight(), withFallbacks->getLineHeight());
    const auto& a = plain->glyphQuads();
    const auto& b = withFallbacks->glyphQuads();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Compared without tolerance: having fallbacks available must not move a Latin glyph at
        // all, nor change its place in the atlas.
        EXPECT_EQ(a[i].rect, b[i].rect) << i;
        EXPECT_EQ(a[i].textureRect, b[i].textureRect) << i;
    }
}

TEST_F(FontFallbackTest, CodePointsNoFontHasStillLayOut)
{
    // U+10FFFD is a private-use code point no shipped or system font draws.
    auto ab = engine::Label::createWithSystemFont("ab", "Arial", 20);
    // The literal is split before "b" because a hex escape takes as many hex digits as follow it,
    // so "\xBDb" would be read as one oversized escape.
    auto label = engine::Label::createWithSystemFont(
        "a\xF4\x8F\xBF\xBD"
        "b",
        "Arial", 20);
    ASSERT_TRUE(ab && label);
    EXPECT_EQ(label->getStringLength(), 3u);
    EXPECT_GE(label->getContentSize().width, ab->getContentSize().width);
    // At least two quads, for 'a' and 'b'; whether the middle character draws a box of its own is
    // left open.
    EXPECT_GE(drawn(*label).size(), 2u);

    // With no fallbacks at all a CJK text shows missing-glyph boxes, one per character.
    engine::FontFallbacks::shared().setFiles({});
    auto boxes = engine::Label::createWithSystemFont("\xE7\x82\xB9\xE5\x87\xBB", "Arial", 20);  // "点击"
    ASSERT_TRUE(boxes);
    EXPECT_GT(boxes->getContentSize().width, 0.0f);
    EXPECT_EQ(drawn(*boxes).size(), 2u);
}

TEST_F(FontFallbackTest, ListSkipsMissingFilesAndStartsWithTheShippedFonts)
{
    // Two entries don't exist and the last repeats the third, so four entries shrink to one path,
    // or to none without the Thai font.
    engine::FontFallbacks::shared().setFiles({"/no/such/font.ttf", "NoSuchFont.ttf", _thaiFont, _thaiFont});
    const std::vector<std::string> expected =
        exists(_thaiFont) ? std::vector<std::string>{_thaiFont} : std::vector<std::string>{};
    EXPECT_EQ(engine::FontFallbacks::shared().paths(), expected);
    // Creation must succeed even when the list came out empty.
    EXPECT_TRUE(engine::Label::createWithSystemFont("\xE0\xB9\x81", "Arial", 20));  // "แ"

    // Default list: the resource root's fonts folder (font files only, by name), then the system fonts.
    engine::FontFallbacks::shared().reset();
    const std::filesystem::path root = std::filesystem::path(engine::FileUtils::shared().getWritablePath()) / "root";
    std::filesystem::create_directories(root / "fonts");
    for (const char* name : {"b.ttf", "a.TTC", "notes.txt"}) {
        // All three are copies of a real font, so "notes.txt" can be rejected only for its
        // extension. "a.TTC" needs the extension matched without regard to case, and copying "b"
        // before "a" shows that the order comes from the names. copy_file throws if the target
        // exists, so the root must start out without these files.
        std::filesystem::copy_file(engine::FontAliases::shared().resolve("DejaVuSans.ttf"), root / "fonts" / name);
    }
    engine::FileUtils::shared().setResourceRoot(root.string());
    std::vector<std::string> defaults{(root / "fonts" / "a.TTC").string(), (root / "fonts" / "b.ttf").string()};
    for (const std::string& system : {_cjkFont, _thaiFont}) {
        if (exists(system)) defaults.push_back(system);
    }
    EXPECT_EQ(engine::FontFallbacks::shared().paths(), defaults);
}

TEST_F(FontFallbackTest, ManyGlyphsSpreadOverBoundedPages)
{
    if (!exists(_cjkFont)) GTEST_SKIP() << _cjkFont << " is not installed";
    auto atlas = engine::FontAtlas::get(engine::FontAliases::shared().resolve("DejaVuSans.ttf"), 40.0f, 0);
    ASSERT_TRUE(atlas);
    std::u32string text;
    // 1500 consecutive ideographs, U+4E00 to U+53DB, which at 40 pixels are too many for one page.
    for (char32_t c = 0x4E00; c < 0x4E00 + 1500; ++c) text.push_back(c);
    atlas->prepare(text);
    ASSERT_GT(atlas->pageCount(), 1);
    for (int p = 0; p < atlas->pageCount(); ++p) {
        ASSERT_NE(atlas->texture(p), nullptr);
        EXPECT_EQ(atlas->texture(p)->width(), atlas->pageWidth());
        EXPECT_LE(atlas->texture(p)->height(), atlas->maxPageHeight());
    }
    // One past the last page gives null rather than an error.
    EXPECT_EQ(atlas->texture(atlas->pageCount()), nullptr);
    for (char32_t c : text) {
        const engine::FontAtlas::Glyph* g = atlas->glyph(c);
        ASSERT_NE(g, nullptr);
        ASSERT_GT(g->width, 0.0f);
        const engine::Texture2D* page = atlas->texture(g->page);
        ASSERT_NE(page, nullptr);
        // Checked against the real page size, since a page may be lower than maxPageHeight.
        EXPECT_LE(g->textureRect.x + g->textureRect.width, static_cast<float>(page->width()));
        EXPECT_LE(g->textureRect.y + g->textureRect.height, static_cast<float>(page->height()));
    }

    // A label over glyphs of several pages draws each from its own page.
    const std::string mixed = engine::codepointsToUtf8(std::u32string{text.front(), text.back()});
    auto label = engine::Label::createWithSystemFont(mixed, "VNI-Lithos.TTF", 40.0f);
    ASSERT_TRUE(label);
    const auto quads = drawn(*label);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NE(quads[0].texture, quads[1].texture);
    EXPECT_GT(coverage(quads[0]), 0);
    EXPECT_GT(coverage(quads[1]), 0);
}
