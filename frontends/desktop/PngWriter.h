#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// Encodes RGBA8 pixels (row 0 at the top) as a PNG (colour type 6) with
// stb_image_write. Empty when the pixel count does not match the size.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

// false when the pixel count is wrong or the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace desktop
