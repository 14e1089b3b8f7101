/*
 * Carries a hit from one actor to another and keeps track of which hits each has already taken.
 * checkTargetHit tells the target by message, and attacked records the hit, takes the damage off
 * and tints the figure. The records link both ways, the victim's _attackers and the attacker's
 * _holders, and the two must change together. When the attack box comes up, update announces the
 * previous hit as over, and one shared listener passes that through the live actors to the
 * holders, which forget it.
 */
#include "game/actors/Character.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/text/Label.h"
#include "game/actors/AttackInfo.h"
#include "game/actors/BloodTextPool.h"
#include "game/actors/DamageNumberLayout.h"
#include "game/actors/MessageDispatcher.h"
#include "game/common/GameEvents.h"
#include "game/common/Stats.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

// Raised before use, so the first actor gets 1 and 0 stays free to mean no one.
std::uint64_t _lastSerial = 0;

// Every actor alive in the process by serial, so that an announcement naming
// an actor finds the holders of its records without touching a pointer that
// may have gone.
std::unordered_map<std::uint64_t, Character*>& liveCharacters()
{
    // Never destroyed, so an actor released late in the process's exit still
    // finds it.
    static auto* live = new std::unordered_map<std::uint64_t, Character*>();
    return *live;
}

void unlink(std::vector<Character*>& list, const Character* who)
{
    list.erase(std::remove(list.begin(), list.end(), who), list.end());
}

// The one listener of "EVENT_ATTACKER_REMOVED" that passes the announcement
// on to the actors holding a record of the attacker, and to no one else.
engine::RefPtr<engine::EventListenerCustom> _route;
// Compared by address only and never followed, so it may outlast the dispatcher it points to.
engine::EventDispatcher* _routeDispatcher = nullptr;

}  // namespace

void Character::listenToHitsOver(engine::EventDispatcher& events)
{
    // Every init comes through here, so the listener is made once and renewed only when it is no
    // longer registered or the dispatcher is another one.
    if (_route && _route->isRegistered() && _routeDispatcher == &events) return;
    _routeDispatcher = &events;
    _route = events.addCustomEventListener(GameEvents::AttackerRemoved, [](engine::EventCustom* event) {
        if (const auto* info = static_cast<const AttackInfo*>(event->getUserData())) deliverHitOver(*info);
    });
}

void Character::deliverHitOver(const AttackInfo& info)
{
    // The first rise of the box after setCurrentAttack announces hit 0, which ends here because
    // recorded hits count from 1.
    if (info.serial == 0 || info.attack < 0 || info.hit <= 0) return;
    const auto found = liveCharacters().find(info.serial);
    // An attacker that has gone took its records with it.
    if (found == liveCharacters().end()) return;
    std::vector<Character*>& holders = found->second->_holders;
    // A holder whose record empties leaves the list: walk from the back.
    for (std::size_t i = holders.size(); i-- > 0;) {
        // The size is read again on each turn: should one call take out more than one holder, an
        // index past the new end is skipped.
        if (i < holders.size()) holders[i]->onAttackerRemoved(info);
    }
}

Character::Character() : _stateMachine(this), _serial(++_lastSerial) { liveCharacters().emplace(_serial, this); }

Character::~Character()
{
    // From here on a lookup of this serial finds nothing. The holders' tables are then changed
    // directly and not through forget, which would unlink from _holders while the loop walks it.
    liveCharacters().erase(_serial);
    // No record outlives its attacker, and no attacker keeps a holder that went.
    for (Character* holder : _holders) holder->_attackers.remove(_serial);
    for (const Attacker& record : _attackers.records()) {
        if (record.attacker != nullptr) unlink(record.attacker->_holders, this);
    }
}

// initialize runs last, so it finds the skeleton, both slots and the position in place. A window
// 640 high puts the actor at y 160.
bool Character::init()
{
    if (!BaseGameObject::init()) return false;
    setAnchorPoint(engine::Vector2(0.5f, 0.0f));
    const engine::Size win = engine::Director::getInstance().getWinSize();
    setPositionY(win.height * 0.5f - 160.0f);
    _attackSlot = _skeleton->findSlot(_attackSlotName);
    listenToHitsOver(getEventDispatcher());
    return initialize();
}

