/*
 * Turns the state machine's calls into the hooks of a concrete state: entering starts its
 * animation, and messages pass one shared filter for hits. State objects are shared between
 * actors, so the work is done on the owner passed in.
 */
#include "game/actors/CharacterBaseState.h"

#include "game/actors/AttackInfo.h"
#include "game/actors/Character.h"

namespace vellmoor {

void CharacterBaseState::enter(Character* owner)
{
    // The start hook first: it may set what the animation choice depends on.
    onStart(owner);
    const std::string& name = getAnim();
    if (isLoop()) {
        owner->setAnimation(name, true);
    } else {
        // onEnd may run before setAnimation returns, when the animation is missing, so it can
        // change state while this enter is still on the stack.
        owner->setAnimation(name, false, [this, owner](engine::TrackEntry*) { onEnd(owner); });
    }
}

void CharacterBaseState::execute(Character* owner, float dt) { onUpdate(owner, dt); }

void CharacterBaseState::exit(Character* /*owner*/) {}

bool CharacterBaseState::onMessage(Character* owner, const Message& message) { return handleAttacked(owner, message); }

bool CharacterBaseState::handleAttacked(Character* owner, const Message& message)
{
    if (message.type != MessageType::Attacked || message.extraInfo == nullptr) return false;
    const auto& info = *static_cast<const AttackInfo*>(message.extraInfo);
    if (owner->isInvincible()) return false;
    if (owner->isSpecialAttacking()) return false;
    // A box overlapping the body for several frames therefore hurts once per hit.
    if (!owner->isNewAttacker(info.attacker, info.attack, info.hit)) return false;
    owner->setIncomingHitSource(info.source);
    return onAttacked(owner, info.attacker, info.attack, info.hit);
}

}  // namespace vellmoor
