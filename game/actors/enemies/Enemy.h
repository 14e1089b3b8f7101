#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/BoxRect.h"
#include "engine/base/PropertyValue.h"
#include "engine/base/Ref.h"
#include "game/actors/Character.h"
#include "game/actors/enemies/AttackParam.h"
#include "game/actors/enemies/EnemyTypes.h"
#include "game/common/GameTypes.h"

namespace engine {
class Sprite;
}

namespace vellmoor {

class EnemyAI;
class EnemyBattleContext;
class HealthBar;

// True while fewer than 3 summoned enemies are alive; the battle sets it when
// it starts and recomputes it every frame. Liches summon and fallen skeleton
// horses leave a rider only while it holds.
extern bool g_canDynamicBorn;

// The fighting actor of every hostile kind. Its state (the EnemyState family)
// asks the kind's behaviour (EnemyAI) what to do whenever it is free to act.
//
// An enemy stays hidden and inert until appearDelay has passed; on its first
// active frame it is shown, placed by spawnSide and enters its first state.
class Enemy : public Character {
public:
    static constexpr const char* _configFile = "enemies.plist";
    static constexpr const char* _manaTimer = "updateMana";
    static constexpr const char* _summonTimer = "summon";
    static constexpr const char* _bloodSplashName = "blood-splash";
    static constexpr const char* _splashAnim = "splash";
    static constexpr int _manaTimerLimit = 19;  // the timer adds 1 only up to here
    static constexpr float _spawnDistance = 400.0f;
    static constexpr float _backSpeed = 200.0f;
    static constexpr float _healthBarMinY = 50.0f;
    // Attack ids that can carry parameters: the ordinary five and the bosses' own up to 7.
    static constexpr int _attackParamSlots = 8;

    // The object of the kind's class with the four values stored, created and
    // initialised; nullptr when its skeleton is missing. The one place where a
    // kind picks its class.
    static engine::RefPtr<Enemy> create(EnemyType type, int skinIndex, int statsIndex, bool isBoss);

    // ---- shared tables, read from "enemies.plist" on first use
    // One configuration per kind, in kind order. Throws engine::ContentError
    // when the file is missing or is not an array of dictionaries.
    static const engine::PropertyVector& getConfigs();
    // Eleven sound names per configuration entry ("" without "sfxAlias").
    static const std::vector<std::array<std::string, EnemySfxCount>>& getSoundTable();
    // Drops both tables (tests, a fresh boot in one process).
    static void resetSharedTables();

    // ---- Character hooks
    std::string getSkeletonName() const override;
    int getSkeletonIndex() const override { return _skinIndex; }
    bool initialize() override;
    int getDamage(int attack, int hit) override;
    void loadStats(const Stats& stats) override;
    void loadConfigs(const engine::PropertyMap& config) override;
    // The core's damage intake, then (when at least 1 hp was lost) the
    // floating number and the blood splash.
    void attacked(Character* attacker, int attack, int hit, float factor) override;
    bool isFallAttacking() const override;
    bool isSpecialAttacking() const override;
    // The core's clear, then no current attack (announced) and none pending.
    void clearAttack() override;
    // The state entered on activation.
    virtual State<Character>* getFirstState() const;
    // Appear delay, the core's frame step, activation, the health bar and the
    // roar icon.
    void update(float dt) override;

    // ---- configuration
    // Fills the entry of attack from config[key] unless the key is absent or
    // the entry exists.
    void getAttackParam(int attack, const engine::PropertyMap& config, const std::string& key);
    // Removes every attack parameter (a kind whose ids mean other attacks).
    void clearAttackParams() { _hasAttackParam.fill(false); }
    // nullptr when the attack has no entry.
    const AttackParam* findAttackParam(int attack) const;
    // The current attack's entry (0, 0, 0, 10, 0, 10, 0 without one).
    int getAtkMove() const;
    int getAtkBack() const;
    float getAtkMoveStart() const;
    float getAtkMoveEnd() const;
    float getAtkBackStart() const;
    float getAtkBackEnd() const;
    int getManaCharge() const;
    // Steps the current attack's forward and backward moves for the frame,
    // each inside its own window of the attack's time (stateTime).
    void moveInAttackWindows(float dt);

