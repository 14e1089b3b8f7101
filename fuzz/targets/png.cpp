// PNG images: refused before decoding or decoded within what the header
// promises (the header's size agrees with the pixels).
#include "engine/textures/Image.h"
#include "engine/textures/PngHeader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::Image image;
    if (image.initWithImageData(data, size)) {
        engine::PngHeader header;
        std::string error;
        if (!engine::readPngHeader(data, size, header, error) || header.width != image.width() ||
            header.height != image.height() ||
            image.pixels().size() != static_cast<std::size_t>(image.width()) * image.height() * 4u) {
            __builtin_trap();
        }
    }
    return 0;
}
