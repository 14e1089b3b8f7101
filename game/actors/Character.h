#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/BoxRect.h"
#include "engine/base/Color.h"
#include "engine/base/PropertyValue.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"
#include "engine/skeleton/AnimationState.h"
#include "game/actors/AttackInfo.h"
#include "game/actors/AttackerTable.h"
#include "game/actors/BaseGameObject.h"
#include "game/actors/Message.h"
#include "game/actors/StateMachine.h"

namespace engine {
class EventDispatcher;
class EventListenerCustom;
class Label;
}  // namespace engine

namespace vellmoor {

class Stats;

// The base of every actor that fights: a state machine, combat statistics, an
// attack box read from the skeleton's "attack_box" slot and the hit protocol
// by which an attack box damages another actor's body once per hit.
//
// Each frame (update): the body box, the current state, the attack box; when
// the attack box comes up (width from below 1 to at least 1) the hit that is
// over is announced with "EVENT_ATTACKER_REMOVED" and the new hit numbered.
//
// Every actor carries a serial that no other actor of the process ever gets;
// the attackers table matches records by it, and an actor that goes away
// takes its records out of every remaining actor's table.
//
// Every actor also knows who holds a record of it, so "EVENT_ATTACKER_REMOVED"
// (raised by actors, projectiles and effects alike) reaches only the actors
// that have a hit of that attacker to forget: one listener of the event
// passes it on to them.
class Character : public BaseGameObject, public MessageReceiver {
public:
    using Attacker = AttackerTable::Record;
    using AnimationListener = engine::TrackEntry::Listener;

    static constexpr const char* _attackSlotName = "attack_box";
    static constexpr const char* _resetColorTimer = "resetColor";
    static constexpr const char* _bloodFont = "digit.fnt";
    static constexpr float _bloodHold = 0.55f;  // seconds a damage number rises before it fades
    // The hit flash: a light red, so the figure's colours still show through.
    static constexpr engine::ColorRGB _hitTint{255, 96, 96};

    // ---- the kind's hooks
    // Kind-specific set-up at the end of creation (stats, configuration, first state).
    virtual bool initialize() = 0;
    // Raw damage this actor deals with the given hit.
    virtual int getDamage(int attack, int hit) = 0;
    // hp = maxHp = "hp", atk = baseAtk = "atk", def = baseDef = "def", spd = "spd".
    virtual void loadStats(const Stats& stats);
    // "startFallTime" and "endFallTime".
    virtual void loadConfigs(const engine::PropertyMap& config);
    // Damage taken: records the hit, then lowers hp by the damage formula and
    // tints the skeleton red for 0.3 s. Nothing for no attacker, attack < 0 or hit < 1.
    virtual void attacked(Character* attacker, int attack, int hit, float ratio);
    // The attack box in the parent's coordinates (flip included).
    virtual engine::BoxRect getAttackRange() const;
    virtual bool isFallAttacking() const { return false; }
    virtual bool isBlockableAttacking() const { return false; }
    virtual bool isSpecialAttacking() const { return false; }
    virtual bool isHurtAttacking() const { return false; }
    // Sends MessageType::Attacked to target when the attack box of a begun hit
    // meets its body.
    virtual void checkTargetHit(Character* target);
    // Resets the kind's attack state (nothing here).
    virtual void clearAttack() {}

    // ---- engine hooks
    // The object's creation steps, the anchor (0.5, 0), the ground height, the
    // attack slot, the "EVENT_ATTACKER_REMOVED" listener (one for every
    // actor, added by the first), then initialize().
    bool init() override;
    // The frame step described above. The battle scene calls it.
    void update(float dt) override;

    // ---- messages and states
    bool handleMessage(const Message& message) override { return _stateMachine.handleMessage(message); }
    StateMachine<Character>& getStateMachine() { return _stateMachine; }
    const StateMachine<Character>& getStateMachine() const { return _stateMachine; }
    bool changeState(State<Character>* state) { return _stateMachine.changeState(state); }
    bool isInState(const State<Character>* state) const { return _stateMachine.isInState(state); }

    // Plays name on track 0, replacing what plays. With a listener: called when
    // the new entry completes, or at once (with nullptr) when the skeleton has
    // no animation of that name. Returns the entry, nullptr when missing.
    engine::TrackEntry* setAnimation(const std::string& name, bool loop, AnimationListener listener = {});

    // ---- the hit protocol
    // Ignored for attack < -1. With notify the hit being left is announced.
    // Then currentAttack = attack, currentHit = 0, attack box = zero.
    void setCurrentAttack(int attack, bool notify);
    int getCurrentAttack() const { return _currentAttack; }
    int getCurrentHit() const { return _currentHit; }
    void setCurrentHit(int hit) { _currentHit = hit; }
    const engine::BoxRect& getAttackBox() const { return _attackBox; }
    engine::Slot* getAttackSlot() const { return _attackSlot; }

    void addAttacker(Character* attacker, int attack, int hit);
    // False only when this very hit of attacker was already taken.
    bool isNewAttacker(Character* attacker, int attack, int hit) const;
    void removeAttacker(Character* attacker, int attack, int hit);
    // Forgets every hit of attacker.
    void removeAttacker(Character* attacker);
    // The newest attacker still remembered, or nullptr.
    Character* getCurrentAttacker() const { return _attackers.last(); }
    const AttackerTable& getAttackers() const { return _attackers; }
    // A number no other actor of this process carries, from 1 up.
    std::uint64_t getSerial() const { return _serial; }

    // loss = truncate(raw x (0.95 + r x 0.099999964) / (1 + def x 0.03) x ratio)
    // in single precision, r uniform in [0, 1).
    static int computeDamage(int raw, float r, int def, float ratio);

