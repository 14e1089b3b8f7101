/*
 * Feeds BMFont::parse complete .fnt texts held in string literals, so no font file is read. One
 * test follows a good text into the public fields and lookups, and the other checks the file and
 * key that a ContentError carries for each kind of bad text.
 */
#include <gtest/gtest.h>

#include "engine/base/ContentError.h"
#include "engine/text/BMFont.h"

TEST(BMFontTest, ParsesQuotedValuesCharsAndKerning)
{
    const auto font = engine::BMFont::parse(
        "info face=\"My Font\" size=20\r\n"
        "common lineHeight=22 base=17 scaleW=64 scaleH=64 pages=1\r\n"
        "page id=0 file=\"my font.png\"\r\n"
        "char id=65 x=1 y=2 width=3 height=4 xoffset=-1 yoffset=5 xadvance=6\r\n"
        "kerning first=65 second=65 amount=-3\r\n",
        "/data/my.fnt");
    EXPECT_EQ(font.face, "My Font");
    EXPECT_EQ(font.lineHeight, 22);
    EXPECT_EQ(font.base, 17);
    ASSERT_EQ(font.pages.size(), 1u);
    // The page name is joined to the folder of the path given to parse: "/data/my.fnt" plus "my
    // font.png".
    EXPECT_EQ(font.pages[0], "/data/my font.png");
    const auto* a = font.findChar(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->xOffset, -1);
    // The char line has no page key, so this pins the default of 0.
    EXPECT_EQ(a->page, 0);
    EXPECT_EQ(font.kerning(U'A', U'A'), -3);
    EXPECT_EQ(font.kerning(U'A', U'B'), 0);
}

TEST(BMFontTest, ErrorsNameTheLineAndKey)
{
    struct Case {
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {"page id=0 file=\"a.png\"\n", "common"},
        {"common lineHeight=10 base=8\n", "page"},
        {"common lineHeight=10 base=8\npage id=0 file=\"a.png\"\nchar id=1 x=0 y=0 width=1 height=1 xoffset=0 "
         "yoffset=0\n",
         "line 3 char xadvance"},
        {"common lineHeight=1x base=8\n", "line 1 common lineHeight"},
        {"common lineHeight=10 base=8\npage id=0 file=\"a.png\n", "line 2"},
        {"common lineHeight=10 base=8 pages=2\npage id=0 file=\"a.png\"\n", "common pages"},
    };
    for (const Case& c : cases) {
        try {
            engine::BMFont::parse(c.text, "x.fnt");
            ADD_FAILURE() << c.text;
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), "x.fnt");
            EXPECT_EQ(e.key(), c.key) << e.what();
        }
    }
}
