#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace vellmoor {

// Screen shake: jitters its node with two-dimensional value noise, at full
// strength over the first half of its duration and falling linearly to
// nothing at its end. The offsets add to wherever the node is; nothing moves
// it back afterwards.
class ActionShake : public engine::ActionInterval {
public:
    static constexpr float _defaultDuration = 0.8f;
    static constexpr float _defaultSpeed = 6.0f;
    static constexpr float _defaultMagnitude = 4.0f;

    static engine::RefPtr<ActionShake> create();
    static engine::RefPtr<ActionShake> create(float duration, float magnitude);

    ~ActionShake() override = default;
    // Makes a finished shake what create(duration, magnitude) makes, to be
    // run again.
    void restart(float duration, float magnitude);
    void update(float progress) override;

    float getSpeed() const { return _speed; }
    float getMagnitude() const { return _magnitude; }
    // Value noise at a real point from the lattice values around its
    // truncated corner (towards zero, so a negative point extrapolates);
    // 0 for a point that is not finite.
    static float noise(float x, float y);
    // The lattice value of an integer point.
    static float latticeValue(int i, int j);

private:
    ActionShake(float duration, float magnitude);

    float _speed = _defaultSpeed;
    float _magnitude = _defaultMagnitude;
};

}  // namespace vellmoor
