/*
 * Runs the calendar reward, the weekly trial costume, the timed online gifts and the slot machine.
 * load reads the calendar and slot tables; counters such as the next calendar day live in
 * SaveManager, while deadlines and the last claimed day are strings in KeyValueStore. A claim or
 * spin first checks that it is allowed, then pays and moves its counter or deadline inside one
 * transaction, and hands back a message or a slot index for the screen. Video spins are the
 * exception: their counter moves in a separate call before the draw.
 */
#include "game/progression/DailyRewardManager.h"

#include <algorithm>
#include <ctime>
#include <set>

#include "engine/base/ContentError.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "game/progression/CostumeManager.h"
#include "game/progression/SaveManager.h"
#include "game/progression/TableReader.h"
#include "game/progression/Wallet.h"
#include "game/services/AppUtils.h"
#include "game/services/DecimalText.h"
#include "game/services/SoundUtils.h"
#include "game/services/TextFormat.h"
#include "game/ui/DialogLayer.h"
#include "game/ui/LanguageManager.h"

namespace vellmoor {

std::unique_ptr<DailyRewardManager> DailyRewardManager::_instance;

namespace {

constexpr const char* _claimSound = "mns04.mp3";

const char* const _typeNames[DailyRewardTypeCount] = {"key_gold",        "key_power_up_1", "key_power_up_2",
                                                      "key_power_up_3",  "key_power_up_4", "key_power_up_5",
                                                      "key_skill_point", "key_costume",    "key_gem"};
// Power-up index paid by types 1 to 5.
const int _powerUpOfType[DailyRewardTypeCount] = {-1, 4, 3, 0, 1, 2, -1, -1, -1};

// Indexed by the stored OnlineReward counter, so this is the order in which the gifts are handed
// out. Reordering the rows changes what a player partway through receives next.
const DailyRewardManager::OnlineGift _onlineGifts[DailyRewardManager::_onlineGiftCount] = {
    {5000, 0, 0}, {10000, 0, 0}, {0, 0, 5}, {0, 10, 0}, {0, 15, 0}};

// Each weight belongs to the slot table entry of the same index. Together they make 100, the upper
// bound of the draw in randomReward, so a changed weight has to be balanced by another.
const int _slotWeights[DailyRewardManager::_slotItemCount] = {10, 10, 10, 10, 10, 15, 10, 5, 15, 5};

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }
SaveManager& save() { return SaveManager::getInstance(); }
std::int64_t now() { return engine::Clock::shared().nowSeconds(); }
std::string text(const char* key) { return LanguageManager::getInstance().getString(key); }

// A stored instant: decimal seconds since 1970; -1 when absent or unreadable.
std::int64_t storedTime(const char* key)
{
    const std::string value = store().getStringForKey(key, "");
    if (value.empty()) return -1;
    return static_cast<std::int64_t>(leadingNumber(value));
}

void storeTime(const char* key, std::int64_t seconds) { store().setStringForKey(key, std::to_string(seconds)); }

// Day, month, year of "%d/%d/%d"; an unreadable part reads 0.
engine::CalendarDate parseDay(const std::string& value)
{
    // "7/3" fills day and month, stops at the missing slash and leaves year 0, which isBefore
    // ranks ahead of any present-day date. A damaged record of this kind therefore opens the
    // calendar instead of blocking it.
    int parts[3] = {0, 0, 0};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = value.find('/', start);
        const std::string piece = value.substr(start, end == std::string::npos ? std::string::npos : end - start);
        parts[i] = leadingInt(piece);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    engine::CalendarDate date;
    date.day = parts[0];
    date.month = parts[1];
    date.year = parts[2];
    return date;
}

// Compares year, then month, then day. Equal dates give false, which is what closes the calendar
// for the rest of a claimed day.
bool isBefore(const engine::CalendarDate& a, const engine::CalendarDate& b)
{
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day < b.day;
}

}  // namespace

namespace LocalTime {

std::int64_t addDays(std::int64_t seconds, int days)
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    // mktime carries an overflowing day into the next month: day 30 plus 7 is 37, which in a month
    // of 31 days becomes the 6th. With tm_isdst at -1 it works out summer time for the new day
    // itself, so the local time of day is kept across a clock change, which adding 86400 seconds
    // per day would not do.
    local.tm_mday += days;
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

// The order day, month, year has to match parseDay, which reads this text back from the store.
std::string dayText(std::int64_t seconds)
{
    const engine::CalendarDate date = engine::Clock::localDateAt(seconds);
    return std::to_string(date.day) + "/" + std::to_string(date.month) + "/" + std::to_string(date.year);
}

}  // namespace LocalTime

