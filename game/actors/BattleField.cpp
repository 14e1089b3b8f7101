/*
 * Gives actors one process-wide way to reach the current battle, falling back to a constant empty
 * field so that callers always get a valid reference.
 */
#include "game/actors/BattleField.h"

namespace vellmoor {

namespace {

class EmptyField : public BattleField {
public:
    float getFightAreaLeft() const override { return 0.0f; }
    float getFightAreaRight() const override { return 1600.0f; }
    int getCurrentDiffIndex() const override { return 0; }
    int getCurrentZoneIndex() const override { return 0; }
    int getCurrentDefenseHp() const override { return 0; }
};

const BattleField* _current = nullptr;

}  // namespace

const BattleField& BattleField::current()
{
    static const EmptyField empty;
    return _current != nullptr ? *_current : empty;
}

// Stores the pointer without owning it: a field must be unregistered with nullptr before it is
// destroyed.
void BattleField::setCurrent(const BattleField* field) { _current = field; }

}  // namespace vellmoor
