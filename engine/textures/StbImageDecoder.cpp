#include "engine/textures/StbImageDecoder.h"

#include <climits>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine::detail {

bool decodeImageRgba(const std::uint8_t* data, std::size_t size, int& width, int& height,
                     std::vector<std::uint8_t>& pixels, std::string& error)
{
    width = height = 0;
    pixels.clear();
    if (data == nullptr || size == 0) {
        error = "no image data";
        return false;
    }
    if (size > static_cast<std::size_t>(INT_MAX)) {
        error = "image data too large";
        return false;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (decoded == nullptr) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "undecodable image";
        return false;
    }
    if (w <= 0 || h <= 0) {
        stbi_image_free(decoded);
        error = "empty image";
        return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
    pixels.assign(decoded, decoded + bytes);
    stbi_image_free(decoded);
    width = w;
    height = h;
    error.clear();
    return true;
}

}  // namespace engine::detail
