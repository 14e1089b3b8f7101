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

// A button 60 x 30: a dark outline, a face with a gloss band over its upper
// part, a dark lip along its foot, and a title (thin upright strokes) in the
// box 15,6 30x16, across the gloss's lower edge.
struct ButtonPicture {
    static constexpr int width = 60, height = 30;
    std::vector<unsigned char> rgb;
    ButtonPicture(Rgb gloss, Rgb face, Rgb lip, Rgb title, bool lettered = true)
        : rgb(static_cast<std::size_t>(width * height * 3))
    {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                Rgb c = y < 12 ? gloss : y < 24 ? face : lip;
                if (x < 2 || x >= width - 2 || y < 2 || y >= height - 2) c = {10, 10, 10};
                const bool stroke = x >= 18 && x < 42 && (x - 18) % 6 < 2 && y >= 8 && y < 20;
                if (lettered && stroke) c = title;
                unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
                p[0] = static_cast<unsigned char>(c.r), p[1] = static_cast<unsigned char>(c.g);
                p[2] = static_cast<unsigned char>(c.b);
            }
        }
    }
    textcontrast::Reading title() const
    {
        return textcontrast::measureOnFace(rgb.data(), width, height, 15, 6, 30, 16);
    }
};

TEST(TextContrast, ReadsATitleAgainstEveryShadeOfTheFaceRoundIt)
{
    const Rgb white{255, 255, 255}, darkLip{20, 60, 35};
    const struct {
        const char* what;
        Rgb gloss, face;
        double atLeast, below;
        Rgb worst;  // the face colour it reads worst against
    } cases[] = {
        // a washed-out gloss spoils a title that reads on the face below it
        {"white on a pale gloss over a deep face", {150, 210, 170}, {30, 120, 70}, 1.0, 2.0, {150, 210, 170}},
        {"white on a gentle gloss over a deep face", {60, 140, 95}, {30, 120, 70}, 3.5, 5.0, {60, 140, 95}},
        {"white on a face lighter below than its gloss", {30, 120, 70}, {150, 210, 170}, 1.0, 2.0, {150, 210, 170}},
    };
    for (const auto& c : cases) {
        const ButtonPicture button(c.gloss, c.face, darkLip, white);
        const textcontrast::Reading reading = button.title();
        EXPECT_GE(reading.ratio, c.atLeast) << c.what;
        EXPECT_LT(reading.ratio, c.below) << c.what;
        EXPECT_EQ(reading.behind.r, c.worst.r) << c.what;
        EXPECT_EQ(reading.text.r, 255) << c.what;
    }
}

TEST(TextContrast, ATitleIsNotReadAgainstTheButtonsLip)
{
    // Read as a whole, the pale button's light strokes stand out against its
    // dark lip; read in its own box, the title is white on a pale face.
    const Rgb pale{150, 210, 170};
    const ButtonPicture button(pale, pale, {20, 60, 35}, {255, 255, 255});
    EXPECT_GT(textcontrast::measure(button.rgb.data(), 60, 30, 0, 0, 60, 30).ratio, 3.0);
    EXPECT_LT(button.title().ratio, 2.0);
    EXPECT_LT(textcontrast::ratio(button.title().behind, pale), 1.05);
}

TEST(TextContrast, ATitleBoxWithoutTextOrOffThePictureReadsAsNone)
{
    const ButtonPicture blank({60, 140, 95}, {30, 120, 70}, {20, 60, 35}, {255, 255, 255}, false);
    EXPECT_DOUBLE_EQ(blank.title().ratio, 1.0);
    EXPECT_DOUBLE_EQ(textcontrast::measureOnFace(blank.rgb.data(), 60, 30, 70, 40, 10, 10).ratio, 1.0);
}

}  // namespace
