#pragma once

#include "engine/base/Color.h"
#include "game/common/GameTypes.h"

namespace engine {
class Node;
}

namespace vellmoor {

class Player;

// What every hero's special looks like as it is fired, over the special's own
// effects: the screen flashes in the hero's colour, light bursts open twice
// around the hero and the battle screen shakes briefly. Only seen: the
// battle's rules, time and random numbers are untouched.
class SpecialSignature {
public:
    static constexpr float _flashTime = 0.4f;
    static constexpr unsigned char _flashAlpha = 150;
    static constexpr float _burstSize = 3.2f;
    static constexpr float _secondBurstDelay = 0.18f;
    static constexpr float _shakeTime = 0.45f;
    static constexpr float _shakeSize = 7.0f;

    // Each hero's colour (its outfit's).
    static engine::ColorRGB colourOf(PlayerType type);
    // screen: the battle screen (shaken); ui: its display layer.
    static void play(engine::Node* screen, engine::Node* ui, Player* hero);
};

}  // namespace vellmoor
