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
// second of warm-up it times 600 frames twice: first the wasm step as the
// native benchmark times it (the director's whole frame, its draw commands
// recorded rather than drawn, ten frames timed together per animation
// frame: the page's clock counts in steps of 0.1 ms), then 600 frames drawn
// through WebGL, each from one animation frame to the next (the browser's
// drawing included), with the part of the step spent in WebGL calls. It
// prints the medians and 99th percentiles (Module.vellmoorBench holds the line).
class WebBench {
public:
    static constexpr int _warmupFrames = 60;
    static constexpr int _timedFrames = 600;
    static constexpr int _framesPerBatch = 10;

    WebBench(engine::RefPtr<vellmoor::GameLayer> battle, int enemies);

    // Before the frame: tops the field up to N enemies.
    void beforeFrame();
    // True while the recorded steps are timed (the page then runs a batch of
    // frames and reports their time with afterBatch).
    bool timesSteps() const
    {
        return _frames >= _warmupFrames && static_cast<int>(_batches.size()) * _framesPerBatch < _timedFrames;
    }
    void afterBatch(double ms);
    // After it: the step's milliseconds, those of it spent in WebGL calls,
    // and the time since the last frame's start.
    void afterFrame(double stepMs, double glMs, double frameMs);
    bool isDone() const { return _done; }

private:
    engine::RefPtr<vellmoor::GameLayer> _battle;
    int _enemies = 0;
    int _made = 0;
    int _frames = 0;
    bool _done = false;
    std::vector<double> _batches;
    std::vector<double> _steps;
    std::vector<double> _gameSteps;
    std::vector<double> _glCalls;
    std::vector<double> _wholeFrames;
};

}  // namespace web
