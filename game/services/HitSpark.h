#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"

namespace engine {
class Node;
}

namespace vellmoor {

// The flash of a heavy blow or a kill: a star of light that bursts open where
// the blow landed and fades in a fifth of a second. Only seen (its turn comes
// from a counter, not from the shared random numbers).
class HitSpark {
public:
    static constexpr const char* _image = "hit-spark.png";
    static constexpr float _heavyShare = 0.06f;  // a blow taking this share of the hit points is heavy
    static constexpr float _heavySize = 0.85f;
    static constexpr float _killSize = 1.4f;
    static constexpr float _openTime = 0.1f;
    static constexpr float _fadeTime = 0.16f;

    // The size of the spark of a blow that took lost of maxHp hit points,
    // leaving hpLeft; 0 for a blow that is neither heavy nor a kill.
    static float sizeFor(int lost, int maxHp, int hpLeft);
    // A spark of that size on layer at the point (z above zOrder).
    static void burst(engine::Node* layer, const engine::Vector2& at, float size, int zOrder,
                      const engine::ColorRGB& colour = engine::ColorRGB(255, 240, 170));
};

}  // namespace vellmoor
