/*
 * Loads the skill table once and carries out upgrades against the saved levels, points and
 * balances. Only the table is held in memory; levels and points are read from SaveManager on every
 * call. An upgrade checks the skill, then the point, then the balance, and writes everything in
 * one transaction. Sound, balance event and analytics follow only after that transaction has
 * succeeded. Until load has run the table is empty and every upgrade is NotAllowed.
 */
#include "game/progression/SkillManager.h"

#include "engine/io/FileUtils.h"
#include "game/common/Commons.h"
#include "game/progression/QuestManager.h"
#include "game/progression/SaveManager.h"
#include "game/progression/TableReader.h"
#include "game/progression/Wallet.h"
#include "game/services/AppUtils.h"
#include "game/services/SoundUtils.h"
#include "game/ui/DialogLayer.h"
#include "game/ui/LanguageManager.h"

namespace vellmoor {

std::unique_ptr<SkillManager> SkillManager::_instance;

namespace {

constexpr const char* _errorSound = "mns03.mp3";
constexpr const char* _upgradeSound = "mns02.mp3";
constexpr int _gemTab = 0;
constexpr int _goldTab = 1;

std::vector<int> storedLevels()
{
    return SaveManager::getInstance().getIntVec(SaveKey::SkillLevels,
                                                SaveManager::getDefaultText(SaveKey::SkillLevels));
}

std::vector<int> storedPoints()
{
    return SaveManager::getInstance().getIntVec(SaveKey::SkillPoints,
                                                SaveManager::getDefaultText(SaveKey::SkillPoints));
}

void refuse(const char* textKey, const SkillManager::ShopOpener& openShop, int tab)
{
    SoundUtils::playSound(_errorSound);
    DialogLayer::Action yes;
    // The opener is captured by copy, so the dialog's action does not depend on the caller's
    // reference. With a negative tab or no opener the action stays empty.
    if (tab >= 0 && openShop) yes = [openShop, tab] { openShop(tab); };
    DialogLayer::show(LanguageManager::getInstance().getString(textKey), yes);
}

}  // namespace

SkillManager& SkillManager::getInstance()
{
    if (!_instance) _instance.reset(new SkillManager());
    return *_instance;
}

// Destroys the table too: references from getSkill or getSkills become invalid, and the next
// getInstance starts unloaded.
void SkillManager::reset() { _instance.reset(); }

void SkillManager::load()
{
    if (isLoaded()) return;
    // Must stay in scope through the loop, since entries is a reference obtained from it.
    const engine::PropertyValue root = engine::FileUtils::shared().readPropertyList(_fileName);
    const engine::PropertyVector& entries = TableReader::rootArray(root, _fileName);
    std::vector<Skill> skills;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        skills.push_back(Skill::fromMap(TableReader::entryMap(entries, i, _fileName, ""), _fileName, i));
    }
    // Assigned only after every entry has parsed; an exception in the loop leaves _skills empty,
    // and load can be called again.
    _skills = std::move(skills);
}

int SkillManager::getSkillLevel(unsigned index) const
{
    const std::vector<int> levels = storedLevels();
    return index < levels.size() ? levels[index] : 0;
}

int SkillManager::getSkillPoints() const
{
    const std::vector<int> points = storedPoints();
    const auto hero = static_cast<std::size_t>(SaveManager::getInstance().getCurrentPlayer());
    return hero < points.size() ? points[hero] : 0;
}

SkillManager::UpgradeResult SkillManager::upgrade(unsigned index, Currency currency, const ShopOpener& openShop)
{
    if (index >= _skills.size()) return UpgradeResult::NotAllowed;
    SaveManager& save = SaveManager::getInstance();
    const Skill& skill = _skills[index];
    std::vector<int> levels = storedLevels();
    std::vector<int> points = storedPoints();
    const auto hero = static_cast<std::size_t>(save.getCurrentPlayer());
    // Both saved lists may be shorter than the table or the hero index, so they are checked before
    // being indexed.
    if (index >= levels.size() || hero >= points.size()) return UpgradeResult::NotAllowed;
    const int level = levels[index];
    if (!skill.canUpgrade(level, save.getInt(SaveKey::Level, 0))) return UpgradeResult::NotAllowed;

    const bool gold = currency == Currency::Gold;
    // Priced from the current level, before the increment: going from 3 to 4 with goldUp 500 costs
    // 3 * 500 = 1500 gold.
    const int price = gold ? skill.getGold(level) : skill.getGem(level);
    const int balance = gold ? Wallet::gold() : Wallet::gems();
    // Tested before the balance, so a player short of both a point and money gets only the skill
    // point dialog, which has no shop action.
    if (points[hero] < 1) {
        refuse("key_upgrade_skill_error_3", openShop, -1);
        return UpgradeResult::NoSkillPoint;
    }
    if (balance < price) {
        if (gold) {
            refuse("key_upgrade_skill_error_2", openShop, _goldTab);
            return UpgradeResult::NotEnoughGold;
        }
        refuse("key_upgrade_skill_error_1", openShop, _gemTab);
        return UpgradeResult::NotEnoughGems;
    }

    // Level, point, price and quest progress are stored together or not at all.
    const bool stored = save.transaction([&] {
        // levels and points are local copies; the save changes only through the setters below.
        levels[index] = level + 1;
        points[hero] -= 1;
        save.setIntVec(SaveKey::SkillLevels, levels);
        save.setIntVec(SaveKey::SkillPoints, points);
        if (gold) {
            Wallet::spendGold(price);
        } else {
            Wallet::spendGems(price);
        }
        QuestManager& quests = QuestManager::getInstance();
        quests.updateQuest(QuestItemType::SkillUpgrades, 1);
        // Gem upgrades count towards SkillUpgrades but not GoldSpent.
        if (gold) quests.updateQuest(QuestItemType::GoldSpent, price);
    });
    if (!stored) return UpgradeResult::NotAllowed;
    SoundUtils::playSound(_upgradeSound);
    // The Wallet spend functions do not post the event themselves, so it is posted here, once the
    // new balance is stored.
    Wallet::notifyChanged();
    AppUtils::Analytics::spendVirtualCurrency("upgrade_" + Commons::getPlayerName(save.getCurrentPlayer()) + "_skill",
                                              gold ? "gold" : "gem", price);
    return UpgradeResult::Upgraded;
}

}  // namespace vellmoor
