/*
 * Collects the engine's quads and triangles into textured triangle batches and leaves the actual
 * drawing to a derived class through virtual calls. Points are mapped from design to pixel
 * coordinates as they arrive, then wait in a shared vertex and index list until the texture or
 * clip changes, the batch is full, an outline is drawn or the frame ends. Flushing before each
 * such change keeps shapes in the order they were issued. Drawing belongs between beginFrame,
 * which resets the batch and clips, and endFrame, which flushes the rest. Textures are uploaded on
 * first use and dropped after going unused for a while.
 */
#include "frontends/draw/BatchRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/textures/Texture2D.h"

namespace draw {

namespace {

// Cut of a convex polygon by one edge of a rectangle (Sutherland-Hodgman),
// interpolating position, texture coordinate and colour.
struct FloatVertex {
    // Colours stay floats on the 0 to 255 scale, so successive cuts do not round each time;
    // channel() rounds once at the end.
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
    // Walks every edge, including the one from the last vertex to the first. For a convex polygon
    // the result has at most one vertex more than the input, and out must be a different array
    // from in.
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const FloatVertex& p = in[i];
        const FloatVertex& q = in[(i + 1) % count];
        const float sp = side(p);
        const float sq = side(q);
        if (sp >= 0) out[n++] = p;
        // The signs differ here, so the divisor cannot be zero. With sp = 3 and sq = -1 the
        // crossing lies at t = 0.75 of the way from p to q.
        if ((sp >= 0) != (sq >= 0)) out[n++] = lerp(p, q, sp / (sp - sq));
    }
    return n;
}

// Adding a half before truncating rounds to nearest: 99.4 gives 99, 99.5 gives 100.
std::uint8_t channel(float value) { return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)); }

}  // namespace

BatchRenderer::BatchRenderer(Traits traits) : _traits(traits)
{
    // Room for 1024 quads at four vertices and six indices each.
    _vertices.reserve(4096);
    _indices.reserve(6144);
}

void BatchRenderer::setDrawTarget(int width, int height, const PixelMapping& mapping)
{
    // vertex(), pushClip() and addPolygon() read these, not _mapping, so a frame can be redirected
    // to another buffer; the next beginFrame sets them back.
    _drawWidth = width;
    _drawHeight = height;
    _drawMapping = mapping;
}

void BatchRenderer::beginFrame(engine::Size)
{
    ++_frame;
    int width = 0;
    int height = 0;
    outputSize(width, height);
    setDrawTarget(width, height, _mapping);
    _stats = Stats{};
    _clips.clear();
    _batchTexture = 0;
    _vertices.clear();
    _indices.clear();
    // Runs last so that a derived class can still replace the draw target set above.
    startFrame();
}

void BatchRenderer::endFrame()
{
    if (_overlay && !_inOverlay) {
        // Outlines go over everything, whatever clip the scene left open.
        flush();
        _clips.clear();
        applyClip(std::nullopt);
        _inOverlay = true;
        _overlay(*this);
        _inOverlay = false;
    }
    // Draws what is left, then lifts the clip before finishFrame. Eviction has to follow the
    // flush, as a waiting batch may still need its texture.
    flush();
    _clips.clear();
    applyClip(std::nullopt);
    evictUnused();
    finishFrame();
    _lastStats = _stats;
}

BatchVertex BatchRenderer::vertex(const engine::Vector2& design, float u, float v, const engine::ColorRGBA& c) const
{
    const engine::Vector2 p = _drawMapping.toPixel(design);
    return BatchVertex{p.x, p.y, c.r, c.g, c.b, c.a, u, v};
}

