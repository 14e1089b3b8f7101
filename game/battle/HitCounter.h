#pragma once

namespace vellmoor {

// Hits landed by the hero without a pause of a second. The counter shows from
// the first hit and hides when a second has passed without one.
class HitCounter {
public:
    static constexpr float _timeout = 1.0f;

    // Ages the pause; true when it reached a second (the count is then 0 and
    // the counter should hide).
    bool step(float dt);
    // A landed hit: the pause starts again. Returns the new count.
    int addHit();

    int getCount() const { return _count; }
    float getTime() const { return _time; }

private:
    int _count = 0;
    float _time = 0.0f;
};

}  // namespace vellmoor
