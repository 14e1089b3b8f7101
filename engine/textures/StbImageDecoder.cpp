#include "engine/textures/StbImageDecoder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/base/StbWarnings.h"
#include "engine/textures/PngCheck.h"

namespace {

// The most one allocation of the decoder may take while it decodes on this
// thread, set from the checked header: the decoder can then never be talked
// into more memory than the picture it promises (a zlib stream that inflates
// past the image data fails instead of growing its buffer).
thread_local std::size_t _allocationLimit = 0;

void* limitedMalloc(std::size_t size) { return size <= _allocationLimit ? std::malloc(size) : nullptr; }

void* limitedRealloc(void* block, std::size_t size)
{
    return size <= _allocationLimit ? std::realloc(block, size) : nullptr;
}

}  // namespace

VELLMOOR_STB_WARNINGS_OFF
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MALLOC(size) limitedMalloc(size)
#define STBI_REALLOC(block, size) limitedRealloc(block, size)
#define STBI_FREE(block) std::free(block)
#define STBI_MAX_DIMENSIONS 8192
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
VELLMOOR_STB_WARNINGS_ON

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
    engine::PngHeader header;
    if (!engine::checkPngData(data, size, header, error)) {
        return false;
    }
    // The largest buffers the decoder needs: the compressed data gathered
    // (grown by doubling), the inflated rows, and the pixels at up to 16 bits
    // in four channels.
    const std::uint64_t area = static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height);
    const std::uint64_t limit =
        std::max({2 * static_cast<std::uint64_t>(size), header.rawDataSize(), area * 8}) + 64 * 1024;
    _allocationLimit = static_cast<std::size_t>(limit);
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    _allocationLimit = 0;
    if (decoded == nullptr) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "undecodable image";
        return false;
    }
    if (w != header.width || h != header.height) {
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
