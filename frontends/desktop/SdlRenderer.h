#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "frontends/desktop/FrameMapping.h"

namespace desktop {

// The engine's draw commands on an SDL_Renderer: quads and triangle lists go
// through SDL_RenderGeometry, batched while the texture and the clip stay the
// same. Textures are uploaded once per Texture2D::id() and dropped when no
// frame has drawn them for a while (glyph atlases are replaced by new textures
// as they grow). Clips are rectangles: a polygon clips by its bounding box; an
// inverted clip does not restrict drawing.
class SdlRenderer : public engine::Renderer {
public:
    // Frames a texture may go undrawn before its upload is released.
    static constexpr std::uint64_t _evictAfterFrames = 600;
    // Upright quads the software renderer scales are scaled once and kept
    // (backgrounds drawn at twice their size every frame): those of at least
    // this many pixels, at most this many pictures at a time.
    static constexpr long _stretchMinPixels = 64 * 64;
    static constexpr std::size_t _stretchMaxEntries = 64;

    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Where the design area lands in the output; set before each frame.
    void setMapping(const FrameMapping& mapping) { _mapping = mapping; }
    const FrameMapping& mapping() const { return _mapping; }
    // Colour of the borders outside the design area.
    void setClearColor(SDL_Color color) { _clearColor = color; }
    // Drawn over the frame just before it ends (debug outlines).
    void setOverlay(std::function<void(engine::Renderer&)> overlay) { _overlay = std::move(overlay); }
    // While skipping, the frame's pictures are thrown away (a run that only
    // needs where things are, not how they look).
    void setSkipping(bool skipping) { _skipping = skipping; }

    void beginFrame(engine::Size designSize) override;
    void endFrame() override;
    void drawQuad(const engine::QuadCommand& quad) override;
    void drawTriangles(const engine::Texture2D* texture, const std::vector<engine::Vertex>& vertices) override;
    void drawPolygonOutline(const std::vector<engine::Vector2>& polygon, engine::ColorRGBA color) override;
    void pushClip(const std::vector<engine::Vector2>& polygon, bool inverted = false) override;
    void popClip() override;

    // Figures of the last finished frame.
    struct Stats {
        int drawCalls = 0;
        int vertices = 0;
        int uploads = 0;
    };
    const Stats& lastFrameStats() const { return _lastStats; }
    std::size_t uploadedTextureCount() const { return _textures.size(); }

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsedFrame = 0;
    };
    // A region of a texture scaled to a size in pixels.
    struct StretchKey {
        std::uint64_t texture = 0;
        int x = 0, y = 0, w = 0, h = 0;
        int width = 0, height = 0;
        bool operator==(const StretchKey&) const = default;
    };
    struct StretchHash {
        std::size_t operator()(const StretchKey& k) const
        {
            std::size_t h = std::hash<std::uint64_t>{}(k.texture);
            for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ std::hash<int>{}(v);
            return h;
        }
    };

    // The SDL texture for an engine texture; nullptr when it cannot be made.
    SDL_Texture* textureFor(const engine::Texture2D& texture);
    // The region src of texture scaled to width x height with SDL's linear
    // scaling, made on first use; nullptr when it cannot be made (or too many are kept).
    SDL_Texture* stretchedTexture(const engine::Texture2D& texture, const SDL_Rect& src, int width, int height);
    void useTexture(SDL_Texture* texture);
    void flush();
    void applyClip();
    void evictUnused();
    SDL_Vertex vertex(const engine::Vector2& design, float u, float v, const engine::ColorRGBA& color) const;
    // Adds a convex polygon (pixels) to the batch as a triangle fan. Shapes
    // reaching far outside the output are cut to it first: software
    // rasterisers lose precision on huge triangles (long backgrounds).
    void addPolygon(const SDL_Vertex* vertices, int count);
    // The software renderer copies upright rectangles itself (its triangle
    // path mis-blends large textured triangles): true when the quad went that way.
    bool copyUprightQuad(const engine::QuadCommand& quad, SDL_Texture* texture, const SDL_Vertex* corners);
    // A textured rectangle turned about its middle, copied turned: SDL's
    // software triangle path read past its buffers for a large turning
    // picture (the level-up rays).
    bool copyTurnedQuad(const engine::QuadCommand& quad, SDL_Texture* texture, const SDL_Vertex* corners);

    SDL_Renderer* _renderer;
    FrameMapping _mapping;
    bool _software = false;
    int _outputWidth = 0;
    int _outputHeight = 0;
    SDL_Color _clearColor{0, 0, 0, 255};
    std::function<void(engine::Renderer&)> _overlay;
    bool _skipping = false;
    bool _inOverlay = false;

    std::unordered_map<std::uint64_t, Upload> _textures;
    std::unordered_map<StretchKey, Upload, StretchHash> _stretched;
    std::uint64_t _frame = 0;

    SDL_Texture* _batchTexture = nullptr;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;

    // nullopt: no restriction at that level.
    std::vector<std::optional<SDL_Rect>> _clips;

    Stats _stats;
    Stats _lastStats;
};

}  // namespace desktop
