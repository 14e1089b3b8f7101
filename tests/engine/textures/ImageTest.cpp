/*
 * Checks decoding of encoded image bytes into RGBA pixels and the creation of textures from raw
 * pixels. Broken input must be answered with false or null and an empty result, not an exception.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"
#include "tests/support/TestEngine.h"

namespace {

std::vector<std::uint8_t> readFixture(const std::string& name)
{
    // Binary mode keeps the bytes unchanged. A file that can't be opened gives an empty vector,
    // since the stream iterator is then at its end from the start.
    std::ifstream in(vtest::fixturesDir("media/" + name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(ImageTest, DecodesPngToRgbaWithTheTopRowFirst)
{
    engine::Image image;
    const auto bytes = readFixture("red-blue-4x2.png");
    ASSERT_TRUE(image.initWithImageData(bytes.data(), bytes.size())) << image.error();
    EXPECT_EQ(image.width(), 4);
    EXPECT_EQ(image.height(), 2);
    ASSERT_EQ(image.pixels().size(), 4u * 2u * 4u);
    const std::vector<std::uint8_t> top(image.pixels().begin(), image.pixels().begin() + 4);
    // A row is 4 pixels * 4 bytes = 16 bytes, so the second row starts at 16.
    const std::vector<std::uint8_t> bottom(image.pixels().begin() + 16, image.pixels().begin() + 20);
    EXPECT_EQ(top, (std::vector<std::uint8_t>{255, 0, 0, 255}));
    // Blue stays 255 beside alpha 128, so colours are not premultiplied.
    EXPECT_EQ(bottom, (std::vector<std::uint8_t>{0, 0, 255, 128}));
}

TEST(ImageTest, BadDataFailsCleanly)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"cut-off png", readFixture("corrupt.png")},
        {"text", readFixture("not-an-image.png")},
        {"empty", {}},
        {"png signature only", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}},
    };
    for (const Case& c : cases) {
        engine::Image image;
        EXPECT_FALSE(image.initWithImageData(c.bytes.data(), c.bytes.size())) << c.name;
        EXPECT_TRUE(image.empty()) << c.name;
        EXPECT_EQ(image.width(), 0) << c.name;
        EXPECT_FALSE(image.error().empty()) << c.name;
    }
    engine::Image missing;
    EXPECT_FALSE(missing.initWithImageFile(vtest::fixturesDir("media/absent.png")));
}

TEST(ImageTest, TexturesGetIdsThatAreNeverReused)
{
    std::uint64_t previous = 0;
    for (int i = 0; i < 3; ++i) {
        auto texture = engine::Texture2D::createWithPixels(1, 1, {1, 2, 3, 4});
        ASSERT_TRUE(texture);
        // Each texture goes out of scope before the next is made, so its address may recur, but
        // the id must still grow, starting above 0.
        EXPECT_GT(texture->id(), previous);
        previous = texture->id();
        EXPECT_EQ(texture->getContentSize(), engine::Size(1, 1));
    }
    // 2 * 2 pixels need 16 bytes and only 4 are given.
    EXPECT_FALSE(engine::Texture2D::createWithPixels(2, 2, {1, 2, 3, 4}));
}
