/*
 * Each update picks a random spot in a noise field, samples it once for x and once for y, and adds
 * both, scaled by a fading strength, to the target's current position. Sampling runs from update
 * through noise to latticeValue, which hashes integer points instead of reading a table. A
 * finished action can be set up again with restart rather than allocated anew.
 */
#include "game/services/ActionShake.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/scene/Node.h"

namespace vellmoor {

namespace {

float lerp(float p, float q, float t) { return p + (q - p) * t; }

// Truncation towards zero, kept inside a range where the lattice stays defined.
int latticeCoordinate(float v)
{
    if (!std::isfinite(v)) return 0;
    // The clamp keeps the cast defined and leaves room for the i + 1 and j + 1 that noise asks
    // for.
    return static_cast<int>(std::clamp(v, -1.0e9f, 1.0e9f));
}

}  // namespace

engine::RefPtr<ActionShake> ActionShake::create()
{
    return engine::RefPtr<ActionShake>(new ActionShake(_defaultDuration, _defaultMagnitude));
}

engine::RefPtr<ActionShake> ActionShake::create(float duration, float magnitude)
{
    return engine::RefPtr<ActionShake>(new ActionShake(duration, magnitude));
}

ActionShake::ActionShake(float duration, float magnitude) : engine::ActionInterval(duration), _magnitude(magnitude) {}

void ActionShake::restart(float duration, float magnitude)
{
    initWithDuration(duration);
    _elapsed = 0.0f;
    _speed = _defaultSpeed;
    _magnitude = magnitude;
    setTag(engine::Action::InvalidTag);
}

float ActionShake::latticeValue(int i, int j)
{
    // 32-bit wrap-around arithmetic, done unsigned so it stays defined.
    std::uint32_t n = static_cast<std::uint32_t>(i) + 57u * static_cast<std::uint32_t>(j);
    n = n ^ (n << 13);
    // The mask leaves 31 bits, so the division gives 0 up to 2 and the result runs from 1 down to
    // -1: a hash of 0 gives 1, one of 1073741824 gives 0.
    const std::uint32_t hashed = (n * (n * n * 60493u + 19990303u) + 1376312589u) & 0x7FFFFFFFu;
    return static_cast<float>(1.0 - static_cast<double>(hashed) / 1073741824.0);
}

float ActionShake::noise(float x, float y)
{
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return 0.0f;
    }
    const int i = latticeCoordinate(x);
    const int j = latticeCoordinate(y);
    const float fx = x - static_cast<float>(i);
    const float fy = y - static_cast<float>(j);
    const float a = latticeValue(i, j);
    const float b = latticeValue(i + 1, j);
    const float c = latticeValue(i, j + 1);
    const float d = latticeValue(i + 1, j + 1);
    return lerp(lerp(a, b, fx), lerp(c, d, fx), fy);
}

void ActionShake::update(float progress)
{
    engine::Node* target = getTarget();
    if (target == nullptr) {
        return;
    }
    const float r = engine::Random::shared().nextFloat();
    const float seed = -1000.0f + 2000.0f * r;
    const float p = _duration > 0.0f ? std::clamp(progress, 0.0f, 1.0f) : 1.0f;
    // Zero up to the halfway point, then rising to 1: at progress 0.75 it is 0.5, so a magnitude
    // of 4 shakes with 2.
    const float damp = std::clamp(2.0f * p - 1.0f, 0.0f, 1.0f);
    const float m = (1.0f - damp) * _magnitude;
    const float t = seed + p * _speed;
    const float dx = 2.0f * noise(t, 0.0f) - 1.0f;
    const float dy = 2.0f * noise(0.0f, t) - 1.0f;
    const engine::Vector2& position = target->getPosition();
    target->setPosition(position.x + dx * m, position.y + dy * m);
}

}  // namespace vellmoor
