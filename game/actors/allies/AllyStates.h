#pragma once

#include <string>

#include "game/actors/allies/AllyState.h"

namespace vellmoor {

// An ally state that always plays one animation.
class AllyFixedState : public AllyState {
public:
    const std::string& getAnim() const override { return _anim; }
    bool isLoop() const override { return _loop; }

protected:
    AllyFixedState(const char* anim, bool loop) : _anim(anim), _loop(loop) {}

private:
    const std::string _anim;
    const bool _loop;
};

// Comes onto the field ("appear"), then idles.
class AllyAppear : public AllyFixedState {
public:
    static AllyAppear* getInstance();

protected:
    AllyAppear() : AllyFixedState("appear", false) {}
};

// Idles ("idle"); after half a second asks the behaviour every frame.
class AllyIdle : public AllyFixedState {
public:
    static constexpr float _thinkDelay = 0.5f;
    static AllyIdle* getInstance();
    void onUpdate(Ally* ally, float dt) override;

protected:
    AllyIdle() : AllyFixedState("idle", true) {}
};

// Walks ("move") towards the first far enemy, or after the hero, while the
// behaviour keeps asking to follow.
class AllyMove : public AllyFixedState {
public:
    static constexpr float _arrival = 10.0f;
    static AllyMove* getInstance();
    void onStart(Ally* ally) override;
    void onUpdate(Ally* ally, float dt) override;

protected:
    AllyMove() : AllyFixedState("move", true) {}
};

// Backs off ("back") for a second.
class AllyBack : public AllyFixedState {
public:
    static constexpr float _duration = 1.0f;
    static AllyBack* getInstance();
    void onUpdate(Ally* ally, float dt) override;

protected:
    AllyBack() : AllyFixedState("back", true) {}
};

// Any attack: plays _animName, steps forward at the attack's moments; when it
// ends the attack's manaCharge is added and the ally idles.
class AllyAttack : public AllyState {
public:
    // The animation of the attack being started: set just before the change
    // to this state and read by its entry only (the animation choice has no
    // owner to ask), so it is no ally's lasting data.
    static std::string _animName;

    static AllyAttack* getInstance();
    const std::string& getAnim() const override { return _animName; }
    bool isLoop() const override { return false; }
    void onStart(Ally* ally) override;
    void onUpdate(Ally* ally, float dt) override;
    void onEnd(Ally* ally) override;

protected:
    AllyAttack() = default;
};

// Jumps back ("evade"), then strikes with the charged attack.
class AllyEvade : public AllyFixedState {
public:
    static AllyEvade* getInstance();
    void onUpdate(Ally* ally, float dt) override;
    void onEnd(Ally* ally) override;

protected:
    AllyEvade() : AllyFixedState("evade", false) {}
};

// Roars ("roar"); then takes half damage for 5 seconds.
class AllyRoar : public AllyFixedState {
public:
    static AllyRoar* getInstance();
    void onEnd(Ally* ally) override;

protected:
    AllyRoar() : AllyFixedState("roar", false) {}
};

// Casts ("protect"); then the hero has the protect buff.
class AllyProtect : public AllyFixedState {
public:
    static AllyProtect* getInstance();
    void onEnd(Ally* ally) override;

protected:
    AllyProtect() : AllyFixedState("protect", false) {}
};

// Knocked down ("fall"), then up again.
class AllyFall : public AllyFixedState {
public:
    static AllyFall* getInstance();

protected:
    AllyFall() : AllyFixedState("fall", false) {}
};

// Dies ("die"): dead once the animation is over; the battle then removes it.
class AllyDie : public AllyFixedState {
public:
    static AllyDie* getInstance();
    void onEnd(Ally* ally) override;

protected:
    AllyDie() : AllyFixedState("die", false) {}
};

}  // namespace vellmoor
