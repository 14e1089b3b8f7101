/*
 * Draws a percentage of a sprite as textured triangles, either a clockwise sector or a growing
 * rectangle. The sprite serves as a source of picture, colour and size: its quad is built in the
 * timer's own space, cut there, and only the resulting vertices go through the world transform.
 * Texture coordinates are worked out from the same untransformed points, so both shapes share one
 * mapping. The setters clamp their input, and the drawing code relies on those ranges.
 */
#include "engine/sprites/ProgressTimer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/textures/Texture2D.h"

namespace engine {

namespace {

// Maps a point of the sprite's (axis-aligned, untransformed) quad to 0..1
// texture coordinates, following the quad's corner order so flips carry over.
struct QuadMapping {
    Vector2 origin, axisS, axisT;
    float lenS2 = 1.0f, lenT2 = 1.0f;
    BoxRect rect;
    float texW = 1.0f, texH = 1.0f;

    // Reads the size of q.texture, so it must not be null; draw() returns early for a sprite
    // without a texture.
    explicit QuadMapping(const QuadCommand& q)
        : origin(q.corners[0]),
          axisS(q.corners[1] - q.corners[0]),
          axisT(q.corners[3] - q.corners[0]),
          rect(q.textureRect)
    {
        // The floor keeps uv() from dividing by zero when the quad has no width or height.
        lenS2 = std::max(axisS.dot(axisS), 1e-12f);
        lenT2 = std::max(axisT.dot(axisT), 1e-12f);
        texW = static_cast<float>(q.texture->width());
        texH = static_cast<float>(q.texture->height());
    }

    // Projects p on the two edges that leave corner 0, giving fractions s and t. Texture rows
    // count down from the top, hence 1 - t: with rect (0, 0, 64, 32) in a 128 x 128 texture,
    // corner 0 maps to (0, 0.25) and corner 3 to (0, 0).
    Vector2 uv(const Vector2& p) const
    {
        const float s = (p - origin).dot(axisS) / lenS2;
        const float t = (p - origin).dot(axisT) / lenT2;
        return {(rect.x + s * rect.width) / texW, (rect.y + (1.0f - t) * rect.height) / texH};
    }
};

}  // namespace

RefPtr<ProgressTimer> ProgressTimer::create(Sprite* sprite)
{
    if (sprite == nullptr) return nullptr;
    RefPtr<ProgressTimer> timer(new ProgressTimer());
    if (!timer->init()) return nullptr;
    timer->setSprite(sprite);
    return timer;
}

bool ProgressTimer::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vector2(0.5f, 0.5f));
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    _sprite = sprite;
    // The size is taken once, here; call setSprite() again after the sprite's size changes.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) { _percentage = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(const Vector2& midpoint)
{
    _midpoint = Vector2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vector2& rate)
{
    _barChangeRate = Vector2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& world)
{
    if (!_sprite || _sprite->getTexture() == nullptr || _percentage <= 0.0f) return;
    const ColorRGBA own = getDrawColor();
    const ColorRGB spriteColor = _sprite->getColor();
    // The sprite's own colour and opacity are multiplied in by hand, since the quad is made with
    // the colour passed to makeQuad().
    const ColorRGBA color = multiply(own, ColorRGBA(spriteColor, _sprite->getOpacity()));
    QuadCommand full;
    // The sprite's quad in this node's space; the timer's content is the sprite's.
    if (!_sprite->makeQuad(AffineTransform::identity(), color, full)) return;
    // Both shapes append to this buffer; clearing it keeps its storage for the next frame.
    _vertices.clear();
    if (_type == Type::Radial) {
        drawRadial(renderer, world, full);
    } else {
        drawBar(renderer, world, full);
    }
}

