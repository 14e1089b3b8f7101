#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "frontends/draw/PixelMapping.h"

namespace draw {

// One corner of a batched shape in the drawing buffer's pixels (the layout
// of SDL_Vertex, so a batch goes to SDL as it is).
struct BatchVertex {
    float x = 0.0f, y = 0.0f;
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    float u = 0.0f, v = 0.0f;
};

// A backend's texture (an SDL_Texture*, a GL name); 0 is none.
using TextureHandle = std::uintptr_t;

// A rectangle of pixels, from the top-left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// What the desktop's software renderer and the GL renderer share: the
// engine's draw commands become corners in pixels through the mapping,
// collected in one vertex and index list and handed to the backend once per
// run of the same texture (a run is cut by a clip, an outline, another
// texture or a full list); textures are uploaded once per Texture2D::id() and
// dropped when no frame has drawn them for a while (glyph atlases are
// replaced by new textures as they grow). Clips are rectangles: a polygon
// clips by its bounding box, nested clips intersect, and an inverted clip
// does not restrict drawing. The debug overlay is drawn over the frame at its
// end, outside any clip; while skipping the frame's pictures are thrown away.
class BatchRenderer : public engine::Renderer {
public:
    // Frames a texture may go undrawn before its upload is released.
    static constexpr std::uint64_t _evictAfterFrames = 600;
    // 16-bit indices: a batch holds at most this many vertices.
    static constexpr std::size_t _maxBatchVertices = 65532;

    struct Traits {
        // Texture coordinates start this many texels inside each edge of a region.
        float texelInset = 0.0f;
        // Shapes reaching far outside the buffer are cut to it first.
        bool cutFarShapes = false;
    };

    ~BatchRenderer() override = default;
    BatchRenderer(const BatchRenderer&) = delete;
    BatchRenderer& operator=(const BatchRenderer&) = delete;

    // Where the design area lands in the output; set before each frame.
    void setMapping(const PixelMapping& mapping) { _mapping = mapping; }
    const PixelMapping& mapping() const { return _mapping; }
    // Colour of the borders outside the design area.
    void setClearColor(engine::ColorRGBA color) { _clearColor = color; }
    engine::ColorRGBA clearColor() const { return _clearColor; }
    // Drawn over the frame just before it ends (debug outlines).
    void setOverlay(std::function<void(engine::Renderer&)> overlay) { _overlay = std::move(overlay); }
    // While skipping, the frame's pictures are thrown away (a run that only
    // needs where things are, not how they look).
    void setSkipping(bool skipping) { _skipping = skipping; }

    void beginFrame(engine::Size designSize) final;
    void endFrame() final;
    void drawQuad(const engine::QuadCommand& quad) final;
    void drawTriangles(const engine::Texture2D* texture, const std::vector<engine::Vertex>& vertices) final;
    void drawPolygonOutline(const std::vector<engine::Vector2>& polygon, engine::ColorRGBA color) final;
    void pushClip(const std::vector<engine::Vector2>& polygon, bool inverted = false) final;
    void popClip() final;

    // Figures of the last finished frame.
    struct Stats {
        int drawCalls = 0;
        int vertices = 0;
        int uploads = 0;
        double glSeconds = 0.0;  // GL only: spent handing batches and uploads to GL
    };
    const Stats& lastFrameStats() const { return _lastStats; }
    std::size_t uploadedTextureCount() const { return _textures.size(); }

protected:
    explicit BatchRenderer(Traits traits);

    // The backend's side. startFrame clears the buffer it draws into (and may
    // choose another one with setDrawTarget); finishFrame ends the frame once
    // everything is drawn.
    virtual void startFrame() = 0;
    virtual void finishFrame() {}
    // 0 when the texture cannot be made.
    virtual TextureHandle createTexture(const engine::Texture2D& texture) = 0;
    virtual void destroyTexture(TextureHandle texture) = 0;
    // What solid shapes draw with.
    virtual TextureHandle solidTexture() const = 0;
    virtual void drawBatch(TextureHandle texture, const std::vector<BatchVertex>& vertices,
                           const std::vector<std::uint16_t>& indices) = 0;
    // A closed line through the points.
    virtual void drawLineLoop(const std::vector<BatchVertex>& points) = 0;
    // nullopt: no restriction.
    virtual void applyClip(const std::optional<PixelRect>& clip) = 0;
    // A quad the backend draws better on its own than in a batch: true when
    // it did (after flush()).
    virtual bool drawQuadAlone(const engine::QuadCommand&, TextureHandle, const BatchVertex*) { return false; }

    // The buffer drawn into and where the design area lands in it (the
    // output and mapping() unless the backend says otherwise in startFrame).
    void setDrawTarget(int width, int height, const PixelMapping& mapping);
    int drawWidth() const { return _drawWidth; }
    int drawHeight() const { return _drawHeight; }
    const PixelMapping& drawMapping() const { return _drawMapping; }
    std::uint64_t frameNumber() const { return _frame; }
    // Destroys every upload (the backend's destructor calls it).
    void releaseAllTextures();
    bool clipped() const { return !_clips.empty() && _clips.back().has_value(); }
    // Hands the collected batch to the backend.
    void flush();
    void countDrawCall() { ++_stats.drawCalls; }
    void countUpload() { ++_stats.uploads; }
    void addGlSeconds(double seconds) { _stats.glSeconds += seconds; }
    // The backend's output size, read by beginFrame before startFrame.
    virtual void outputSize(int& width, int& height) const = 0;

private:
    struct Upload {
        TextureHandle texture = 0;
        std::uint64_t lastUsedFrame = 0;
    };

    TextureHandle textureFor(const engine::Texture2D& texture);
    void useTexture(TextureHandle texture);
    BatchVertex vertex(const engine::Vector2& design, float u, float v, const engine::ColorRGBA& color) const;
    // Adds a convex polygon (pixels) to the batch as a triangle fan, cut to
    // the buffer first when it reaches far outside it and the backend asks.
    void addPolygon(const BatchVertex* vertices, int count);
    void addFan(const BatchVertex* vertices, int count);
    void evictUnused();

    Traits _traits;
    PixelMapping _mapping;
    PixelMapping _drawMapping;
    int _drawWidth = 0;
    int _drawHeight = 0;
    engine::ColorRGBA _clearColor{0, 0, 0, 255};
    std::function<void(engine::Renderer&)> _overlay;
    bool _skipping = false;
    bool _inOverlay = false;

    std::unordered_map<std::uint64_t, Upload> _textures;
    std::uint64_t _frame = 0;
    TextureHandle _batchTexture = 0;
    std::vector<BatchVertex> _vertices;
    std::vector<std::uint16_t> _indices;
    std::vector<BatchVertex> _line;
    // nullopt: no restriction at that level.
    std::vector<std::optional<PixelRect>> _clips;

    Stats _stats;
    Stats _lastStats;
};

}  // namespace draw
