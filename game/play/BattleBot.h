#pragma once

#include <cstdint>
#include <random>

#include "engine/events/KeyCode.h"

namespace vellmoor {

class BattleControls;
class BattleModel;
class Character;

// Plays the hero the way a person at the keyboard would: it only presses and
// releases the battle's key bindings through the engine's event dispatcher.
// It walks towards the nearest enemy (or on to the right when there is none),
// attacks when one is in reach, uses the skills and the special when they are
// ready, and now and then jumps or dashes. Its own generator is seeded from
// the run's seed, so a seed gives the same presses.
class BattleBot {
public:
    static constexpr float _thinkInterval = 0.1f;
    static constexpr float _reach = 140.0f;
    // The mage and the archer fight from further off; one of them steps away
    // (for _maxBackOff thoughts) from an enemy closer than _rangedCloseness
    // that has taken no damage for _stalemate seconds. After _maxRetreats
    // such steps that did not help (the enemy followed, still unhurt) it
    // stands and shoots from jumps instead: retreating again would only
    // repeat the dance.
    static constexpr float _rangedReach = 300.0f;
    static constexpr float _rangedCloseness = 100.0f;
    static constexpr float _stalemate = 6.0f;
    static constexpr int _maxBackOff = 12;
    static constexpr int _maxRetreats = 2;
    static constexpr float _turnRoom = 40.0f;

    explicit BattleBot(std::uint32_t seed) : _random(seed) {}

    // Called before every frame with the frame time: it reads the battle and
    // whether the controls took its presses.
    void step(const BattleModel& battle, const BattleControls& controls, float dt);
    // Lets go of every key held.
    void releaseAll();

private:
    void think(const BattleModel& battle, const BattleControls& controls);
    // The steps of a thought, in the order it takes them.
    void releaseAttack();
    void pressLostWalkAgain(const BattleControls& controls);
    void walkToNextFightPoint(const Character& hero);
    void approach(int towards);
    void watch(const Character& enemy);
    void retreat(const Character& hero, int towards);
    // Turns the hero to the enemy; false while a shooter is still turning.
    bool faceEnemy(const Character& hero, float dx, bool ranged);
    void attack(const BattleModel& battle);
    static bool isDefenceStage();
    void walk(int direction);
    void forceWalk(int direction);
    void tap(engine::KeyCode key);
    Character* nearestEnemy(const BattleModel& battle) const;
    bool chance(int percent);

    std::mt19937 _random;
    float _sinceThought = _thinkInterval;
    int _walking = 0;  // -1 left, 0 none, +1 right
    bool _attackHeld = false;
    int _backingOff = 0;
    int _backDirection = 0;
    float _lastX = 0.0f;
    const Character* _watched = nullptr;  // compared, never followed
    int _watchedHp = 0;
    float _unhurtFor = 0.0f;
    int _retreats = 0;  // fruitless retreats from _watched
};

}  // namespace vellmoor
