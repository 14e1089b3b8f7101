/*
 * Sells battle boosts for gems and carries a paid selection from the pre-battle screen to the
 * result screen. startBattle takes the chosen boosts out of the saved counts and leaves flags in
 * _selected. applyBattleStart moves those flags to _battle and raises the hero, and applyExp and
 * applyGold read _battle afterwards. The table has to be loaded before a battle starts, since a
 * boost without an entry in _items raises the hero by 0 percent.
 */
#include "game/progression/PowerUpManager.h"

#include "engine/base/ContentError.h"
#include "engine/io/FileUtils.h"
#include "game/progression/QuestManager.h"
#include "game/progression/SaveManager.h"
#include "game/progression/TableReader.h"
#include "game/progression/Wallet.h"
#include "game/services/AppUtils.h"
#include "game/services/SoundUtils.h"
#include "game/ui/DialogLayer.h"

namespace vellmoor {

std::unique_ptr<PowerUpManager> PowerUpManager::_instance;

PowerUpManager& PowerUpManager::getInstance()
{
    if (!_instance) _instance.reset(new PowerUpManager());
    return *_instance;
}

// Destroys the instance: a reference kept from getInstance dangles afterwards, and the next
// getInstance builds a new one with an empty table and no selection.
void PowerUpManager::reset() { _instance.reset(); }

void PowerUpManager::load()
{
    if (isLoaded()) return;
    const engine::PropertyValue root = engine::FileUtils::shared().readPropertyList(_fileName);
    const engine::PropertyVector& entries = TableReader::rootArray(root, _fileName);
    if (entries.size() != static_cast<std::size_t>(_count)) {
        throw engine::ContentError(
            _fileName, "(root)",
            "expected " + std::to_string(_count) + " power-ups, found " + std::to_string(entries.size()));
    }
    // Filled aside and moved in at the end, so a throw on a bad entry leaves _items empty and a
    // later load reads the file again.
    std::vector<PowerUpItem> items;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TableReader read(TableReader::entryMap(entries, i, _fileName, ""), _fileName,
                               "[" + std::to_string(i) + "]");
        items.push_back({read.getString("name"), read.getString("icon"), read.getInt("powerUp")});
    }
    _items = std::move(items);
}

const char* PowerUpManager::getBattleIcon(int index)
{
    static const char* const icons[_count] = {"ic-reward-def", "ic-reward-atk", "ic-reward-hp", "ic-reward-xp",
                                              "ic-reward-gold"};
    return index >= 0 && index < _count ? icons[index] : "";
}

std::vector<int> PowerUpManager::getOwnedCounts() const
{
    std::vector<int> owned =
        SaveManager::getInstance().getIntVec(SaveKey::PowerUps, SaveManager::getDefaultText(SaveKey::PowerUps));
    // A short saved list is padded with zeros, because callers index all five slots without
    // checking the size.
    if (owned.size() < static_cast<std::size_t>(_count)) owned.resize(static_cast<std::size_t>(_count), 0);
    return owned;
}

bool PowerUpManager::buyWithGem(int index, const std::function<void()>& openShop)
{
    if (index < 0 || index >= _count) return false;
    if (Wallet::gems() < _gemPrice) {
        SoundUtils::playSound("mns03.mp3");
        DialogLayer::Action yes;
        if (openShop) yes = openShop;
        DialogLayer::show(_noGemText, yes);
        return false;
    }
    std::vector<int> owned = getOwnedCounts();
    owned[static_cast<std::size_t>(index)] += 1;
    const bool stored = SaveManager::getInstance().transaction([&] {
        SaveManager::getInstance().setIntVec(SaveKey::PowerUps, owned);
        Wallet::spendGems(_gemPrice);
    });
    // The sound, the wallet notice and the analytics report follow only a stored purchase.
    if (!stored) return false;
    SoundUtils::playSound("mns02.mp3");
    Wallet::notifyChanged();
    AppUtils::Analytics::spendVirtualCurrency("buy_powerup", "gem", _gemPrice);
    return true;
}

int PowerUpManager::startBattle(const std::vector<int>& flags)
{
    std::vector<int> owned = getOwnedCounts();
    std::vector<int> selected(static_cast<std::size_t>(_count), 0);
    int kinds = 0;
    // Flags beyond the fifth are ignored and missing ones count as unset. With flags {1,0,1,0,0}
    // and owned {2,5,0,0,1}, only slot 0 is taken: owned becomes {1,5,0,0,1} and the answer is 1.
    for (std::size_t i = 0; i < selected.size() && i < flags.size(); ++i) {
        if (flags[i] == 0 || owned[i] <= 0) continue;
        owned[i] -= 1;
        selected[i] = 1;
        ++kinds;
    }
    // Five zeros replace any earlier selection here, and nothing is written to the save.
    if (kinds == 0) {
        setSelectedItems(selected);
        return 0;
    }
    // Paid (and reported) before the battle can use them.
    const bool stored = SaveManager::getInstance().transaction([&] {
        SaveManager::getInstance().setIntVec(SaveKey::PowerUps, owned);
        QuestManager::getInstance().updateQuest(QuestItemType::PowerUpsTaken, kinds);
    });
    // The counts were not stored, so the selection is emptied to keep an unpaid boost out of the
    // battle.
    if (!stored) {
        setSelectedItems({});
        return 0;
    }
    setSelectedItems(selected);
    return kinds;
}

void PowerUpManager::setSelectedItems(const std::vector<int>& selected) { _selected = selected; }

void PowerUpManager::resetSelectedItems()
{
    _selected.clear();
    _battle.clear();
}

bool PowerUpManager::isSelected(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < _selected.size() &&
           _selected[static_cast<std::size_t>(index)] != 0;
}

std::vector<int> PowerUpManager::applyBattleStart(const HeroRaises& hero)
{
    // The selection serves this battle only.
    _battle = _selected;
    _selected.clear();
    std::vector<int> shown;
    for (int i = 0; i < _count && static_cast<std::size_t>(i) < _battle.size(); ++i) {
        if (_battle[static_cast<std::size_t>(i)] == 0) continue;
        const float p = static_cast<std::size_t>(i) < _items.size()
                            ? static_cast<float>(_items[static_cast<std::size_t>(i)].powerUp)
                            : 0.0f;
        // Experience and Gold have no effect on the hero; they only add their icon here and wait
        // in _battle for the result screen.
        if (i == Defence && hero.defence) hero.defence(p);
        if (i == Attack && hero.attack) hero.attack(p);
        if (i == Health && hero.health) hero.health(p);
        shown.push_back(i);
    }
    return shown;
}

int PowerUpManager::boosted(int index, int amount) const
{
    // A negative index turns into a huge unsigned value and fails the size check below, so it
    // returns the amount unchanged.
    const auto i = static_cast<std::size_t>(index);
    if (i >= _battle.size() || _battle[i] == 0 || i >= _items.size()) return amount;
    const float p = static_cast<float>(_items[i].powerUp);
    const float value = static_cast<float>(amount);
    // The fraction is cut off: 250 with a strength of 15 percent gives 287.5, answered as 287.
    return static_cast<int>(value + p / 100.0f * value);
}

int PowerUpManager::applyExp(int exp) const { return boosted(Experience, exp); }
int PowerUpManager::applyGold(int gold) const { return boosted(Gold, gold); }

}  // namespace vellmoor
