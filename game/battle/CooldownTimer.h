#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class ProgressTimer;
}  // namespace engine

namespace vellmoor {

// The cooldown shown over a skill or dash button: a reversed radial sweep of
// "cooldown.png" with the seconds left as "%ds". It starts at 0 % and hidden
// (ready). Firing the button sets it to 100 %; its own repeating 1-second
// timer "update" then shows it with n seconds, lowers it by 100 / n per tick
// and hides it once it is at 0 %, so a cooldown lasts between n and n + 1
// seconds. Pausing the node pauses the cooldown.
class CooldownTimer : public engine::Node {
public:
    static constexpr const char* _image = "cooldown.png";
    static constexpr const char* _timerKey = "update";
    // Height of the seconds label over the timer's height (its lower rim).
    static constexpr float _labelHeight = 0.2f;

    // seconds below 1 count as 1.
    static engine::RefPtr<CooldownTimer> create(int seconds);
    bool init() override;

    float getPercentage() const { return _percentage; }
    void setPercentage(float percentage);
    bool isReady() const { return _percentage <= 0.0f; }
    int getSeconds() const { return _seconds; }
    int getSecondsLeft() const { return _secondsLeft; }
    engine::Label* getLabel() const { return _label.get(); }

    // One tick of the 1-second timer.
    void tick();

private:
    explicit CooldownTimer(int seconds);
    void showSeconds();

    int _seconds;
    float _step;
    float _percentage = 0.0f;
    int _secondsLeft = 0;
    engine::RefPtr<engine::ProgressTimer> _sweep;
    engine::RefPtr<engine::Label> _label;
};

}  // namespace vellmoor
