#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace vellmoor {
class GameLayer;
}

namespace web {

// The page's frame benchmark (?bench=N): the first stage's battle with N
// enemies kept on the field fighting the hero (immortal, as the native
// battle-frame benchmark keeps them), the bot playing the hero. After a
// second of warm-up it times 600 frames: the wasm step (the director's
// whole frame, drawing commands included) and the whole frame from one
// animation frame to the next (the browser's drawing included), and prints
// their median and 99th percentile (Module.vellmoorBench holds the line).
class WebBench {
public:
    static constexpr int _warmupFrames = 60;
    static constexpr int _timedFrames = 600;

    WebBench(engine::RefPtr<vellmoor::GameLayer> battle, int enemies);

    // Before the frame: tops the field up to N enemies.
    void beforeFrame();
    // After it: the step's milliseconds and the time since the last frame's start.
    void afterFrame(double stepMs, double frameMs);
    bool isDone() const { return _done; }

private:
    engine::RefPtr<vellmoor::GameLayer> _battle;
    int _enemies = 0;
    int _made = 0;
    int _frames = 0;
    bool _done = false;
    std::vector<double> _steps;
    std::vector<double> _wholeFrames;
};

}  // namespace web
