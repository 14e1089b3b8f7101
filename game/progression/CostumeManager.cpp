/*
 * Keeps the costume table in memory after load(), while ownership, worn costumes and trial counts
 * are read from the save whenever they are asked for. Until load() has run, findCostume gives
 * nullptr, so wear and unlockWithGems refuse. A costume is on loan when it is in the unlocked list
 * and its trial count is above zero: startTrial sets both, unlockWithGems clears the count, and
 * reduceTrialTime counts down and finally removes both. Those three group their related writes in
 * a save transaction.
 */
#include "game/progression/CostumeManager.h"

#include <algorithm>

#include "engine/base/ContentError.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "game/common/Commons.h"
#include "game/common/GameEvents.h"
#include "game/progression/SaveManager.h"
#include "game/progression/TableReader.h"
#include "game/progression/Wallet.h"
#include "game/services/SoundUtils.h"
#include "game/ui/DialogLayer.h"
#include "game/ui/LanguageManager.h"

namespace vellmoor {

std::unique_ptr<CostumeManager> CostumeManager::_instance;

namespace {

SaveManager& save() { return SaveManager::getInstance(); }

// Asked of the save each time, so nothing cached here has to follow a change of hero.
std::size_t hero() { return static_cast<std::size_t>(save().getCurrentPlayer()); }

std::vector<int> trialList()
{
    return save().getIntVec(SaveKey::TrialCostumes, SaveManager::getDefaultText(SaveKey::TrialCostumes));
}

// Indexed by hero, not by costume; the fallback text puts five heroes in costume 0.
std::vector<int> wornList() { return save().getIntVec(SaveKey::PlayerCostumes, "0,0,0,0,0"); }

}  // namespace

CostumeManager& CostumeManager::getInstance()
{
    // The constructor is private, so std::make_unique could not call it.
    if (!_instance) _instance.reset(new CostumeManager());
    return *_instance;
}

// References and Costume pointers obtained earlier dangle after this; the next getInstance()
// starts with an unloaded table.
void CostumeManager::reset() { _instance.reset(); }

void CostumeManager::load()
{
    if (_loaded) return;
    const engine::PropertyValue root = engine::FileUtils::shared().readPropertyList(_fileName);
    const engine::PropertyVector& heroes = TableReader::rootArray(root, _fileName);
    // Lists beyond the last hero are accepted and ignored; only missing ones are an error.
    if (heroes.size() < static_cast<std::size_t>(PlayerTypeCount)) {
        throw engine::ContentError(_fileName, "(root)",
                                   "expected one costume list per hero (" + std::to_string(PlayerTypeCount) +
                                       "), found " + std::to_string(heroes.size()));
    }
    // Filled locally first, so an exception halfway leaves the manager unloaded with its table
    // empty, and load() can be tried again.
    std::array<std::vector<Costume>, PlayerTypeCount> table;
    for (std::size_t h = 0; h < table.size(); ++h) {
        const engine::PropertyVector& list = TableReader::entryVector(heroes, h, _fileName, "");
        const std::string path = "[" + std::to_string(h) + "]";
        // Costume 0 must exist because isOwned always grants it and an ended trial falls back to
        // it.
        if (list.empty()) throw engine::ContentError(_fileName, path, "a hero needs at least its costume 0");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const TableReader read(TableReader::entryMap(list, i, _fileName, path), _fileName,
                                   path + "[" + std::to_string(i) + "]");
            Costume costume;
            costume.name = read.getString("name");
            costume.hp = read.getInt("hp", 0);
            costume.atk = read.getInt("atk", 0);
            costume.def = read.getInt("def", 0);
            costume.spd = read.getInt("spd", 0);
            costume.gemUnlock = read.getInt("gemUnlock", 0);
            table[h].push_back(costume);
        }
    }
    _costumes = std::move(table);
    _loaded = true;
}

std::size_t CostumeManager::getCostumeSize() const { return getCostumeSize(save().getCurrentPlayer()); }

std::size_t CostumeManager::getCostumeSize(PlayerType type) const
{
    const auto h = static_cast<std::size_t>(type);
    return h < _costumes.size() ? _costumes[h].size() : 0;
}

// Throws std::out_of_range for an index past the hero's list, unlike findCostume, which answers
// nullptr.
const Costume& CostumeManager::getCostume(unsigned index) const { return _costumes.at(hero()).at(index); }

const Costume* CostumeManager::findCostume(PlayerType type, int index) const
{
    const auto h = static_cast<std::size_t>(type);
    if (h >= _costumes.size() || index < 0 || static_cast<std::size_t>(index) >= _costumes[h].size()) return nullptr;
    return &_costumes[h][static_cast<std::size_t>(index)];
}

// Stored indices start at 0 and asset names at 1, so costume 0 uses "skin_1".
std::string CostumeManager::getSkinName(int index) { return "skin_" + std::to_string(index + 1); }

std::string CostumeManager::getThumbnailName(PlayerType type, int index)
{
    return "cos-" + Commons::getPlayerName(type) + "-" + std::to_string(index + 1);
}

std::string CostumeManager::getLocalizedName(int index) const
{
    const Costume* costume = findCostume(save().getCurrentPlayer(), index);
    return costume ? LanguageManager::getInstance().getString(costume->name) : "";
}