void ProgressTimer::drawRadial(Renderer& renderer, const AffineTransform& world, const QuadCommand& full)
{
    const QuadMapping map(full);
    // A flipped quad may not start at its lowest corner, so the bounds come from all four.
    float minX = full.corners[0].x, maxX = minX, minY = full.corners[0].y, maxY = minY;
    for (const Vector2& c : full.corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const Size& size = getContentSize();
    // The midpoint is a fraction of the content size, which can exceed the drawn quad for a
    // trimmed frame. Clamping it into the quad keeps every distance in boundary() from going
    // negative.
    const Vector2 mid(std::clamp(_midpoint.x * size.width, minX, maxX),
                      std::clamp(_midpoint.y * size.height, minY, maxY));
    const float sign = _reverse ? -1.0f : 1.0f;
    constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
    const float sweep = _percentage / 100.0f * twoPi;

    // Where the ray from the midpoint at clockwise angle phi (from twelve o'clock) leaves the quad.
    auto boundary = [&](float phi) {
        // Sine on x and cosine on y make angle 0 point up and a quarter turn point right; sign
        // mirrors x when reversed. The nearest side hit wins: from the centre of a 100 x 100 quad
        // at 45 degrees, both sides give t of about 70.7, which is the top right corner. Near-zero
        // components are skipped to avoid dividing by them.
        const Vector2 d(sign * std::sin(phi), std::cos(phi));
        float t = std::numeric_limits<float>::max();
        if (d.x > 1e-6f) t = std::min(t, (maxX - mid.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, (minX - mid.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (maxY - mid.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (minY - mid.y) / d.y);
        return mid + d * t;
    };

    std::array<std::pair<float, Vector2>, 4> corners;
    std::size_t cornerCount = 0;
    const Vector2 rectCorners[4] = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
    for (const Vector2& c : rectCorners) {
        const Vector2 d = c - mid;
        // A corner that coincides with the midpoint has no direction, and the fan already starts
        // there.
        if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
        float phi = std::atan2(sign * d.x, d.y);
        if (phi < 0.0f) phi += twoPi;
        // Keeps only corners strictly inside the sweep, because boundary() supplies both end
        // points. With a centred midpoint at 50%, the two right-hand corners qualify, giving three
        // triangles; at 100% all four do, giving five.
        if (phi > 0.0f && phi < sweep) corners[cornerCount++] = {phi, c};
    }
    // At most four corners: an insertion sort by angle.
    for (std::size_t i = 1; i < cornerCount; ++i) {
        for (std::size_t j = i; j > 0 && corners[j].first < corners[j - 1].first; --j)
            std::swap(corners[j], corners[j - 1]);
    }

    auto emit = [&](const Vector2& p) { _vertices.push_back(Vertex{world.apply(p), map.uv(p), full.color}); };
    Vector2 previous = boundary(0.0f);
    // Each call adds the triangle from the midpoint to the last rim point and the next, so rim
    // points must come in order of angle.
    auto triangle = [&](const Vector2& next) {
        emit(mid);
        emit(previous);
        emit(next);
        previous = next;
    };
    for (std::size_t i = 0; i < cornerCount; ++i) triangle(corners[i].second);
    triangle(boundary(sweep));
    renderer.drawTriangles(full.texture, _vertices);
}

void ProgressTimer::drawBar(Renderer& renderer, const AffineTransform& world, const QuadCommand& full)
{
    const QuadMapping map(full);
    const float p = _percentage / 100.0f;
    // A rate of 1 makes the side follow the percentage, 0 keeps it whole, and values between
    // blend: at 25%, rates 1, 0.5 and 0 give 0.25, 0.625 and 1.
    const float fx = std::clamp(1.0f - _barChangeRate.x * (1.0f - p), 0.0f, 1.0f);
    const float fy = std::clamp(1.0f - _barChangeRate.y * (1.0f - p), 0.0f, 1.0f);
    // The percentage is above zero here, but a tiny one can still round to an empty side.
    if (fx <= 0.0f || fy <= 0.0f) return;
    const Vector2 mid = _reverse ? Vector2(1.0f - _midpoint.x, 1.0f - _midpoint.y) : _midpoint;
    // Shares the uncovered part between the two sides by the midpoint. With fx 0.25, midpoint 0.5
    // starts at 0.375 and ends at 0.625; midpoint 0 covers 0 to 0.25, and reversed 0.75 to 1.
    const float nx0 = mid.x * (1.0f - fx);
    const float ny0 = mid.y * (1.0f - fy);

    float minX = full.corners[0].x, maxX = minX, minY = full.corners[0].y, maxY = minY;
    for (const Vector2& c : full.corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const float w = maxX - minX;
    const float h = maxY - minY;
    // These fractions are of the drawn quad, unlike the radial midpoint, which is measured on the
    // content size.
    const Vector2 bl(minX + nx0 * w, minY + ny0 * h);
    const Vector2 tr(bl.x + fx * w, bl.y + fy * h);
    const Vector2 br(tr.x, bl.y);
    const Vector2 tl(bl.x, tr.y);
    // Two triangles that share the diagonal from bl to tr.
    for (const Vector2& v : {bl, br, tr, bl, tr, tl}) {
        _vertices.push_back(Vertex{world.apply(v), map.uv(v), full.color});
    }
    renderer.drawTriangles(full.texture, _vertices);
}

}  // namespace engine
