/*
 * Reads the 29 bytes at the front of a PNG, the signature and the IHDR chunk up to the end of its
 * data, and turns them into plain fields. readPngFileHeader only fetches those bytes and passes
 * them to readPngHeader, so both entry points apply the same tests. The header is reset first and
 * filled only after every test has passed, so a failed read leaves no old or half-read values. The
 * size calculations work from the filled fields alone.
 */
#include "engine/textures/PngHeader.h"

#include <cstring>
#include <fstream>

namespace engine {

namespace {

constexpr std::uint8_t _signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t bigEndian32(const std::uint8_t* bytes)
{
    return (static_cast<std::uint32_t>(bytes[0]) << 24) | (static_cast<std::uint32_t>(bytes[1]) << 16) |
           (static_cast<std::uint32_t>(bytes[2]) << 8) | static_cast<std::uint32_t>(bytes[3]);
}

// Depths below 8 pack several pixels into a byte and exist only for the single-channel types 0 and
// 3. A palette index has no 16-bit form, and types such as 1 or 5 are refused by the default.
bool validDepth(int colorType, int depth)
{
    switch (colorType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

}  // namespace

int PngHeader::channels() const
{
    switch (colorType) {
        case 2: return 3;
        case 4: return 2;
        case 6: return 4;
        default: return 1;
    }
}

std::uint64_t PngHeader::rawDataSize() const
{
    const std::uint64_t bitsPerPixel = static_cast<std::uint64_t>(channels()) * static_cast<std::uint64_t>(bitDepth);
    const auto passBytes = [bitsPerPixel](std::uint64_t w, std::uint64_t h) {
        // Rows are rounded up to whole bytes, plus one filter byte: 10 pixels at 1 bit take (10 +
        // 7) / 8 + 1 = 3 bytes. An empty pass must count as 0, or its rows would still add filter
        // bytes.
        return w == 0 || h == 0 ? 0 : h * ((w * bitsPerPixel + 7) / 8 + 1);
    };
    const auto w = static_cast<std::uint64_t>(width);
    const auto h = static_cast<std::uint64_t>(height);
    if (!interlaced) {
        return passBytes(w, h);
    }
    // Adam7: each pass takes every dx-th pixel from x0 of every dy-th row from y0.
    constexpr std::uint64_t x0[7] = {0, 4, 0, 2, 0, 1, 0};
    constexpr std::uint64_t y0[7] = {0, 0, 4, 0, 2, 0, 1};
    constexpr std::uint64_t dx[7] = {8, 8, 4, 4, 2, 2, 1};
    constexpr std::uint64_t dy[7] = {8, 8, 8, 4, 4, 2, 2};
    std::uint64_t total = 0;
    for (int p = 0; p < 7; ++p) {
        // Rounds up the number of columns the pass takes; the comparison keeps the unsigned
        // subtraction from wrapping. For the second pass (x0 4, dx 8) a width of 5 gives (5 - 4 +
        // 7) / 8 = 1 column, a width of 4 gives none.
        const std::uint64_t pw = w > x0[p] ? (w - x0[p] + dx[p] - 1) / dx[p] : 0;
        const std::uint64_t ph = h > y0[p] ? (h - y0[p] + dy[p] - 1) / dy[p] : 0;
        total += passBytes(pw, ph);
    }
    return total;
}

bool readPngHeader(const std::uint8_t* data, std::size_t size, PngHeader& header, std::string& error)
{
    header = PngHeader{};
    if (data == nullptr || size < sizeof _signature || std::memcmp(data, _signature, sizeof _signature) != 0) {
        error = "not a PNG file";
        return false;
    }
    if (size < PngHeaderBytes) {
        error = "PNG header cut off";
        return false;
    }
    // The chunk starts with a four-byte length, then the four-byte type, so its data begins 8
    // bytes in.
    const std::uint8_t* chunk = data + sizeof _signature;
    if (bigEndian32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) {
        error = "PNG does not start with a 13-byte IHDR chunk";
        return false;
    }
    const std::uint8_t* fields = chunk + 8;
    const std::uint32_t width = bigEndian32(fields);
    const std::uint32_t height = bigEndian32(fields + 4);
    // The format allows up to 2^31 - 1 in each direction.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) {
        error = "PNG size " + std::to_string(width) + " x " + std::to_string(height) + " is not a picture";
        return false;
    }
    const int depth = fields[8];
    const int colorType = fields[9];
    if (!validDepth(colorType, depth)) {
        error = "PNG colour type " + std::to_string(colorType) + " with bit depth " + std::to_string(depth) +
                " does not exist";
        return false;
    }
    // Only method 0 is accepted for compression and for filtering; interlace may be 0 (none) or 1
    // (Adam7).
    if (fields[10] != 0 || fields[11] != 0 || fields[12] > 1) {
        error = "PNG compression, filter or interlace method unknown";
        return false;
    }
    // The casts keep the values, as anything above 2^31 - 1 was refused above.
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    header.bitDepth = depth;
    header.colorType = colorType;
    header.interlaced = fields[12] == 1;
    error.clear();
    return true;
}

bool readPngFileHeader(const std::string& path, PngHeader& header, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        header = PngHeader{};
        error = "cannot open " + path;
        return false;
    }
    std::uint8_t bytes[PngHeaderBytes] = {};
    // A short file is not an error here: gcount passes on the bytes really read, so a 20-byte file
    // that begins with the signature is reported as cut off by readPngHeader.
    in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    return readPngHeader(bytes, static_cast<std::size_t>(in.gcount()), header, error);
}

}  // namespace engine
