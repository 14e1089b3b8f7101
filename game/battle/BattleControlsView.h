#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Size.h"
#include "engine/base/Vector2.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

namespace vellmoor {

class BattleControls;
class BattleModel;
class Skill;

// The battle's on-screen controls in the UI layer: the touch areas over the
// attack, jump, dash and special pictures, the dash's and the skills'
// cooldowns, the analog pad, and the keyboard. Every touch and key goes to
// BattleControls, which turns it into a message to the hero.
class BattleControlsView {
public:
    static constexpr int _dashSkill = 6;
    static constexpr int _firstButtonSkill = 9;
    static constexpr int _defaultSkillLevel = 20;
    static constexpr std::uint8_t _fieldButtonOpacity = 190;  // buttons standing over the field
    static constexpr float _skillIconGrowth = 1.1f;           // a usable skill's icon over the lock's size

    BattleControlsView(BattleModel& battle, BattleControls& controls, engine::Node* ui)
        : _battle(battle), _controls(controls), _ui(ui)
    {
    }

    // Built in the screen's order (see GameLayer::buildViews).
    void buildTouchAreas();
    void buildDash();
    void buildSkills();
    void buildPad();
    // The keyboard and the Spider Queen's web, for the screen's lifetime.
    void listen(engine::Node* screen);

    // Makes an element a touch area of the given size at position.
    void initButton(engine::Widget* button, const engine::Size& size, const engine::Vector2& position);

private:
    void area(const char* name, const char* visual, engine::Size extra, engine::Vector2 shift);
    void buildSkill(int i);
    // The skill's level in the save data (20 when the list is shorter).
    int levelOf(int skill) const;
    const Skill* skillAt(int skill) const;

    BattleModel& _battle;
    BattleControls& _controls;
    engine::Node* _ui;
};

}  // namespace vellmoor
