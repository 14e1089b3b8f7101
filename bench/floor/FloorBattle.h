#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "bench/floor/FloorPose.h"

namespace bench {

class FloorBattle;

// One fighter of the floor battle: a pose, a place, a facing, a three-state
// AI (idle, walk, attack), a one-second timer, and a virtual update.
class FloorActor {
public:
    enum class State { Idle, Walk, Attack };

    explicit FloorActor(const FloorKind& kind, float x) : pose(kind), x(x) {}
    virtual ~FloorActor() = default;
    virtual void update(FloorBattle& battle, float dt);

    // The box (own coordinates) in the battle's: moved to x, mirrored when facing left.
    engine::BoxRect toBattle(const engine::BoxRect& box) const;
    engine::AffineTransform toParent() const;
    void enter(State next);

    FloorPose pose;
    float x = 0.0f;
    bool facingLeft = false;
    State state = State::Idle;
    float stateTime = 0.0f;
    float timer = 0.0f;
    int mana = 0;
    int hits = 0;
};

// The essential work of a battle frame written plainly over the same
// skeleton data the game plays: each actor samples its timelines (with key
// hints), poses the bones under its two box slots (every bone when the
// quads are built), builds its boxes, takes a three-state AI step and ticks
// a timer through a virtual update; the hero's attack box is checked against
// every enemy's body and every enemy's attack box against the hero's.
class FloorBattle {
public:
    // The hero, then enemies of the kinds in turn; the kinds must outlive the battle.
    FloorBattle(const FloorKind& hero, const std::vector<const FloorKind*>& enemies, int count);

    void frame(float dt) { step(dt, false); }
    // The frame with every actor posed whole and its quads built.
    void frameWithQuads(float dt) { step(dt, true); }

    std::size_t quads() const { return _quads.size(); }
    std::size_t actors() const { return _actors.size(); }
    int hits() const { return _hits; }
    FloorActor& hero() { return *_actors.front(); }
    bool wholePoses() const { return _whole; }

private:
    void step(float dt, bool quads);

    std::vector<std::unique_ptr<FloorActor>> _actors;  // the hero first
    std::vector<engine::QuadCommand> _quads;
    int _hits = 0;
    bool _whole = false;
};

}  // namespace bench
