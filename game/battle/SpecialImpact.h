#pragma once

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
// that runs along the ground. Every hero's special, where it lands on an
// enemy, bursts there in the hero's colour and shakes the battle screen a
// little (at most every few frames, so a volley does not blur). Only seen:
// the battle's rules, time and random numbers are untouched.
class SpecialImpact : public BattleObserver {
public:
    static constexpr const char* _slashImage = "fx-slash.png";
    static constexpr const char* _ringImage = "fx-shock-ring.png";
    static constexpr int _shakeGap = 6;  // frames between two shakes of landing blows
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

private:
    void showSwing(Player& hero, const engine::BoxRect& ownBox);

    BattleModel& _model;
    engine::Node* _screen;
    int _frame = 0;
    int _lastShakeFrame = -_shakeGap;
    int _lastHit = 0;
    int _swingsShown = 0;
    int _landingsShown = 0;
};

}  // namespace vellmoor
