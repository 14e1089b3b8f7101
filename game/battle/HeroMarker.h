#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace vellmoor {

class Player;

// The ring on the ground under the hero the player steers (allies have
// none): it stays on the ground while the hero jumps, smaller the higher the
// hero is, like a shadow.
class HeroMarker : public engine::Node {
public:
    static constexpr const char* _image = "hero-marker.png";
    static constexpr float _fadeHeight = 400.0f;  // the ring is smallest at this height
    static constexpr std::uint8_t _opacity = 210;

    // A marker under the hero, a child of it; nullptr without the picture.
    static engine::RefPtr<HeroMarker> attach(Player* hero);
    void update(float dt) override;

private:
    HeroMarker(Player* hero, float groundY) : _hero(hero), _groundY(groundY) {}

    Player* _hero;  // the parent: it owns this node
    float _groundY;
};

}  // namespace vellmoor