// The width before is read after the state machine has run: an attack begun there through
// setCurrentAttack has emptied the box, so its rise is seen in this same frame if the slot already
// shows one.
void Character::update(float dt)
{
    refreshBodyBoxInPlace();
    _stateMachine.update(dt);
    const float w0 = _attackBox.width;
    refreshAttackBox();
    const float w1 = _attackBox.width;
    // The box has come up when its width, truncated, goes from 0 or less to 1
    // or more; compared as floats so that no width can overflow an int.
    if (w0 < 1.0f && w1 >= 1.0f) {
        // Announced before the number goes up, so that the finished hit is named. The second rise
        // of an attack announces hit 1, victims forget it, and the box then strikes as hit 2.
        announceHitOver();
        ++_currentHit;
    }
}

void Character::refreshBodyBoxInPlace()
{
    // The rule of BaseGameObject::refreshBodyBox (allocation-free, and a box
    // without corners leaves the last rectangle alone).
    if (getBoxForSlot(_bodySlot, _bodyBox)) _bodyMeasured = true;
}

// A slot that shows no box leaves the last rectangle in place, so hiding the box does not by
// itself let update see a new rise.
void Character::refreshAttackBox() { getBoxForSlot(_attackSlot, _attackBox); }

void Character::announceHitOver()
{
    AttackInfo info{_currentHit, _currentAttack, this, _serial};
    getEventDispatcher().dispatchCustomEvent(GameEvents::AttackerRemoved, &info);
}

void Character::onAttackerRemoved(const AttackInfo& info)
{
    if (info.serial == 0 || info.serial == _serial) return;
    if (info.attack < 0 || info.hit <= 0) return;
    // Matched by serial without touching the attacker: a projectile may
    // announce the end of a hit after its owner has gone (whose records went
    // with it), and a later actor may have taken the owner's address.
    forget(info.serial, info.attack, info.hit);
}

void Character::forget(std::uint64_t serial, int attack, int hit)
{
    const Attacker* record = _attackers.find(serial);
    if (record == nullptr) return;
    // Read before the removal, which may retire the record. The attacker is still alive, because
    // its destructor takes its records out of every holder.
    Character* attacker = record->attacker;
    _attackers.remove(serial, attack, hit);
    // The link goes only with the last hit: with hits 1 and 2 recorded, forgetting hit 1 keeps
    // this actor among the holders, so the end of hit 2 still reaches it.
    if (attacker != nullptr && _attackers.find(serial) == nullptr) unlink(attacker->_holders, this);
}

void Character::forget(std::uint64_t serial)
{
    const Attacker* record = _attackers.find(serial);
    if (record == nullptr) return;
    // Unlinked first, since the record must not be read once it has been removed.
    if (record->attacker != nullptr) unlink(record->attacker->_holders, this);
    _attackers.remove(serial);
}

void Character::loadStats(const Stats& stats)
{
    setStats(stats.getInt("hp", 0), stats.getInt("atk", 0), stats.getInt("def", 0), stats.getInt("spd", 0));
}

void Character::setStats(int hp, int atk, int def, int spd)
{
    _hp = _maxHp = hp;
    _atk = _baseAtk = atk;
    _def = _baseDef = def;
    _spd = spd;
}

void Character::loadConfigs(const engine::PropertyMap& config)
{
    _startFallTime = Utils::getFloat(config, "startFallTime", 0.0f);
    _endFallTime = Utils::getFloat(config, "endFallTime", 0.0f);
}

void Character::takeDamage(int loss) { _hp = std::max(0, _hp - loss); }

void Character::heal(int amount) { _hp = std::min(_maxHp, _hp + amount); }

void Character::healFully()
{
    if (_maxHp >= 0) _hp = _maxHp;
}

void Character::kill() { _hp = 0; }

void Character::setFullHp(int value) { _hp = _maxHp = value; }

// Only the current value drops; _baseDef keeps the one set by setStats. The floor of 0 keeps the
// divisor in computeDamage from falling below 1.
void Character::lowerDef(int amount) { _def = std::max(0, _def - amount); }

