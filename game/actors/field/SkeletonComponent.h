#pragma once

#include <string>
#include <string_view>

#include "engine/base/Vector2.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/actors/field/Projectile.h"

namespace vellmoor {

// Effect skeletons an owner summons: the swordman's spectral swords, the
// mage's lightning, circles and ghost hands, the Spider Queen's specials.
// Each plays one animation once at a point of the field; every time its own
// "attack_box" comes up it deals a new hit (the first numbered firstHit, each
// later one 100 more), and the frame after its animation completes it is
// retired, the announcement naming firstHit. An effect without the slot
// "attack_box" never hits.
class SkeletonComponent {
public:
    static constexpr const char* _attackSlotName = "attack_box";
    static constexpr int _hitStep = 100;

    explicit SkeletonComponent(Character& owner) : _shots(owner) {}

    // The effect skeleton name (skin 0) at the owner's position + offset,
    // added to parent and playing animation once; nullptr when the skeleton
    // factory has no such skeleton. Callers may turn the returned node (a
    // Y skew of 180 faces it left). A retired effect of the same skeleton is
    // launched again when one is idle.
    engine::SkeletonNode* addSkeleton(engine::Node* parent, std::string_view skeletonName, const std::string& animation,
                                      const engine::Vector2& offset, int attack, int firstHit);
    // Measures every effect's attack box (a rising edge numbers a new hit),
    // then retires the effects whose animation has completed.
    void update(float dt) { _shots.update(dt); }
    void checkTargetHit(Character* target) const { _shots.checkTargetHit(target); }
    void retireAll() { _shots.retireAll(); }
    const ProjectileList& getShots() const { return _shots; }

private:
    ProjectileList _shots;
};

}  // namespace vellmoor
