#pragma once

#include <string>

#include "game/actors/Character.h"
#include "game/actors/CharacterKindState.h"
#include "game/actors/bosses/NamedState.h"

namespace vellmoor {

// The base of a boss's own state set. Like every actor state it runs the
// start hook and then plays its animation; the animation may depend on the
// boss (animFor: the attack states play the attack the boss has chosen,
// which the boss keeps itself), so no state holds anything of one boss.
template <class Kind>
class BossState : public CharacterKindState<Kind>, public NamedState {
public:
    // The animation this state plays for owner (getAnim unless the state says otherwise).
    virtual const std::string& animFor(const Kind* /*owner*/) const { return this->getAnim(); }

    void enter(Character* owner) override
    {
        Kind* boss = static_cast<Kind*>(owner);
        this->onStart(owner);
        const std::string& name = animFor(boss);
        if (this->isLoop()) {
            owner->setAnimation(name, true);
        } else {
            owner->setAnimation(name, false, [this, owner](engine::TrackEntry*) { this->onEnd(owner); });
        }
    }

protected:
    BossState() = default;
};

// The declarations every concrete boss state shares, written first in its
// class: its one instance, its animation, whether it loops, its name.
#define VELLMOOR_BOSS_STATE_COMMON(Name)                   \
public:                                                    \
    static Name* getInstance();                            \
    const std::string& getAnim() const override;           \
    bool isLoop() const override;                          \
    const char* getName() const override { return #Name; } \
                                                           \
protected:                                                 \
    Name() = default;                                      \
                                                           \
public:

// The definitions that go with it.
#define VELLMOOR_BOSS_STATE_BASICS(Name, Anim, Loop) \
    Name* Name::getInstance()                        \
    {                                                \
        static Name instance;                        \
        return &instance;                            \
    }                                                \
    const std::string& Name::getAnim() const         \
    {                                                \
        static const std::string name = Anim;        \
        return name;                                 \
    }                                                \
    bool Name::isLoop() const { return Loop; }

}  // namespace vellmoor