engine::TrackEntry* Character::setAnimation(const std::string& name, bool loop, AnimationListener listener)
{
    engine::TrackEntry* entry = _skeleton ? _skeleton->setAnimation(0, name, loop) : nullptr;
    if (listener) {
        if (entry != nullptr) {
            entry->setCompleteListener(std::move(listener));
        } else {
            // No animation started, so no completion would ever come. The listener is called at
            // once with null, and must accept that, so that whoever waits for the end still goes
            // on.
            listener(nullptr);
        }
    }
    return entry;
}

void Character::setCurrentAttack(int attack, bool notify)
{
    if (attack < -1) return;
    // Must come before the fields change, so that the announcement names the old attack and hit.
    // The emptied box then lets the next rise in update count as hit 1.
    if (notify) announceHitOver();
    _currentAttack = attack;
    _currentHit = 0;
    _attackBox = engine::BoxRect();
}

engine::BoxRect Character::getAttackRange() const { return getNodeToParentTransform().apply(_attackBox); }

void Character::checkTargetHit(Character* target)
{
    // The width needs its own test because a zero-size rectangle still counts as a point and could
    // touch a body.
    if (target == nullptr || _attackBox.width == 0.0f || _currentAttack == -1 || _currentHit == 0) return;
    // Both boxes are in their own parent's coordinates, so the test holds only for actors under
    // parents that share one space. The message goes out on every call while they overlap;
    // isNewAttacker lets the receiver tell repeats.
    if (!target->bodyIntersects(getAttackRange())) return;
    AttackInfo info{_currentHit, _currentAttack, this, _serial};
    MessageDispatcher::getInstance().discharge(target, MessageType::Attacked, &info);
}

void Character::addAttacker(Character* attacker, int attack, int hit)
{
    if (attacker == nullptr) return;
    // Asked before add, after which the answer would be yes every time. It keeps this actor in the
    // attacker's list once, however many of its hits are recorded.
    const bool known = _attackers.find(attacker->getSerial()) != nullptr;
    _attackers.add(attacker->getSerial(), attacker, attack, hit);
    if (!known) attacker->_holders.push_back(this);
}

bool Character::isNewAttacker(Character* attacker, int attack, int hit) const
{
    return attacker == nullptr || !_attackers.contains(attacker->getSerial(), attack, hit);
}

void Character::removeAttacker(Character* attacker, int attack, int hit)
{
    if (attacker != nullptr) forget(attacker->getSerial(), attack, hit);
}

void Character::removeAttacker(Character* attacker)
{
    if (attacker != nullptr) forget(attacker->getSerial());
}

int Character::computeDamage(int raw, float r, int def, float ratio)
{
    // An r from 0 to 1 gives a factor from 0.95 to 1.05. With raw 100, r 0.5, def 10 and ratio 1,
    // the loss is 100 / 1.3 = 76.9, cut to 76; a weak hit can come to 0.
    const float spread = 0.95f + r * 0.099999964f;
    const float loss = static_cast<float>(raw) * spread / (1.0f + static_cast<float>(def) * 0.03f) * ratio;
    return static_cast<int>(loss);
}

void Character::attacked(Character* attacker, int attack, int hit, float ratio)
{
    if (attacker == nullptr || attack < 0 || hit < 1) return;
    addAttacker(attacker, attack, hit);
    _lastHitTaken = HitTaken{attacker->getSerial(), attack, hit, _incomingSource};
    // The source holds for one hit: it is copied into _lastHitTaken and set back, so the next hit
    // counts as Box unless it is set again.
    _incomingSource = HitSource::Box;
    const int raw = attacker->getDamage(attack, hit);
    const float r = engine::Random::shared().nextFloat();
    takeDamage(computeDamage(raw, r, _def, ratio));
    if (_skeleton) {
        // A red tint that keeps the figure's own shading readable; it lasts
        // 0.3 s after the latest hit.
        _skeleton->setColor(_hitTint);
        // A second hit 0.2 s after the first drops the reset still waiting, so the tint ends at
        // 0.5 s and not at 0.3 s.
        unschedule(_resetColorTimer);
        scheduleOnce(
            [this](float) {
                if (_skeleton) _skeleton->setColor(engine::ColorRGB(255, 255, 255));
            },
            0.3f, _resetColorTimer);
    }
}

