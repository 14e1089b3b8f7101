#include "tests/desktop/TextContrast.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using textcontrast::Rgb;

// A picture of one colour with a "letter" (a block of text colour) and an
// optional ring of outline colour round it.
struct Picture {
    int width = 40, height = 20;
    std::vector<unsigned char> rgb;
    Picture(Rgb behind, Rgb text, const Rgb* outline = nullptr) : rgb(static_cast<std::size_t>(40 * 20 * 3))
    {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                Rgb c = behind;
                const bool letter = x >= 10 && x < 20 && y >= 5 && y < 15;
                const bool ring = x >= 8 && x < 22 && y >= 3 && y < 17;
                if (outline && ring) c = *outline;
                if (letter) c = text;
                set(x, y, c);
            }
        }
    }
    void set(int x, int y, Rgb c)
    {
        unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        p[0] = static_cast<unsigned char>(c.r), p[1] = static_cast<unsigned char>(c.g);
        p[2] = static_cast<unsigned char>(c.b);
    }
};

TEST(TextContrast, RatiosOfKnownPairs)
{
    EXPECT_NEAR(textcontrast::ratio({0, 0, 0}, {255, 255, 255}), 21.0, 0.01);
    EXPECT_NEAR(textcontrast::ratio({255, 255, 255}, {0, 0, 0}), 21.0, 0.01);
    EXPECT_NEAR(textcontrast::ratio({119, 119, 119}, {255, 255, 255}), 4.48, 0.02);
    EXPECT_NEAR(textcontrast::ratio({200, 30, 40}, {200, 30, 40}), 1.0, 1e-9);
}

TEST(TextContrast, ReadsTheTextAgainstWhatIsBehindIt)
{
    const Rgb yellow{240, 200, 40}, paleYellow{250, 230, 120}, white{255, 255, 255}, navy{19, 41, 62};
    const struct {
        const char* what;
        Rgb behind, text;
        const Rgb* outline;
        double atLeast, below;
    } cases[] = {
        {"white on navy", navy, white, nullptr, 12.0, 22.0},
        {"yellow on yellow", yellow, paleYellow, nullptr, 1.0, 1.5},
        {"white on yellow", yellow, white, nullptr, 1.0, 2.0},
        {"white outlined navy on yellow", yellow, white, &navy, 8.0, 22.0},
    };
    for (const auto& c : cases) {
        Picture picture(c.behind, c.text, c.outline);
        const textcontrast::Reading reading =
            textcontrast::measure(picture.rgb.data(), picture.width, picture.height, 0, 0, 40, 20);
        EXPECT_GE(reading.ratio, c.atLeast) << c.what;
        EXPECT_LT(reading.ratio, c.below) << c.what;
        EXPECT_EQ(reading.behind.r, c.behind.r) << c.what;
    }
}

TEST(TextContrast, StrayPixelsAndEmptyRectanglesDoNotCountAsText)
{
    const Rgb grey{128, 128, 128};
    Picture picture(grey, grey);
    picture.set(0, 0, {0, 0, 0});  // one dark speck in 800 pixels
    EXPECT_LT(textcontrast::measure(picture.rgb.data(), 40, 20, 0, 0, 40, 20).ratio, 1.01);
    EXPECT_DOUBLE_EQ(textcontrast::measure(picture.rgb.data(), 40, 20, 50, 0, 10, 10).ratio, 1.0);
    // A short text in a wide box (a one-line translation in a room for two) reads as the text.
    std::vector<unsigned char> wide(static_cast<std::size_t>(400 * 100 * 3), 40);
    for (int y = 40; y < 60; ++y) {
        for (int x = 10; x < 30; ++x) {
            for (int k = 0; k < 3; ++k) wide[(static_cast<std::size_t>(y) * 400 + x) * 3 + k] = 255;
        }
    }
    EXPECT_GT(textcontrast::measure(wide.data(), 400, 100, 0, 0, 400, 100).ratio, 10.0);
    // A rectangle reaching past the picture is read where it overlaps it.
    Picture text(grey, {255, 255, 255});
    EXPECT_GT(textcontrast::measure(text.rgb.data(), 40, 20, 5, -10, 40, 40).ratio, 3.0);
}

}  // namespace
