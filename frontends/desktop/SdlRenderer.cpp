/*
 * Draws batches, lines and single quads through SDL, with a separate path for SDL's software
 * renderer. There a frame shown enlarged goes first into a smaller texture: startFrame() makes it
 * the target and finishFrame() scales it onto the output, so the two must be called in pairs.
 * Unrotated rectangles and many turned ones bypass the triangles through drawQuadAlone(), whose
 * false answer means the quad was not drawn. Two caches keyed by texture id and source rectangle
 * support those copies, one holding scaled pictures and one remembering which regions are fully
 * opaque.
 */
#include "frontends/desktop/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/textures/Texture2D.h"

namespace desktop {

// drawBatch() casts the vertices to SDL_Vertex without copying them. A change of size, or a moved
// colour or texture coordinate, stops the build here instead of scrambling what is drawn.
static_assert(sizeof(draw::BatchVertex) == sizeof(SDL_Vertex) &&
                  offsetof(draw::BatchVertex, r) == offsetof(SDL_Vertex, color) &&
                  offsetof(draw::BatchVertex, u) == offsetof(SDL_Vertex, tex_coord),
              "a batch goes to SDL as it is");

namespace {

// A failed query counts as not software, which leaves the special path off.
bool softwareRenderer(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Texture* sdlTexture(draw::TextureHandle handle) { return reinterpret_cast<SDL_Texture*>(handle); }

// The software triangle path samples the texel at u * width, which is one past
// the last for u = 1: half a texel in from each edge keeps its reads inside the
// picture (a rotating full texture crashed it).
draw::BatchRenderer::Traits traitsFor(SDL_Renderer* renderer)
{
    const bool software = softwareRenderer(renderer);
    return {software ? 0.5f : 0.0f, true};
}

}  // namespace

// The renderer is asked twice because the base class is built before the members, so _software has
// no value yet when traitsFor() runs. The SDL renderer is not owned and must outlive this object,
// whose destructor still frees textures that belong to it.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : draw::BatchRenderer(traitsFor(renderer)), _renderer(renderer), _software(softwareRenderer(renderer))
{
    // Governs fills and lines, which have no texture to carry a blend mode; without it a
    // translucent colour would be drawn solid.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _drawAtDesignSize = _software;
}

SdlRenderer::~SdlRenderer()
{
    releaseAllTextures();
    for (auto& [key, stretched] : _stretched) {
        if (stretched.texture) SDL_DestroyTexture(stretched.texture);
    }
    if (_frameTexture) SDL_DestroyTexture(_frameTexture);
}

void SdlRenderer::outputSize(int& width, int& height) const
{
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) {
        width = 0;
        height = 0;
    }
}

SDL_Texture* SdlRenderer::frameTexture(int width, int height, float scale)
{
    // Only a frame shown larger than its design size gains from it.
    if (!_drawAtDesignSize || width <= 0 || height <= 0 || scale <= 1.0f) return nullptr;
    // Rounded up so that the enlarged picture covers the output: 1366 pixels at scale 1.25 is
    // 1092.8, hence 1093, which scales back to 1366.25. Rounding down would give 1365 and leave a
    // column bare.
    const int w = static_cast<int>(std::ceil(static_cast<float>(width) / scale));
    const int h = static_cast<int>(std::ceil(static_cast<float>(height) / scale));
    if (_frameTexture && w == _frameTextureWidth && h == _frameTextureHeight) return _frameTexture;
    if (_frameTexture) SDL_DestroyTexture(_frameTexture);
    // In the output's own format, so the copy is a plain scaled copy.
    SDL_Window* window = SDL_RenderGetWindow(_renderer);
    Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    // Having no window, an unknown format, or one without four bytes a pixel all end here with the
    // fallback format.
    if (SDL_BYTESPERPIXEL(format) != 4) format = SDL_PIXELFORMAT_ARGB8888;
    _frameTexture = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    // After a failed creation the pointer is null and the size 0, so this frame is drawn straight
    // to the output and the next one tries again.
    _frameTextureWidth = _frameTexture ? w : 0;
    _frameTextureHeight = _frameTexture ? h : 0;
    if (_frameTexture) {
        // Opaque once drawn: copied over the output, not blended.
        SDL_SetTextureBlendMode(_frameTexture, SDL_BLENDMODE_NONE);
    }
    if (_frameTexture) {
        // A whole number of pixels per design pixel repeats each of them;
        // between those, each output pixel is filtered from its neighbours.
        const bool whole = std::fabs(scale - std::round(scale)) < 1e-4f;
        SDL_SetTextureScaleMode(_frameTexture, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    return _frameTexture;
}

void SdlRenderer::startFrame()
{
    _outputWidth = drawWidth();
    _outputHeight = drawHeight();
    const draw::PixelMapping& shown = mapping();
    _frameTextureUsed = false;
    // Differing horizontal and vertical scales become 1, which frameTexture() refuses, so such a
    // frame is drawn straight to the output.
    const float scale = shown.scaleX == shown.scaleY ? shown.scaleX : 1.0f;
    if (SDL_Texture* target = frameTexture(_outputWidth, _outputHeight, scale)) {
        // The smaller size and mapping are taken on only once SDL has accepted the target;
        // otherwise drawing goes on at full size to the output.
        if (SDL_SetRenderTarget(_renderer, target) == 0) {
            _frameTextureUsed = true;
            _frameScale = scale;
            setDrawTarget(_frameTextureWidth, _frameTextureHeight, shown.shrunk(scale));
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    const engine::ColorRGBA c = clearColor();
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer);
}

void SdlRenderer::finishFrame()
{
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (_frameTextureUsed) {
        // The design-size picture scaled once onto the output.
        SDL_SetRenderTarget(_renderer, nullptr);
        // SDL keeps a separate clip for the output while a texture is the target and brings it
        // back on the switch, so clearing the clip above does not cover this one.
        SDL_RenderSetClipRect(_renderer, nullptr);
        const engine::ColorRGBA c = clearColor();
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(_renderer);
        // The size comes from the texture times the scale, not from the output, so the scale stays
        // exact; the fraction of a pixel gained by rounding up falls off the right and bottom
        // edges.
        const SDL_FRect to{0.0f, 0.0f, static_cast<float>(_frameTextureWidth) * _frameScale,
                           static_cast<float>(_frameTextureHeight) * _frameScale};
        SDL_RenderCopyF(_renderer, _frameTexture, nullptr, &to);
        countDrawCall();
    }
    evictStretched();
}

// Needs at least one vertex, as the three attribute pointers are taken from the first and stepped
// by the vertex size. A handle of 0 becomes a null texture, which SDL draws in the vertex colours
// alone. Two-byte indices limit one batch to 65536 vertices.
void SdlRenderer::drawBatch(draw::TextureHandle texture, const std::vector<draw::BatchVertex>& vertices,
                            const std::vector<std::uint16_t>& indices)
{
    const auto* first = reinterpret_cast<const SDL_Vertex*>(vertices.data());
    constexpr int stride = static_cast<int>(sizeof(SDL_Vertex));
    SDL_RenderGeometryRaw(_renderer, sdlTexture(texture), &first->position.x, stride, &first->color, stride,
                          &first->tex_coord.x, stride, static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()), static_cast<int>(sizeof(std::uint16_t)));
}

void SdlRenderer::drawLineLoop(const std::vector<draw::BatchVertex>& points)
{
    _points.clear();
    for (const draw::BatchVertex& p : points) _points.push_back(SDL_FPoint{p.x, p.y});
    // SDL draws an open line through the points, so the first is repeated to close it: four
    // corners become five points and four sides. The list must not be empty, and the first point's
    // colour serves for the whole loop.
    _points.push_back(_points.front());
    const draw::BatchVertex& c = points.front();
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLinesF(_renderer, _points.data(), static_cast<int>(_points.size()));
}

void SdlRenderer::applyClip(const std::optional<draw::PixelRect>& clip)
{
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    if (clip->w <= 0 || clip->h <= 0) {
        // SDL treats an empty clip rectangle as no clip; a one-pixel clip
        // far outside the output hides everything instead.
        const SDL_Rect nowhere{-10, -10, 1, 1};
        SDL_RenderSetClipRect(_renderer, &nowhere);
        return;
    }
    const SDL_Rect rect{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(_renderer, &rect);
}

// True means the quad is dealt with, even when nothing had to be drawn; false means it was not
// drawn here. The corners come in the order bottom-left, bottom-right, top-right, top-left, with y
// growing downwards.
bool SdlRenderer::drawQuadAlone(const engine::QuadCommand& quad, draw::TextureHandle handle, const draw::BatchVertex* c)
{
    if (!_software || quad.textureRotated) return false;
    SDL_Texture* texture = sdlTexture(handle);
    const draw::BatchVertex& bl = c[0];
    const draw::BatchVertex& br = c[1];
    const draw::BatchVertex& tr = c[2];
    const draw::BatchVertex& tl = c[3];
    // Exact comparison is meant: only sides that lie precisely along the axes can become a plain
    // rectangle, mirrored ones included. The rest is tried as a turned rectangle, which needs a
    // texture.
    if (!(bl.y == br.y && tr.y == tl.y && bl.x == tl.x && br.x == tr.x)) {
        return texture != nullptr && copyTurnedQuad(quad, texture, c);
    }
    const float x0 = std::min(bl.x, br.x);
    const float x1 = std::max(bl.x, br.x);
    const float y0 = std::min(bl.y, tl.y);
    const float y1 = std::max(bl.y, tl.y);
    if (x1 <= x0 || y1 <= y0) return true;  // nothing to draw
    // Each edge to its pixel on its own, so rectangles sharing an edge (the
    // pieces of a nine-slice panel) meet without a gap however the edge
    // falls; SDL's software renderer takes the whole numbers as they are.
    const int px = static_cast<int>(std::floor(x0));
    const int py = static_cast<int>(std::floor(y0));
    // Pieces from 0 to 10.4 and from 10.4 to 20.7 become pixels 0 to 10 and 10 to 20. A sliver
    // from 3.2 to 3.6 would get width 0, so it is given one pixel and stays visible.
    const int pw = std::max(static_cast<int>(std::floor(x1)) - px, 1);
    const int ph = std::max(static_cast<int>(std::floor(y1)) - py, 1);
    const SDL_FRect dst{static_cast<float>(px), static_cast<float>(py), static_cast<float>(pw), static_cast<float>(ph)};
    const int width = drawWidth();
    const int height = drawHeight();
    if (width > 0 && (px >= width || py >= height || px + pw <= 0 || py + ph <= 0)) {
        return true;  // wholly outside the output: SDL would still scale it, to show nothing
    }
    // Quads still waiting in the batch were submitted earlier and belong underneath, so they must
    // be drawn before this one. The returns above come first so that a quad showing nothing does
    // not break up the batch.
    flush();
    const engine::ColorRGBA& color = quad.color;
    countDrawCall();
    if (!texture) {
        SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(_renderer, &dst);
        return true;
    }
    const SDL_Rect src{
        static_cast<int>(std::lround(quad.textureRect.x)), static_cast<int>(std::lround(quad.textureRect.y)),
        static_cast<int>(std::lround(quad.textureRect.width)), static_cast<int>(std::lround(quad.textureRect.height))};
    int flip = SDL_FLIP_NONE;
    if (bl.x > br.x) flip |= SDL_FLIP_HORIZONTAL;
    // With y growing downwards an upright picture has bl.y above tl.y in value, so a smaller bl.y
    // means it stands on its head.
    if (bl.y < tl.y) flip |= SDL_FLIP_VERTICAL;
    // The cached picture is stored unflipped and at exactly pw by ph, so it serves only unflipped,
    // really scaled and large enough quads. Clipped quads, and those for which no stretched
    // picture is to be had, take the direct copy below.
    if (flip == SDL_FLIP_NONE && !clipped() && (pw != src.w || ph != src.h) &&
        static_cast<long>(pw) * ph >= _stretchMinPixels) {
        if (SDL_Texture* stretched = stretchedTexture(*quad.texture, src, pw, ph)) {
            // The scaled picture made once: drawn at its own size, the same
            // pixels SDL would scale anew every frame.
            const SDL_FRect at{dst.x, dst.y, static_cast<float>(pw), static_cast<float>(ph)};
            SDL_SetTextureColorMod(stretched, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(stretched, color.a);
            copyRegion(stretched, nullptr, at, SDL_FLIP_NONE, color.a == 255 && opaqueRegion(*quad.texture, src));
            return true;
        }
    }
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    copyRegion(texture, &src, dst, static_cast<SDL_RendererFlip>(flip),
               color.a == 255 && opaqueRegion(*quad.texture, src));
    // The texture is shared with other quads, so its tint is taken off again. The stretched
    // picture above needs no such reset, since its tint is set before each copy.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

// With every alpha at 255 blending gives the same pixels as a plain copy, only with more work. The
// caller must be sure of opaque, or see-through texels would be painted solid. Blending is put
// back because the textures are created with it.
void SdlRenderer::copyRegion(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, SDL_RendererFlip flip,
                             bool opaque)
{
    if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyExF(_renderer, texture, src, &dst, 0.0, nullptr, flip);
    if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

// Scans the alpha bytes once and remembers the answer. The key type is shared with the stretched
// pictures, with 0 by 0 for the target size because opacity does not depend on it. Missing pixels
// or a rectangle reaching outside the texture give false, which merely keeps blending on.
bool SdlRenderer::opaqueRegion(const engine::Texture2D& texture, const SDL_Rect& src)
{
    const StretchKey key{texture.id(), src.x, src.y, src.w, src.h, 0, 0};
    auto found = _opaque.find(key);
    if (found != _opaque.end()) return found->second;
    bool opaque = texture.hasPixels() && src.x >= 0 && src.y >= 0 && src.w > 0 && src.h > 0 &&
                  src.x + src.w <= texture.width() && src.y + src.h <= texture.height();
    const std::uint8_t* pixels = texture.pixels().data();
    for (int y = src.y; opaque && y < src.y + src.h; ++y) {
        // Four bytes a pixel with alpha last: in a texture 100 wide, row 2 and src.x 10 start at
        // byte (200 + 10) * 4 = 840, with the first alpha at 843.
        const std::uint8_t* row = pixels + (static_cast<std::size_t>(y) * texture.width() + src.x) * 4;
        for (int x = 0; x < src.w; ++x) {
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
        }
    }
    // A full cache is emptied as a whole; the regions still in use are simply scanned again.
    if (_opaque.size() >= _opaqueMaxEntries) _opaque.clear();
    _opaque.emplace(key, opaque);
    return opaque;
}

// Accepts only what SDL can draw as a rotated rectangle: sides of at least one pixel, a corner
// within about 0.06 degrees of square, and the fourth corner within half a pixel of its place. A
// skewed quad gives false before anything is flushed or drawn.
bool SdlRenderer::copyTurnedQuad(const engine::QuadCommand& quad, SDL_Texture* texture, const draw::BatchVertex* c)
{
    const draw::BatchVertex& bl = c[0];
    const draw::BatchVertex& br = c[1];
    const draw::BatchVertex& tr = c[2];
    const draw::BatchVertex& tl = c[3];
    // A rectangle turned about its middle: right angle at bl, tr opposite it.
    const float e1x = br.x - bl.x, e1y = br.y - bl.y;
    const float e2x = tl.x - bl.x, e2y = tl.y - bl.y;
    const float len1 = std::hypot(e1x, e1y);
    const float len2 = std::hypot(e2x, e2y);
    if (len1 < 1.0f || len2 < 1.0f) return false;
    if (std::fabs(e1x * e2x + e1y * e2y) > 1e-3f * len1 * len2) return false;
    if (std::hypot(bl.x + e1x + e2x - tr.x, bl.y + e1y + e2y - tr.y) > 0.5f) return false;
    // The picture's x axis runs along bl -> br; its downward axis along tl -> bl.
    const double angle = std::atan2(static_cast<double>(e1y), static_cast<double>(e1x));
    const double downX = -std::sin(angle), downY = std::cos(angle);
    // Compares the real way down the picture with the one expected for this angle. With bl (0,0),
    // br (0,40) and tl (20,0) the angle is 90 degrees, down is (-1,0), and the product is 20: not
    // mirrored. With tl at (-20,0) it is -20. One flip is enough, since a left-right mirror equals
    // a half turn plus a vertical flip.
    const bool mirrored = (-e2x) * downX + (-e2y) * downY < 0.0;
    const float cx = (bl.x + tr.x) * 0.5f;
    const float cy = (bl.y + tr.y) * 0.5f;
    flush();
    countDrawCall();
    // The rectangle as it lies before turning, centred on the quad's middle; the null centre in
    // the copy below makes SDL turn it about that same point.
    const SDL_FRect dst{cx - len1 * 0.5f, cy - len2 * 0.5f, len1, len2};
    const SDL_Rect src{
        static_cast<int>(std::lround(quad.textureRect.x)), static_cast<int>(std::lround(quad.textureRect.y)),
        static_cast<int>(std::lround(quad.textureRect.width)), static_cast<int>(std::lround(quad.textureRect.height))};
    const engine::ColorRGBA& color = quad.color;
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyExF(_renderer, texture, &src, &dst, angle * 180.0 / 3.14159265358979323846, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

draw::TextureHandle SdlRenderer::createTexture(const engine::Texture2D& texture)
{
    // RGBA32 means the bytes r, g, b, a in memory on any processor, and the pitch of width * 4
    // means rows without padding. A failed creation is reported as handle 0.
    SDL_Texture* made = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                          texture.height());
    if (!made) return 0;
    SDL_UpdateTexture(made, nullptr, texture.pixels().data(), texture.width() * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    return reinterpret_cast<draw::TextureHandle>(made);
}

void SdlRenderer::destroyTexture(draw::TextureHandle texture) { SDL_DestroyTexture(sdlTexture(texture)); }

SDL_Texture* SdlRenderer::stretchedTexture(const engine::Texture2D& texture, const SDL_Rect& src, int width, int height)
{
    const StretchKey key{texture.id(), src.x, src.y, src.w, src.h, width, height};
    auto found = _stretched.find(key);
    if (found != _stretched.end()) {
        found->second.lastUsedFrame = frameNumber();
        return found->second.texture;
    }
    // A full cache takes no new picture until evictStretched() makes room, and those already in it
    // keep working. The bounds are checked because the stretch reads the texture's pixels
    // directly.
    if (_stretched.size() >= _stretchMaxEntries || !texture.hasPixels() || src.x < 0 || src.y < 0 || src.w <= 0 ||
        src.h <= 0 || src.x + src.w > texture.width() || src.y + src.h > texture.height()) {
        return nullptr;
    }
    Stretched made;
    made.lastUsedFrame = frameNumber();
    // SDL scales a blended texture into a picture of its own format with this
    // very call, then blends that picture: the same two steps, the first kept.
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture.pixels().data()), texture.width(),
                                           texture.height(), 32, texture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // Both surfaces have the same 32-bit format, as this stretch requires. The source surface only
    // borrows the texture's pixels, so freeing it below leaves them alone; the const_cast is for
    // SDL's signature, as they are only read.
    if (from && to && SDL_SoftStretchLinear(from, &src, to, nullptr) == 0) {
        made.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        if (made.texture) {
            SDL_UpdateTexture(made.texture, nullptr, to->pixels, to->pitch);
            SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
            countUpload();
        }
    }
    if (from) SDL_FreeSurface(from);
    if (to) SDL_FreeSurface(to);
    // A failure is stored as well, as a null texture, so a picture that cannot be made is not
    // attempted every frame. Each lookup renews its age, so it is kept while the quad goes on
    // being drawn.
    _stretched.emplace(key, made);
    return made.texture;
}

// Looks through the cache on every 60th frame only, so a picture can outstay its limit by up to 59
// frames. The ages are unsigned differences and rely on the frame number never going back.
void SdlRenderer::evictStretched()
{
    const std::uint64_t frame = frameNumber();
    if (frame % 60 != 0) return;
    for (auto it = _stretched.begin(); it != _stretched.end();) {
        if (frame - it->second.lastUsedFrame > _evictAfterFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _stretched.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace desktop
