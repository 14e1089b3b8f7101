#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Node;
}

namespace vellmoor {

class Enemy;

// Enemies that close in on the same target stop on the same spot, and two
// of a kind there read as one doubled picture. Each frame the enemies
// standing closer than _near to a neighbour are drawn spread apart around
// where they stand (each picture, skeleton and health bar, slides aside by
// at most _maxShift), and slide back once the crowd parts. Only seen: an
// enemy's place, boxes and hits, and so the battle, are untouched.
class CrowdSpread {
public:
    static constexpr float _near = 46.0f;     // closer than this, two enemies are drawn apart
    static constexpr float _spacing = 40.0f;  // ... this far, as far as _maxShift allows
    static constexpr float _maxShift = 24.0f;
    static constexpr float _speed = 160.0f;  // units a second a picture slides

    // Each frame, after the actors moved: the enemies of the battle's enemy layer.
    void step(engine::Node* enemyLayer, float dt);
    // Where enemy's picture is drawn from its place, along x (field units).
    float shiftOf(const Enemy& enemy) const;

private:
    struct Drawn {
        Enemy* enemy;
        std::uint64_t serial;
        float x;
        float target;
        float shift;
    };

    std::vector<Drawn> _crowd;  // this frame's, kept for its room
    std::vector<Drawn> _last;   // the last frame's shifts
};

}  // namespace vellmoor
