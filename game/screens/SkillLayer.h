#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/progression/Skill.h"
#include "game/ui/BaseLayer.h"

namespace engine {
class Widget;
}

namespace vellmoor {

// The upgrade tab of the common bar: the current hero's special skills and
// combo attacks on two tabs, the chosen skill's level, damage and cooldown,
// and the next level for a skill point plus gold or gems.
class SkillLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "Skill";
    static constexpr float _rowWidth = 420.0f;
    static constexpr float _rowHeight = 130.0f;

    static engine::RefPtr<SkillLayer> create();

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return false; }
    bool init() override;
    void onBackPressed() override;

    // Tab 0: special skills; tab 1: combos.
    void onChangeTab(int tab);
    void createListItem(SkillType type);
    void onItemSelected(int row);
    // The upgrade buttons: true when the level was bought.
    bool upgradeWithGold();
    bool upgradeWithGems();
    void callBackUpdateMoney();

    int getSelectedRow() const { return _selectedRow; }
    int getSelectedSkill() const { return _selectedSkill; }
    SkillType getShownType() const { return _shownType; }

private:
    friend class BaseLayer;
    SkillLayer() = default;
    bool upgrade(bool withGems);
    // The parts of one row of the list: the row (skill index as its tag),
    // the skill's icons (returning where they end), its name and level.
    engine::RefPtr<engine::Widget> skillRow(int index, int rowIndex);
    static float addSkillIcons(engine::Widget& row, const Skill& skill);
    static void addSkillTexts(engine::Widget& row, const Skill& skill, int level, float textX);

    SkillType _shownType = SkillType::Special;
    int _selectedRow = -1;
    int _selectedSkill = -1;
};

}  // namespace vellmoor
