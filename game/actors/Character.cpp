#include "game/actors/Character.h"

#include <algorithm>
#include <vector>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/text/Label.h"
#include "game/actors/AttackInfo.h"
#include "game/actors/GameEvents.h"
#include "game/actors/MessageDispatcher.h"
#include "game/battle/Stats.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

std::uint64_t s_lastSerial = 0;

// Every actor alive in the process, so that one that goes away can take its
// records out of the others' tables.
std::vector<Character*>& liveCharacters()
{
    // Never destroyed, so an actor released late in the process's exit still
    // finds it.
    static auto* live = new std::vector<Character*>();
    return *live;
}

}  // namespace

Character::Character() : _stateMachine(this), _serial(++s_lastSerial) { liveCharacters().push_back(this); }

Character::~Character()
{
    std::vector<Character*>& live = liveCharacters();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    for (Character* other : live) other->_attackers.remove(_serial);
}

bool Character::init()
{
    if (!BaseGameObject::init()) return false;
    setAnchorPoint(engine::Vector2(0.5f, 0.0f));
    const engine::Size win = engine::Director::getInstance().getWinSize();
    setPositionY(win.height * 0.5f - 160.0f);
    _attackSlot = _skeleton->findSlot(_attackSlotName);
    getEventDispatcher().addCustomEventListener(
        GameEvents::AttackerRemoved,
        [this](engine::EventCustom* event) {
            if (const auto* info = static_cast<const AttackInfo*>(event->getUserData())) onAttackerRemoved(*info);
        },
        this);
    return initialize();
}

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
    _attackers.remove(info.serial, info.attack, info.hit);
}

void Character::loadStats(const Stats& stats)
{
    hp = maxHp = stats.getInt("hp", 0);
    atk = baseAtk = stats.getInt("atk", 0);
    def = baseDef = stats.getInt("def", 0);
    spd = stats.getInt("spd", 0);
}

void Character::loadConfigs(const engine::PropertyMap& config)
{
    startFallTime = Utils::getFloat(config, "startFallTime", 0.0f);
    endFallTime = Utils::getFloat(config, "endFallTime", 0.0f);
}

engine::TrackEntry* Character::setAnimation(const std::string& name, bool loop, AnimationListener listener)
{
    engine::TrackEntry* entry = _skeleton ? _skeleton->setAnimation(0, name, loop) : nullptr;
    if (listener) {
        if (entry != nullptr) {
            entry->setCompleteListener(std::move(listener));
        } else {
            listener(nullptr);
        }
    }
    return entry;
}

void Character::setCurrentAttack(int attack, bool notify)
{
    if (attack < -1) return;
    if (notify) announceHitOver();
    _currentAttack = attack;
    _currentHit = 0;
    _attackBox = engine::BoxRect();
}

engine::BoxRect Character::getAttackRange() const { return getNodeToParentTransform().apply(_attackBox); }

void Character::checkTargetHit(Character* target)
{
    if (target == nullptr || _attackBox.width == 0.0f || _currentAttack == -1 || _currentHit == 0) return;
    if (!target->bodyIntersects(getAttackRange())) return;
    AttackInfo info{_currentHit, _currentAttack, this, _serial};
    MessageDispatcher::getInstance().discharge(target, MessageType::Attacked, &info);
}

void Character::addAttacker(Character* attacker, int attack, int hit)
{
    if (attacker == nullptr) return;
    _attackers.add(attacker->getSerial(), attacker, attack, hit);
}

bool Character::isNewAttacker(Character* attacker, int attack, int hit) const
{
    return attacker == nullptr || !_attackers.contains(attacker->getSerial(), attack, hit);
}

void Character::removeAttacker(Character* attacker, int attack, int hit)
{
    if (attacker != nullptr) _attackers.remove(attacker->getSerial(), attack, hit);
}

void Character::removeAttacker(Character* attacker)
{
    if (attacker != nullptr) _attackers.remove(attacker->getSerial());
}

int Character::computeDamage(int raw, float r, int def, float ratio)
{
    const float spread = 0.95f + r * 0.099999964f;
    const float loss = static_cast<float>(raw) * spread / (1.0f + static_cast<float>(def) * 0.03f) * ratio;
    return static_cast<int>(loss);
}

void Character::attacked(Character* attacker, int attack, int hit, float ratio)
{
    if (attacker == nullptr || attack < 0 || hit < 1) return;
    addAttacker(attacker, attack, hit);
    _lastHitTaken = HitTaken{attacker->getSerial(), attack, hit, _incomingSource};
    _incomingSource = HitSource::Box;
    const int raw = attacker->getDamage(attack, hit);
    const float r = engine::Random::shared().nextFloat();
    hp = std::max(0, hp - computeDamage(raw, r, def, ratio));
    if (_skeleton) {
        // A red tint that keeps the figure's own shading readable; it lasts
        // 0.3 s after the latest hit.
        _skeleton->setColor(_hitTint);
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
    if (hp <= 0 || maxHp <= 0) return 0.0f;
    return static_cast<float>(hp) / static_cast<float>(maxHp);
}

void Character::moveForward(float d) { setPositionX(getPositionX() + (isFacingLeft() ? -d : d)); }

void Character::moveBackward(float d) { setPositionX(getPositionX() + (isFacingLeft() ? d : -d)); }

void Character::moveAgainstTargetPos(float d, const engine::Vector2& point)
{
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
    const engine::BoxRect mirror(-(box.x + box.width), box.y, box.width, box.height);
    return toParent.apply(mirror).containsPoint(point);
}

engine::RefPtr<engine::Label> Character::newBloodText(const std::string& text, const engine::ColorRGB& color) const
{
    engine::RefPtr<engine::Label> label;
    if (engine::FileUtils::shared().isFileExist(_bloodFont)) label = engine::Label::createWithBMFont(_bloodFont, text);
    if (!label) label = engine::Label::createWithSystemFont(text, "Arial", 40.0f);
    if (!label) return nullptr;
    label->setAnchorPoint(engine::Vector2(0.5f, 0.0f));
    const float top = hasBody() ? getBodyBox().getMaxY() : getPositionY() + _bodyBox.getMaxY();
    // Numbers of quick hits would print over each other: while the previous
    // one is still young, the next takes another place around the first.
    static constexpr float _slotX[] = {0.0f, 40.0f, -40.0f, 0.0f};
    static constexpr float _slotY[] = {0.0f, 30.0f, 30.0f, 60.0f};
    const bool young = _lastBloodText && _lastBloodText->getParent() != nullptr &&
                       _lastBloodText->getNumberOfRunningActions() > 0 &&
                       _lastBloodText->getOpacity() > _youngBloodTextOpacity;
    _bloodTextSlot = young ? (_bloodTextSlot + 1) % 4 : 0;
    label->setPosition(getPositionX() + _slotX[_bloodTextSlot], top + _slotY[_bloodTextSlot]);
    _lastBloodText = label;
    label->setColor(color);
    label->setScale(0.5f);
    label->runAction(engine::Sequence::create({engine::Spawn::create({engine::MoveBy::create(1.0f, {0.0f, 100.0f}).get(),
                                                                      engine::FadeOut::create(1.0f).get()})
                                                   .get(),
                                               engine::RemoveSelf::create().get()}));
    return label;
}

void Character::showBloodText(const std::string& text, const engine::ColorRGB& color)
{
    engine::Node* parent = getParent();
    if (parent == nullptr) return;
    engine::RefPtr<engine::Label> label = newBloodText(text, color);
    if (label) parent->addChild(label.get(), getLocalZOrder());
}

}  // namespace vellmoor
