#pragma once

#include <functional>

#include "game/ui/Transition.h"

namespace vellmoor {

// Slides a screen by its own height: Up moves it up out of view, Down drops
// it into place from its height above. Other directions do not move it.
class TransitionSlide : public Transition {
public:
    enum Direction { Up = 0, Down = 1 };

    // The one shared instance, with these values set.
    static TransitionSlide* init(float duration, Direction direction);

    void action(BaseLayer* layer, std::function<void()> onDone) override;

    float getDuration() const { return _duration; }
    Direction getDirection() const { return _direction; }

private:
    TransitionSlide() = default;

    float _duration = 0.0f;
    Direction _direction = Up;
};

}  // namespace vellmoor
