#pragma once

namespace vellmoor {

// What actors read of the battle they fight in: the fight area, the stage's
// difficulty and zone, the defence tower's hit points. The battle's stage
// manager is the field (it registers itself); the actors never include the
// battle's headers.
class BattleField {
public:
    virtual ~BattleField() = default;

    // The horizontal edges of the area the fight is held in.
    virtual float getFightAreaLeft() const = 0;
    virtual float getFightAreaRight() const = 0;
    // Difficulty::_easyIndex .. _insaneIndex.
    virtual int getCurrentDiffIndex() const = 0;
    // From 0.
    virtual int getCurrentZoneIndex() const = 0;
    // The defence tower's hit points on the current stage.
    virtual int getCurrentDefenseHp() const = 0;

    // The registered field; a field of an empty stage (area 0 to 1600, easy,
    // zone 0, no tower) when none is.
    static const BattleField& current();
    static void setCurrent(const BattleField* field);
};

}  // namespace vellmoor
