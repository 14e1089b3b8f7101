#pragma once

namespace engine {
class Node;
}

namespace vellmoor {

class Enemy;

// A boss arriving on the field: the warning banner (on a boss stage; a
// mini-boss stage raises its own), the boss's name in the player's language
// under it, a short shake of the battle screen, and the boss's health bar
// (BossBar) across the top for as long as it fights. Only seen: nothing of
// the battle's rules or its random numbers is touched.
class BossEntrance {
public:
    static constexpr float _nameSize = 44.0f;    // the name under the banner
    static constexpr float _nameRoom = 600.0f;   // design units the name has (the checker lays it out)
    static constexpr float _nameBelow = 364.0f;  // its centre under the window's top (under the banner)
    static constexpr float _plateBelow = 250.0f;
    static constexpr float _nameShown = 2.6f;  // seconds before it fades
    static constexpr float _shakeTime = 0.6f;
    static constexpr float _shakeSize = 9.0f;

    // screen: the battle screen (shaken); ui: its display layer.
    static void announce(engine::Node* screen, engine::Node* ui, Enemy* boss);
};

}  // namespace vellmoor
