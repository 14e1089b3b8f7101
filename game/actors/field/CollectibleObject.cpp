/*
 * Runs a food item's life as a small state machine: it appears, idles, is collected or disappears,
 * and then leaves its parent. Animation listeners only note the next state, and update applies it,
 * so no state changes inside a listener.
 */
#include "game/actors/field/CollectibleObject.h"

#include "game/services/SoundUtils.h"

namespace vellmoor {

namespace {

const char* skinOf(CollectibleObjectType type)
{
    switch (type) {
        case CollectibleObjectType::Small: return "food-item01";
        case CollectibleObjectType::Medium: return "food-item02";
        case CollectibleObjectType::Large: return "food-item03";
        default: return nullptr;
    }
}

}  // namespace

engine::RefPtr<CollectibleObject> CollectibleObject::create(CollectibleObjectType type)
{
    if (skinOf(type) == nullptr) return nullptr;
    engine::RefPtr<CollectibleObject> object(new CollectibleObject());
    if (!object->init() || !object->initWithType(type)) return nullptr;
    object->scheduleUpdate();
    return object;
}

float CollectibleObject::healPercent(CollectibleObjectType type)
{
    switch (type) {
        case CollectibleObjectType::Small: return 5.0f;
        case CollectibleObjectType::Medium: return 10.0f;
        case CollectibleObjectType::Large: return 20.0f;
        default: return 0.0f;
    }
}

bool CollectibleObject::initWithType(CollectibleObjectType type)
{
    const char* skin = skinOf(type);
    if (skin == nullptr) return false;
    _type = type;
    _skeleton->setSkin(skin);
    // A new skin does not change attachments already shown in the slots; resetting them brings in
    // those of the skin.
    _skeleton->setSlotsToSetupPose();
    setState(State::Appear);
    return true;
}

void CollectibleObject::playOnce(const char* name, State next)
{
    engine::TrackEntry* entry = _skeleton->setAnimation(0, name, false);
    // With no such animation no listener would ever fire, so the next state is noted right away
    // and the object does not get stuck.
    if (entry == nullptr) {
        _nextState = next;
        return;
    }
    entry->setCompleteListener([this, next](engine::TrackEntry*) { _nextState = next; });
}

void CollectibleObject::setState(State state)
{
    if (state == _state) return;
    // Both are set before the switch because playOnce may already write the following state into
    // _nextState.
    _nextState = _state = state;
    switch (state) {
        case State::Appear: playOnce("appear", State::Idle); break;
        case State::Idle: _skeleton->setAnimation(0, "idle", true); break;
        case State::Collected:
            SoundUtils::playSound(_collectSound);
            playOnce("collected", State::Removed);
            break;
        case State::Disappear: playOnce("disappear", State::Removed); break;
        case State::Removed: removeFromParent(); break;
        case State::None: break;
    }
}

void CollectibleObject::update(float dt)
{
    BaseGameObject::update(dt);
    // True only in the frame that crosses the lifetime: for a lifetime of 10, an age of 9.9 and a
    // dt of 0.2 match. An object being collected at that moment is left to finish.
    if (_age < _lifetime && _lifetime <= _age + dt && _state == State::Idle) setState(State::Disappear);
    _age += dt;
    // Kept last because reaching Removed takes the object off its parent, which may release it.
    setState(_nextState);
}

}  // namespace vellmoor
