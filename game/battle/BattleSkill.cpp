/*
 * Reads the skill table from its property list and works out a skill's icon and its cooldown at a
 * level.
 */
#include "game/battle/BattleSkill.h"

#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "game/services/Utils.h"

namespace vellmoor {

int BattleSkill::getCooldown(int level) const
{
    // The fraction of cooldown is cut before the level is applied: 10.9 with cooldownUp 0.5 at
    // level 4 gives 10 - 1.5 + 0.5 = 9.
    const float whole = static_cast<float>(static_cast<int>(cooldown));
    if (whole == 0.0f) return 0;
    return static_cast<int>(whole - static_cast<float>(level - 1) * cooldownUp + 0.5f);
}

std::string BattleSkill::getIcon(const std::string& heroName) const
{
    if (type == 1) return "ic-" + heroName + "-" + name;
    return icon;
}

std::vector<BattleSkill> BattleSkill::readTable()
{
    std::vector<BattleSkill> table;
    const engine::PropertyVector entries = engine::FileUtils::shared().getValueVectorFromFile(_file);
    for (const engine::PropertyValue& value : entries) {
        BattleSkill skill;
        if (value.getType() == engine::PropertyValue::Type::Map) {
            const engine::PropertyMap& map = value.asMap();
            skill.name = Utils::getString(map, "name", "");
            skill.icon = Utils::getString(map, "icon", "");
            skill.type = Utils::getInt(map, "type", -1);
            skill.lvlUnlock = Utils::getInt(map, "lvlUnlock", 1);
            skill.cooldown = Utils::getFloat(map, "cooldown", 0.0f);
            skill.cooldownUp = Utils::getFloat(map, "cooldownUp", 0.0f);
        }
        // An entry that is not a map still adds a default skill with type -1, so indices keep
        // matching the file's order.
        table.push_back(skill);
    }
    return table;
}

}  // namespace vellmoor
