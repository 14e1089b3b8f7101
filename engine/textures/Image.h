#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: RGBA8, four bytes per pixel, row 0 at the top.
class Image {
public:
    // Decodes PNG (the only format of our content), after checking the data
    // against the file and the size limits (PngCheck.h). Returns false and
    // leaves the image empty on anything else or on corrupt data.
    bool initWithImageData(const std::uint8_t* data, std::size_t size);
    bool initWithImageFile(const std::string& path);
    // Takes ready RGBA8 pixels; false when the size does not match.
    bool initWithRawData(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _pixels.empty(); }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    std::vector<std::uint8_t> takePixels() { return std::move(_pixels); }
    // Why the last init failed ("" after a success).
    const std::string& error() const { return _error; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
    std::string _error;
};

}  // namespace engine
