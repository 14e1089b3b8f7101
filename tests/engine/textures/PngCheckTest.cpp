/*
 * Runs the PNG structure check, the header reader and Image on damaged, foreign and unusual data.
 * For the damaged cases one good fixture is taken apart into chunks, the list of chunks is
 * changed, and the result is written out again as bytes. Image has to refuse what the check
 * refuses, and with the same message. Passing the check is not enough to decode: the inflating
 * fixture gets through it and is stopped later.
 */
#include "engine/textures/PngCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "engine/textures/Image.h"
#include "engine/textures/PngHeader.h"
#include "tests/support/TestEngine.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readFixture(const std::string& name)
{
    // Binary mode keeps line-ending bytes as they are on platforms that translate text; the PNG
    // signature itself contains some. A file that cannot be opened gives an empty vector, not an
    // error.
    std::ifstream in(vtest::fixturesDir("media/" + name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put32(Bytes& out, std::uint32_t value)
{
    // Highest byte first, as PNG stores its integers: 0x01020304 becomes 01 02 03 04.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

struct Chunk {
    std::string type;
    Bytes data;
    // Written instead of the data's length when set.
    std::optional<std::uint32_t> claimedLength;
};

// The chunks of a good PNG, to take apart and put together wrongly. The CRCs
// are written as zero: nothing we do depends on them.
std::vector<Chunk> chunksOf(const Bytes& png)
{
    std::vector<Chunk> chunks;
    // Starts after the 8-byte signature. Besides its data a chunk takes 12 bytes, 4 each for
    // length, type and CRC, so the 13-byte IHDR moves the position from 8 to 33.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) |
                                     (std::uint32_t{png[at + 2]} << 8) | std::uint32_t{png[at + 3]};
        chunks.push_back(
            {std::string(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8),
             Bytes(png.begin() + static_cast<long>(at) + 8, png.begin() + static_cast<long>(at + 8 + length)),
             std::nullopt});
        at += 12 + length;
    }
    return chunks;
}

Bytes assemble(const std::vector<Chunk>& chunks)
{
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (const Chunk& chunk : chunks) {
        // A claimed length changes this field alone. The data below keeps its real size, so a
        // chunk can promise more than the file holds.
        put32(out, chunk.claimedLength.value_or(static_cast<std::uint32_t>(chunk.data.size())));
        out.insert(out.end(), chunk.type.begin(), chunk.type.end());
        out.insert(out.end(), chunk.data.begin(), chunk.data.end());
        put32(out, 0);
    }
    return out;
}

Bytes header(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colorType)
{
    Bytes data;
    put32(data, width);
    put32(data, height);
    // The zeros are the compression, filter and interlace methods. With the two sizes this makes
    // the 13 bytes of an IHDR.
    data.insert(data.end(), {depth, colorType, 0, 0, 0});
    return data;
}

}  // namespace

TEST(PngCheckTest, BrokenOrForeignDataIsRefusedBeforeDecoding)
{
    const std::vector<Chunk> good = chunksOf(readFixture("red-blue-4x2.png"));
    // The cases below rely on this order: they edit c[0] as the header and the last chunk as the
    // end mark.
    ASSERT_EQ(good.front().type, "IHDR");
    ASSERT_EQ(good.back().type, "IEND");
    const auto with = [&](auto change) {
        std::vector<Chunk> chunks = good;
        change(chunks);
        return assemble(chunks);
    };
    const auto idat = [](std::vector<Chunk>& chunks) {
        return std::find_if(chunks.begin(), chunks.end(), [](const Chunk& c) { return c.type == "IDAT"; });
    };
    // A TGA has no signature at its start, so a decoder that guesses formats could take this for a
    // picture. At four bytes a pixel its header asks for about 17 GB, with 46 filler bytes behind
    // it.
    Bytes tga(18, 0);
    tga[2] = 2;                                    // uncompressed true colour
    tga[12] = tga[13] = tga[14] = tga[15] = 0xff;  // 65535 x 65535
    tga[16] = 32;
    tga.resize(64, 0x7f);

    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    // The reason is part of the expected message, so a case also fails when its data is refused
    // for another fault. When IEND claims one byte, that byte and the CRC need 5 bytes after the
    // type where 4 are left, hence one past the end.
    const std::vector<Case> cases = {
        {"zero-length IDAT", with([&](auto& c) {
             c.insert(idat(c), Chunk{"IDAT", {}, std::nullopt});
         }),
         "(IDAT) at byte 33 is empty"},
        {"chunk claiming 2 GB", with([&](auto& c) { idat(c)->claimedLength = 0x7ffffff0u; }),
         "claims 2147483632 bytes"},
        {"chunk longer than the format allows", with([&](auto& c) { idat(c)->claimedLength = 0xfffffff0u; }),
         "claims 4294967280 bytes"},
        {"length one past the end", with([&](auto& c) { c.back().claimedLength = 1; }), "IEND at byte"},
        {"TGA header of 65535 x 65535", tga, "not a PNG file"},
        {"JPEG", {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0}, "not a PNG file"},
        {"wider than the limit", with([](auto& c) { c[0].data = header(9000, 1, 8, 6); }), "larger than the limit"},
        {"more pixels than the limit", with([](auto& c) { c[0].data = header(5000, 5000, 8, 6); }),
         "larger than the limit"},
        {"width 0", with([](auto& c) { c[0].data = header(0, 2, 8, 6); }), "is not a picture"},
        {"width beyond the format", with([](auto& c) { c[0].data = header(0x80000000u, 2, 8, 6); }),
         "is not a picture"},
        {"colour type and depth that do not exist", with([](auto& c) { c[0].data = header(4, 2, 4, 2); }),
         "does not exist"},
        {"header of the wrong length", with([](auto& c) { c[0].data.push_back(0); }), "13-byte IHDR"},
        {"no IEND", with([](auto& c) { c.pop_back(); }), "no IEND"},
        {"cut inside a chunk header",
         [&] {
             // IEND fills the last 12 bytes. Cutting 6 leaves its length and half of its type,
             // short of the 8 bytes of a chunk header.
             Bytes b = assemble(good);
             b.resize(b.size() - 6);
             return b;
         }(),
         "chunk header cut off"},
        {"no image data", with([&](auto& c) { c.erase(idat(c)); }), "no image data"},
        {"palette image without a palette", with([](auto& c) { c[0].data = header(4, 2, 8, 3); }), "without a palette"},
        {"palette of 4 bytes", with([&](auto& c) {
             // A palette has three bytes for each colour, so 4 bytes cannot be one.
             c.insert(idat(c), Chunk{"PLTE", {1, 2, 3, 4}, std::nullopt});
         }),
         "(PLTE) of 4 bytes"},
        {"unknown critical chunk", with([&](auto& c) {
             // The upper-case first letter marks the chunk as critical, so a reader that does not
             // know it may not skip it.
             c.insert(idat(c), Chunk{"ABCD", {1}, std::nullopt});
         }),
         "unknown critical chunk ABCD"},
        {"second header", with([&](auto& c) { c.insert(idat(c), c[0]); }), "second IHDR"},
        {"image data split by another chunk", with([&](auto& c) {
             c.insert(idat(c) + 1, {Chunk{"tEXt", {'a', 0, 'b'}, std::nullopt}, *idat(c)});
         }),
         "not consecutive"},
        {"chunk type not letters", with([&](auto& c) {
             c.insert(idat(c), Chunk{"a1b2", {}, std::nullopt});
         }),
         "no valid type"},
    };
    for (const Case& c : cases) {
        engine::PngHeader info;
        std::string error;
        EXPECT_FALSE(engine::checkPngData(c.bytes.data(), c.bytes.size(), info, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        engine::Image image;
        EXPECT_FALSE(image.initWithImageData(c.bytes.data(), c.bytes.size())) << c.name;
        EXPECT_TRUE(image.empty()) << c.name;
        EXPECT_EQ(image.error(), error) << c.name;
    }
}

TEST(PngCheckTest, GoodVariationsStillDecode)
{
    const Bytes original = readFixture("red-blue-4x2.png");
    engine::Image reference;
    ASSERT_TRUE(reference.initWithImageData(original.data(), original.size())) << reference.error();
    std::vector<Chunk> chunks = chunksOf(original);
    // An ancillary chunk we do not know is skipped, and the image data may be
    // split into consecutive chunks.
    const auto data = std::find_if(chunks.begin(), chunks.end(), [](const Chunk& c) { return c.type == "IDAT"; });
    // A copy, because the assign below overwrites the vector these bytes come from.
    const Bytes all = data->data;
    const long half = static_cast<long>(all.size() / 2);
    data->data.assign(all.begin(), all.begin() + half);
    // Inserting can move the chunks, which makes data invalid; the next insert therefore goes by
    // the returned iterator.
    const auto second = chunks.insert(data + 1, Chunk{"IDAT", Bytes(all.begin() + half, all.end()), std::nullopt});
    chunks.insert(second + 1, Chunk{"zzZz", {9, 9}, std::nullopt});
    const Bytes varied = assemble(chunks);
    engine::Image image;
    ASSERT_TRUE(image.initWithImageData(varied.data(), varied.size())) << image.error();
    EXPECT_EQ(image.pixels(), reference.pixels());
}

TEST(PngCheckTest, ImageDataThatInflatesPastTheHeaderIsRefused)
{
    const Bytes bomb = readFixture("inflates-too-far.png");
    engine::PngHeader info;
    std::string error;
    // Its structure is sound; the decoder stops at what the header promises.
    ASSERT_TRUE(engine::checkPngData(bomb.data(), bomb.size(), info, error)) << error;
    // Five bytes are, for instance, one row of four with its filter byte. The image data inflates
    // to more than that.
    EXPECT_EQ(info.rawDataSize(), 5u);
    engine::Image image;
    EXPECT_FALSE(image.initWithImageData(bomb.data(), bomb.size()));
    EXPECT_TRUE(image.empty());
}

TEST(PngCheckTest, HeaderGivesTheSizeWithoutDecoding)
{
    engine::PngHeader info;
    std::string error;
    ASSERT_TRUE(engine::readPngFileHeader(vtest::fixturesDir("media/bar-20x10.png"), info, error)) << error;
    EXPECT_EQ(info.width, 20);
    EXPECT_EQ(info.height, 10);
    // Only the first bytes are needed: a file cut off after its header still
    // tells its size.
    const Bytes cut = readFixture("corrupt.png");
    ASSERT_TRUE(engine::readPngHeader(cut.data(), cut.size(), info, error)) << error;
    EXPECT_GT(info.width, 0);
    EXPECT_FALSE(engine::readPngFileHeader(vtest::fixturesDir("media/not-an-image.png"), info, error));
    EXPECT_EQ(error, "not a PNG file");
    EXPECT_FALSE(engine::readPngFileHeader(vtest::fixturesDir("media/absent.png"), info, error));
    // 20 bytes hold the signature (8), length (4), type (4) and width (4). The height is missing,
    // so the header is incomplete.
    EXPECT_FALSE(engine::readPngHeader(cut.data(), 20, info, error));
    EXPECT_EQ(error, "PNG header cut off");

    // The raw sizes are worked out by hand. A row of 10 RGB pixels at 16 bits is 60 bytes plus the
    // filter byte, so 61; 3 pixels of 1 bit still fill a whole byte. The interlaced 8 x 8 picture
    // has 15 rows over its seven passes, which gives 64 + 15 = 79 bytes instead of 72.
    struct Case {
        int width, height, depth, colorType;
        bool interlaced;
        std::uint64_t raw;
    };
    // Rows of ceil(width x bits / 8) bytes plus a filter byte; Adam7 passes
    // each have their own rows.
    const Case cases[] = {{4, 2, 8, 6, false, 2 * 17},
                          {3, 1, 1, 0, false, 2},
                          {10, 3, 16, 2, false, 3 * 61},
                          {1, 1, 8, 6, true, 5},
                          {8, 8, 8, 0, true, 2 + 2 + 1 * 3 + 2 * 3 + 2 * 5 + 4 * 5 + 4 * 9}};
    for (const Case& c : cases) {
        engine::PngHeader h{c.width, c.height, c.depth, c.colorType, c.interlaced};
        EXPECT_EQ(h.rawDataSize(), c.raw) << c.width << "x" << c.height << " depth " << c.depth;
    }
}