bool CostumeManager::isOwned(int index) const
{
    if (index == 0) return true;
    return save().getIntSet(SaveKey::UnlockedCostumes, "0").count(index) != 0;
}

int CostumeManager::getWornCostume() const
{
    const std::vector<int> worn = wornList();
    // A stored list too short to reach this hero counts as wearing costume 0.
    return hero() < worn.size() ? worn[hero()] : 0;
}

int CostumeManager::getTrialBattles(int index) const
{
    const std::vector<int> trials = trialList();
    // An index outside the list gives 0, the same answer as a costume with no trial.
    return index >= 0 && static_cast<std::size_t>(index) < trials.size() ? trials[static_cast<std::size_t>(index)] : 0;
}

bool CostumeManager::wear(int index)
{
    if (!findCostume(save().getCurrentPlayer(), index) || !isOwned(index)) return false;
    std::vector<int> worn = wornList();
    // Grows a short list to one entry per hero, the added ones in costume 0, so the write below
    // stays in range.
    if (worn.size() <= hero()) worn.resize(static_cast<std::size_t>(PlayerTypeCount), 0);
    worn[hero()] = index;
    save().setIntVec(SaveKey::PlayerCostumes, worn);
    return true;
}

bool CostumeManager::unlockWithGems(int index, int shopTab)
{
    const Costume* costume = findCostume(save().getCurrentPlayer(), index);
    if (costume == nullptr) return false;
    // An unlocked costume with 3 trial battles left passes the next check and can be bought; with
    // 0 left it is refused.
    const int trial = getTrialBattles(index);
    // Owned for good already: selling it again would take gems for nothing.
    if (isOwned(index) && trial == 0) return false;
    const int price = costume->gemUnlock;
    if (Wallet::gems() < price) {
        SoundUtils::playSound("mns03.mp3");
        // The tab is captured by value because the callback can outlive this call. Listeners get a
        // pointer to a local, so they must read it before the dispatch returns.
        DialogLayer::show(LanguageManager::getInstance().getString("key_unlock_costume_error"), [shopTab] {
            int tab = shopTab;
            engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(GameEvents::OpenCommonTab, &tab);
        });
        return false;
    }
    // The costume and its price are stored together or not at all.
    const bool stored = save().transaction([&] {
        // Clearing the count is what makes the costume permanent; otherwise reduceTrialTime would
        // still take it away once the battles ran out.
        std::vector<int> trials = trialList();
        if (static_cast<std::size_t>(index) < trials.size()) {
            trials[static_cast<std::size_t>(index)] = 0;
            save().setIntVec(SaveKey::TrialCostumes, trials);
        }
        save().addInt(SaveKey::UnlockedCostumes, index, "0");
        Wallet::spendGems(price);
    });
    if (!stored) return false;
    // Sound and wallet notice come only after the transaction reports success, so a failed store
    // announces nothing.
    SoundUtils::playSound("mns02.mp3");
    Wallet::notifyChanged();
    return true;
}

void CostumeManager::startTrial(int index)
{
    save().transaction([this, index] {
        save().addInt(SaveKey::UnlockedCostumes, index, "0");
        std::vector<int> trials = trialList();
        // An empty list starts with a zero for each of the current hero's costumes, and at least
        // one entry.
        if (trials.empty()) trials.assign(std::max<std::size_t>(getCostumeSize(), 1), 0);
        if (static_cast<std::size_t>(index) >= trials.size()) trials.resize(static_cast<std::size_t>(index) + 1, 0);
        // Adds to a running trial instead of restarting it: 2 battles left become 7.
        trials[static_cast<std::size_t>(index)] += _trialBattles;
        save().setIntVec(SaveKey::TrialCostumes, trials);
    });
}

void CostumeManager::reduceTrialTime(int battles)
{
    const int worn = getWornCostume();
    if (worn == 0) return;
    std::vector<int> trials = trialList();
    if (worn < 0 || static_cast<std::size_t>(worn) >= trials.size()) return;
    const int left = trials[static_cast<std::size_t>(worn)];
    // Zero left means the worn costume is not on loan, so it must not be taken away.
    if (left == 0) return;
    // With 5 left, 2 battles store 3 and stop here; 5 or more go on to end the loan.
    if (battles < left) {
        trials[static_cast<std::size_t>(worn)] = left - battles;
        save().setIntVec(SaveKey::TrialCostumes, trials);
        return;
    }
    // The loan ends whole: costume 0 worn, no trial, no longer owned.
    save().transaction([&] {
        std::vector<int> wornAll = wornList();
        // Only the current hero's entry changes; the other heroes keep what they wear.
        if (hero() < wornAll.size()) {
            wornAll[hero()] = 0;
            save().setIntVec(SaveKey::PlayerCostumes, wornAll);
        }
        trials[static_cast<std::size_t>(worn)] = 0;
        std::vector<int> owned = save().getIntVec(SaveKey::UnlockedCostumes, "0");
        const auto first = std::find(owned.begin(), owned.end(), worn);
        if (first != owned.end()) owned.erase(first);
        save().setIntVec(SaveKey::UnlockedCostumes, owned);
        save().setIntVec(SaveKey::TrialCostumes, trials);
    });
}

}  // namespace vellmoor
