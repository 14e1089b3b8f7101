#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"

namespace engine {

// Shows part of a sprite by a percentage (0..100).
// Radial: a sector around the midpoint, sweeping clockwise from twelve
// o'clock (counter-clockwise when reversed), drawn as a triangle fan.
// Bar: a rectangle growing from the midpoint along the axes whose bar change
// rate is 1 (an axis with rate 0 always shows whole); reversed, it grows from
// the mirrored midpoint.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    // nullptr without a sprite.
    static RefPtr<ProgressTimer> create(Sprite* sprite);
    bool init() override;

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite.get(); }
    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }
    // In 0..1 over the sprite (clamped).
    void setMidpoint(const Vector2& midpoint);
    const Vector2& getMidpoint() const { return _midpoint; }
    void setBarChangeRate(const Vector2& rate);
    const Vector2& getBarChangeRate() const { return _barChangeRate; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    ProgressTimer() = default;

private:
    void drawRadial(Renderer& renderer, const AffineTransform& world, const QuadCommand& full);
    void drawBar(Renderer& renderer, const AffineTransform& world, const QuadCommand& full);

    RefPtr<Sprite> _sprite;
    Type _type = Type::Radial;
    float _percentage = 0.0f;
    bool _reverse = false;
    Vector2 _midpoint{0.5f, 0.5f};
    Vector2 _barChangeRate{1.0f, 1.0f};
    std::vector<Vertex> _vertices;  // reused every frame
};

}  // namespace engine
