#pragma once

#include <string_view>

#include "engine/base/Vector2.h"
#include "game/actors/field/Projectile.h"

namespace vellmoor {

// Sprites an owner shoots in straight lines at 1000 units per second: the
// archer's arrows, the mage's bolts, the Necromancer's orbs. A bullet flies
// on through what it hits (each target takes its hit once) and is retired
// when it leaves the fight area to the left or right, or the window below 0
// or above its height.
class BulletComponent {
public:
    static constexpr float _speed = 1000.0f;

    explicit BulletComponent(Character& owner) : _shots(owner) {}

    // Launches one bullet of image (a picture file; a bare node when it
    // cannot be read) into parent. angle is in degrees for an owner facing
    // right, mirrored for one facing left (180 - angle, or -180 - angle below
    // 0). With relative, position is an offset from the owner's feet whose x
    // is mirrored with the facing; otherwise a point of parent. The sprite is
    // rotated by minus the angle flown. Returns the bullet's node. A retired
    // bullet of the same image is launched again when one is idle.
    engine::Node* addBullet(engine::Node* parent, std::string_view image, float angle, const engine::Vector2& position,
                            int attack, int hit, bool relative);
    // Moves every bullet and retires those off the field.
    void update(float dt) { _shots.update(dt); }
    void checkTargetHit(Character* target) const { _shots.checkTargetHit(target); }
    void retireAll() { _shots.retireAll(); }
    const ProjectileList& getShots() const { return _shots; }

    // The flying direction, in degrees, of angle for an owner facing left or not.
    static float mirroredAngle(float angle, bool facingLeft);

private:
    ProjectileList _shots;
};

}  // namespace vellmoor
