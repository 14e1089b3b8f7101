/*
 * Takes a shot from flight to retirement and perhaps back. ProjectileList passes ownership from
 * _items through _retiring to _spares, and only projectiles in _items are stepped and tested
 * against targets. Retirement is announced through the owner's event dispatcher, whose listeners
 * may call back into the list, so the loops here must stand changes to it while they run.
 */
#include "game/actors/field/Projectile.h"

#include <algorithm>

#include "engine/events/EventDispatcher.h"
#include "game/actors/AttackInfo.h"
#include "game/actors/Character.h"
#include "game/actors/MessageDispatcher.h"
#include "game/common/GameEvents.h"

namespace vellmoor {

Projectile::Projectile(Character& owner, int attack, int hit, engine::RefPtr<engine::Node> node)
    : _owner(owner), _attack(attack), _hit(hit), _node(std::move(node))
{
}

Projectile::~Projectile()
{
    if (_node && _node->getParent() != nullptr) _node->removeFromParent();
}

void Projectile::checkTargetHit(Character* target) const
{
    // An effect's hit number stays 0 until its attack box first comes up, so below 1 there is no
    // hit to land yet.
    if (target == nullptr || target == &_owner || _attack < 0 || _hit < 1) return;
    engine::BoxRect box;
    if (!getHitBox(box) || !target->bodyIntersects(box)) return;
    AttackInfo info{_hit, _attack, &_owner, _owner.getSerial(), getSource()};
    MessageDispatcher::getInstance().discharge(target, MessageType::Attacked, &info);
}

void Projectile::retire()
{
    AttackInfo info{getRetiredHit(), _attack, &_owner, _owner.getSerial()};
    _owner.getEventDispatcher().dispatchCustomEvent(GameEvents::AttackerRemoved, &info);
    if (_node && _node->getParent() != nullptr) _node->removeFromParent();
}

bool Projectile::isIdle() const { return _node && _node->getParent() == nullptr && _node->referenceCount() == 1; }

Projectile& ProjectileList::add(std::unique_ptr<Projectile> p)
{
    _items.push_back(std::move(p));
    return *_items.back();
}

void ProjectileList::update(float dt)
{
    // Stepping may launch nothing, but a retirement's listeners may: walk by
    // index and take the finished ones out afterwards.
    const std::size_t count = _items.size();
    // A shot added during the walk waits for the next frame, and a list that shrinks ends the walk
    // early.
    for (std::size_t i = 0; i < count && i < _items.size(); ++i) _items[i]->step(dt);
    const std::size_t first = _retiring.size();
    for (auto it = _items.begin(); it != _items.end();) {
        if ((*it)->isOver()) {
            _retiring.push_back(std::move(*it));
            it = _items.erase(it);
        } else {
            ++it;
        }
    }
    retireFrom(first);
}

void ProjectileList::retireFrom(std::size_t first)
{
    // A listener may retire more while this loop runs. With three entries here, the nested call
    // starts at 3, handles its own and resizes back to 3, leaving these in place. Indices survive
    // the vector growing, where iterators would not.
    for (std::size_t i = first; i < _retiring.size(); ++i) _retiring[i]->retire();
    for (std::size_t i = first; i < _retiring.size(); ++i) {
        if (_retiring[i]->isReusable() && _spares.size() < _maxSpares) _spares.push_back(std::move(_retiring[i]));
    }
    _retiring.resize(first);
}

void ProjectileList::checkTargetHit(Character* target) const
{
    // A hit may end the target's life but never this list's: the owner lives.
    for (std::size_t i = 0; i < _items.size(); ++i) _items[i]->checkTargetHit(target);
}

void ProjectileList::retireAll()
{
    const std::size_t first = _retiring.size();
    for (std::unique_ptr<Projectile>& p : _items) _retiring.push_back(std::move(p));
    _items.clear();
    retireFrom(first);
}

}  // namespace vellmoor
