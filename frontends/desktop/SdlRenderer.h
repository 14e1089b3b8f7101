#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "frontends/desktop/FrameMapping.h"
#include "frontends/draw/BatchRenderer.h"

namespace desktop {

// The engine's draw commands on an SDL_Renderer (the software path): the
// shared batches go through SDL_RenderGeometryRaw. The software renderer
// copies upright and turned rectangles itself, and when the design area is
// shown larger than the design size (a wide window) the frame is drawn at the
// design size into a texture of its own and scaled once onto the output, so a
// large window costs one scaled copy more than the design size does.
class SdlRenderer : public draw::BatchRenderer {
public:
    // Upright quads the software renderer scales are scaled once and kept
    // (backgrounds drawn at twice their size every frame): those of at least
    // this many pixels, at most this many pictures at a time.
    static constexpr long _stretchMinPixels = 64 * 64;
    static constexpr std::size_t _stretchMaxEntries = 64;
    // Regions whose opacity is remembered; beyond it the list starts again.
    static constexpr std::size_t _opaqueMaxEntries = 4096;

    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    void setClearColor(SDL_Color color) { draw::BatchRenderer::setClearColor({color.r, color.g, color.b, color.a}); }
    // Whether a frame shown larger than the design size is drawn at the design
    // size and scaled once (the default for the software renderer).
    void setDrawAtDesignSize(bool on) { _drawAtDesignSize = on && _software; }
    // True when the last frame went through the design-size texture.
    bool drewAtDesignSize() const { return _frameTexture != nullptr && _frameTextureUsed; }

private:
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
    struct Stretched {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsedFrame = 0;
    };

    void outputSize(int& width, int& height) const override;
    void startFrame() override;
    void finishFrame() override;
    draw::TextureHandle createTexture(const engine::Texture2D& texture) override;
    void destroyTexture(draw::TextureHandle texture) override;
    draw::TextureHandle solidTexture() const override { return 0; }
    void drawBatch(draw::TextureHandle texture, const std::vector<draw::BatchVertex>& vertices,
                   const std::vector<std::uint16_t>& indices) override;
    void drawLineLoop(const std::vector<draw::BatchVertex>& points) override;
    void applyClip(const std::optional<draw::PixelRect>& clip) override;
    // The software renderer copies upright rectangles itself (its triangle
    // path mis-blends large textured triangles).
    bool drawQuadAlone(const engine::QuadCommand& quad, draw::TextureHandle texture,
                       const draw::BatchVertex* corners) override;
    // A textured rectangle turned about its middle, copied turned: SDL's
    // software triangle path read past its buffers for a large turning
    // picture (the level-up rays).
    bool copyTurnedQuad(const engine::QuadCommand& quad, SDL_Texture* texture, const draw::BatchVertex* corners);
    // The region src of texture scaled to width x height with SDL's linear
    // scaling, made on first use; nullptr when it cannot be made (or too many are kept).
    SDL_Texture* stretchedTexture(const engine::Texture2D& texture, const SDL_Rect& src, int width, int height);
    // Whether every pixel of the region src of texture is opaque (remembered).
    bool opaqueRegion(const engine::Texture2D& texture, const SDL_Rect& src);
    // Copies a region: without blending where the picture and its tint are
    // opaque (the same pixels, at the speed of a plain copy).
    void copyRegion(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, SDL_RendererFlip flip,
                    bool opaque);
    // The texture a frame shown at scale times the design size is drawn into
    // first (nullptr: drawn straight onto the output).
    SDL_Texture* frameTexture(int width, int height, float scale);
    void evictStretched();

    SDL_Renderer* _renderer;
    bool _software = false;
    bool _drawAtDesignSize = false;
    int _outputWidth = 0;
    int _outputHeight = 0;
    std::unordered_map<StretchKey, Stretched, StretchHash> _stretched;
    // Regions of a texture (its id and rectangle, the size unused) known opaque or not.
    std::unordered_map<StretchKey, bool, StretchHash> _opaque;
    std::vector<SDL_FPoint> _points;

    SDL_Texture* _frameTexture = nullptr;
    int _frameTextureWidth = 0;
    int _frameTextureHeight = 0;

    bool _frameTextureUsed = false;
    float _frameScale = 1.0f;
};

}  // namespace desktop
