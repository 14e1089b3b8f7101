#pragma once

#include <string>
#include <vector>

namespace vellmoor {

// What the battle's buttons need of one skill-table entry: its cooldown at a
// level, its icon and the level that unlocks it. Read from
// "configs/skills.plist" in file order.
struct BattleSkill {
    static constexpr const char* _file = "configs/skills.plist";

    std::string name;
    std::string icon;
    int type = -1;
    int lvlUnlock = 1;
    float cooldown = 0.0f;
    float cooldownUp = 0.0f;

    // cooldown - (level - 1) x cooldownUp, rounded half up; 0 without a cooldown.
    int getCooldown(int level) const;
    // Type 1 (a class skill): "ic-<hero>-<name>"; otherwise the "icon" field.
    std::string getIcon(const std::string& heroName) const;

    // The table (read once per call; an absent file gives none).
    static std::vector<BattleSkill> readTable();
};

}  // namespace vellmoor
