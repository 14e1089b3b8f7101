/*
 * Fills an Image from encoded bytes, a file or ready pixels, and reports the outcome through a
 * bool and the stored error text. The file route reads everything into memory and then takes the
 * same path as encoded bytes.
 */
#include "engine/textures/Image.h"

#include <fstream>
#include <iterator>

#include "engine/textures/StbImageDecoder.h"

namespace engine {

bool Image::initWithImageData(const std::uint8_t* data, std::size_t size)
{
    return detail::decodeImageRgba(data, size, _width, _height, _pixels, _error);
}

bool Image::initWithImageFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        _width = _height = 0;
        _pixels.clear();
        _error = "cannot open " + path;
        return false;
    }
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives size 0, which the decoder refuses.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return initWithImageData(bytes.data(), bytes.size());
}

bool Image::initWithRawData(int width, int height, std::vector<std::uint8_t> rgba)
{
    // The sign tests come before the casts, since a negative int would turn into a huge size_t.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        _width = _height = 0;
        _pixels.clear();
        _error = "pixel data does not match the size";
        return false;
    }
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    _error.clear();
    return true;
}

}  // namespace engine
