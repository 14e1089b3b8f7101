/*
 * Encodes generated pixels with desktop::encodePng and decodes them with the engine's Image, so an
 * encoding mistake shows as a changed size or byte, then checks that bad input is refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/textures/Image.h"
#include "frontends/desktop/PngWriter.h"

namespace {

std::vector<std::uint8_t> pattern(int width, int height)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // Neighbouring bytes differ and alpha varies too, so swapped channels or altered transparency
    // would show up.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>((i * 7 + i / 13) & 0xFF);
    return rgba;
}

TEST(PngWriter, DecodesBackToTheSamePixels)
{
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1, 1}, Case{3, 5}, Case{128, 128}, Case{255, 64}, Case{256, 64}, Case{640, 360}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const auto rgba = pattern(c.width, c.height);
        const auto png = desktop::encodePng(c.width, c.height, rgba);
        ASSERT_FALSE(png.empty());
        engine::Image image;
        ASSERT_TRUE(image.initWithImageData(png.data(), png.size()));
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        EXPECT_EQ(image.pixels(), rgba);
    }
}

TEST(PngWriter, RefusesPixelsThatDoNotMatchTheSize)
{
    // A 2 x 2 RGBA picture needs 16 bytes, so 15 is one short.
    EXPECT_TRUE(desktop::encodePng(2, 2, std::vector<std::uint8_t>(15)).empty());
    EXPECT_TRUE(desktop::encodePng(0, 2, {}).empty());
    EXPECT_FALSE(desktop::writePng("/nonexistent-folder/x.png", 1, 1, {1, 2, 3, 4}));
}

}  // namespace