    // ---- kind queries
    EnemyType getType() const { return _type; }
    bool isType(EnemyType t) const { return _type == t; }
    // Bone flier, bee and lich play the hurt reaction.
    bool canBeAttacked() const;
    // Berserker, beetle and skeleton horse roar at 40 % hp.
    bool canRoar() const;
    const std::string& getSfx(EnemySfx sfx) const;
    // Plays the slot's sound; -1 without one.
    int playSfx(EnemySfx sfx) const;
    EnemyAI& getBehavior() const { return *_behavior; }

    // ---- targets and movement
    // Classifies the first target (in list order) inside a box and makes it
    // currentTarget; OutOfRange (and no current target) when none is.
    TargetDistance getTargetDistance();
    void addTarget(BaseGameObject* target) { _targets.push_back(target); }
    void clearTargets() { _targets.clear(); }
    // Makes target the one it acts on, whatever the range boxes say (a
    // fixture that skips getTargetDistance).
    void setCurrentTarget(BaseGameObject* target) { _currentTarget = target; }
    // First occurrence; clears currentTarget when it was that object.
    void removeTarget(BaseGameObject* target);
    // Within [left + w/2, right - w/2] of the fight area only; false and no move otherwise.
    bool moveTo(float dx);
    // Walks in the facing direction; turns around when refused.
    bool move(float dt);
    // Backs away from where it faces at 200 + speedBonus; false when refused.
    bool back(float dt);
    // Kills the enemy at once through EnemyDie (nothing when already at 0 hp).
    void die();

    // ---- summoning
    // A "skeleton-horse-1" rider (skin 0, stats 0) with spawnSide -1, this
    // enemy's main target and targets, isSummoned, at x, handed to the battle
    // context. nullptr when it cannot be made.
    Enemy* summonRider(float x);

    // ---- the battle
    void setBattleContext(EnemyBattleContext* context) { _context = context; }
    EnemyBattleContext& getBattleContext() const;
    float getFightAreaLeft() const;
    float getFightAreaRight() const;
    bool isActive() const { return _activated; }

    // The roar icon kept above the enemy's body (nullptr without one).
    void setRoarIcon(engine::Sprite* icon, bool counterFlip);
    engine::Sprite* getRoarIcon() const { return _roarIcon; }
    engine::SkeletonNode* getBloodSplash() const { return _bloodSplash; }
    HealthBar* getHealthBar() const { return _healthBar; }

    // ---- what the kind is (fixed at creation)
    int getSkinIndex() const { return _skinIndex; }
    int getStatsIndex() const { return _statsIndex; }
    bool isBoss() const { return _isBoss; }
    // Counts as the stage's boss from now on (the factory decides at creation;
    // a fixture may promote any enemy).
    void markBoss() { _isBoss = true; }
    // Made by another enemy (a rider, a summoned berserker) rather than by a wave.
    bool isSummoned() const { return _isSummoned; }
    void markSummoned() { _isSummoned = true; }
    // The harpy minion once it has taken to the air.
    bool isTransformed() const { return _isTransformed; }
    void markTransformed() { _isTransformed = true; }

    // ---- the kind's configuration ("enemies.plist", set by loadConfigs)
    float getIdleBeforeAttack() const { return _idleBeforeAttack; }
    bool isBig() const { return _isBig; }
    bool isFlier() const { return _isFlier; }
    int getBlockRate() const { return _blockRate; }
    int getCounterAttackRate() const { return _counterAttackRate; }
    const engine::BoxRect& getTooNearBox() const { return _tooNearBox; }
    const engine::BoxRect& getNearBox() const { return _nearBox; }
    const engine::BoxRect& getMediumBox() const { return _mediumBox; }
    const engine::BoxRect& getFarBox() const { return _farBox; }
    // The seconds an idle enemy waits before the attack it has chosen.
    void setIdleBeforeAttack(float seconds) { _idleBeforeAttack = seconds; }
    // The chances (in %) that a blockable hit is blocked, and countered.
    void setBlockRates(int block, int counter);
    // The boxes (own coordinates) that classify a target's distance.
    void setRangeBoxes(const engine::BoxRect& tooNear, const engine::BoxRect& near, const engine::BoxRect& medium,
                       const engine::BoxRect& far);
    // The rewards of a kill (from the stats and the difficulty).
    int getExp() const { return _exp; }
    int getGold() const { return _gold; }
    int getPoint() const { return _point; }

