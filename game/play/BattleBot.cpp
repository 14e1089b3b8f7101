#include "game/play/BattleBot.h"

#include <cmath>
#include <limits>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "game/actors/Character.h"
#include "game/actors/enemies/Enemy.h"
#include "game/actors/player/Player.h"
#include "game/battle/BattleControls.h"
#include "game/battle/BattleModel.h"
#include "game/battle/StageManager.h"
#include "game/play/BotDraw.h"

namespace vellmoor {

namespace {

engine::EventDispatcher& keys() { return engine::Director::getInstance().getEventDispatcher(); }

}  // namespace

bool BattleBot::chance(int percent) { return botDraw(_random, 0, 99) < percent; }

void BattleBot::tap(engine::KeyCode key)
{
    keys().handleKeyPressed(key);
    keys().handleKeyReleased(key);
}

void BattleBot::walk(int direction)
{
    if (direction == _walking) return;
    forceWalk(direction);
}

void BattleBot::forceWalk(int direction)
{
    if (_walking != 0) keys().handleKeyReleased(_walking < 0 ? engine::KeyCode::Left : engine::KeyCode::Right);
    _walking = direction;
    if (_walking != 0) keys().handleKeyPressed(_walking < 0 ? engine::KeyCode::Left : engine::KeyCode::Right);
}

void BattleBot::releaseAll()
{
    walk(0);
    if (_attackHeld) keys().handleKeyReleased(engine::KeyCode::S);
    _attackHeld = false;
}

Character* BattleBot::nearestEnemy(const BattleModel& battle) const
{
    const Character* hero = battle.getHero();
    Character* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const engine::RefPtr<engine::Node>& node : battle.getEnemyLayer()->getChildren()) {
        auto* enemy = dynamic_cast<Character*>(node.get());
        if (enemy == nullptr || enemy->getHp() <= 0 || enemy->isDead() || !enemy->isVisible()) continue;
        const float d = std::fabs(enemy->getPositionX() - hero->getPositionX());
        if (d < bestDistance) {
            bestDistance = d;
            best = enemy;
        }
    }
    return best;
}

void BattleBot::step(const BattleModel& battle, const BattleControls& controls, float dt)
{
    if (battle.getHero() == nullptr) return;
    _sinceThought += dt;
    if (_sinceThought < _thinkInterval) return;
    _sinceThought = 0.0f;
    think(battle, controls);
}

void BattleBot::think(const BattleModel& battle, const BattleControls& controls)
{
    if (battle.isGameEnded()) {
        releaseAll();
        return;
    }
    releaseAttack();
    pressLostWalkAgain(controls);
    const Character* hero = battle.getHero();
    Character* enemy = nearestEnemy(battle);
    if (enemy == nullptr) {
        walkToNextFightPoint(*hero);
        return;
    }
    const float dx = enemy->getPositionX() - hero->getPositionX();
    const int towards = dx < 0 ? -1 : 1;
    const PlayerType type = battle.getHero()->getType();
    const bool ranged = type == PlayerType::Mage || type == PlayerType::Archer;
    if (std::fabs(dx) > (ranged ? _rangedReach : _reach)) {
        approach(towards);
        return;
    }
    watch(*enemy);
    const bool stuck = _unhurtFor > _stalemate && std::fabs(dx) < _rangedCloseness;
    if (ranged && !isDefenceStage() && stuck && _retreats < _maxRetreats) {
        retreat(*hero, towards);
        return;
    }
    _backingOff = 0;
    if (!faceEnemy(*hero, dx, ranged)) return;
    // Shots fly chest high, under a flier: a shooter jumps to meet it.
    // So does one that no longer retreats from an enemy it cannot hurt.
    const auto* target = dynamic_cast<const Enemy*>(enemy);
    const bool jumpShot = (target != nullptr && target->isFlier()) || (stuck && _retreats >= _maxRetreats);
    if (ranged && jumpShot && chance(50)) tap(engine::KeyCode::A);
    attack(battle);
}