const DailyRewardManager::OnlineGift& DailyRewardManager::getOnlineGift(int gift)
{
    // An index outside the table is clamped to the first or last gift, so the returned reference
    // is valid for any argument.
    return _onlineGifts[gift < 0 ? 0 : (gift >= _onlineGiftCount ? _onlineGiftCount - 1 : gift)];
}

const int* DailyRewardManager::getSlotWeights() { return _slotWeights; }

int DailyRewardManager::getPowerUpIndex(DailyRewardType type)
{
    // Types and power-up indices don't run in parallel: PowerUp1 pays index 4 and PowerUp3 index
    // 0. The enum value must therefore go through the table and not be used as an index; -1 marks
    // a type that pays no power-up.
    const int t = static_cast<int>(type);
    return t >= 0 && t < DailyRewardTypeCount ? _powerUpOfType[t] : -1;
}

const char* DailyRewardManager::getTypeNameKey(DailyRewardType type)
{
    const int t = static_cast<int>(type);
    return t >= 0 && t < DailyRewardTypeCount ? _typeNames[t] : "";
}

DailyRewardManager& DailyRewardManager::getInstance()
{
    if (!_instance) _instance.reset(new DailyRewardManager());
    return *_instance;
}

void DailyRewardManager::reset() { _instance.reset(); }

std::vector<DailyRewardItem> DailyRewardManager::readTable(const std::string& file, bool withGems)
{
    const engine::PropertyValue root = engine::FileUtils::shared().readPropertyList(file);
    const engine::PropertyVector& entries = TableReader::rootArray(root, file);
    std::vector<DailyRewardItem> items;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TableReader read(TableReader::entryMap(entries, i, file, ""), file, "[" + std::to_string(i) + "]");
        DailyRewardItem item;
        item.icon = read.getString("icon");
        const int type = read.getInt("type");
        // This check has to precede the cast and the _typeNames lookup, which rely on type being 0
        // to 8. The name comes from that lookup and not from the file.
        if (type < 0 || type >= DailyRewardTypeCount)
            read.fail("type", "expected 0 to 8, found " + std::to_string(type));
        item.type = static_cast<DailyRewardType>(type);
        item.name = _typeNames[type];
        item.gold = read.getInt("gold", 0);
        // The calendar is read without gems, since claimReward has no gem amount to pay; a gem
        // value in that file is ignored.
        if (withGems) item.gem = read.getInt("gem", 0);
        item.quantity = read.getInt("quantity", 0);
        items.push_back(item);
    }
    return items;
}

void DailyRewardManager::load()
{
    if (isLoaded()) return;
    // Both tables are read and checked before either is stored, so an error in the slot file
    // doesn't leave a calendar without a slot machine. The slot count must be exact because
    // slotIndexForDraw picks an index from the weights without looking at the table.
    std::vector<DailyRewardItem> daily = readTable(_dailyFile, false);
    std::vector<DailyRewardItem> slot = readTable(_slotFile, true);
    if (daily.empty()) throw engine::ContentError(_dailyFile, "(root)", "the calendar needs at least one day");
    if (slot.size() != static_cast<std::size_t>(_slotItemCount)) {
        throw engine::ContentError(
            _slotFile, "(root)",
            "expected " + std::to_string(_slotItemCount) + " slot items, found " + std::to_string(slot.size()));
    }
    _daily = std::move(daily);
    _slot = std::move(slot);
}

// ---------------------------------------------------------------- calendar

bool DailyRewardManager::checkDailyReward()
{
    // Besides answering for the calendar, this keeps the weekly deadline alive: a missing or
    // passed one is set to _weekDays from now. getWeeklySecondsLeft calls it for that effect
    // alone.
    const std::int64_t t = now();
    const std::int64_t week = storedTime(_weeklyKey);
    if (week < 0 || week < t) storeTime(_weeklyKey, LocalTime::addDays(t, _weekDays));
    const std::string day = store().getStringForKey(_dayReceivedKey, "");
    if (day.empty()) return true;
    // The calendar opens only when the claimed day lies strictly before today. A second claim on
    // the same day is refused, and so is one made after the device's date was set back.
    return isBefore(parseDay(day), engine::Clock::shared().localDate());
}