    // ---- the fight, as the states and the battle change it
    // The wave's way in: 0 random, 1 right + 400, 2 left - 400, 3 target +
    // 400, 4 target - 400, other: where it stands; after appearDelay seconds.
    int getSpawnSide() const { return _spawnSide; }
    void setSpawnSide(int side) { _spawnSide = side; }
    float getAppearDelay() const { return _appearDelay; }
    void setAppearDelay(float seconds) { _appearDelay = seconds; }
    // Seconds since creation.
    float getElapsed() const { return _elapsed; }
    // False while the battle holds every enemy still (the tutorial's pauses).
    bool canAct() const { return _canAct; }
    void setCanAct(bool can) { _canAct = can; }
    const std::vector<BaseGameObject*>& getTargets() const { return _targets; }
    // The object the enemy goes for (the hero or the tower).
    BaseGameObject* getMainTarget() const { return _mainTarget; }
    void setMainTarget(BaseGameObject* target) { _mainTarget = target; }
    // The target found by the last getTargetDistance.
    BaseGameObject* getCurrentTarget() const { return _currentTarget; }
    // The attack chosen to start once the idle pause is over (-1 none).
    int getPendingAttack() const { return _pendingAttack; }
    void setPendingAttack(int attack) { _pendingAttack = attack; }
    int getMana() const { return _mana; }
    void addMana(int amount) { _mana += amount; }
    void setMana(int mana) { _mana = mana; }
    // Walking speed added to spd (the horse's roar hastens everyone).
    int getSpeedBonus() const { return _speedBonus; }
    // The factor on every hit's damage (the berserker's roar).
    float getDamageMultiplier() const { return _damageMultiplier; }
    void setDamageMultiplier(float factor) { _damageMultiplier = factor; }
    // The beetle's roar makes it counter more often.
    void raiseCounterAttackRate(int amount) { _counterAttackRate += amount; }
    // The id of the sound of the attack being played (-1 none).
    int getAttackSoundId() const { return _attackSoundId; }
    void setAttackSoundId(int id) { _attackSoundId = id; }

protected:
    Enemy(EnemyType type, int skinIndex, int statsIndex, bool isBoss);

    // The first active frame: shown, placed, first state, health bar.
    void activate();
    void onSpeedChanged(float factor);
    const AttackParam* currentParam() const { return findAttackParam(_currentAttack); }

    std::array<AttackParam, _attackParamSlots> _attackParams{};
    std::array<bool, _attackParamSlots> _hasAttackParam{};
    EnemyAI* _behavior = nullptr;
    EnemyBattleContext* _context = nullptr;
    engine::Sprite* _roarIcon = nullptr;  // child
    bool _roarIconCounterFlip = false;
    bool _activated = false;

private:
    EnemyType _type;
    int _spawnSide = 0;
    int _skinIndex = 0;
    int _statsIndex = 0;
    bool _isBoss = false;
    bool _canAct = true;
    bool _isSummoned = false;
    bool _isTransformed = false;
    std::vector<BaseGameObject*> _targets;
    BaseGameObject* _mainTarget = nullptr;
    BaseGameObject* _currentTarget = nullptr;
    HealthBar* _healthBar = nullptr;  // child
    float _appearDelay = 0.0f;
    float _elapsed = 0.0f;
    int _pendingAttack = -1;
    int _mana = 0;
    engine::SkeletonNode* _bloodSplash = nullptr;  // child
    int _speedBonus = 0;
    float _damageMultiplier = 1.0f;
    int _exp = 0;
    int _gold = 0;
    int _point = 0;
    float _idleBeforeAttack = 0.0f;
    bool _isBig = false;
    bool _isFlier = false;
    int _blockRate = 0;
    int _counterAttackRate = 0;
    engine::BoxRect _tooNearBox;
    engine::BoxRect _nearBox;
    engine::BoxRect _mediumBox;
    engine::BoxRect _farBox;
    int _attackSoundId = -1;
};

}  // namespace vellmoor
