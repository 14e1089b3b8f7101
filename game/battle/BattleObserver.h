#pragma once

namespace vellmoor {

class Enemy;

enum class BattleOutcome { None, Won, Lost };

// What the battle model tells the views around it. Each call comes after the
// model has changed; a view overrides what it shows and leaves the rest.
class BattleObserver {
public:
    virtual ~BattleObserver() = default;

    // The hero reached a fight point whose area starts at left. The view moves
    // there and then calls BattleModel::fightPointInView, which starts its waves.
    virtual void fightPointEntered(float /*left*/) {}
    // The fight point's last wave is over: the way on is open. clearedRight is
    // the right end of the area fought in; the stage manager holds the new one.
    virtual void fightPointCleared(float /*clearedRight*/) {}
    // The hero landed a hit; count is the hits in a row so far.
    virtual void heroHit(int /*count*/) {}
    // The hero's blow or shot hurt enemy (told before a kill is paid).
    virtual void enemyHurt(Enemy* /*enemy*/) {}
    // A second without a hit: the count is back to 0.
    virtual void hitsLapsed() {}
    // A kill of a streak: the banner animation to play.
    virtual void killStreak(const char* /*animation*/) {}
    // The mini-boss joins the last wave.
    virtual void bossComing() {}
    // A boss (the stage's or the mini-boss) stepped onto the field.
    virtual void bossEntered(Enemy* /*boss*/) {}
    // The battle was won or lost, or (None) the hero was saved.
    virtual void outcomeChanged(BattleOutcome /*outcome*/) {}
    // A wave of the tutorial stage began the next lesson.
    virtual void tutorialPhaseChanged(int /*phase*/) {}
};

}  // namespace vellmoor