void DailyRewardManager::saveDayRecived() { store().setStringForKey(_dayReceivedKey, LocalTime::dayText(now())); }

int DailyRewardManager::getNextDay()
{
    int next = save().getInt(SaveKey::DailyRewardReceived, 0);
    // The counter is stored one past the day just paid and wraps here, not at the claim. With 7
    // days, claiming index 6 stores 7, and the next call turns that into 0 and saves it. Callers
    // need a loaded table, since index 0 exists only then.
    if (next < 0 || static_cast<std::size_t>(next) >= _daily.size()) {
        next = 0;
        save().setInt(SaveKey::DailyRewardReceived, 0);
    }
    return next;
}

std::string DailyRewardManager::claimDailyReward()
{
    if (!isLoaded() || !checkDailyReward()) return "";
    const int day = getNextDay();
    // The reference stays valid through the transaction because _daily is not changed after load.
    const DailyRewardItem& item = _daily[static_cast<std::size_t>(day)];
    // The day is marked taken and paid in one commit.
    const bool stored = save().transaction([&] {
        saveDayRecived();
        save().setInt(SaveKey::DailyRewardReceived, day + 1);
        claimReward(item.type, item.gold, item.quantity);
    });
    if (!stored) return "";
    SoundUtils::playSound(_claimSound);
    const int amount = item.type == DailyRewardType::Gold ? item.gold : item.quantity;
    return TextFormat::format(
        text("key_notice_get_daily_reward"),
        {static_cast<long long>(day + 1), static_cast<long long>(amount), text(item.name.c_str())});
}

void DailyRewardManager::claimReward(DailyRewardType type, int gold, int quantity)
{
    const int powerUp = getPowerUpIndex(type);
    if (type == DailyRewardType::Gold) {
        Wallet::addGold(gold);
        Wallet::notifyChanged();
    } else if (powerUp >= 0) {
        Wallet::addPowerUps(&powerUp, 1, quantity);
    } else if (type == DailyRewardType::SkillPoint) {
        // The point goes to the current hero's entry. A list too short for that hero is left as it
        // is.
        std::vector<int> points =
            save().getIntVec(SaveKey::SkillPoints, SaveManager::getDefaultText(SaveKey::SkillPoints));
        const auto hero = static_cast<std::size_t>(save().getCurrentPlayer());
        if (hero < points.size()) {
            points[hero] += 1;
            save().setIntVec(SaveKey::SkillPoints, points);
        }
        Wallet::notifyChanged();
    }
}

std::int64_t DailyRewardManager::getWeeklySecondsLeft()
{
    // Called for its side effect, so that a current deadline is in the store before it is read on
    // the next line.
    checkDailyReward();
    const std::int64_t left = storedTime(_weeklyKey) - now();
    return left > 0 ? left : 0;
}

// The gift can be taken only in the last _weeklyOpenSeconds before the deadline. A player who
// misses that window finds a new week started by checkDailyReward and has to wait for its end.
bool DailyRewardManager::canClaimWeekly() { return getWeeklySecondsLeft() < _weeklyOpenSeconds; }

std::string DailyRewardManager::claimWeeklyReward()
{
    if (!canClaimWeekly()) return "";
    std::string message;
    // The new week and its gift are stored together.
    save().transaction([this, &message] { message = grantWeeklyReward(); });
    if (message.empty()) return "";
    SoundUtils::playSound(_claimSound);
    Wallet::notifyChanged();
    return message;
}

