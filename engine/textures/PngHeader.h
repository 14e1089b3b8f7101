#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// The fields of a PNG file's header chunk (IHDR), read without decoding.
struct PngHeader {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colorType = 0;
    bool interlaced = false;

    // Channels per pixel of the stored data (1 grey, 2 grey + alpha, 3 RGB,
    // 1 palette index, 4 RGBA).
    int channels() const;
    // Bytes of the filtered, uncompressed image data the header promises:
    // every row (of every interlace pass) with its filter byte.
    std::uint64_t rawDataSize() const;
};

// Bytes a reader needs to see the header: signature, IHDR length, type, data.
inline constexpr std::size_t PngHeaderBytes = 8 + 8 + 13;

// Reads and checks the signature and the header chunk at the start of PNG
// data: the first chunk must be an IHDR of 13 bytes with a width and height
// of at least 1 and a valid bit depth and colour type. False with a reason.
bool readPngHeader(const std::uint8_t* data, std::size_t size, PngHeader& header, std::string& error);
// The same from the first bytes of a file (reads only those).
bool readPngFileHeader(const std::string& path, PngHeader& header, std::string& error);

}  // namespace engine
