#include "frontends/desktop/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/textures/Texture2D.h"

namespace desktop {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer)
{
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    _vertices.reserve(4096);
    _indices.reserve(6144);
}

SdlRenderer::~SdlRenderer()
{
    for (auto& [id, upload] : _textures) SDL_DestroyTexture(upload.texture);
    for (auto& [key, upload] : _stretched) SDL_DestroyTexture(upload.texture);
}

void SdlRenderer::beginFrame(engine::Size)
{
    ++_frame;
    if (SDL_GetRendererOutputSize(_renderer, &_outputWidth, &_outputHeight) != 0) {
        _outputWidth = 0;
        _outputHeight = 0;
    }
    _stats = Stats{};
    _clips.clear();
    _batchTexture = nullptr;
    _vertices.clear();
    _indices.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, _clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    SDL_RenderClear(_renderer);
}

void SdlRenderer::endFrame()
{
    if (_overlay && !_inOverlay) {
        // Outlines go over everything, whatever clip the scene left open.
        flush();
        _clips.clear();
        applyClip();
        _inOverlay = true;
        _overlay(*this);
        _inOverlay = false;
    }
    flush();
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    evictUnused();
    _lastStats = _stats;
}

SDL_Vertex SdlRenderer::vertex(const engine::Vector2& design, float u, float v, const engine::ColorRGBA& c) const
{
    const engine::Vector2 p = _mapping.toPixel(design);
    SDL_Vertex out;
    out.position = SDL_FPoint{p.x, p.y};
    out.color = SDL_Color{c.r, c.g, c.b, c.a};
    out.tex_coord = SDL_FPoint{u, v};
    return out;
}

void SdlRenderer::drawQuad(const engine::QuadCommand& quad)
{
    if (_skipping || quad.color.a == 0) return;
    SDL_Texture* texture = quad.texture ? textureFor(*quad.texture) : nullptr;
    if (quad.texture && !texture) return;
    useTexture(texture);

    // Texture coordinates of the corners (bottom-left, bottom-right, top-right, top-left).
    float u[4] = {0, 0, 0, 0};
    float v[4] = {0, 0, 0, 0};
    if (quad.texture) {
        const float tw = static_cast<float>(quad.texture->width());
        const float th = static_cast<float>(quad.texture->height());
        // The software triangle path samples the texel at u * width, which is
        // one past the last for u = 1: half a texel in from each edge keeps
        // its reads inside the picture (a rotating full texture crashed it).
        const float iu = _software ? 0.5f : 0.0f;
        const float u0 = (quad.textureRect.x + iu) / tw;
        const float u1 = (quad.textureRect.x + quad.textureRect.width - iu) / tw;
        const float v0 = (quad.textureRect.y + iu) / th;  // top of the region
        const float v1 = (quad.textureRect.y + quad.textureRect.height - iu) / th;
        if (quad.textureRotated) {
            // Stored turned 90 degrees clockwise: the picture's top-left is the
            // region's top-right, its bottom-left the region's top-left.
            const float ru[4] = {u0, u0, u1, u1};
            const float rv[4] = {v0, v1, v1, v0};
            std::copy(ru, ru + 4, u);
            std::copy(rv, rv + 4, v);
        } else {
            const float nu[4] = {u0, u1, u1, u0};
            const float nv[4] = {v1, v1, v0, v0};
            std::copy(nu, nu + 4, u);
            std::copy(nv, nv + 4, v);
        }
    }
    SDL_Vertex corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = vertex(quad.corners[i], u[i], v[i], quad.color);
    if (_software && copyUprightQuad(quad, texture, corners)) return;
    addPolygon(corners, 4);
}

