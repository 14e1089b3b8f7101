#pragma once

#include <cstdint>

namespace vellmoor {

class Character;

// What carried a hit: the attacker's own attack box, a flying sprite or an
// effect skeleton (the projectiles of the field).
enum class HitSource : std::uint8_t { Box = 0, Bullet = 1, Effect = 2 };

// Payload of MessageType::Attacked and of "EVENT_ATTACKER_REMOVED". The sender
// builds it on its stack; receivers read it during the call and keep no
// pointer to it.
struct AttackInfo {
    int hit = 0;                    // hit within the attack, from 1 (0 before the first hit)
    int attack = -1;                // index into the attacker's attack table; -1 = none
    Character* attacker = nullptr;  // who hits
    // The attacker's serial (Character::getSerial). An announcement that a
    // hit is over is matched by it alone, never by the pointer: it may come
    // from a projectile after its owner has gone, and a later actor may live
    // at the same address. 0 names no one.
    std::uint64_t serial = 0;
    HitSource source = HitSource::Box;
};

}  // namespace vellmoor
