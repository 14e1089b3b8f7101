#pragma once

#include <string>

#include "game/actors/State.h"

namespace vellmoor {

class Character;

// The common base of every actor state. Entering runs the start hook, then
// plays the state's animation; a non-looping animation ends the state through
// onEnd when it completes (at once when the skeleton lacks it). Hit messages
// pass the invincibility, special-attack and already-taken checks before
// they reach onAttacked.
class CharacterBaseState : public State<Character> {
public:
    void enter(Character* owner) override;
    void execute(Character* owner, float dt) override;
    // Does nothing: the next state's start hook cleans up.
    void exit(Character* owner) override;
    // Handles MessageType::Attacked only.
    bool onMessage(Character* owner, const Message& message) override;

    virtual const std::string& getAnim() const = 0;
    virtual bool isLoop() const = 0;
    virtual void onStart(Character* owner) = 0;
    virtual void onEnd(Character* owner) = 0;
    virtual void onUpdate(Character* owner, float dt) = 0;
    virtual bool onAttacked(Character* self, Character* attacker, int attack, int hit) = 0;

protected:
    CharacterBaseState() = default;
    // The hit-message step shared by every kind.
    bool handleAttacked(Character* owner, const Message& message);
};

}  // namespace vellmoor
