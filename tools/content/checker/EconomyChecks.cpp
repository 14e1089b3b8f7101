/*
 * Applies value rules to the skill, quest, reward, shop and power-up tables and writes each breach
 * into the shared Report, so one run lists the problems instead of stopping at the first. The
 * single entry point runs five private passes in turn, then adds a summary note. The passes read
 * the managers' singletons and load nothing themselves, so those tables must already be filled.
 * They do not depend on one another, though the quest pass also reads the stage manager and the
 * shop pass the costume manager.
 */
#include "tools/content/checker/EconomyChecks.h"

#include <string>

#include "game/battle/StageManager.h"
#include "game/progression/CostumeManager.h"
#include "game/progression/DailyRewardManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/progression/QuestManager.h"
#include "game/progression/SaveManager.h"
#include "game/progression/ShopManager.h"
#include "game/progression/SkillManager.h"

namespace content {
namespace {

using namespace vellmoor;

// Formats a zero-based index as a key part, so at(2) gives "[2]"; callers append a field name to
// point at one value.
std::string at(std::size_t i) { return "[" + std::to_string(i) + "]"; }

void checkSkills(Report& report)
{
    const char* file = SkillManager::_fileName;
    const SkillManager& skills = SkillManager::getInstance();
    // The expected count comes from parsing the default save text for skill levels, so adding a
    // skill to the table also means adding a level to that default.
    const std::size_t expected = SaveManager::parseIntList(SaveManager::getDefaultText(SaveKey::SkillLevels)).size();
    if (skills.getSkillCount() != expected) {
        report.problem(
            file, "",
            "has " + std::to_string(skills.getSkillCount()) + " skills, the stored levels " + std::to_string(expected));
    }
    // The loop follows the loaded table rather than the expected count, so a count mismatch is
    // reported without stopping the checks on each skill.
    for (std::size_t i = 0; i < skills.getSkillCount(); ++i) {
        const Skill& skill = skills.getSkill(static_cast<unsigned>(i));
        if (!skill.isUpgradable()) continue;
        if (skill.lvlUnlock < 1 || skill.lvlUnlock > 100)
            report.problem(file, at(i) + ".lvlUnlock", "outside 1 to 100");
        if (skill.goldUp <= 0) report.problem(file, at(i) + ".goldUp", "an upgrade must cost something");
        if (skill.damageUp < 0) report.problem(file, at(i) + ".damageUp", "an upgrade must not weaken the attack");
        // Only the highest level is tested. A skill whose base cooldown is 0 is exempt, since it
        // has none to use up.
        if (skill.cooldown > 0.0f && skill.getCooldown(Skill::MAX_LEVEL) < 1) {
            report.problem(file, at(i) + ".cooldownUp", "the cooldown reaches 0 before the highest level");
        }
    }
}

void checkQuests(Report& report)
{
    const StageManager& stages = StageManager::getInstance();
    for (QuestType book : {QuestType::Achievement, QuestType::Daily}) {
        const char* file = book == QuestType::Achievement ? QuestManager::_achievementFile : QuestManager::_dailyFile;
        const std::vector<QuestItem>& quests = QuestManager::getInstance().getQuests(book);
        for (std::size_t q = 0; q < quests.size(); ++q) {
            const QuestItem& quest = quests[q];
            for (int l = 0; l < quest.getLevelCount(); ++l) {
                // Quest 2, level 1 gives "[2].items[1]"; both indexes count from 0.
                const std::string key = at(q) + ".items" + at(static_cast<std::size_t>(l));
                const QuestItem::QuestItemLevel& level = quest.levels[static_cast<std::size_t>(l)];
                if (level.bonus <= 0) report.problem(file, key + ".bonus", "a level must pay something");
                if (level.target <= 0) report.problem(file, key + ".target", "a target must be above 0");
                // Progress is kept from level to level, so targets must rise
                // (stage quests name a stage each, hero levels rise too).
                if (l > 0 && quest.type != QuestItemType::StageCleared &&
                    level.target <= quest.levels[static_cast<std::size_t>(l - 1)].target) {
                    // Equal targets fail too: 10, 20, 20 is reported at the third level. The first
                    // level has no predecessor, hence the l > 0 guard.
                    report.problem(file, key + ".target", "targets must rise from level to level");
                }
                if (quest.type == QuestItemType::StageCleared) {
                    const QuestManager::StageTarget s = QuestManager::decodeStageTarget(level.target);
                    // The order matters: the zone range is tested first, and short-circuiting
                    // keeps an out-of-range zone from indexing the zone list in the last term.
                    const bool valid = s.zone >= 0 && s.zone < stages.getZoneCount() && s.difficulty >= 0 &&
                                       s.difficulty <= 2 &&
                                       s.stage < stages.getZones()[static_cast<std::size_t>(s.zone)].getStageCount();
                    if (!valid) report.problem(file, key + ".target", "names no stage of the campaign");
                }
            }
            // The kind belongs to the quest as a whole, so it is tested once after the level loop
            // and keyed without a level.
            const int kind = static_cast<int>(quest.type);
            if (kind >= 1 && kind <= 8) report.problem(file, at(q) + ".type", "the game never reports this kind");
        }
    }
}

void checkRewards(Report& report)
{
    DailyRewardManager& rewards = DailyRewardManager::getInstance();
    for (std::size_t i = 0; i < rewards.getDailyRewardCount(); ++i) {
        const DailyRewardItem item = rewards.getDailyRewardItem(static_cast<unsigned>(i));
        const int type = static_cast<int>(item.type);
        const std::string key = at(i);
        // The calendar and the slot machine differ in the types they pay: 7 and 8 are refused
        // here, 6 and 7 below. Type 8 is valid on the slot machine, where it needs a gem amount.
        if (type == 7 || type == 8)
            report.problem(DailyRewardManager::_dailyFile, key + ".type", "the calendar pays nothing for this type");
        if (type == 0 && item.gold <= 0) report.problem(DailyRewardManager::_dailyFile, key + ".gold", "pays no gold");
        // Types 1 to 5 are power-ups and are counted by quantity; type 0 is gold and uses its own
        // field.
        if (type >= 1 && type <= 5 && item.quantity <= 0) {
            report.problem(DailyRewardManager::_dailyFile, key + ".quantity", "pays no power-up");
        }
    }
    for (std::size_t i = 0; i < rewards.getSlotRewardCount(); ++i) {
        const DailyRewardItem item = rewards.getSlotRewardItem(static_cast<unsigned>(i));
        const int type = static_cast<int>(item.type);
        const std::string key = at(i);
        const char* file = DailyRewardManager::_slotFile;
        if (type == 6 || type == 7) report.problem(file, key + ".type", "the slot machine pays nothing for this type");
        if (type == 0 && item.gold <= 0) report.problem(file, key + ".gold", "pays no gold");
        if (type == 8 && item.gem <= 0) report.problem(file, key + ".gem", "pays no gems");
        if (type >= 1 && type <= 5 && item.quantity <= 0) report.problem(file, key + ".quantity", "pays no power-up");
    }
}

void checkShop(Report& report)
{
    const char* file = ShopManager::_fileName;
    const ShopManager& shop = ShopManager::getInstance();
    const CostumeManager& costumes = CostumeManager::getInstance();
    // The four tab values 0 to 3 are cast to the enum, so a new tab needs this bound raised and a
    // new term in the summary count of checkLoadedEconomy.
    for (int tab = 0; tab < 4; ++tab) {
        for (int id : shop.getItemIdsByTab(static_cast<ShopItemTab>(tab))) {
            const ShopItem& item = shop.getItemById(id);
            // Shop ids start at 1 while keys count from 0, so item 3 is reported as "[2]".
            const std::string key = at(static_cast<std::size_t>(id - 1));
            if (item.type == ShopItem::_kindRepeatable && item.gem <= 0) {
                report.problem(file, key + ".gem", "an item sold any number of times must have a gem price");
            }
            if (item.isStorePriced() && !ShopItem::isPriceText(item.info)) {
                report.problem(
                    file, key + ".info",
                    "an article sold for money must carry its store price (like \"$0.99\"), not \"" + item.info + "\"");
            }
            if (item.isVideo() && item.getEffectValue(ShopEffect::AddGold) <= 0) {
                report.problem(file, key + ".effects", "a video item must pay gold (its notice names the gold)");
            }
            // An item can carry several effects, and each costume unlock among them is checked by
            // itself.
            for (const auto& [effect, value] : item.effects) {
                if (effect != ShopEffect::UnlockCostume) continue;
                if (item.forPlayer < 0) {
                    // The negative case is handled first, so the cast to PlayerType below only
                    // sees a hero index of 0 or more. Costume 0 is refused even when it exists, as
                    // it does not count as something to unlock.
                    report.problem(file, key + ".forPlayer", "a costume package must name its hero");
                } else if (!costumes.findCostume(static_cast<PlayerType>(item.forPlayer), value) || value == 0) {
                    report.problem(file, key + ".effects.UnlockCostume", "names no costume of its hero to unlock");
                }
            }
        }
    }
}

void checkPowerUps(Report& report)
{
    const PowerUpManager& powerUps = PowerUpManager::getInstance();
    for (std::size_t i = 0; i < powerUps.getPowerUpCount(); ++i) {
        const int p = powerUps.getPowerUpItem(static_cast<unsigned>(i)).powerUp;
        // Both ends are allowed: 1 and 200 pass, 0 and 201 are reported.
        if (p <= 0 || p > 200)
            report.problem(PowerUpManager::_fileName, at(i) + ".powerUp", "outside 1 to 200 percent");
    }
}

}  // namespace

void checkLoadedEconomy(Report& report)
{
    checkSkills(report);
    checkQuests(report);
    checkRewards(report);
    checkShop(report);
    checkPowerUps(report);
    // The note is added whether or not problems were found, so it tells how much was looked at,
    // not that it passed.
    report.note("economy: " + std::to_string(SkillManager::getInstance().getSkillCount()) + " skills, " +
                std::to_string(ShopManager::getInstance().getItemIdsByTab(ShopItemTab::Gems).size() +
                               ShopManager::getInstance().getItemIdsByTab(ShopItemTab::Gold).size() +
                               ShopManager::getInstance().getItemIdsByTab(ShopItemTab::Packages).size() +
                               ShopManager::getInstance().getItemIdsByTab(ShopItemTab::SpecialOffer).size()) +
                " shop items checked");
}

}  // namespace content
