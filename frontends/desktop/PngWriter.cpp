/*
 * Encodes RGBA pixels as a PNG in memory with stb_image_write and optionally saves the bytes to a
 * file.
 */
#include "frontends/desktop/PngWriter.h"

#include <fstream>

#include "engine/base/StbWarnings.h"

VELLMOOR_STB_WARNINGS_OFF
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
VELLMOOR_STB_WARNINGS_ON

namespace desktop {

namespace {

// Called by stb with encoded bytes, which are valid only during the call and so are copied.
void append(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    if (width <= 0 || height <= 0) return {};
    // stb reads from a bare pointer, so the size must match exactly: 2 by 3 pixels need 24 bytes.
    // The product is taken in size_t to avoid int overflow.
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return {};
    std::vector<std::uint8_t> png;
    if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0) return {};
    return png;
}

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba)
{
    // Encoding comes first, so bad input does not truncate an existing file.
    const std::vector<std::uint8_t> png = encodePng(width, height, rgba);
    if (png.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

}  // namespace desktop
