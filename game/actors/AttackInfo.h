#pragma once

namespace vellmoor {

class Character;

// Payload of MessageType::Attacked and of "EVENT_ATTACKER_REMOVED". The sender
// builds it on its stack; receivers read it during the call and keep no
// pointer to it.
struct AttackInfo {
    int hit = 0;                    // hit within the attack, from 1 (0 before the first hit)
    int attack = -1;                // index into the attacker's attack table; -1 = none
    Character* attacker = nullptr;  // who hits
};

}  // namespace vellmoor
