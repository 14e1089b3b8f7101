#pragma once

#include <functional>

namespace vellmoor {

class BaseLayer;

// An animation played on a screen when the stack changes; onDone (may be
// empty) runs when it ends.
class Transition {
public:
    virtual ~Transition() = default;
    virtual void action(BaseLayer* layer, std::function<void()> onDone) = 0;
};

}  // namespace vellmoor
