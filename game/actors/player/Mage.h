#pragma once

#include "game/actors/field/BulletComponent.h"
#include "game/actors/field/SkeletonComponent.h"
#include "game/actors/player/Player.h"

namespace vellmoor {

// The mage (class 2): bolts for its combo and air attacks, its own attack box
// for the charged and dash attacks and skills 1 and 2, and effect skeletons
// for skill 3 (lightning), skill 4 (two spell circles) and the special
// (ghost hands rising around it).
class Mage : public Player {
public:
    static constexpr const char* _boltImage = "mage-bullet.png";
    static constexpr float _boltDelay = 0.2f;
    static constexpr float _minSpecialDelta = 0.05f;

    // Player's, plus "bulletX", "bulletY", "bulletJumpY" and
    // "specialAttackDelta" (required floats; the delta at least 0.05).
    void loadConfigs(const engine::PropertyMap& config) override;
    // Starts the attack itself (announcing the hit being left only after its
    // own-box attacks), then schedules the shots of t.
    void setCurrentAttack(PlayerAttackType t) override;
    // Fighter's frame step, then the bolts and the effects.
    void update(float dt) override;
    // The own attack box during the charged and dash attacks and skills 1
    // and 2; bolts and effects in the field hit whatever plays now, since each
    // carries its own attack.
    void checkTargetHit(Character* target) override;

    // A bolt after 0.2 s (scaled) from (bulletX, y) ahead of the feet, with
    // the attack playing when it flies.
    void addBullet(float angle, float y);
    void addLightning(float x, float delay);
    void addGhostHand(float x, float delay);

    const BulletComponent& getBullets() const { return _bullets; }
    const SkeletonComponent& getEffects() const { return _effects; }
    float getSpecialAttackDelta() const { return _specialAttackDelta; }
    // The x offset of a lightning drawn as k (-2 to 2) / of a ghost hand
    // drawn as k (-10 to 10) for a hero at x.
    static float lightningOffset(int k, float heroX, float left, float right);
    static float ghostHandOffset(int k, float heroX, float left, float right);
    // Whether the own attack box hits during attack t.
    static bool hitsWithOwnBox(int attack);

protected:
    friend class Player;
    Mage() : Player(PlayerType::Mage) { _startsOwnAttack = true; }

private:
    BulletComponent _bullets{*this};
    SkeletonComponent _effects{*this};
    float _bulletX = 0.0f;
    float _bulletY = 0.0f;
    float _bulletJumpY = 0.0f;
    float _specialAttackDelta = 0.0f;
};

}  // namespace vellmoor
