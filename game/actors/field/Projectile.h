#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/BoxRect.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/actors/AttackInfo.h"

namespace vellmoor {

class Character;

// One thing a fighter hits with besides its own attack box: a flying sprite
// (an arrow, a bolt, an orb) or a short-lived effect skeleton with an attack
// box of its own. It carries an attack number and a hit number of its owner
// and takes part in the owner's hit protocol: a target takes each
// (owner, attack, hit) once, whatever else hits it.
//
// Its node is a child of a battlefield layer. Each frame the projectile moves
// or plays it (step); once it is over (off the field, its animation done) it
// is retired: "EVENT_ATTACKER_REMOVED" names its hit with the owner's serial,
// so the hit may land again later, and the node leaves its layer.
//
// Projectiles are owned by a ProjectileList inside their owner, so they hit
// and announce only while the owner lives. Any still in flight when the owner
// goes are removed with it and touch nothing (the owner's going has already
// taken its records out of every other actor's table).
//
// A retired projectile of a kind that can start over is kept by its list,
// node and all, and launched again for a later shot of the same owner once
// nothing else holds its node (after the end-of-frame release): shooting
// allocates nothing once as many shots have flown at once as ever do.
class Projectile {
public:
    Projectile(Character& owner, int attack, int hit, engine::RefPtr<engine::Node> node);
    virtual ~Projectile();
    Projectile(const Projectile&) = delete;
    Projectile& operator=(const Projectile&) = delete;

    // One frame with the frame time.
    virtual void step(float dt) = 0;
    // True when it is to be retired.
    virtual bool isOver() const = 0;
    // The rectangle it hits with, in its layer's coordinates; false when it
    // has none up now.
    virtual bool getHitBox(engine::BoxRect& box) const = 0;
    // What its hits are carried by (a bullet or an effect).
    virtual HitSource getSource() const = 0;
    // The hit number "EVENT_ATTACKER_REMOVED" names when it is retired.
    virtual int getRetiredHit() const { return _hit; }
    // Whether, once retired, it may be kept to be launched again.
    virtual bool isReusable() const { return false; }
    // Retired, out of the tree and its node held by nothing else: ready to
    // be launched again.
    bool isIdle() const;

    // Sends MessageType::Attacked {hit, attack, owner} to target when the hit
    // box meets the target's body; the target's table keeps it to once per hit.
    void checkTargetHit(Character* target) const;
    // Announces the end of its hit, then takes the node off its layer.
    void retire();

    int getAttack() const { return _attack; }
    int getHit() const { return _hit; }
    engine::Node* getNode() const { return _node.get(); }
    Character& getOwner() const { return _owner; }

protected:
    // A reused projectile's new attack and hit.
    void restart(int attack, int hit)
    {
        _attack = attack;
        _hit = hit;
    }

    Character& _owner;
    int _attack;
    int _hit;
    engine::RefPtr<engine::Node> _node;
};

// The projectiles one owner has in flight, in launch order, and the retired
// ones kept for reuse. The owner keeps it as a member, forwards its frame
// update and its checkTargetHit to it.
class ProjectileList {
public:
    // Retired projectiles kept beyond this many are dropped.
    static constexpr std::size_t _maxSpares = 64;

    explicit ProjectileList(Character& owner) : _owner(owner) {}
    // Removes what is still in flight without announcing it (see Projectile).
    ~ProjectileList() = default;
    ProjectileList(const ProjectileList&) = delete;
    ProjectileList& operator=(const ProjectileList&) = delete;

    // Takes p and returns it.
    Projectile& add(std::unique_ptr<Projectile> p);
    // Steps every projectile, then retires those that are over.
    void update(float dt);
    // Every projectile's hit test against target.
    void checkTargetHit(Character* target) const;
    // Retires everything in flight (announced).
    void retireAll();

    // The oldest retired projectile that is idle and for which fits(p) holds,
    // put back in flight at the end of the list for the caller to start
    // over; nullptr when there is none.
    template <class Fits>
    Projectile* reuse(Fits fits)
    {
        for (std::size_t i = 0; i < _spares.size(); ++i) {
            if (!_spares[i]->isIdle() || !fits(*_spares[i])) continue;
            _items.push_back(std::move(_spares[i]));
            _spares.erase(_spares.begin() + static_cast<std::ptrdiff_t>(i));
            return _items.back().get();
        }
        return nullptr;
    }
    // Retired projectiles kept for reuse.
    std::size_t spareCount() const { return _spares.size(); }

    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    Projectile& at(std::size_t i) const { return *_items[i]; }
    Character& getOwner() const { return _owner; }

private:
    // Announces the retirement of _retiring from first on, then keeps or
    // drops them.
    void retireFrom(std::size_t first);

    Character& _owner;
    std::vector<std::unique_ptr<Projectile>> _items;
    std::vector<std::unique_ptr<Projectile>> _spares;
    // Those being retired (a retirement's listeners may retire more).
    std::vector<std::unique_ptr<Projectile>> _retiring;
};

}  // namespace vellmoor
