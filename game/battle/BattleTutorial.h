#pragma once

#include <string>

namespace vellmoor {

class BattleModel;

// What the tutorial asks of the screen: the controls it shows, unlocks and
// points at. Controls are named by their pictures ("attack", "dash", ...) and
// touch areas ("attackButton", ...).
class TutorialScreen {
public:
    virtual ~TutorialScreen() = default;
    // Points at the control and holds the battle until it is touched.
    virtual void focus(const std::string& visual) = 0;
    virtual void focusLater(const std::string& visual, float delay) = 0;
    virtual void unlock(const std::string& touchArea) = 0;
    virtual void show(const std::string& visual) = 0;
    // The dash may be used again at once.
    virtual void resetDashCooldown() = 0;
    // The special's gauge shows full.
    virtual void showSpecialReady() = 0;
    // The touch area pressed last while the battle was held ("" after a new focus).
    virtual const std::string& lastPressed() const = 0;
};

// The guided tutorial battle's progress: each wave begins a lesson (a phase,
// 0 to 6) that waits for its moment (an enemy near, a flier, the boss) and
// then has the screen point at the control to use. The timer marks a
// lesson's sub-steps: 0 waiting, 0.5 acted, -1 follow-up asked for, 1 the
// wave's enemies are gone.
class BattleTutorial {
public:
    using Phase = int;
    static constexpr int _boneFlier = 2;  // the enemy kind of the jump lesson
    static constexpr float _followUp = 0.5f;

    void setPhase(Phase phase)
    {
        _phase = phase;
        _timer = 0.0f;
    }
    Phase getPhase() const { return _phase; }
    float getTimer() const { return _timer; }
    // The jump and dash lessons let the hero finish what it does when held.
    bool isActing() const { return (_phase == 3 || _phase == 4) && _timer != 0.0f; }

    // One frame of the lesson.
    void step(BattleModel& battle, TutorialScreen& screen);

private:
    void attackLesson(BattleModel& battle, TutorialScreen& screen);
    void dashLesson(TutorialScreen& screen);
    void jumpLesson(BattleModel& battle, TutorialScreen& screen);
    void dashAtLesson(BattleModel& battle, TutorialScreen& screen);
    void skillLesson(BattleModel& battle, TutorialScreen& screen);
    void specialLesson(BattleModel& battle, TutorialScreen& screen);
    // After a lesson that acted: the attack next.
    void followUp(TutorialScreen& screen);

    Phase _phase = 0;
    float _timer = 0.0f;
};

}  // namespace vellmoor
