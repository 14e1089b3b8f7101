/*
 * Creates textures through factory functions that validate first and return nullptr on bad input,
 * so the constructor can store what it gets unchecked. Each constructed texture draws a fresh id
 * from one process-wide counter.
 */
#include "engine/textures/Texture2D.h"

#include <atomic>

#include "engine/textures/Image.h"

namespace engine {

namespace {

std::uint64_t nextTextureId()
{
    // Atomic, so threads cannot draw the same id. The first id is 1, which leaves 0 unused.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

Texture2D::Texture2D(int width, int height, std::vector<std::uint8_t> rgba, std::string path)
    : _width(width), _height(height), _pixels(std::move(rgba)), _id(nextTextureId()), _path(std::move(path))
{
}

RefPtr<Texture2D> Texture2D::createWithImage(Image& image, const std::string& path)
{
    if (image.empty()) return nullptr;
    const int w = image.width();
    const int h = image.height();
    // The pixels are moved out, not copied: the image is empty afterwards, even if the size check
    // then refuses them.
    return createWithPixels(w, h, image.takePixels(), path);
}

RefPtr<Texture2D> Texture2D::createWithSize(int width, int height, const std::string& path)
{
    if (width <= 0 || height <= 0) return nullptr;
    // Skips the pixel count check of createWithPixels on purpose: the empty vector is what makes
    // hasPixels() false.
    return RefPtr<Texture2D>(new Texture2D(width, height, {}, path));
}

RefPtr<Texture2D> Texture2D::createWithPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                              const std::string& path)
{
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        return nullptr;
    }
    return RefPtr<Texture2D>(new Texture2D(width, height, std::move(rgba), path));
}

}  // namespace engine