std::string DailyRewardManager::grantWeeklyReward()
{
    // The new deadline counts from the old one and not from now, so claiming early in the window
    // costs no time. canClaimWeekly has just made sure that a deadline is stored.
    storeTime(_weeklyKey, LocalTime::addDays(storedTime(_weeklyKey), _weekDays));
    SaveManager& s = save();
    const PlayerType current = s.getCurrentPlayer();
    CostumeManager& costumes = CostumeManager::getInstance();
    struct Candidate {
        PlayerType hero;
        std::vector<int> missing;
    };
    std::vector<Candidate> candidates;
    for (int owned : s.getIntSet(SaveKey::UnlockedPlayers, "0")) {
        if (owned < 0 || owned >= PlayerTypeCount) continue;
        const auto hero = static_cast<PlayerType>(owned);
        // The costume lists are read for whichever hero is loaded, so the loop switches the save
        // from hero to hero. Both ways out of this method load current again; a new return would
        // have to do the same.
        s.loadData(hero);
        // startTrial adds a lent costume to this set, so one that is still on trial does not count
        // as missing and isn't drawn again.
        const std::set<int> have = s.getIntSet(SaveKey::UnlockedCostumes, "0");
        Candidate candidate{hero, {}};
        // Only the first three costumes take part, and costume 0 is skipped as owned, so the gift
        // is costume 1 or 2.
        const int count = static_cast<int>(std::min<std::size_t>(3, costumes.getCostumeSize(hero)));
        for (int c = 0; c < count; ++c) {
            if (c != 0 && have.count(c) == 0) candidate.missing.push_back(c);
        }
        if (!candidate.missing.empty()) candidates.push_back(candidate);
    }

    std::string message;
    if (candidates.empty()) {
        s.loadData(current);
        Wallet::addGems(_weeklyFallbackGems);
        return TextFormat::format("You unlocked all costumes allready and recived %d gem instead of trial costume.",
                                  {static_cast<long long>(_weeklyFallbackGems)});
    }
    engine::Random& random = engine::Random::shared();
    // The current hero is preferred when it lacks a costume; otherwise one of the other candidates
    // is drawn. The pointer refers into candidates, which must not grow from here on.
    const Candidate* chosen = nullptr;
    for (const Candidate& c : candidates) {
        if (c.hero == current) chosen = &c;
    }
    if (chosen == nullptr)
        chosen = &candidates[static_cast<std::size_t>(random.nextInt(0, static_cast<int>(candidates.size()) - 1))];
    const int costume =
        chosen->missing[static_cast<std::size_t>(random.nextInt(0, static_cast<int>(chosen->missing.size()) - 1))];
    // startTrial and getLocalizedName both work on the current hero, so they have to run between
    // this switch and the return to current.
    s.loadData(chosen->hero);
    costumes.startTrial(costume);
    message = TextFormat::format("You get trial costume %s in 5 game.", {costumes.getLocalizedName(costume)});
    s.loadData(current);
    return message;
}

// ---------------------------------------------------------------- online gifts

int DailyRewardManager::getOnlineReward()
{
    const int next = save().getInt(SaveKey::OnlineReward, 0);
    // A result equal to _onlineGiftCount means that all gifts are taken; claimOnlineReward tests
    // for it before it indexes the table.
    return next < 0 ? 0 : (next > _onlineGiftCount ? _onlineGiftCount : next);
}

std::int64_t DailyRewardManager::getOnlineSecondsLeft()
{
    std::int64_t start = storedTime(_onlineStartKey);
    // Without a stored start the full wait is reported, and nothing is written here.
    if (start < 0) start = now();
    const std::int64_t left = start + _onlineGiftSeconds - now();
    return left > 0 ? left : 0;
}

std::string DailyRewardManager::claimOnlineReward()
{
    const int gift = getOnlineReward();
    if (gift >= _onlineGiftCount || getOnlineSecondsLeft() > 0) return "";
    const OnlineGift& g = _onlineGifts[gift];
    std::string message = text("key_notice_recived");
    if (g.gold > 0) message += TextFormat::format("\n%d " + text("key_gold"), {static_cast<long long>(g.gold)});
    if (g.gems > 0) message += TextFormat::format("\n%d " + text("key_gem"), {static_cast<long long>(g.gems)});
    if (g.powerUps > 0) {
        message += "\n" + TextFormat::format(text("key_purchase_powerup"), {static_cast<long long>(g.powerUps)});
    }
    // The gift and the step to the next one are stored together.
    const bool stored = save().transaction([&] {
        if (g.gold > 0) Wallet::addGold(g.gold);
        if (g.gems > 0) Wallet::addGems(g.gems);
        if (g.powerUps > 0) Wallet::addPowerUpsToAll(g.powerUps);
        // Moving the counter and restarting the clock belong together: the wait for the next gift
        // runs from this claim. Were the old start kept, the next gift would be open at once.
        save().setInt(SaveKey::OnlineReward, gift + 1);
        storeTime(_onlineStartKey, now());
    });
    if (!stored) return "";
    Wallet::notifyChanged();
    return message;
}

void DailyRewardManager::resetOnlineReward()
{
    // Clears the free and video spin counters along with the gift counter. The start time is not
    // touched, so a wait already under way goes on.
    save().setInt(SaveKey::OnlineReward, 0);
    save().setInt(SaveKey::FreeSpinSlot, 0);
    save().setInt(SaveKey::AdsSpinSlot, 0);
}

