#pragma once

#include "game/actors/CharacterBaseState.h"

namespace vellmoor {

// The per-kind base state pattern: forwards the generic hooks to typed hooks
// on the concrete actor class. A kind's base state derives from it
// (class EnemyState : public CharacterKindState<Enemy>) and its concrete
// states override the typed hooks they need; the defaults do nothing and
// ignore hits. The owner of a kind's state is always of that kind.
template <class Kind>
class CharacterKindState : public CharacterBaseState {
public:
    using CharacterBaseState::onAttacked;
    using CharacterBaseState::onEnd;
    using CharacterBaseState::onStart;
    using CharacterBaseState::onUpdate;

    virtual void onStart(Kind* /*owner*/) {}
    virtual void onUpdate(Kind* /*owner*/, float /*dt*/) {}
    virtual void onEnd(Kind* /*owner*/) {}
    virtual bool onAttacked(Kind* /*self*/, Character* /*attacker*/, int /*attack*/, int /*hit*/) { return false; }

    void onStart(Character* owner) final { onStart(static_cast<Kind*>(owner)); }
    void onEnd(Character* owner) final { onEnd(static_cast<Kind*>(owner)); }
    void onUpdate(Character* owner, float dt) final { onUpdate(static_cast<Kind*>(owner), dt); }
    bool onAttacked(Character* self, Character* attacker, int attack, int hit) final
    {
        return onAttacked(static_cast<Kind*>(self), attacker, attack, hit);
    }

protected:
    CharacterKindState() = default;
};

}  // namespace vellmoor
