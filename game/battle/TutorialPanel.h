#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/battle/BattleObserver.h"
#include "game/battle/BattleTutorial.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace vellmoor {

class BattleControls;
class BattleHud;
class BattleModel;

// The tutorial battle's panel and pointer: the lesson's notice at the top of
// the screen and a bouncing arrow over the control to use, while the battle
// holds still until that control is touched.
class TutorialPanel : public BattleObserver, public TutorialScreen {
public:
    static constexpr const char* _arrowName = "arrow";

    TutorialPanel(BattleModel& battle, BattleControls& controls, BattleHud& hud, engine::Node* screen, engine::Node* ui)
        : _battle(battle), _controls(controls), _hud(hud), _screen(screen), _ui(ui)
    {
    }

    // The panel (tutorial battles only) and the first lesson.
    void build();
    // One frame of the lesson.
    void step();
    // The touch on the pointed-at control let the battle go on.
    void resume();

    void tutorialPhaseChanged(int phase) override;

    void focus(const std::string& visual) override;
    void focusLater(const std::string& visual, float delay) override;
    void unlock(const std::string& touchArea) override;
    void show(const std::string& visual) override;
    void resetDashCooldown() override;
    void showSpecialReady() override;
    const std::string& lastPressed() const override;

private:
    void showNotice();
    void pointAt(engine::Node* node);

    BattleModel& _battle;
    BattleControls& _controls;
    BattleHud& _hud;
    engine::Node* _screen;
    engine::Node* _ui;
    engine::RefPtr<engine::Node> _panel;
    engine::Label* _text = nullptr;
};

}  // namespace vellmoor