bool SdlRenderer::copyUprightQuad(const engine::QuadCommand& quad, SDL_Texture* texture, const SDL_Vertex* c)
{
    if (quad.textureRotated) return false;
    const SDL_FPoint& bl = c[0].position;
    const SDL_FPoint& br = c[1].position;
    const SDL_FPoint& tr = c[2].position;
    const SDL_FPoint& tl = c[3].position;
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
    const int pw = std::max(static_cast<int>(std::floor(x1)) - px, 1);
    const int ph = std::max(static_cast<int>(std::floor(y1)) - py, 1);
    const SDL_FRect dst{static_cast<float>(px), static_cast<float>(py), static_cast<float>(pw), static_cast<float>(ph)};
    if (_outputWidth > 0 && (px >= _outputWidth || py >= _outputHeight || px + pw <= 0 || py + ph <= 0)) {
        return true;  // wholly outside the output: SDL would still scale it, to show nothing
    }
    flush();
    const engine::ColorRGBA& color = quad.color;
    ++_stats.drawCalls;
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
    if (bl.y < tl.y) flip |= SDL_FLIP_VERTICAL;
    const bool clipped = !_clips.empty() && _clips.back().has_value();
    if (flip == SDL_FLIP_NONE && !clipped && (pw != src.w || ph != src.h) &&
        static_cast<long>(pw) * ph >= _stretchMinPixels) {
        if (SDL_Texture* stretched = stretchedTexture(*quad.texture, src, pw, ph)) {
            // The scaled picture made once: drawn at its own size, the same
            // pixels SDL would scale anew every frame.
            const SDL_FRect at{dst.x, dst.y, static_cast<float>(pw), static_cast<float>(ph)};
            SDL_SetTextureColorMod(stretched, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(stretched, color.a);
            SDL_RenderCopyExF(_renderer, stretched, nullptr, &at, 0.0, nullptr, SDL_FLIP_NONE);
            return true;
        }
    }
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyExF(_renderer, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

bool SdlRenderer::copyTurnedQuad(const engine::QuadCommand& quad, SDL_Texture* texture, const SDL_Vertex* c)
{
    const SDL_FPoint& bl = c[0].position;
    const SDL_FPoint& br = c[1].position;
    const SDL_FPoint& tr = c[2].position;
    const SDL_FPoint& tl = c[3].position;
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
    const bool mirrored = (-e2x) * downX + (-e2y) * downY < 0.0;
    const float cx = (bl.x + tr.x) * 0.5f;
    const float cy = (bl.y + tr.y) * 0.5f;
    flush();
    ++_stats.drawCalls;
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

void SdlRenderer::drawTriangles(const engine::Texture2D* texture, const std::vector<engine::Vertex>& vertices)
{
    if (_skipping || vertices.size() < 3) return;
    SDL_Texture* sdlTexture = texture ? textureFor(*texture) : nullptr;
    if (texture && !sdlTexture) return;
    useTexture(sdlTexture);
    const std::size_t count = vertices.size() - vertices.size() % 3;
    for (std::size_t i = 0; i < count; i += 3) {
        SDL_Vertex triangle[3];
        for (std::size_t k = 0; k < 3; ++k) {
            const engine::Vertex& in = vertices[i + k];
            triangle[k] = vertex(in.position, in.uv.x, in.uv.y, in.color);
        }
        addPolygon(triangle, 3);
    }
}

namespace {

// Cut of a convex polygon by one edge of a rectangle (Sutherland-Hodgman),
// interpolating position, texture coordinate and colour.
struct FloatVertex {
    float x, y, u, v, r, g, b, a;
};

FloatVertex lerp(const FloatVertex& p, const FloatVertex& q, float t)
{
    return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t,
            p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

// side(v) >= 0 keeps v.
template <typename Side>
int cut(const FloatVertex* in, int count, FloatVertex* out, Side side)
{
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const FloatVertex& p = in[i];
        const FloatVertex& q = in[(i + 1) % count];
        const float sp = side(p);
        const float sq = side(q);
        if (sp >= 0) out[n++] = p;
        if ((sp >= 0) != (sq >= 0)) out[n++] = lerp(p, q, sp / (sp - sq));
    }
    return n;
}

std::uint8_t channel(float value) { return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)); }

}  // namespace

void SdlRenderer::addPolygon(const SDL_Vertex* vertices, int count)
{
    // Shapes within this margin of the output are drawn as they are.
    constexpr float guard = 512.0f;
    const float w = static_cast<float>(_outputWidth);
    const float h = static_cast<float>(_outputHeight);
    bool far = false;
    for (int i = 0; i < count && _outputWidth > 0; ++i) {
        const SDL_FPoint& p = vertices[i].position;
        if (p.x < -guard || p.y < -guard || p.x > w + guard || p.y > h + guard) far = true;
    }
    if (!far) {
        const int base = static_cast<int>(_vertices.size());
        _vertices.insert(_vertices.end(), vertices, vertices + count);
        for (int i = 1; i + 1 < count; ++i) {
            _indices.push_back(base);
            _indices.push_back(base + i);
            _indices.push_back(base + i + 1);
        }
        return;
    }

    // Each cut adds at most one vertex: 4 + 4 at most for a quad.
    FloatVertex a[16];
    FloatVertex b[16];
    for (int i = 0; i < count; ++i) {
        const SDL_Vertex& v = vertices[i];
        a[i] = {v.position.x,
                v.position.y,
                v.tex_coord.x,
                v.tex_coord.y,
                static_cast<float>(v.color.r),
                static_cast<float>(v.color.g),
                static_cast<float>(v.color.b),
                static_cast<float>(v.color.a)};
    }
    const float m = 1.0f;
    int n = count;
    n = cut(a, n, b, [m](const FloatVertex& v) { return v.x + m; });
    n = cut(b, n, a, [w, m](const FloatVertex& v) { return w + m - v.x; });
    n = cut(a, n, b, [m](const FloatVertex& v) { return v.y + m; });
    n = cut(b, n, a, [h, m](const FloatVertex& v) { return h + m - v.y; });
    if (n < 3) return;
    const int base = static_cast<int>(_vertices.size());
    for (int i = 0; i < n; ++i) {
        const FloatVertex& v = a[i];
        SDL_Vertex out;
        out.position = SDL_FPoint{v.x, v.y};
        out.tex_coord = SDL_FPoint{v.u, v.v};
        out.color = SDL_Color{channel(v.r), channel(v.g), channel(v.b), channel(v.a)};
        _vertices.push_back(out);
    }
    for (int i = 1; i + 1 < n; ++i) {
        _indices.push_back(base);
        _indices.push_back(base + i);
        _indices.push_back(base + i + 1);
    }
}

void SdlRenderer::drawPolygonOutline(const std::vector<engine::Vector2>& polygon, engine::ColorRGBA color)
{
    if (_skipping || polygon.size() < 2) return;
    flush();
    std::vector<SDL_FPoint> points;
    points.reserve(polygon.size() + 1);
    for (const auto& p : polygon) {
        const engine::Vector2 px = _mapping.toPixel(p);
        points.push_back(SDL_FPoint{px.x, px.y});
    }
    points.push_back(points.front());
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderDrawLinesF(_renderer, points.data(), static_cast<int>(points.size()));
    ++_stats.drawCalls;
}

void SdlRenderer::pushClip(const std::vector<engine::Vector2>& polygon, bool inverted)
{
    flush();
    std::optional<SDL_Rect> outer = _clips.empty() ? std::nullopt : _clips.back();
    if (inverted || polygon.empty()) {
        // Drawing outside a shape cannot be a rectangle: keep the outer clip.
        _clips.push_back(outer);
        applyClip();
        return;
    }
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const auto& p : polygon) {
        const engine::Vector2 px = _mapping.toPixel(p);
        minX = std::min(minX, px.x);
        maxX = std::max(maxX, px.x);
        minY = std::min(minY, px.y);
        maxY = std::max(maxY, px.y);
    }
    SDL_Rect rect;
    rect.x = static_cast<int>(std::floor(minX));
    rect.y = static_cast<int>(std::floor(minY));
    rect.w = std::max(0, static_cast<int>(std::ceil(maxX)) - rect.x);
    rect.h = std::max(0, static_cast<int>(std::ceil(maxY)) - rect.y);
    if (outer) {
        SDL_Rect both{0, 0, 0, 0};
        if (!SDL_IntersectRect(&rect, &*outer, &both)) both = SDL_Rect{0, 0, 0, 0};
        rect = both;
    }
    _clips.push_back(rect);
    applyClip();
}

void SdlRenderer::popClip()
{
    flush();
    if (!_clips.empty()) _clips.pop_back();
    applyClip();
}

void SdlRenderer::applyClip()
{
    if (_clips.empty() || !_clips.back()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const SDL_Rect& rect = *_clips.back();
    if (rect.w <= 0 || rect.h <= 0) {
        // SDL treats an empty clip rectangle as no clip; a one-pixel clip
        // far outside the output hides everything instead.
        const SDL_Rect nowhere{-10, -10, 1, 1};
        SDL_RenderSetClipRect(_renderer, &nowhere);
        return;
    }
    SDL_RenderSetClipRect(_renderer, &rect);
}

void SdlRenderer::useTexture(SDL_Texture* texture)
{
    if (texture != _batchTexture) {
        flush();
        _batchTexture = texture;
    }
}

void SdlRenderer::flush()
{
    if (!_indices.empty()) {
        SDL_RenderGeometry(_renderer, _batchTexture, _vertices.data(), static_cast<int>(_vertices.size()),
                           _indices.data(), static_cast<int>(_indices.size()));
        ++_stats.drawCalls;
        _stats.vertices += static_cast<int>(_vertices.size());
    }
    _vertices.clear();
    _indices.clear();
}

SDL_Texture* SdlRenderer::textureFor(const engine::Texture2D& texture)
{
    auto found = _textures.find(texture.id());
    if (found != _textures.end()) {
        found->second.lastUsedFrame = _frame;
        return found->second.texture;
    }
    Upload upload;
    upload.lastUsedFrame = _frame;
    if (texture.width() > 0 && texture.height() > 0 &&
        texture.pixels().size() == static_cast<std::size_t>(texture.width()) * texture.height() * 4) {
        upload.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                           texture.height());
        if (upload.texture) {
            SDL_UpdateTexture(upload.texture, nullptr, texture.pixels().data(), texture.width() * 4);
            SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(upload.texture, SDL_ScaleModeLinear);
            ++_stats.uploads;
        }
    }
    // A failed upload is remembered too, so it is not retried every frame.
    _textures.emplace(texture.id(), upload);
    return upload.texture;
}

SDL_Texture* SdlRenderer::stretchedTexture(const engine::Texture2D& texture, const SDL_Rect& src, int width, int height)
{
    const StretchKey key{texture.id(), src.x, src.y, src.w, src.h, width, height};
    auto found = _stretched.find(key);
    if (found != _stretched.end()) {
        found->second.lastUsedFrame = _frame;
        return found->second.texture;
    }
    if (_stretched.size() >= _stretchMaxEntries || !texture.hasPixels() || src.x < 0 || src.y < 0 || src.w <= 0 ||
        src.h <= 0 || src.x + src.w > texture.width() || src.y + src.h > texture.height()) {
        return nullptr;
    }
    Upload upload;
    upload.lastUsedFrame = _frame;
    // SDL scales a blended texture into a picture of its own format with this
    // very call, then blends that picture: the same two steps, the first kept.
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture.pixels().data()), texture.width(),
                                           texture.height(), 32, texture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (from && to && SDL_SoftStretchLinear(from, &src, to, nullptr) == 0) {
        upload.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        if (upload.texture) {
            SDL_UpdateTexture(upload.texture, nullptr, to->pixels, to->pitch);
            SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(upload.texture, SDL_ScaleModeLinear);
            ++_stats.uploads;
        }
    }
    if (from) SDL_FreeSurface(from);
    if (to) SDL_FreeSurface(to);
    _stretched.emplace(key, upload);
    return upload.texture;
}

void SdlRenderer::evictUnused()
{
    if (_frame % 60 != 0) return;
    for (auto it = _stretched.begin(); it != _stretched.end();) {
        if (_frame - it->second.lastUsedFrame > _evictAfterFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _stretched.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (_frame - it->second.lastUsedFrame > _evictAfterFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace desktop
