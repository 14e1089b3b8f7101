#pragma once

#include <string>
#include <vector>

#include "engine/base/PropertyValue.h"
#include "game/common/GameTypes.h"

namespace vellmoor {

// What a skill-table entry is: 0 a combo attack, 1 a special skill (with a
// per-hero icon), -1 not upgradable.
enum class SkillType : int { NotUpgradable = -1, Combo = 0, Special = 1 };

// One entry of the skill table, at the index of the attack it scales.
class Skill {
public:
    static constexpr int MAX_LEVEL = 10;
    // Gold per gem in the gem price of an upgrade.
    static constexpr float _goldPerGem = 1100.0f;

    // Reads one entry; ContentError naming file and "[index].key" when an
    // upgradable entry lacks a required key.
    static Skill fromMap(const engine::PropertyMap& map, const std::string& file, std::size_t index);

    // Localised title and description for the current hero (the first key
    // when the list is shorter).
    std::string getTitle() const;
    std::string getDesc() const;
    // Damage percent at a level (1 = first level).
    int getDamage(int level) const;
    // Cooldown in whole seconds at a level (rounded half up).
    int getCooldown(int level) const;
    // Prices of the upgrade from level to level + 1.
    int getGold(int level) const;
    int getGem(int level) const;
    // "ic-<hero>-<name>" for a special skill, otherwise the "icon" field.
    std::string getIcon() const;
    std::string getIcon(PlayerType hero) const;
    // The upgrade screen's rule: below MAX_LEVEL and unlocked at heroLevel.
    bool canUpgrade(int level, int heroLevel) const;
    bool isUpgradable() const { return type != SkillType::NotUpgradable; }

    std::string name;
    std::vector<std::string> titles;
    std::vector<std::string> descs;
    SkillType type = SkillType::NotUpgradable;
    int lvlUnlock = 1;
    int damage = 0;
    int damageUp = 0;
    float cooldown = 0.0f;
    float cooldownUp = 0.0f;
    int goldUp = 0;
    std::string icon;
};

}  // namespace vellmoor
