#pragma once

#include "game/actors/CharacterKindState.h"
#include "game/actors/allies/Ally.h"

namespace vellmoor {

// The base of the ally's states. The defaults: the sound of the state's
// animation and stateTime = 0 on start, idle when the animation ends, and the
// hit reaction below.
//
// Hit reaction: evading, roaring, falling, dying and countering refuse the
// hit. Otherwise the behaviour decides: an attack (a counter) or an evasion or
// a roar instead of the damage, or the damage (times hurtRatio), after which
// the ally-mage that drops to 15 % or below shields the hero, a falling hit
// fells the ally and a killing one kills it.
class AllyState : public CharacterKindState<Ally> {
public:
    using CharacterKindState<Ally>::onAttacked;
    using CharacterKindState<Ally>::onEnd;
    using CharacterKindState<Ally>::onStart;

    static constexpr float _protectMark = 0.15f;

    void onStart(Ally* ally) override;
    void onEnd(Ally* ally) override;
    bool onMessage(Character* owner, const Message& message) override;
    bool onAttacked(Ally* ally, Character* attacker, int attack, int hit) override;

    // Plays attack a in AllyAttack (facing the target unless it is the counter).
    static void beginAttack(Ally* ally, AllyAttackType a);
    // Plays the animation's sound, if the configuration names one.
    static void playSfx(Ally* ally, const std::string& animation);

protected:
    AllyState() = default;
};

}  // namespace vellmoor
