/*
 * Simulates particles in a pool whose first _count entries are alive, and draws them.
 * createWithConfig copies the settings, finds the texture and sizes the pool; onEnter gets update
 * scheduled, and draw turns living entries into quads without changing them. update first ages and
 * moves the old particles, then emits new ones through emitOne, then checks whether the emitter
 * has finished. Velocity, life and start size are fixed at birth, while gravity, colours and end
 * size are read from _config each frame, so changing those also affects particles already in
 * flight.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/ContentError.h"
#include "engine/base/Trig.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

// Uniform in [-1, 1).
float spread() { return Random::shared().nextFloat() * 2.0f - 1.0f; }

}  // namespace

Texture2D* ParticleSystem::defaultDotTexture()
{
    // Built on the first call and then shared by the systems that use the dot. The pixels are
    // white throughout and only alpha varies, so the particle colour tints them unaltered.
    static RefPtr<Texture2D> dot = [] {
        constexpr int size = 32;
        std::vector<std::uint8_t> rgba(size * size * 4);
        const float centre = (size - 1) * 0.5f;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float dx = (static_cast<float>(x) - centre) / (size * 0.5f);
                const float dy = (static_cast<float>(y) - centre) / (size * 0.5f);
                // The clamp keeps the corners clear: there r is about 1.37, where the falloff
                // formula would climb back to about 0.51. At r = 0.5 it gives 0.5, an alpha of
                // 128.
                const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
                const float falloff = 1.0f - r * r * (3.0f - 2.0f * r);  // smooth to 0 at the rim
                std::uint8_t* p = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(std::lround(255.0f * falloff));
            }
        }
        return Texture2D::createWithPixels(size, size, std::move(rgba));
    }();
    return dot.get();
}

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& file)
{
    return createWithConfig(ParticleConfig::load(file), file);
}

// A missing texture leaves here as a ContentError; nullptr is returned only when one of the init
// steps reports false.
RefPtr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config, const std::string& fileForErrors)
{
    RefPtr<ParticleSystem> system(new ParticleSystem());
    if (!system->init() || !system->initWithConfig(config, fileForErrors)) return nullptr;
    return system;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, const std::string& fileForErrors)
{
    _config = config;
    // A config built in code has not been through the checks of fromPropertyMap, and a negative
    // count would turn into a huge pool size below.
    _config.maxParticles = std::max(1, _config.maxParticles);
    if (_config.texture.empty()) {
        _texture = defaultDotTexture();
    } else {
        _texture = TextureCache::shared().addImage(_config.texture);
        if (!_texture) throw ContentError(fileForErrors, "texture", "image not found: " + _config.texture);
    }
    _particles.assign(static_cast<std::size_t>(_config.maxParticles), Particle{});
    setAnchorPoint(Vector2(0.5f, 0.5f));
    resetSystem();
    return true;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // A node can enter more than once, so an update that is still scheduled is not scheduled
    // again.
    if (!Director::getInstance().getScheduler().isUpdateScheduled(this)) scheduleUpdate();
}

void ParticleSystem::resetSystem()
{
    _count = 0;
    _emitCounter = 0.0f;
    _elapsed = 0.0f;
    _active = true;
}

void ParticleSystem::stopSystem()
{
    _active = false;
    _emitCounter = 0.0f;
}

void ParticleSystem::setTotalParticles(int count)
{
    _config.maxParticles = std::max(1, count);
    _particles.resize(static_cast<std::size_t>(_config.maxParticles));
    // Shrinking to 10 with 40 alive keeps the first 10 entries, which need not be the oldest,
    // since removals in update shuffle the pool.
    _count = std::min(_count, _particles.size());
}

void ParticleSystem::setTexture(Texture2D* texture) { _texture = texture ? texture : defaultDotTexture(); }

// Needs a free slot, so the caller checks _count against the pool size first.
void ParticleSystem::emitOne()
{
    Particle& p = _particles[_count];
    const float life = _config.lifespan + _config.lifespanVariance * spread();
    // Returning before _count grows leaves the slot unused. It also keeps the life of living
    // particles above 0, which draw divides by.
    if (life <= 0.0f) return;
    p.age = 0.0f;
    p.life = life;
    p.position = Vector2(_config.positionVariance.x * spread(), _config.positionVariance.y * spread());
    const float angle = (_config.angle + _config.angleVariance * spread()) * std::numbers::pi_v<float> / 180.0f;
    const float speed = _config.speed + _config.speedVariance * spread();
    p.velocity = Vector2(cosOf(angle) * speed, sinOf(angle) * speed);
    p.startSize = std::max(0.0f, _config.startSize + _config.startSizeVariance * spread());
    ++_count;
}

void ParticleSystem::update(float dt)
{
    if (dt <= 0.0f) return;
    // Living particles age first; the ones born this frame start at age 0.
    for (std::size_t i = 0; i < _count;) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.life) {
            // Fills the gap with the last living particle. The index stays put so that the moved
            // particle is aged in this frame too.
            p = _particles[--_count];  // the order of particles does not matter
            continue;
        }
        // Velocity changes before position, so this frame's gravity already counts in the move:
        // from rest, gravity -10 and dt 0.1 give velocity -1 and a step of -0.1.
        p.velocity += _config.gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }

    if (_active) {
        _elapsed += dt;
        if (_config.emissionRate > 0.0f) {
            // Fractions carry over between frames: at rate 10 and dt 0.016 each frame adds 0.16,
            // so the first particle comes on the seventh frame, at 1.12, and 0.12 remains.
            _emitCounter += _config.emissionRate * dt;
            while (_emitCounter >= 1.0f && _count < _particles.size()) {
                emitOne();
                // Spent even if emitOne made no particle; otherwise a lifespan of 0 would keep the
                // loop going.
                _emitCounter -= 1.0f;
            }
            // A full system does not bank emissions for later.
            if (_count >= _particles.size()) _emitCounter = std::min(_emitCounter, 1.0f);
        }
        // Checked after emitting, so the last frame still gives its share, and a duration of 0
        // emits for one update.
        if (_config.duration >= 0.0f && _elapsed >= _config.duration) stopSystem();
    }

    if (!_active && _count == 0 && _autoRemoveOnFinish && getParent() != nullptr) {
        // Keep this last, as removal may release the last reference to this system.
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world)
{
    if (_count == 0 || !_texture) return;
    const ColorRGBA node = getDrawColor();
    QuadCommand quad;
    quad.texture = _texture.get();
    quad.textureRect = BoxRect(Vector2(), _texture->getContentSize());
    for (std::size_t i = 0; i < _count; ++i) {
        const Particle& p = _particles[i];
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        // Any negative end size means no change of size. With start 8 and end 0, a particle
        // halfway through its life is drawn at 4.
        const float endSize = _config.endSize < 0.0f ? p.startSize : _config.endSize;
        const float size = p.startSize + (endSize - p.startSize) * t;
        if (size <= 0.0f) continue;
        const ColorRGBA& a = _config.startColor;
        const ColorRGBA& b = _config.endColor;
        quad.color = multiply(ColorRGBA(lerpChannel(a.r, b.r, t), lerpChannel(a.g, b.g, t), lerpChannel(a.b, b.b, t),
                                        lerpChannel(a.a, b.a, t)),
                              node);
        const float half = size * 0.5f;
        transformRect(world, BoxRect(p.position.x - half, p.position.y - half, size, size), quad.corners);
        renderer.drawQuad(quad);
    }
}

}  // namespace engine
