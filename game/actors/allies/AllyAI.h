#pragma once

#include "game/actors/allies/AllyTypes.h"

namespace vellmoor {

class Ally;

// An ally's behaviour: what to do next, and how to meet a hit. One instance
// per class for the whole process; every choice reads the ally alone. The
// chances are drawn from the shared generator in the order written.
class AllyAI {
public:
    virtual ~AllyAI() = default;
    // Follow the hero when it is more than 200 units away, else stay.
    virtual AllyAIState onBehavior(Ally* ally);
    // Take the hit.
    virtual AllyAIState onAttacked(Ally* ally);

    static constexpr float _followDistance = 200.0f;
    static constexpr int _strongMana = 10;

protected:
    AllyAI() = default;
};

// Backs off from near enemies and shoots the first one of the middle zone:
// aimed shots while short of mana, a volley (fliers) or a heavy shot with it.
class ArcherAI : public AllyAI {
public:
    static ArcherAI& getInstance();
    AllyAIState onBehavior(Ally* ally) override;
    // Evades 10 % of the hits.
    AllyAIState onAttacked(Ally* ally) override;
};

// Backs off from near enemies and casts at the first one of the middle zone.
class MageAI : public AllyAI {
public:
    static MageAI& getInstance();
    AllyAIState onBehavior(Ally* ally) override;
};

// Fights what comes near, charges at the middle zone with mana to spare,
// counters or roars now and then when hit.
class TankerAI : public AllyAI {
public:
    static TankerAI& getInstance();
    AllyAIState onBehavior(Ally* ally) override;
    AllyAIState onAttacked(Ally* ally) override;
};

}  // namespace vellmoor
