#include "game/actors/player/PlayerContent.h"

#include <string>

#include "engine/base/ContentError.h"
#include "engine/io/FileUtils.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

PlayerContent::CostumeSource& costumeSource()
{
    static PlayerContent::CostumeSource source;
    return source;
}

PlayerContent::SkillSource& skillSource()
{
    static PlayerContent::SkillSource source;
    return source;
}

PlayerContent::Vibrator& vibrator()
{
    static PlayerContent::Vibrator source;
    return source;
}

}  // namespace

CostumeBonus PlayerContent::getCostumeBonus(PlayerType type, int costume)
{
    if (costumeSource()) return costumeSource()(type, costume);
    return readCostumeBonus(type, costume);
}

std::vector<SkillEntry> PlayerContent::getSkillTable()
{
    if (skillSource()) return skillSource()();
    return readSkillTable();
}

void PlayerContent::vibrate(float seconds)
{
    if (vibrator()) vibrator()(seconds);
}

void PlayerContent::setCostumeSource(CostumeSource source) { costumeSource() = std::move(source); }
void PlayerContent::setSkillSource(SkillSource source) { skillSource() = std::move(source); }
void PlayerContent::setVibrator(Vibrator source) { vibrator() = std::move(source); }

void PlayerContent::reset()
{
    costumeSource() = nullptr;
    skillSource() = nullptr;
    vibrator() = nullptr;
}

CostumeBonus PlayerContent::readCostumeBonus(PlayerType type, int costume)
{
    CostumeBonus bonus;
    if (costume <= 0) return bonus;
    const engine::PropertyValue root = engine::FileUtils::shared().readPropertyList(_costumeFile);
    if (root.getType() != engine::PropertyValue::Type::Vector) {
        throw engine::ContentError(_costumeFile, "", "the root is not an array");
    }
    const auto hero = static_cast<std::size_t>(type);
    const engine::PropertyVector& heroes = root.asVector();
    if (hero >= heroes.size() || heroes[hero].getType() != engine::PropertyValue::Type::Vector) return bonus;
    const engine::PropertyVector& costumes = heroes[hero].asVector();
    const auto index = static_cast<std::size_t>(costume);
    if (index >= costumes.size() || costumes[index].getType() != engine::PropertyValue::Type::Map) return bonus;
    const engine::PropertyMap& entry = costumes[index].asMap();
    bonus.hp = Utils::getInt(entry, "hp", 0);
    bonus.atk = Utils::getInt(entry, "atk", 0);
    bonus.def = Utils::getInt(entry, "def", 0);
    bonus.spd = Utils::getInt(entry, "spd", 0);
    return bonus;
}

std::vector<SkillEntry> PlayerContent::readSkillTable()
{
    std::vector<SkillEntry> table;
    const engine::PropertyValue root = engine::FileUtils::shared().readPropertyList(_skillFile);
    if (root.getType() != engine::PropertyValue::Type::Vector) {
        throw engine::ContentError(_skillFile, "", "the root is not an array");
    }
    const engine::PropertyVector& entries = root.asVector();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].getType() != engine::PropertyValue::Type::Map) {
            throw engine::ContentError(_skillFile, "[" + std::to_string(i) + "]", "the entry is not a dictionary");
        }
        const engine::PropertyMap& entry = entries[i].asMap();
        SkillEntry skill;
        skill.type = Utils::getInt(entry, "type", -1);
        if (skill.type != -1) {
            skill.lvlUnlock = Utils::getInt(entry, "lvlUnlock", 1);
            skill.damage = Utils::getInt(entry, "damage", 0);
            skill.damageUp = Utils::getInt(entry, "damageUp", 0);
        }
        table.push_back(skill);
    }
    return table;
}

}  // namespace vellmoor
