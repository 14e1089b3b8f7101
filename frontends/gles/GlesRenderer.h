#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "frontends/gles/PixelMapping.h"

namespace gles {

// The engine's draw commands through OpenGL ES 2 (WebGL 1 in the browser):
// quads and triangle lists collect in one vertex buffer and are drawn with
// one call per run of the same texture (one bind per batch); solid shapes
// use a white texel, so they batch like textured ones. Textures are uploaded
// once per Texture2D::id() and dropped when no frame has drawn them for a
// while. Clips are scissor rectangles: a polygon clips by its bounding box;
// an inverted clip does not restrict drawing (as the desktop's renderer).
// Needs a current GL context from construction to destruction.
class GlesRenderer : public engine::Renderer {
public:
    static constexpr std::uint64_t _evictAfterFrames = 600;
    // 16-bit indices: a batch holds at most this many vertices.
    static constexpr std::size_t _maxBatchVertices = 65532;

    GlesRenderer();
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // False when the shaders would not build (no drawing then).
    bool isReady() const { return _program != 0; }
    // The drawing buffer's size in pixels and where the design area lands; set before each frame.
    void setOutput(int width, int height, const PixelMapping& mapping);
    const PixelMapping& mapping() const { return _mapping; }

    void beginFrame(engine::Size designSize) override;
    void endFrame() override;
    void drawQuad(const engine::QuadCommand& quad) override;
    void drawTriangles(const engine::Texture2D* texture, const std::vector<engine::Vertex>& vertices) override;
    void drawPolygonOutline(const std::vector<engine::Vector2>& polygon, engine::ColorRGBA color) override;
    void pushClip(const std::vector<engine::Vector2>& polygon, bool inverted = false) override;
    void popClip() override;

    struct Stats {
        int drawCalls = 0;
        int vertices = 0;
        int uploads = 0;
        double glSeconds = 0.0;  // spent handing batches and uploads to GL
    };
    const Stats& lastFrameStats() const { return _lastStats; }

private:
    struct GpuVertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Upload {
        GLuint texture = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    struct Scissor {
        int x = 0, y = 0, w = 0, h = 0;
    };

    GLuint textureFor(const engine::Texture2D& texture);
    void useTexture(GLuint texture);
    void reserve(std::size_t vertices);
    void addVertex(const engine::Vector2& design, float u, float v, const engine::ColorRGBA& color);
    void flush();
    void applyClip();
    void evictUnused();

    GLuint _program = 0;
    GLint _screenUniform = -1;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLuint _white = 0;
    int _width = 0;
    int _height = 0;
    PixelMapping _mapping;

    std::unordered_map<std::uint64_t, Upload> _textures;
    std::uint64_t _frame = 0;
    GLuint _batchTexture = 0;
    std::vector<GpuVertex> _vertices;
    std::vector<std::uint16_t> _indices;
    std::vector<std::optional<Scissor>> _clips;
    Stats _stats;
    Stats _lastStats;
};

}  // namespace gles
