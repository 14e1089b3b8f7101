#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

namespace engine {

class Image;

// Pixels ready for drawing: RGBA8, row 0 at the top. The pixels never change
// after creation, so a renderer may upload once per id(); an id is unique for
// the life of the process and never reused.
class Texture2D : public Ref {
public:
    // nullptr when the image is empty.
    static RefPtr<Texture2D> createWithImage(Image& image, const std::string& path = "");
    // nullptr when the pixel count does not match width x height.
    static RefPtr<Texture2D> createWithPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                              const std::string& path = "");
    // A texture that has a size but no pixels, for runs that never draw;
    // nullptr for a size below 1 x 1.
    static RefPtr<Texture2D> createWithSize(int width, int height, const std::string& path = "");

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    bool hasPixels() const { return !_pixels.empty(); }
    std::uint64_t id() const { return _id; }
    // Full path of the file it came from ("" for generated textures).
    const std::string& path() const { return _path; }
    Size getContentSize() const { return Size(static_cast<float>(_width), static_cast<float>(_height)); }
    // Width and height in texels (the same as the content size: one texel per design unit).
    Size getContentSizeInPixels() const { return getContentSize(); }

private:
    Texture2D(int width, int height, std::vector<std::uint8_t> rgba, std::string path);

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _id = 0;
    std::string _path;
};

}  // namespace engine
