/*
 * Plays a simplified battle in which one hero and a number of enemies idle, walk, attack and count
 * hits. FloorBattle::step updates the actors first, each running its small state machine and then
 * its pose and boxes, and only afterwards tests the hero against each enemy. Quads are built last,
 * on request, from the poses the updates left behind.
 */
#include "bench/floor/FloorBattle.h"

#include <cmath>

namespace bench {

namespace {

constexpr float _reach = 120.0f;
constexpr float _speed = 150.0f;
constexpr float _rest = 0.5f;

// Edges that merely touch count as an overlap.
bool overlap(const engine::BoxRect& a, const engine::BoxRect& b)
{
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

}  // namespace

engine::AffineTransform FloorActor::toParent() const { return {facingLeft ? -1.0f : 1.0f, 0.0f, 0.0f, 1.0f, x, 0.0f}; }

engine::BoxRect FloorActor::toBattle(const engine::BoxRect& box) const
{
    // Mirrors the box about the actor's x: at x 200, a box from 10 to 40 becomes 160 to 190.
    if (facingLeft) return {x - (box.x + box.width), box.y, box.width, box.height};
    return {x + box.x, box.y, box.width, box.height};
}

void FloorActor::enter(State next)
{
    const FloorKind& kind = pose.kind();
    state = next;
    stateTime = 0.0f;
    if (next == State::Idle) pose.play(kind.idle, true);
    if (next == State::Walk) pose.play(kind.walk, true);
    // Played with false, unlike the other two, since update leaves Attack only once the pose has
    // finished.
    if (next == State::Attack) pose.play(kind.attack, false);
}

void FloorActor::update(FloorBattle& battle, float dt)
{
    timer += dt;
    if (timer >= 1.0f) {
        // Subtracting keeps the remainder, so the one-second beat doesn't drift with the frame
        // length.
        timer -= 1.0f;
        ++mana;
    }
    stateTime += dt;
    // The hero is its own target: it is always in reach and keeps attacking.
    const FloorActor& hero = battle.hero();
    const float dx = hero.x - x;
    const bool inReach = std::fabs(dx) < _reach;
    switch (state) {
        case State::Idle:
            if (stateTime >= _rest) enter(inReach ? State::Attack : State::Walk);
            break;
        case State::Walk:
            facingLeft = dx < 0.0f;
            x += (facingLeft ? -_speed : _speed) * dt;
            // Uses the distance from before this frame's move, so a walker that has just come
            // within reach attacks one update later.
            if (inReach) enter(State::Attack);
            break;
        case State::Attack:
            if (pose.finished()) enter(State::Idle);
            break;
    }
    pose.advance(dt);
    pose.pose(battle.wholePoses());
    pose.buildBoxes();
}

FloorBattle::FloorBattle(const FloorKind& hero, const std::vector<const FloorKind*>& enemies, int count)
{
    _actors.push_back(std::make_unique<FloorActor>(hero, 640.0f));
    // An empty enemy list leaves the hero alone and keeps the modulo below from dividing by zero.
    for (int i = 0; i < count && !enemies.empty(); ++i) {
        const FloorKind& kind = *enemies[static_cast<std::size_t>(i) % enemies.size()];
        _actors.push_back(std::make_unique<FloorActor>(kind, 100.0f + static_cast<float>((i * 37) % 1100)));
    }
}

void FloorBattle::step(float dt, bool quads)
{
    // Set ahead of the updates, which ask the battle for wholePoses().
    _whole = quads;
    for (auto& actor : _actors) actor->update(*this, dt);
    FloorActor& h = hero();
    const engine::BoxRect heroAttack = h.toBattle(h.pose.attackBox());
    const engine::BoxRect heroBody = h.toBattle(h.pose.bodyBox());
    const bool heroHits = h.pose.attackBox().width >= 1.0f;
    for (std::size_t i = 1; i < _actors.size(); ++i) {
        FloorActor& e = *_actors[i];
        if (heroHits && overlap(heroAttack, e.toBattle(e.pose.bodyBox()))) ++e.hits, ++_hits;
        if (e.pose.attackBox().width >= 1.0f && overlap(e.toBattle(e.pose.attackBox()), heroBody)) ++h.hits, ++_hits;
    }
    if (!quads) return;
    _quads.clear();
    for (auto& actor : _actors) actor->pose.buildQuads(actor->toParent(), engine::ColorRGBA(), _quads);
}

}  // namespace bench
