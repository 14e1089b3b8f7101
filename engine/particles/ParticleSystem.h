#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/particles/ParticleConfig.h"
#include "engine/scene/Node.h"
#include "engine/textures/Texture2D.h"

namespace engine {

// A particle emitter read from a property-list file (docs/particle-format.md).
// Particles live in the emitter's own space, so they move with it. Each frame
// (while running) it emits emissionRate particles per second up to
// maxParticles, ages them, applies gravity, and after `duration` seconds
// (unless -1) stops emitting; with auto-remove it leaves its parent once the
// last particle has died. One quad per particle, tinted from the start to the
// end colour. Draws come from Random::shared().
class ParticleSystem : public Node {
public:
    // ContentError when the file is missing or malformed, or its texture is missing.
    static RefPtr<ParticleSystem> create(const std::string& file);
    static RefPtr<ParticleSystem> createWithConfig(const ParticleConfig& config, const std::string& fileForErrors = "");

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world) override;

    // Starts over: no particles, emitting again from time 0.
    void resetSystem();
    // Stops emitting; living particles finish their lives.
    void stopSystem();
    bool isActive() const { return _active; }
    std::size_t getParticleCount() const { return _count; }
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    void setAngle(float degrees) { _config.angle = degrees; }
    float getAngle() const { return _config.angle; }
    void setAngleVar(float degrees) { _config.angleVariance = degrees; }
    float getAngleVar() const { return _config.angleVariance; }
    void setPosVar(const Vector2& variance) { _config.positionVariance = variance; }
    const Vector2& getPosVar() const { return _config.positionVariance; }
    void setGravity(const Vector2& gravity) { _config.gravity = gravity; }
    const Vector2& getGravity() const { return _config.gravity; }
    void setSpeed(float speed) { _config.speed = speed; }
    float getSpeed() const { return _config.speed; }
    void setDuration(float seconds) { _config.duration = seconds; }
    float getDuration() const { return _config.duration; }
    void setEmissionRate(float perSecond) { _config.emissionRate = perSecond < 0.0f ? 0.0f : perSecond; }
    float getEmissionRate() const { return _config.emissionRate; }
    void setLife(float seconds) { _config.lifespan = seconds; }
    float getLife() const { return _config.lifespan; }
    void setStartColor(const ColorRGBA& color) { _config.startColor = color; }
    void setEndColor(const ColorRGBA& color) { _config.endColor = color; }
    void setStartSize(float size) { _config.startSize = size; }
    void setEndSize(float size) { _config.endSize = size; }
    // Keeps the living particles that still fit.
    void setTotalParticles(int count);
    int getTotalParticles() const { return _config.maxParticles; }
    const ParticleConfig& getConfig() const { return _config; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }

    // The generated soft round dot used when the file names no texture.
    static Texture2D* defaultDotTexture();

protected:
    ParticleSystem() = default;
    bool initWithConfig(const ParticleConfig& config, const std::string& fileForErrors);

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0.0f;
        float life = 0.0f;
        float startSize = 0.0f;
    };

    void emitOne();

    ParticleConfig _config;
    RefPtr<Texture2D> _texture;
    std::vector<Particle> _particles;  // sized to maxParticles once; the first _count live
    std::size_t _count = 0;
    float _emitCounter = 0.0f;
    float _elapsed = 0.0f;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
};

}  // namespace engine
