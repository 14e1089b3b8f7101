#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"
#include "game/actors/player/Fighter.h"
#include "game/actors/player/PlayerContent.h"
#include "game/actors/player/PlayerTypes.h"
#include "game/actors/player/ShotOrders.h"
#include "game/common/GameTypes.h"
#include "game/progression/Skill.h"

namespace vellmoor {

// The hero the user controls: a Fighter of one of the five classes, with its
// sounds, the timing of its air attacks, the combo queue fed by attack
// presses, healing and stat bonuses, revival and timed buffs. Its behaviour
// frame by frame is the PlayerState family.
class Player : public Fighter {
public:
    using BuffCallback = std::function<void()>;

    static constexpr const char* _configFormat = "configs/players/%s.plist";
    static constexpr const char* _comboTimer = "waitForNextAttack";
    static constexpr float _buffDuration = 5.0f;
    static constexpr int _slowAmount = 200;

    // The hero of class t, or nullptr when its skeleton is missing. A
    // configuration without "sfxAlias" or "attacks" throws ContentError.
    static engine::RefPtr<Player> createWithType(PlayerType t);

    std::string getSkeletonName() const override;
    // The costume the save data says the current hero wears.
    int getSkeletonIndex() const override;
    bool initialize() override;
    // The table's damage scaled by the attack's skill level (skills of type -1
    // leave it alone).
    int getDamage(int attack, int hit) override;
    // A skill's damage: base x percent / 100 in single precision, truncated.
    static int skillDamage(int base, int percent);
    // Fighter's, plus the worn costume's bonus.
    void loadStats(const Stats& stats) override;
    // Fighter's, plus "sfxAlias" (required) and the air-attack ends.
    void loadConfigs(const engine::PropertyMap& config) override;
    // Character's, plus a red "-n" when hp was lost.
    void attacked(Character* attacker, int attack, int hit, float ratio) override;
    // Character's, then setCurrentAttack(None).
    void clearAttack() override;
    // Fighter's frame step, then the buff icons follow the body box.
    void update(float dt) override;
    // Node's, and the shots still waiting are forgotten with their timers.
    void cleanup() override;

    using Character::setCurrentAttack;
    // Sets the animation time scale of t (None: 1.0 and the combo ends), then
    // starts the attack with notify unless the class starts its own shots.
    virtual void setCurrentAttack(PlayerAttackType t);
    void setCurrentAttack(int t) { setCurrentAttack(static_cast<PlayerAttackType>(t)); }

    // ---- combo
    // An attack press: queued unless locked, full, or another kind of attack plays.
    void addAttack();
    // The next queued combo attack, or -1.
    int getNextAttack();
    // When the air attack being played may continue into its second part.
    float getJumpAttackEnd() const;
    // A combo or air attack: the hero may turn and slide while it plays.
    bool isMoveAttacking() const;

    // ---- percentages (ignored outside (0, 100])
    void increaseHpPercent(float pct, bool showText);
    void decreaseHpPercent(float pct, bool showText);
    void increaseAtkPercent(float pct);
    void increaseDefPercent(float pct);
    void decreaseDefPercent(float pct);

    // Revival: the node resumes, dead = false, the attack is cleared, idle.
    void saveMe();
    // Starts buff b for 5 seconds (restarts the 5 seconds when active).
    void setBuff(PlayerBuff b, BuffCallback onEnd = {});
    bool hasBuff(PlayerBuff b) const;
    static const char* getBuffIcon(PlayerBuff b);

    // ---- sounds
    const std::string& getSound(PlayerSfx sfx) const;
    void playSound(PlayerSfx sfx) const;

    // ---- the controls' wanted walking direction (-1, 0, +1) and facing
    // (0, 180), kept by the hero states' common message step
    int getMoveSpeed() const { return _moveSpeed; }
    int getMoveRotation() const { return _moveRotation; }
    void setMoveInput(int speed, int rotation)
    {
        _moveSpeed = speed;
        _moveRotation = rotation;
    }
    // Where the attacker that felled the hero stood (the fall slides away from it).
    const engine::Vector2& getFallOrigin() const { return _fallOrigin; }
    void setFallOrigin(const engine::Vector2& at) { _fallOrigin = at; }
    // The air attack being played goes on into its second part.
    bool isContinueAir() const { return _continueAir; }
    void setContinueAir(bool on) { _continueAir = on; }

    // The blink that follows getting up from a fall, made once per hero and
    // run again each time (PlayerIdle gives it its tag and starts it).
    engine::Action* getUpBlink() const { return _upBlink.get(); }
    void setUpBlink(engine::Action* blink) { _upBlink = blink; }

    // ---- the mage's dash (no body until its "dash" animation completes)
    bool isDashing() const { return _dashing; }
    void setDashing(bool dashing) { _dashing = dashing; }

    PlayerType getType() const { return _type; }
    int getLevel() const { return _level; }
    int getMaxCombo() const { return _maxCombo; }
    int getQueuedAttacks() const { return _queuedAttacks; }
    int getComboIndex() const { return _comboIndex; }
    bool isAttackInputLocked() const { return _attackInputLocked; }
    float getJumpAttack1End() const { return _jumpAttack1End; }
    float getJumpAttack2End() const { return _jumpAttack2End; }
    // The combo length a level allows: 5 from skill 4's unlock level, 4 from
    // skill 3's, else 3.
    static int computeMaxCombo(int level, const std::vector<Skill>& skills);

protected:
    explicit Player(PlayerType type) : _type(type) {}

    static std::string configFile(PlayerType type);
    // The classes' delayed shots: fire(hit) runs after delay divided by the
    // animation's time scale now, as the one-shot timer stem followed by the
    // next timer number; when it runs currentHit grows by 1 and fire gets the
    // new value, so every shot is a hit of its own. fire is kept in a shot
    // order (a lambda capturing the hero and a few numbers), so that ordering
    // a shot allocates nothing.
    template <class Fire>
    void scheduleShot(const char* stem, float delay, Fire fire)
    {
        scheduleShotOrder(stem, delay, _shotOrders.add(fire));
    }
    void scheduleShotOrder(const char* stem, float delay, int order);
    // The layer shots go into: the hero's parent.
    engine::Node* getShotLayer() const { return getParent(); }
    void scheduleBuffTimers(PlayerBuff b, BuffCallback onEnd);
    void endBuff(PlayerBuff b, const BuffCallback& onEnd);

    PlayerType _type;
    int _queuedAttacks = 0;
    int _comboIndex = -1;
    bool _attackInputLocked = false;
    std::array<std::string, PlayerSfxCount> _sounds;
    float _jumpAttack1End = 0.0f;
    float _jumpAttack2End = 0.0f;
    int _maxCombo = 0;
    int _level = 0;
    // Damage percent of each attack's skill at its level; -1 leaves the damage alone.
    std::array<int, PlayerAttackTypeCount> _skillPercent{};
    bool _dashing = false;
    int _moveSpeed = 0;
    int _moveRotation = 0;
    bool _continueAir = false;
    engine::Vector2 _fallOrigin;
    // The speed the running slow buff took away.
    int _slowTaken = 0;
    // Names the classes' shot timers.
    int _timerCount = 0;
    std::string _shotTimer;
    ShotOrders _shotOrders;
    // A class that starts its attacks itself (its shots need the attack
    // being left) sets this; Player then leaves that step to it.
    bool _startsOwnAttack = false;
    engine::RefPtr<engine::Action> _upBlink;
};

}  // namespace vellmoor
