/*
 * Builds the same FontAtlas twice, once asking for a texture after each text and once only after
 * all of them, and compares glyph placement and page pixels. Both runs prepare the texts in the
 * same order, since the comparison expects equal rectangles and page numbers. The atlas cache is
 * process-wide, so it is purged around each test and between the two builds.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/FontAliases.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/FontFallbacks.h"
#include "tests/engine/textures/MediaTestSupport.h"

namespace {

class FontAtlasTest : public vtest::MediaTest {
protected:
    void SetUp() override
    {
        vtest::MediaTest::SetUp();
        engine::FontFallbacks::shared().reset();
        // Glyphs left in a cached atlas by an earlier test would already take up page space and
        // shift every rectangle compared here.
        engine::FontAtlas::purgeCache();
    }
    void TearDown() override
    {
        engine::FontAtlas::purgeCache();
        vtest::MediaTest::TearDown();
    }
    static std::string font() { return engine::FontAliases::shared().resolve("DejaVuSans.ttf"); }
};

// Glyphs are drawn into their pages only when a page is asked for: an atlas
// drawn after every text and one drawn once at the end hold the same pages,
// texel for texel, with every glyph (and outline) in the same place.
TEST_F(FontAtlasTest, PagesDrawnLateAreTheSameAsPagesDrawnAtEveryStep)
{
    const std::u32string texts[] = {U"Hello, hero!", U"\u00c9t\u00e9 \u00e0 \u00d8rland", U"0123456789 %+-",
                                    U"The quick brown fox jumps over the lazy dog"};
    struct Case {
        float size;
        int outline;
    } cases[] = {{24.0f, 0}, {40.0f, 2}, {96.0f, 3}};
    for (const Case& c : cases) {
        engine::FontAtlas::purgeCache();
        auto stepwise = engine::FontAtlas::get(font(), c.size, c.outline);
        ASSERT_TRUE(stepwise);
        for (const std::u32string& text : texts) {
            stepwise->prepare(text);
            // Asking for page 0 here makes the atlas draw while later texts are still to be added,
            // so it has to cope with new glyphs after a page was handed out.
            ASSERT_NE(stepwise->texture(0), nullptr);
        }
        engine::FontAtlas::purgeCache();
        auto late = engine::FontAtlas::get(font(), c.size, c.outline);
        ASSERT_TRUE(late);
        // The shared pointer keeps the first atlas alive after the purge, so two different
        // addresses prove that get built a second one rather than comparing an atlas with itself.
        ASSERT_NE(late.get(), stepwise.get());
        for (const std::u32string& text : texts) late->prepare(text);

        ASSERT_EQ(late->pageCount(), stepwise->pageCount()) << c.size;
        for (const std::u32string& text : texts) {
            for (char32_t ch : text) {
                const engine::FontAtlas::Glyph* a = stepwise->glyph(ch);
                const engine::FontAtlas::Glyph* b = late->glyph(ch);
                ASSERT_TRUE(a && b);
                EXPECT_EQ(a->textureRect, b->textureRect) << c.size << " " << static_cast<int>(ch);
                EXPECT_EQ(a->page, b->page);
                EXPECT_EQ(a->width, b->width);
                EXPECT_EQ(a->left, b->left);
                EXPECT_EQ(a->top, b->top);
                if (c.outline > 0) {
                    ASSERT_TRUE(stepwise->outlineGlyph(ch) && late->outlineGlyph(ch));
                    EXPECT_EQ(stepwise->outlineGlyph(ch)->textureRect, late->outlineGlyph(ch)->textureRect);
                }
            }
        }
        // Two blank pages would also compare equal, so the alpha bytes are summed to prove
        // something was drawn. Pixels take four bytes with alpha last, hence the start at 3 and
        // the step of 4.
        long inked = 0;
        for (int p = 0; p < late->pageCount(); ++p) {
            const engine::Texture2D* a = stepwise->texture(p);
            const engine::Texture2D* b = late->texture(p);
            ASSERT_TRUE(a && b);
            EXPECT_EQ(a->height(), b->height());
            EXPECT_TRUE(a->pixels() == b->pixels()) << "page " << p << " at size " << c.size;
            for (std::size_t i = 3; i < b->pixels().size(); i += 4) inked += b->pixels()[i];
        }
        EXPECT_GT(inked, 0) << c.size;
        // Asked again with nothing new: the same texture.
        EXPECT_EQ(late->texture(0), late->texture(0));
    }
}

}  // namespace