    // The last hit this actor took: who (by serial), which attack and hit,
    // and what carried it. Battles and traces tell kills apart by it.
    struct HitTaken {
        std::uint64_t serial = 0;
        int attack = -1;
        int hit = 0;
        HitSource source = HitSource::Box;
    };
    const HitTaken& getLastHitTaken() const { return _lastHitTaken; }
    // What carries the hit message being handled (set by the hit-message step).
    void setIncomingHitSource(HitSource source) { _incomingSource = source; }

    // ---- statistics (read here, changed only through the operations below)
    float getHpPercent() const;
    int getHp() const { return _hp; }
    int getMaxHp() const { return _maxHp; }
    int getAtk() const { return _atk; }
    int getBaseAtk() const { return _baseAtk; }
    int getDef() const { return _def; }
    int getBaseDef() const { return _baseDef; }
    int getSpd() const { return _spd; }
    // The dying is over: the battle takes the actor away.
    bool isDead() const { return _dead; }
    // Hits do not reach it (the hit-message step turns them away).
    bool isInvincible() const { return _invincible; }
    // Seconds in the current state, kept by the states that time themselves.
    float getStateTime() const { return _stateTime; }
    // The window of the fall animation in which the actor slides back.
    float getStartFallTime() const { return _startFallTime; }
    float getEndFallTime() const { return _endFallTime; }

    // ---- what the states and the battle change
    // hp lowered by loss, never below 0.
    void takeDamage(int loss);
    // hp raised by amount, never above maxHp.
    void heal(int amount);
    // hp back to maxHp (nothing while maxHp is negative).
    void healFully();
    // hp to 0 at once.
    void kill();
    // A fresh start at maxHp = hp = value (a fight that must not end, a test's actor).
    void setFullHp(int value);
    // The statistics at a start: hp = maxHp, atk = baseAtk, def = baseDef, spd
    // (the loaders, and fixtures that need other numbers).
    void setStats(int hp, int atk, int def, int spd);
    // The dying animation has ended; markAlive undoes it (a revival).
    void markDead() { _dead = true; }
    void markAlive() { _dead = false; }
    void makeInvincible() { _invincible = true; }
    void endInvincibility() { _invincible = false; }
    void resetStateTime() { _stateTime = 0.0f; }
    void advanceStateTime(float dt) { _stateTime += dt; }
    // Starts the state's clock at t (a state that skips its first part).
    void setStateTime(float t) { _stateTime = t; }

    // ---- facing and moves (facing is the Y skew: 0 right, 180 left)
    float getFacing() const { return getSkewY(); }
    void setFacing(float degrees) { setSkewY(degrees); }
    bool isFacingLeft() const { return getSkewY() == 180.0f; }
    void moveForward(float d);
    void moveBackward(float d);
    // Moves d away from point along x.
    void moveAgainstTargetPos(float d, const engine::Vector2& point);
    // Faces object (right when at the same x); nothing for none.
    void faceTo(const engine::Node* object);
    // point (parent coordinates) in box (own coordinates) or in its mirror
    // image behind the actor.
    bool isPointInBox(const engine::Vector2& point, const engine::BoxRect& box) const;

    // A floating number: "digit.fnt" (a system-font label when the font is
    // missing), anchor (0.5, 0), the colour, scale 0.5, at (x, top of the body
    // box) or, when numbers still rising in the layer would cover it, at the
    // nearest free place above or beside it (DamageNumberLayout); rises 100
    // units while fading out over 1 s, then removes itself. Added to `layer`
    // (the actor's parent, or a layer over it with the same origin) at the
    // actor's z-order; nothing without a layer.
    void showBloodText(engine::Node* layer, const std::string& text, const engine::ColorRGB& color);
    // The same in the actor's parent.
    void showBloodText(const std::string& text, const engine::ColorRGB& color);

protected:
    Character();
    ~Character() override;

    // "EVENT_ATTACKER_REMOVED" from someone else: forget that hit.
    void onAttackerRemoved(const struct AttackInfo& info);
    // Passes a hit-over announcement on to the holders of its attacker's records.
    static void deliverHitOver(const struct AttackInfo& info);
    static void listenToHitsOver(engine::EventDispatcher& events);
    void announceHitOver();
    void refreshAttackBox();
    void refreshBodyBoxInPlace();

    // A bonus or malus on the current value (the bases stay); def never
    // below 0, spd may go either way.
    void raiseAtk(int amount) { _atk += amount; }
    void raiseDef(int amount) { _def += amount; }
    void lowerDef(int amount);
    void changeSpeed(int delta) { _spd += delta; }

    StateMachine<Character> _stateMachine;
    engine::Slot* _attackSlot = nullptr;
    engine::BoxRect _attackBox;
    int _currentAttack = -1;
    int _currentHit = 0;

private:
    // Forgets one hit (or every hit) of an attacker, and the attacker forgets
    // this actor as a holder once no hit of it is left.
    void forget(std::uint64_t serial, int attack, int hit);
    void forget(std::uint64_t serial);

    AttackerTable _attackers;
    // The actors holding a record of this one.
    std::vector<Character*> _holders;
    std::uint64_t _serial;
    HitTaken _lastHitTaken;
    HitSource _incomingSource = HitSource::Box;

    int _hp = 0;
    int _atk = 0;
    int _def = 0;
    int _maxHp = 0;
    int _baseAtk = 0;
    int _baseDef = 0;
    int _spd = 0;
    bool _dead = false;
    bool _invincible = false;
    float _stateTime = 0.0f;
    float _startFallTime = 0.0f;
    float _endFallTime = 0.0f;
};

}  // namespace vellmoor