void BatchRenderer::drawQuad(const engine::QuadCommand& quad)
{
    if (_skipping || quad.color.a == 0) return;
    const TextureHandle texture = quad.texture ? textureFor(*quad.texture) : solidTexture();
    // Zero means failure only for a textured quad; solidTexture() may itself return 0.
    if (quad.texture && texture == 0) return;
    useTexture(texture);

    // Texture coordinates of the corners (bottom-left, bottom-right, top-right,
    // top-left); solid shapes read the middle of their texel.
    float u[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    float v[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    if (quad.texture) {
        // At least 1, so an empty texture does not cause a division by zero.
        const float tw = static_cast<float>(std::max(quad.texture->width(), 1));
        const float th = static_cast<float>(std::max(quad.texture->height(), 1));
        // Pulls the edges inwards so that filtering does not pick up neighbouring regions: x 10,
        // width 20 in a texture 100 wide with an inset of 0.5 gives u from 0.105 to 0.295.
        const float inset = _traits.texelInset;
        const float u0 = (quad.textureRect.x + inset) / tw;
        const float u1 = (quad.textureRect.x + quad.textureRect.width - inset) / tw;
        const float v0 = (quad.textureRect.y + inset) / th;  // top of the region
        const float v1 = (quad.textureRect.y + quad.textureRect.height - inset) / th;
        // textureRect is the region as it lies in the texture, so for a turned picture its width
        // runs along the picture's height.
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
    BatchVertex corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = vertex(quad.corners[i], u[i], v[i], quad.color);
    // Shapes with the same texture may still be waiting here, since useTexture flushes only on a
    // change; an override that draws at once must flush them first to keep the order.
    if (drawQuadAlone(quad, quad.texture ? texture : 0, corners)) return;
    addPolygon(corners, 4);
}

void BatchRenderer::drawTriangles(const engine::Texture2D* texture, const std::vector<engine::Vertex>& vertices)
{
    if (_skipping || vertices.size() < 3) return;
    const TextureHandle handle = texture ? textureFor(*texture) : solidTexture();
    if (texture && handle == 0) return;
    useTexture(handle);
    // Leftover vertices that make no whole triangle are ignored: of 8, the first 6 are used.
    const std::size_t count = vertices.size() - vertices.size() % 3;
    for (std::size_t i = 0; i < count; i += 3) {
        BatchVertex triangle[3];
        for (std::size_t k = 0; k < 3; ++k) {
            const engine::Vertex& in = vertices[i + k];
            triangle[k] = vertex(in.position, texture ? in.uv.x : 0.5f, texture ? in.uv.y : 0.5f, in.color);
        }
        addPolygon(triangle, 3);
    }
}

void BatchRenderer::addPolygon(const BatchVertex* vertices, int count)
{
    // Shapes within this margin of the buffer are drawn as they are.
    constexpr float guard = 512.0f;
    const float w = static_cast<float>(_drawWidth);
    const float h = static_cast<float>(_drawHeight);
    bool far = false;
    for (int i = 0; _traits.cutFarShapes && i < count && _drawWidth > 0; ++i) {
        const BatchVertex& p = vertices[i];
        // One corner is enough: in a buffer 800 wide, x = 1313 has the shape cut while 1300 does
        // not.
        if (p.x < -guard || p.y < -guard || p.x > w + guard || p.y > h + guard) far = true;
    }
    if (!far) {
        addFan(vertices, count);
        return;
    }
    // Software rasterisers lose precision on huge triangles (long
    // backgrounds). Each cut adds at most one vertex: 4 + 4 at most for a quad.
    FloatVertex a[16];
    FloatVertex b[16];
    for (int i = 0; i < count; ++i) {
        const BatchVertex& v = vertices[i];
        a[i] = {v.x,
                v.y,
                v.u,
                v.v,
                static_cast<float>(v.r),
                static_cast<float>(v.g),
                static_cast<float>(v.b),
                static_cast<float>(v.a)};
    }
    // Cuts one pixel outside the buffer, so the new edges stay out of sight.
    const float m = 1.0f;
    int n = count;
    // The cuts pass the polygon back and forth between a and b; after an even number of them the
    // result is in a, which the loop below reads.
    n = cut(a, n, b, [m](const FloatVertex& v) { return v.x + m; });
    n = cut(b, n, a, [w, m](const FloatVertex& v) { return w + m - v.x; });
    n = cut(a, n, b, [m](const FloatVertex& v) { return v.y + m; });
    n = cut(b, n, a, [h, m](const FloatVertex& v) { return h + m - v.y; });
    // Nothing is left to fill when the shape lies wholly outside.
    if (n < 3) return;
    BatchVertex out[16];
    for (int i = 0; i < n; ++i) {
        const FloatVertex& v = a[i];
        out[i] = BatchVertex{v.x, v.y, channel(v.r), channel(v.g), channel(v.b), channel(v.a), v.u, v.v};
    }
    addFan(out, n);
}

void BatchRenderer::addFan(const BatchVertex* vertices, int count)
{
    // Must come before base is taken, as a flush empties the list. The limit has to stay within
    // what 16-bit indices can reach.
    if (_vertices.size() + static_cast<std::size_t>(count) > _maxBatchVertices) flush();
    const auto base = static_cast<std::uint16_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices, vertices + count);
    // Triangles share the first vertex, which suits convex shapes only: four vertices at base 8
    // give 8, 9, 10 and 8, 10, 11.
    for (int i = 1; i + 1 < count; ++i) {
        _indices.push_back(base);
        _indices.push_back(static_cast<std::uint16_t>(base + i));
        _indices.push_back(static_cast<std::uint16_t>(base + i + 1));
    }
}

void BatchRenderer::drawPolygonOutline(const std::vector<engine::Vector2>& polygon, engine::ColorRGBA color)
{
    if (_skipping || polygon.size() < 2) return;
    // Puts earlier shapes beneath the line, which bypasses the batch and so counts its own draw
    // call.
    flush();
    _line.clear();
    for (const auto& p : polygon) _line.push_back(vertex(p, 0.5f, 0.5f, color));
    drawLineLoop(_line);
    ++_stats.drawCalls;
}

void BatchRenderer::pushClip(const std::vector<engine::Vector2>& polygon, bool inverted)
{
    // Waiting shapes still belong to the previous clip.
    flush();
    const std::optional<PixelRect> outer = _clips.empty() ? std::nullopt : _clips.back();
    if (inverted || polygon.empty()) {
        // Drawing outside a shape cannot be a rectangle: keep the outer clip.
        _clips.push_back(outer);
        applyClip(outer);
        return;
    }
    // The clip is the polygon's bounding box in pixels, so a turned shape clips to the box around
    // it. Rounding goes outwards: 10.2 to 20.7 becomes 10 to 21.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const auto& p : polygon) {
        const engine::Vector2 px = _drawMapping.toPixel(p);
        minX = std::min(minX, px.x);
        maxX = std::max(maxX, px.x);
        minY = std::min(minY, px.y);
        maxY = std::max(maxY, px.y);
    }
    int x0 = static_cast<int>(std::floor(minX));
    int y0 = static_cast<int>(std::floor(minY));
    int x1 = static_cast<int>(std::ceil(maxX));
    int y1 = static_cast<int>(std::ceil(maxY));
    if (outer) {
        x0 = std::max(x0, outer->x);
        y0 = std::max(y0, outer->y);
        x1 = std::min(x1, outer->x + outer->w);
        y1 = std::min(y1, outer->y + outer->h);
    }
    // Clips that do not overlap give a negative extent, held at zero. The empty rectangle is still
    // pushed: it differs from nullopt, which means no clip, and it keeps pushes and pops paired.
    PixelRect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (rect.w == 0 || rect.h == 0) rect = PixelRect{};
    _clips.push_back(rect);
    applyClip(rect);
}

void BatchRenderer::popClip()
{
    flush();
    if (!_clips.empty()) _clips.pop_back();
    applyClip(_clips.empty() ? std::nullopt : _clips.back());
}

void BatchRenderer::useTexture(TextureHandle texture)
{
    if (texture != _batchTexture) {
        // The waiting shapes must go out under the old texture before it is replaced.
        flush();
        _batchTexture = texture;
    }
}

void BatchRenderer::flush()
{
    if (!_indices.empty()) {
        drawBatch(_batchTexture, _vertices, _indices);
        ++_stats.drawCalls;
        _stats.vertices += static_cast<int>(_vertices.size());
    }
    _vertices.clear();
    _indices.clear();
}

TextureHandle BatchRenderer::textureFor(const engine::Texture2D& texture)
{
    // Found by id alone, so pixels changed under the same id are not uploaded again while the
    // entry lives.
    auto found = _textures.find(texture.id());
    if (found != _textures.end()) {
        found->second.lastUsedFrame = _frame;
        return found->second.texture;
    }
    Upload upload;
    upload.lastUsedFrame = _frame;
    // Only four bytes per pixel are accepted: a 2x3 texture needs exactly 24.
    if (texture.width() > 0 && texture.height() > 0 &&
        texture.pixels().size() == static_cast<std::size_t>(texture.width()) * texture.height() * 4) {
        upload.texture = createTexture(texture);
        if (upload.texture != 0) ++_stats.uploads;
    }
    // A failed upload is remembered too, so it is not retried every frame.
    _textures.emplace(texture.id(), upload);
    return upload.texture;
}

void BatchRenderer::releaseAllTextures()
{
    // destroyTexture is virtual, so a derived class must call this no later than in its own
    // destructor.
    for (auto& [id, upload] : _textures) {
        if (upload.texture != 0) destroyTexture(upload.texture);
    }
    _textures.clear();
    _batchTexture = 0;
}

void BatchRenderer::evictUnused()
{
    // The whole list is scanned only every 60th frame, so a texture can outlive the limit by up to
    // that long.
    if (_frame % 60 != 0) return;
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (_frame - it->second.lastUsedFrame > _evictAfterFrames) {
            if (it->second.texture != 0) destroyTexture(it->second.texture);
            // A later upload might be given the same handle, which must not be mistaken for the
            // current one.
            if (_batchTexture == it->second.texture) _batchTexture = 0;
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace draw