// ---------------------------------------------------------------- slot machine

int DailyRewardManager::slotIndexForDraw(int r)
{
    // Walks the weights as adjoining slices of the range. For r = 57 the sum reaches 50 at item 5,
    // whose weight 15 extends the slice to 65, so 5 is returned. A draw that matches no slice
    // gives item 0.
    int sum = 0;
    for (int i = 0; i < _slotItemCount; ++i) {
        if (sum < r && r < sum + _slotWeights[i]) return i;
        sum += _slotWeights[i];
    }
    return 0;
}

int DailyRewardManager::randomReward() { return slotIndexForDraw(engine::Random::shared().nextInt(0, 100)); }

bool DailyRewardManager::canFreeSpin() { return save().getInt(SaveKey::FreeSpinSlot, 0) < _freeSpinsPerDay; }
bool DailyRewardManager::canVideoSpin() { return save().getInt(SaveKey::AdsSpinSlot, 0) < _videoSpinsPerDay; }

// The shared core of all spins: the item is drawn first, then the cost given by spend and the
// prize are stored in one transaction. If storing fails the result is -1 and the drawn item is
// dropped, so a spin is neither charged without a prize nor paid without its charge.
int DailyRewardManager::drawAndPay(const std::function<void()>& spend)
{
    const int index = randomReward();
    const bool stored = save().transaction([&] {
        spend();
        paySlotItem(index);
    });
    if (!stored) return -1;
    Wallet::notifyChanged();
    return index;
}

int DailyRewardManager::spinFree()
{
    if (!canFreeSpin()) return -1;
    return drawAndPay([] { save().setInt(SaveKey::FreeSpinSlot, save().getInt(SaveKey::FreeSpinSlot, 0) + 1); });
}

bool DailyRewardManager::useVideoSpin()
{
    if (!canVideoSpin()) return false;
    // Uses up one video spin without drawing. spinAfterVideo draws and pays without checking or
    // counting, so it should be called only after this has returned true.
    save().setInt(SaveKey::AdsSpinSlot, save().getInt(SaveKey::AdsSpinSlot, 0) + 1);
    return true;
}

int DailyRewardManager::spinAfterVideo()
{
    return drawAndPay([] {});
}

int DailyRewardManager::spinWithGems(const std::function<void()>& openShop)
{
    if (Wallet::gems() < _gemSpinPrice) {
        SoundUtils::playSound("mns03.mp3");
        DialogLayer::Action yes;
        if (openShop) yes = openShop;
        DialogLayer::show(text("key_notice_buy_player_error2"), yes);
        return -1;
    }
    const int index = drawAndPay([] { Wallet::spendGems(_gemSpinPrice); });
    // Reported only for a spin that was stored, so a failed transaction doesn't show up as spent
    // gems.
    if (index >= 0) AppUtils::Analytics::spendVirtualCurrency("Play slot", "gem", _gemSpinPrice);
    return index;
}

void DailyRewardManager::paySlotItem(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= _slot.size()) return;
    const DailyRewardItem& item = _slot[static_cast<std::size_t>(index)];
    // Only gold, gems and power-ups with a positive amount are paid; an entry of another type
    // changes nothing. The wallet change is announced by drawAndPay after the commit, not here.
    const int powerUp = getPowerUpIndex(item.type);
    if (item.type == DailyRewardType::Gold && item.gold > 0) {
        Wallet::addGold(item.gold);
    } else if (item.type == DailyRewardType::Gem && item.gem > 0) {
        Wallet::addGems(item.gem);
    } else if (powerUp >= 0 && item.quantity > 0) {
        Wallet::addPowerUps(&powerUp, 1, item.quantity);
    }
}

std::string DailyRewardManager::getSlotRewardText(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= _slot.size()) return "";
    const DailyRewardItem& item = _slot[static_cast<std::size_t>(index)];
    // Gold and gem entries keep their amount in a field of their own, the rest in quantity. The
    // choice has to agree with paySlotItem, or the text would name another amount than the one
    // paid.
    int amount = item.quantity;
    if (item.type == DailyRewardType::Gold) amount = item.gold;
    if (item.type == DailyRewardType::Gem) amount = item.gem;
    return text("key_notice_recived") +
           TextFormat::format("\n %d %s", {static_cast<long long>(amount), text(item.name.c_str())});
}

}  // namespace vellmoor
