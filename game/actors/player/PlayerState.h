#pragma once

#include "game/actors/CharacterKindState.h"
#include "game/actors/player/Player.h"

namespace vellmoor {

// The base of the hero's states. The defaults: nothing on start and per
// frame, idle when the animation ends, the common message step and the common
// hit reaction (ordinary hits never interrupt the hero; a killing hit means
// death, a falling hit or a tenth of maxHp lost within 2 s a fall).
class PlayerState : public CharacterKindState<Player> {
public:
    using CharacterKindState<Player>::onAttacked;
    using CharacterKindState<Player>::onEnd;

    // Ends an unfinished mage dash (the body comes back), then the common entry.
    void enter(Character* owner) override;
    bool onMessage(Character* owner, const Message& message) override;
    // The common message step; states extend it.
    virtual bool onMessage(Player* hero, const Message& message);
    void onEnd(Player* hero) override;
    bool onAttacked(Player* hero, Character* attacker, int attack, int hit) override;

    // Plays attack t (0 to 13) in PlayerAttack, re-entering it when current.
    // False for any other t.
    static bool beginAttack(Player* hero, int t);
    // Jump, Dash, Charge and Skill1 to Skill4; false for other types.
    static bool actionStep(Player* hero, MessageType type);
    // The mage vanishes into its "dash" animation and reappears 600 units
    // ahead with attack 6; every other class begins attack 6 at once.
    static void dash(Player* hero);
    // Facing = the wanted rotation; x += dt x spd x speed x factor.
    static void walk(Player* hero, float dt, float factor);
    // Turns the hero towards its newest attacker.
    static void turnToAttacker(Player* hero);

protected:
    PlayerState() = default;
    bool commonMessage(Player* hero, const Message& message);
};

}  // namespace vellmoor
