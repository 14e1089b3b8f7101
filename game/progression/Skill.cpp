/*
 * Turns one dictionary of the skill table into a Skill and computes damage, cooldown and upgrade
 * prices from a level passed in. No level is kept here: SkillManager reads it from the save and
 * hands it to canUpgrade and the price methods. Titles, descriptions and the icon without a hero
 * argument follow the current player in SaveManager, so they change with the hero.
 */
#include "game/progression/Skill.h"

#include <cmath>

#include "game/common/Commons.h"
#include "game/progression/SaveManager.h"
#include "game/progression/TableReader.h"
#include "game/ui/LanguageManager.h"

namespace vellmoor {

namespace {

const std::string& pick(const std::vector<std::string>& keys)
{
    // Static because a reference is returned and an empty list has no element to refer to.
    static const std::string none;
    if (keys.empty()) return none;
    const auto hero = static_cast<std::size_t>(SaveManager::getInstance().getCurrentPlayer());
    return hero < keys.size() ? keys[hero] : keys.front();
}

}  // namespace

Skill Skill::fromMap(const engine::PropertyMap& map, const std::string& file, std::size_t index)
{
    const TableReader read(map, file, "[" + std::to_string(index) + "]");
    Skill skill;
    skill.name = read.getString("name");
    const int type = read.getInt("type", -1);
    // Returns before the other keys are read, so an entry with type -1 or no type needs only a
    // name and keeps the defaults, with empty titles.
    if (type == -1) return skill;
    if (type != 0 && type != 1) read.fail("type", "expected -1, 0 or 1, found " + std::to_string(type));
    skill.type = static_cast<SkillType>(type);
    skill.titles = read.getStrings("title");
    skill.descs = read.getStrings("desc");
    if (skill.titles.empty()) read.fail("title", "needs at least one key");
    if (skill.descs.empty()) read.fail("desc", "needs at least one key");
    skill.lvlUnlock = read.getInt("lvlUnlock");
    skill.damage = read.getInt("damage");
    skill.damageUp = read.getInt("damageUp");
    skill.goldUp = read.getInt("goldUp");
    // Whole seconds in the table: the file value truncated toward zero.
    skill.cooldown = std::trunc(read.getFloat("cooldown", 0.0f));
    skill.cooldownUp = read.getFloat("cooldownUp", 0.0f);
    skill.icon = read.getString("icon", "");
    return skill;
}

std::string Skill::getTitle() const { return LanguageManager::getInstance().getString(pick(titles)); }
std::string Skill::getDesc() const { return LanguageManager::getInstance().getString(pick(descs)); }

int Skill::getDamage(int level) const { return damage + damageUp * (level - 1); }

int Skill::getCooldown(int level) const
{
    if (cooldown == 0.0f) return 0;
    // The cast drops the fraction, so adding 0.5 rounds: cooldown 10 with cooldownUp 0.5 at level
    // 4 is 8.5, plus 0.5 gives 9.
    const float value = cooldown - static_cast<float>(level - 1) * cooldownUp + 0.5f;
    // A table whose cuts outrun the cooldown never goes below none.
    return value > 0.0f ? static_cast<int>(value) : 0;
}

int Skill::getGold(int level) const { return level * goldUp; }

int Skill::getGem(int level) const
{
    // A started gem costs a whole one: goldUp 500 at level 3 is 1500 gold, 1500 / 1100 is about
    // 1.36, so 2 gems.
    return static_cast<int>(std::ceil(static_cast<float>(getGold(level)) / _goldPerGem));
}

std::string Skill::getIcon() const { return getIcon(SaveManager::getInstance().getCurrentPlayer()); }

std::string Skill::getIcon(PlayerType hero) const
{
    if (type != SkillType::Special) return icon;
    return "ic-" + Commons::getPlayerName(hero) + "-" + name;
}

bool Skill::canUpgrade(int level, int heroLevel) const
{
    return isUpgradable() && level < MAX_LEVEL && heroLevel >= lvlUnlock;
}

}  // namespace vellmoor
