#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

namespace vellmoor {

// A bar of two sprites centred on the node's origin: the frame, and the fill
// that shows the part of its picture given by the hit-point fraction.
class HealthBar : public engine::Node {
public:
    static constexpr const char* _frameImage = "hp-bar-frame.png";
    static constexpr const char* _barGreen = "hp-bar-green.png";
    static constexpr const char* _barPink = "hp-bar-pink.png";

    // nullptr when either image cannot be made.
    static engine::RefPtr<HealthBar> create(const std::string& frameImage, const std::string& barImage);

    // p: fraction of full (1 = full); kept within [0, 1].
    void updateHp(float p);

    engine::Sprite* getBar() const { return _bar; }
    float getFullWidth() const { return _fullWidth; }

protected:
    HealthBar() = default;

private:
    engine::Sprite* _bar = nullptr;  // child
    float _fullWidth = 0.0f;
    float _fullHeight = 0.0f;
    float _shown = -1.0f;
};

}  // namespace vellmoor
