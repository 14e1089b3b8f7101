#pragma once

#include <vector>

#include "engine/base/BoxRect.h"
#include "game/battle/BattleObserver.h"

namespace engine {
class Node;
}

namespace vellmoor {

class BattleModel;
class Enemy;
class Player;

// What a hero's special looks like where it strikes. The warrius's and the
// blade dancer's specials are blows of their own body, with no effect of
// their own: each blow the special swings (each rise of the hero's attack
// box) draws its arc of light over the box, and the warrius's also a ring
// that runs along the ground. Each arrow of the archer's volley flies with a
// streak of light behind it (a picture of its own that moves along the
// arrow's line at the arrow's speed). Every hero's special, where it lands on an
// enemy, bursts there in the hero's colour and shakes the battle screen a
// little (at most every few frames, so a volley does not blur). Only seen:
// the battle's rules, time and random numbers are untouched.
class SpecialImpact : public BattleObserver {
public:
    static constexpr const char* _slashImage = "fx-slash.png";
    static constexpr const char* _ringImage = "fx-shock-ring.png";
    static constexpr const char* _streakImage = "fx-streak.png";
    static constexpr float _streakTime = 1.4f;  // the streak fades over this and goes
    static constexpr int _shakeGap = 6;         // frames between two shakes of landing blows
    static constexpr float _landShakeTime = 0.2f;
    static constexpr float _swingTime = 0.22f;
    static constexpr float _ringTime = 0.35f;

    // screen: the battle screen (shaken).
    SpecialImpact(BattleModel& model, engine::Node* screen) : _model(model), _screen(screen) {}

    // Each frame, after the actors moved: a blow of the special that has just
    // come up is drawn.
    void step();
    void enemyHurt(Enemy* enemy) override;

    // How many swings and landings were drawn (for tests).
    int getSwingsShown() const { return _swingsShown; }
    int getLandingsShown() const { return _landingsShown; }
    int getStreaksShown() const { return _streaksShown; }

private:
    void showSwing(Player& hero, const engine::BoxRect& ownBox);
    // A streak behind each arrow of the archer's special launched since the last frame.
    void trailVolley(Player& hero);

    BattleModel& _model;
    engine::Node* _screen;
    int _frame = 0;
    int _lastShakeFrame = -_shakeGap;
    int _lastHit = 0;
    int _swingsShown = 0;
    int _landingsShown = 0;
    int _streaksShown = 0;
    std::vector<const engine::Node*> _trailed;  // the volley's arrows in flight that have their streak
    std::vector<const engine::Node*> _inFlight;
};

}  // namespace vellmoor
