/*
 * Keeps a touch's start, previous and current positions; all three begin equal, so the delta is
 * zero until the first move.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"

namespace engine {

// One finger (or the mouse) in design coordinates, y up.
class Touch : public Ref {
public:
    Touch(int id, const Vector2& location) : _id(id), _start(location), _previous(location), _location(location) {}

    int getId() const { return _id; }
    const Vector2& getLocation() const { return _location; }
    const Vector2& getPreviousLocation() const { return _previous; }
    const Vector2& getStartLocation() const { return _start; }
    Vector2 getDelta() const { return _location - _previous; }

    void moveTo(const Vector2& location)
    {
        // Saved before the overwrite: moving from (10, 5) to (13, 9) gives a delta of (3, 4).
        _previous = _location;
        _location = location;
    }

private:
    int _id;
    Vector2 _start;
    Vector2 _previous;
    Vector2 _location;
};

}  // namespace engine
