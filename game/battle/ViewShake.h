#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"

namespace engine {
class Node;
}

namespace vellmoor {

// A shake that is only seen: it jitters its node around where the node stood
// when it began (smooth value noise, fading to nothing) and puts it back
// there at its end or when it is stopped. It draws no random numbers, so a
// battle plays the same with or without it; shake a node the battle's rules
// never read the place of (the battle screen itself, not its world layer).
class ViewShake : public engine::ActionInterval {
public:
    static constexpr int _tag = 0x5ea4e;
    static constexpr float _speed = 18.0f;

    static engine::RefPtr<ViewShake> create(float duration, float magnitude);
    // Stops a shake the node is running (back in place) and starts this one.
    static void run(engine::Node* node, float duration, float magnitude);

    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;
    void stop() override;

    float getMagnitude() const { return _magnitude; }

private:
    ViewShake(float duration, float magnitude) : engine::ActionInterval(duration), _magnitude(magnitude) {}

    float _magnitude;
    engine::Vector2 _origin;
};

}  // namespace vellmoor
