#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/actors/BaseGameObject.h"
#include "game/actors/field/CollectibleObjectType.h"

namespace vellmoor {

// A food item on the battlefield: it appears, waits, and vanishes 7 seconds
// after it was made unless the hero touches it first, which heals the hero.
// A state reached when an animation completes takes effect on the next frame.
class CollectibleObject : public BaseGameObject {
public:
    enum class State : int {
        None = 0,
        Appear = 1,
        Idle = 2,
        Collected = 3,
        Disappear = 4,
        Removed = 5,
    };

    static constexpr const char* _skeletonName = "collectible";
    static constexpr const char* _collectSound = "chp.mp3";
    static constexpr float _lifetime = 7.0f;

    // nullptr for kind 0, an unknown kind or a missing skeleton. The object
    // runs its own frame update.
    static engine::RefPtr<CollectibleObject> create(CollectibleObjectType type);

    std::string getSkeletonName() const override { return _skeletonName; }
    // False for kind 0; the skin of the kind, then Appear.
    bool initWithType(CollectibleObjectType type);
    void setState(State state);
    // Body box; Disappear at 7 s while idle; age; the pending state.
    void update(float dt) override;
    // Heals the hero (the battle's Player: anything with increaseHpPercent) by
    // the kind's percentage (shown) and plays Collected; nothing once collected.
    template <typename Hero>
    void apply(Hero* hero)
    {
        if (_state == State::Collected || hero == nullptr) return;
        hero->increaseHpPercent(healPercent(_type), true);
        setState(State::Collected);
    }
    // The kind's healing in percent of max hp (0 for none).
    static float healPercent(CollectibleObjectType type);

    CollectibleObjectType getType() const { return _type; }
    State getState() const { return _state; }
    State getNextState() const { return _nextState; }
    float getAge() const { return _age; }

protected:
    CollectibleObject() = default;
    // Plays name once; on completion the next state becomes next.
    void playOnce(const char* name, State next);

    CollectibleObjectType _type = CollectibleObjectType::None;
    float _age = 0.0f;
    State _state = State::None;
    State _nextState = State::None;
};

}  // namespace vellmoor