void BattleBot::releaseAttack()
{
    // Release the attack key pressed last time: every press is a combo step.
    if (!_attackHeld) return;
    keys().handleKeyReleased(engine::KeyCode::S);
    _attackHeld = false;
}

void BattleBot::pressLostWalkAgain(const BattleControls& controls)
{
    // A press the battle did not take (it was frozen, say) is pressed again.
    if (_walking == 0 || controls.getMoveInput() != 0 || controls.isInputFrozen()) return;
    const int again = _walking;
    forceWalk(0);
    forceWalk(again);
}

bool BattleBot::isDefenceStage()
{
    return StageManager::getInstance().getCurrentStage().getType() == StageType::Defense;
}

void BattleBot::walkToNextFightPoint(const Character& hero)
{
    // Between waves: on to the next fight point (a defence stage waits by its tower).
    const float goal = isDefenceStage() ? 640.0f : StageManager::getInstance().getFightAreaRight();
    const float dx = goal - hero.getPositionX();
    walk(std::fabs(dx) < 40.0f ? 0 : (dx < 0 ? -1 : 1));
}

void BattleBot::approach(int towards)
{
    walk(towards);
    if (chance(3)) tap(engine::KeyCode::D);  // dash now and then
    if (chance(2)) tap(engine::KeyCode::A);  // and jump
    _backingOff = 0;
}

void BattleBot::watch(const Character& enemy)
{
    // A shooter's shots start in front of it, so one enemy can stand where
    // they miss it: the bot keeps count of how long the nearest enemy has
    // taken nothing, to step away from it after a while.
    if (&enemy != _watched || enemy.getHp() != _watchedHp) {
        _watched = &enemy;
        _watchedHp = enemy.getHp();
        _unhurtFor = 0.0f;
        _retreats = 0;
    } else {
        _unhurtFor += _thinkInterval;
    }
}

void BattleBot::retreat(const Character& hero, int towards)
{
    // Away from the enemy (never from a tower the hero guards, which the
    // caller rules out); at the edge of the fight, through it and away on the
    // other side.
    if (_backingOff == 0) {
        // A retreat begins (it counts even when cut short by the enemy
        // falling behind, to be turned to and followed again).
        _backDirection = -towards;
        ++_retreats;
    } else if (std::fabs(hero.getPositionX() - _lastX) < 1.0f) {
        _backDirection = -_backDirection;
    }
    _lastX = hero.getPositionX();
    if (++_backingOff >= _maxBackOff) {
        _backingOff = 0;
        _unhurtFor = 0.0f;
    }
    walk(_backDirection);
}

bool BattleBot::faceEnemy(const Character& hero, float dx, bool ranged)
{
    const int towards = dx < 0 ? -1 : 1;
    const bool facingAway = (towards < 0) != hero.isFacingLeft();
    if (facingAway && ranged) {
        // A shooter turns first (a shot let go while it still faces away
        // flies off the other way) by walking a thought's way towards the
        // enemy; with the enemy closer than that it would walk past it, so
        // it steps off first.
        walk(std::fabs(dx) < _turnRoom ? -towards : towards);
        return false;
    }
    if (facingAway) walk(towards);
    walk(0);
    return true;
}

void BattleBot::attack(const BattleModel& battle)
{
    if (battle.getSpecialCharge() > 99) tap(engine::KeyCode::W);
    static constexpr engine::KeyCode skills[] = {engine::KeyCode::Digit1, engine::KeyCode::Digit2,
                                                 engine::KeyCode::Digit3, engine::KeyCode::Digit4};
    if (chance(20)) tap(skills[botDraw(_random, 0, 3)]);
    if (chance(4)) tap(engine::KeyCode::A);
    keys().handleKeyPressed(engine::KeyCode::S);
    _attackHeld = true;
}

}  // namespace vellmoor
