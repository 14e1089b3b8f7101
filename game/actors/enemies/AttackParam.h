#pragma once

namespace vellmoor {

// How one configured attack of an enemy moves it and how hard it hits.
struct AttackParam {
    int move = 0;            // forward speed inside the move window
    int back = 0;            // backward speed inside the back window
    float startMove = 0.0f;  // seconds since the attack began
    float endMove = 10.0f;
    float startBack = 0.0f;
    float endBack = 10.0f;
    int fallId = 0;      // hit number that knocks the victim down (0: none)
    int manaCharge = 0;  // added to mana when the attack ends
    float atkFactor = 1.0f;
    float fallAtkFactor = 1.0f;  // factor of the hit numbered fallId
    bool isSpecial = false;      // the enemy ignores hits while it runs
};

}  // namespace vellmoor
