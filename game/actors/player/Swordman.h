#pragma once

#include "game/actors/field/SkeletonComponent.h"
#include "game/actors/player/Player.h"

namespace vellmoor {

// The sword fighter (class 0): hits with its own attack box, and during its
// special attack seven spectral swords fall around it, each an effect
// skeleton with a hit of its own.
class Swordman : public Player {
public:
    static constexpr const char* _swordSkeleton = "swordman-special";
    static constexpr const char* _swordAnimation = "animation";
    static constexpr const char* _swordSound = "csm20.mp3";
    static constexpr int _swordCount = 7;
    static constexpr float _firstSwordDelay = 2.4f;
    static constexpr float _swordInterval = 0.2f;
    // Swords keep this far inside the fight area's edges (before the mirror).
    static constexpr float _edgeMargin = 50.0f;

    // Player's, then for the special the seven swords.
    void setCurrentAttack(PlayerAttackType t) override;
    // Fighter's frame step, then the swords.
    void update(float dt) override;
    // The own attack box (Character's test), and the swords in the field.
    void checkTargetHit(Character* target) override;

    const SkeletonComponent& getEffects() const { return _effects; }
    // The x offset of a sword drawn as k (-5 to 5) for a hero at x.
    static float swordOffset(int k, float heroX, float left, float right);

protected:
    friend class Player;
    Swordman() : Player(PlayerType::Swordman) {}

private:
    SkeletonComponent _effects{*this};
};

}  // namespace vellmoor
