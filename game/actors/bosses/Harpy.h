#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"
#include "game/actors/bosses/HarpyAttackType.h"
#include "game/actors/enemies/Enemy.h"

namespace vellmoor {

// The winged boss. Its own states (HarpyState) keep their distance with a
// hit-and-return dance, shoot from afar, fly back to the middle of the fight
// area when pushed to an edge and answer hits with counter moves; at each
// quarter of its hit points it falls, lands in the middle and calls three
// lightning strikes (a "harpy-special" skeleton it carries) on its target.
class Harpy : public Enemy {
public:
    static constexpr const char* _lightningSkeleton = "harpy-special";
    static constexpr const char* _lightningAnim = "lighting";
    static constexpr const char* _strikeTimerFormat = "setLightning%d";
    static constexpr const char* _strikeSound = "bb29.mp3";
    static constexpr float _edgeMargin = 200.0f;

    // Enemy::create makes it for EnemyType::Harpy.
    static engine::RefPtr<Harpy> create(int skinIndex, int statsIndex, bool isBoss);

    bool initialize() override;
    void loadConfigs(const engine::PropertyMap& config) override;
    // The enemy's frame; during the spell the attack box is the lightning's.
    void update(float dt) override;
    // During the spell the attack box stands where the lightning strikes.
    engine::BoxRect getAttackRange() const override;
    State<Character>* getFirstState() const override;

    // Within 200 units of an edge of the fight area.
    bool needToFly() const;
    // Sets the current attack (announced); the spell also numbers hit 1 and
    // schedules its strikes at 1.93, 2.86 and 3.8 s.
    void setCurrentAttack(HarpyAttackType attack);
    using Character::setCurrentAttack;
    // Strike (1-3) after delay seconds (timer "setLightning%d").
    void setLightning(int strike, float delay);
    // A strike now, at the main target's distance in front of the harpy.
    void strike();
    // Begins an attack: Near needs the current target near, Far far (false,
    // and nothing starts, otherwise).
    bool startHarpyAttack(HarpyAttackType attack, bool keepFacing);
    // The middle of the fight area.
    float getMiddleX() const { return (getFightAreaLeft() + getFightAreaRight()) * 0.5f; }

    engine::SkeletonNode* getLightning() const { return lightning; }

    // ---- per-boss data the states use
    engine::SkeletonNode* lightning = nullptr;  // child
    engine::Slot* lightningBoxSlot = nullptr;
    engine::Vector2 returnPoint;  // where the dance returns to; zero for none
    bool lastWasFar1 = false;     // the last attack it started was Far1
    std::string attackAnim;       // the animation of the attack being started
    std::string attackSfx;        // and its sound

protected:
    Harpy(int skinIndex, int statsIndex, bool isBoss);
};

}  // namespace vellmoor
