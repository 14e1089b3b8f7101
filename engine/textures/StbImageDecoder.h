#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::detail {

// PNG data checked (checkPngData), then decoded by stb_image with every
// allocation bounded by what the header promises: RGBA8 out, false (with a
// reason) on bad data.
bool decodeImageRgba(const std::uint8_t* data, std::size_t size, int& width, int& height,
                     std::vector<std::uint8_t>& pixels, std::string& error);

}  // namespace engine::detail
