#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// Encodes RGBA8 pixels (row 0 at the top) as a PNG: colour type 6, one IDAT
// holding a zlib stream of stored (uncompressed) deflate blocks. Every viewer
// reads it and it needs no compression library.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

// false when the pixel count is wrong or the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

// CRC-32 of PNG chunks (ISO 3309, polynomial 0xEDB88320).
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
// Adler-32 of zlib streams.
std::uint32_t adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler = 1);

}  // namespace desktop