float Character::getHpPercent() const
{
    if (_hp <= 0 || _maxHp <= 0) return 0.0f;
    return static_cast<float>(_hp) / static_cast<float>(_maxHp);
}

void Character::moveForward(float d) { setPositionX(getPositionX() + (isFacingLeft() ? -d : d)); }

void Character::moveBackward(float d) { setPositionX(getPositionX() + (isFacingLeft() ? d : -d)); }

void Character::moveAgainstTargetPos(float d, const engine::Vector2& point)
{
    // Moves away from the point: at x 100 with the point at 150 and d 10, the actor goes to 90. A
    // point at the same x counts as being on the right.
    if (point.x - getPositionX() >= 0.0f) {
        setPositionX(getPositionX() - d);
    } else {
        setPositionX(getPositionX() + d);
    }
}

void Character::faceTo(const engine::Node* object)
{
    if (object == nullptr) return;
    setFacing(object->getPositionX() - getPositionX() >= 0.0f ? 0.0f : 180.0f);
}

bool Character::isPointInBox(const engine::Vector2& point, const engine::BoxRect& box) const
{
    const engine::AffineTransform& toParent = getNodeToParentTransform();
    if (toParent.apply(box).containsPoint(point)) return true;
    // The box is tried on both sides of the actor, whichever way it faces: x 20 with width 30 also
    // covers -50 to -20. The point is in the parent's coordinates.
    const engine::BoxRect mirror(-(box.x + box.width), box.y, box.width, box.height);
    return toParent.apply(mirror).containsPoint(point);
}

void Character::showBloodText(engine::Node* layer, const std::string& text, const engine::ColorRGB& color)
{
    if (layer == nullptr) return;
    engine::RefPtr<engine::Label> label;
    engine::RefPtr<engine::Action> rise;
    const bool bitmap = engine::FileUtils::shared().isFileExist(_bloodFont);
    if (bitmap) {
        // A number of an earlier hit whose rise is over comes back.
        if (BloodTextPool::Entry* idle = BloodTextPool::shared().take(_bloodFont, text)) {
            // Held by counted references, because the entry itself is valid only until the pool
            // next changes.
            label = idle->label;
            rise = idle->rise;
        }
    }
    if (!label && bitmap) label = engine::Label::createWithBMFont(_bloodFont, text);
    if (!label) label = engine::Label::createWithSystemFont(text, "Arial", 40.0f);
    if (!label) return;
    label->setTag(DamageNumberLayout::_tag);
    label->setAnchorPoint(engine::Vector2(0.5f, 0.0f));
    label->setColor(color);
    label->setScale(0.5f);
    // A disabled body gives the zero rectangle, whose top would put the number at the bottom of
    // the layer; the last measured box above the actor's position stands in for it.
    const float top = hasBody() ? getBodyBox().getMaxY() : getPositionY() + _bodyBox.getMaxY();
    const engine::Size drawn(label->getContentSize().width * 0.5f, label->getContentSize().height * 0.5f);
    label->setPosition(DamageNumberLayout::place(*layer, engine::Vector2(getPositionX(), top), drawn));
    if (!rise) {
        // The fade starts after the hold and takes the rest of the second, so it ends together
        // with the rise; only then is the label removed.
        rise = engine::Sequence::create(
            {engine::Spawn::create({engine::MoveBy::create(1.0f, {0.0f, 100.0f}).get(),
                                    engine::Sequence::create({engine::DelayTime::create(_bloodHold).get(),
                                                              engine::FadeOut::create(1.0f - _bloodHold).get()})
                                        .get()})
                 .get(),
             engine::RemoveSelf::create().get()});
        // Only bitmap numbers are kept, as take can restart no other kind. A reused one brought
        // its action along and skips this, so it is never entered twice.
        if (label->isBitmapFont()) BloodTextPool::shared().keep(label.get(), rise.get());
    }
    label->runAction(rise.get());
    layer->addChild(label.get(), getLocalZOrder());
}

void Character::showBloodText(const std::string& text, const engine::ColorRGB& color)
{
    showBloodText(getParent(), text, color);
}

}  // namespace vellmoor
