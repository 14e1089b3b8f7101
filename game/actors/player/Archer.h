#pragma once

#include "game/actors/field/BulletComponent.h"
#include "game/actors/player/Player.h"

namespace vellmoor {

// The archer (class 4): every attack is arrows. Its own attack box never
// hits; each arrow flies with a hit of its own and takes part in the hit
// protocol through the bullet component. Its skill 3 rains ten arrows from
// the top of the window when it ends; its special sweeps eighteen arrows
// forward from the fight area's edge behind it.
class Archer : public Player {
public:
    static constexpr const char* _arrowImage = "archer-arrow.png";

    // Player's, plus "bulletX", "bulletY" and "bulletJumpY" (required floats).
    void loadConfigs(const engine::PropertyMap& config) override;
    // Starts the attack itself (without announcing the hit being left), then
    // schedules the arrows of t; the end of skill 3 releases its rain.
    void setCurrentAttack(PlayerAttackType t) override;
    // Fighter's frame step, then the arrows.
    void update(float dt) override;
    // Only the arrows hit.
    void checkTargetHit(Character* target) override;

    // One arrow after delay (scaled by the animation's speed) with the attack
    // playing now. relative: (x, y) is an offset from the hero's feet when it
    // flies, mirrored with the facing; otherwise the start point is fixed
    // now at the hero's position plus (x mirrored with the facing, y).
    void addBullet(float angle, float x, float y, float delay, bool relative);

    const BulletComponent& getBullets() const { return _bullets; }
    float getBulletX() const { return _bulletX; }
    float getBulletY() const { return _bulletY; }
    float getBulletJumpY() const { return _bulletJumpY; }

protected:
    friend class Player;
    Archer() : Player(PlayerType::Archer) { _startsOwnAttack = true; }

private:
    void shootPattern(PlayerAttackType t);

    BulletComponent _bullets{*this};
    float _bulletX = 0.0f;
    float _bulletY = 0.0f;
    float _bulletJumpY = 0.0f;
};

}  // namespace vellmoor
