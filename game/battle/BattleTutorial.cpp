/*
 * Runs the lesson of the current phase on every step, prompting the player by unlocking and
 * focusing buttons on the screen. Only phase 0 moves itself on, once an enemy is present. Lessons
 * 3 to 6 use _timer as a state, not a clock: 0 means the prompt is still due, and any other value
 * stops it from repeating.
 */
#include "game/battle/BattleTutorial.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "game/actors/player/PlayerJump.h"
#include "game/battle/BattleActors.h"
#include "game/battle/BattleModel.h"

namespace vellmoor {

void BattleTutorial::step(BattleModel& battle, TutorialScreen& screen)
{
    switch (_phase) {
        case 0:
            if (battle.getEnemyLayer()->getChildrenCount() > 0) battle.setTutorialPhase(1);
            break;
        case 1: attackLesson(battle, screen); break;
        case 2: dashLesson(screen); break;
        case 3: jumpLesson(battle, screen); break;
        case 4: dashAtLesson(battle, screen); break;
        case 5: skillLesson(battle, screen); break;
        case 6: specialLesson(battle, screen); break;
        default: break;
    }
    const std::string& pressed = screen.lastPressed();
    const bool focusedPressed = (_phase == 1 && pressed == "attackButton") || (_phase == 2 && pressed == "dashButton");
    // Lessons 1 and 2 never set _timer themselves, so the press of their button stands in for it.
    // Without either condition, an empty enemy layer before the prompt would mark the lesson as
    // done.
    if ((_timer != 0.0f || focusedPressed) && battle.getEnemyLayer()->getChildrenCount() == 0) _timer = 1.0f;
}

// Keeps no state, so unlock and focus are repeated on each step while an enemy is within 220,
// until attackButton is the last press.
void BattleTutorial::attackLesson(BattleModel& battle, TutorialScreen& screen)
{
    if (screen.lastPressed() == "attackButton" || battle.nearestEnemy(220.0f, -1, false, false) == nullptr) return;
    screen.unlock("attackButton");
    screen.focus("attack");
}

void BattleTutorial::dashLesson(TutorialScreen& screen)
{
    if (screen.lastPressed() == "dashButton") return;
    screen.unlock("jumpButton");
    screen.unlock("dashButton");
    screen.show("jump");
    screen.focus("dash");
}

void BattleTutorial::jumpLesson(BattleModel& battle, TutorialScreen& screen)
{
    if (_timer == _followUp) return followUp(screen);
    if (_timer != 0.0f) return;
    Enemy* flier = battle.nearestEnemy(180.0f, _boneFlier, false, false);
    if (flier == nullptr) return;
    Player* hero = battle.getHero();
    // A hero already jumping needs no prompt, but _timer still advances, so the attack follow-up
    // comes on the next step either way.
    if (!hero->isInState(PlayerJump::getInstance())) {
        hero->faceTo(flier);
        screen.focus("jump");
    }
    _timer = _followUp;
}

void BattleTutorial::dashAtLesson(BattleModel& battle, TutorialScreen& screen)
{
    if (_timer == _followUp) return followUp(screen);
    if (_timer != 0.0f) return;
    // The last argument inverts the kind: any enemy except _boneFlier counts here.
    Enemy* enemy = battle.nearestEnemy(300.0f, _boneFlier, false, true);
    if (enemy == nullptr) return;
    battle.getHero()->faceTo(enemy);
    screen.resetDashCooldown();
    screen.focus("dash");
    _timer = _followUp;
}

void BattleTutorial::skillLesson(BattleModel& battle, TutorialScreen& screen)
{
    if (_timer != 0.0f || battle.nearestEnemy(300.0f, -1, false, false) == nullptr) return;
    screen.focus("skill-1");
    _timer = _followUp;
}

// Waits for a boss within 300. A charge of 40 is raised to 100, while 130 stays, so isSpecialReady
// holds before the button is shown as ready.
void BattleTutorial::specialLesson(BattleModel& battle, TutorialScreen& screen)
{
    if (_timer != 0.0f || battle.nearestEnemy(300.0f, -1, true, false) == nullptr) return;
    _timer = _followUp;
    // The lesson fills the gauge: the special works only when it is full.
    battle.setSpecialCharge(std::max(battle.getSpecialCharge(), 100));
    screen.showSpecialReady();
    screen.unlock("specialButton");
    screen.focus("special");
}

// Setting -1 first makes this run once per lesson; _followUp serves here as the delay too.
void BattleTutorial::followUp(TutorialScreen& screen)
{
    _timer = -1.0f;
    screen.focusLater("attack", _followUp);
}

}  // namespace vellmoor
