#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "frontends/draw/BatchRenderer.h"
#include "frontends/gles/PixelMapping.h"

namespace gles {

// The engine's draw commands through OpenGL ES 2 (WebGL 1 in the browser,
// an ES 2 or GL 2.1 context on the desktop): the shared batches are drawn
// with one buffer upload and one call per run of the same texture (one bind
// per batch); solid shapes use a white texel, so they batch like textured
// ones. Clips are scissor rectangles. Needs a current GL context from
// construction to destruction.
class GlesRenderer : public draw::BatchRenderer {
public:
    GlesRenderer();
    ~GlesRenderer() override;

    // False when the shaders would not build (no drawing then).
    bool isReady() const { return _program != 0; }
    // The drawing buffer's size in pixels and where the design area lands; set before each frame.
    void setOutput(int width, int height, const PixelMapping& mapping);
    // The last frame's pixels, RGBA rows from the top (call before the buffers are swapped).
    bool readPixels(std::vector<std::uint8_t>& rgba) const;

private:
    void outputSize(int& width, int& height) const override;
    void startFrame() override;
    draw::TextureHandle createTexture(const engine::Texture2D& texture) override;
    void destroyTexture(draw::TextureHandle texture) override;
    draw::TextureHandle solidTexture() const override { return _white; }
    void drawBatch(draw::TextureHandle texture, const std::vector<draw::BatchVertex>& vertices,
                   const std::vector<std::uint16_t>& indices) override;
    void drawLineLoop(const std::vector<draw::BatchVertex>& points) override;
    void applyClip(const std::optional<draw::PixelRect>& clip) override;
    void pointAttributes();

    GLuint _program = 0;
    GLint _screenUniform = -1;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLuint _white = 0;
    int _width = 0;
    int _height = 0;
};

}  // namespace gles
