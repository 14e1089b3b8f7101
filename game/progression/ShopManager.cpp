/*
 * Reads the shop catalogue, draws the sale percentage and carries out purchases with gems or by
 * watching a video. The load method must run first, since the purchase calls look items up in the
 * map it fills. A gem purchase goes from buyItem through a confirmation dialog to
 * completeGemPurchase and grant; a video goes from watchVideoItem to rewardVideoItem. Both end in
 * one SaveManager transaction, and Wallet is notified only after it has committed.
 */
#include "game/progression/ShopManager.h"

#include <ctime>

#include "engine/base/ContentError.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "game/progression/DailyRewardManager.h"
#include "game/progression/SaveManager.h"
#include "game/progression/TableReader.h"
#include "game/progression/Wallet.h"
#include "game/services/AppUtils.h"
#include "game/services/DecimalText.h"
#include "game/services/SoundUtils.h"
#include "game/services/TextFormat.h"
#include "game/services/Utils.h"
#include "game/ui/DialogLayer.h"
#include "game/ui/LanguageManager.h"

namespace vellmoor {

std::unique_ptr<ShopManager> ShopManager::_instance;

namespace {

struct SaleRow {
    int weight;
    int percent;
};
// Weight and bonus percent per row. The weights add up to 100, the top of the range
// randomBonusPercent asks for, so changing one means adjusting another.
const SaleRow _saleTable[] = {{5, 70}, {10, 50}, {20, 40}, {20, 30}, {45, 20}};

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }
std::int64_t now() { return engine::Clock::shared().nowSeconds(); }
std::string text(const char* key) { return LanguageManager::getInstance().getString(key); }

// Times are kept as text in seconds. The -1 for a missing entry lets callers tell "never set" from
// a real time.
std::int64_t storedTime(const char* key)
{
    const std::string value = store().getStringForKey(key, "");
    return value.empty() ? -1 : static_cast<std::int64_t>(leadingNumber(value));
}

std::vector<std::pair<ShopEffect, int>> readEffects(const TableReader& read)
{
    std::vector<std::pair<ShopEffect, int>> effects;
    const engine::PropertyMap& map = read.getMap("effects");
    if (map.empty()) read.fail("effects", "an item needs at least one effect");
    for (const auto& [name, value] : map) {
        ShopEffect effect = ShopEffect::AddGold;
        if (!ShopItem::parseEffect(name, effect)) read.fail("effects." + name, "unknown effect name");
        if (effect == ShopEffect::UnlockCharacter) {
            if (value.getType() != engine::PropertyValue::Type::String) {
                read.fail("effects." + name, "expected a text of hero numbers");
            }
            // One entry may unlock several heroes: the text "1,3" becomes two UnlockCharacter
            // effects, one per hero, so applyEffects needs to handle only single numbers.
            for (const std::string& piece : Utils::parseString(value.asString(), ',')) {
                const int hero = leadingInt(piece);
                if (hero < 0 || hero >= PlayerTypeCount) read.fail("effects." + name, "no hero " + piece);
                effects.emplace_back(effect, hero);
            }
            continue;
        }
        if (value.getType() != engine::PropertyValue::Type::Integer) read.fail("effects." + name, "expected integer");
        effects.emplace_back(effect, static_cast<int>(value.asInt64()));
    }
    return effects;
}

}  // namespace

ShopManager& ShopManager::getInstance()
{
    if (!_instance) _instance.reset(new ShopManager());
    return *_instance;
}

void ShopManager::reset() { _instance.reset(); }

int ShopManager::bonusPercentForDraw(int r)
{
    int sum = 0;
    for (const SaleRow& row : _saleTable) {
        // Walks the rows with a running sum. For a draw of 12 the first row fails (12 is not below
        // 5), the sum becomes 5, and 5 < 12 < 15 gives 50 percent. A draw that no row matches
        // takes the last row's 20.
        if (sum < r && r < sum + row.weight) return row.percent;
        sum += row.weight;
    }
    return _saleTable[4].percent;
}

int ShopManager::randomBonusPercent() { return bonusPercentForDraw(engine::Random::shared().nextInt(0, 100)); }

void ShopManager::load()
{
    if (isLoaded()) return;
    SaveManager& save = SaveManager::getInstance();
    const std::set<int> purchased = save.getIntSet(SaveKey::PurchasedItems, "");

    // The catalogue is read first: a damaged file changes nothing stored.
    const engine::PropertyValue root = engine::FileUtils::shared().readPropertyList(_fileName);
    const engine::PropertyVector& entries = TableReader::rootArray(root, _fileName);
    // Items are collected in a local map and moved into _items at the very end, so an exception on
    // the way leaves the shop without a half-read catalogue.
    std::map<int, ShopItem> items;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TableReader read(TableReader::entryMap(entries, i, _fileName, ""), _fileName,
                               "[" + std::to_string(i) + "]");
        ShopItem item;
        // The id is the position in the catalogue plus one, and the purchase record stores these
        // ids. Inserting or reordering entries would therefore assign old purchases to other
        // items.
        item.id = static_cast<int>(i) + 1;
        item.name = read.getString("name");
        item.type = read.getInt("type");
        if (item.type < 0 || item.type > 2) read.fail("type", "expected 0, 1 or 2");
        const int tab = read.getInt("tab");
        if (tab < 0 || tab > 3) read.fail("tab", "expected 0 to 3");
        item.tab = static_cast<ShopItemTab>(tab);
        item.effects = readEffects(read);
        item.icon = read.getString("icon", "");
        item.info = read.getString("info", "");
        item.gem = read.getInt("gem", 0);
        item.forPlayer = read.getInt("forPlayer", -1);
        // Ids in the purchase record matter for once-only items alone; the other kinds stay
        // buyable.
        item.purchased = item.isOnce() && purchased.count(item.id) != 0;
        items.emplace(item.id, std::move(item));
    }

    int percent = save.getInt(SaveKey::ShopSalePercent, 0);
    const bool newDay = Utils::isNewDay();
    // Zero is the value written at first launch and means no percentage has been drawn yet.
    // Otherwise the stored one is kept for the rest of the day, so restarting the game does not
    // draw again.
    if (newDay || percent == 0) {
        percent = randomBonusPercent();
        save.setInt(SaveKey::ShopSalePercent, percent);
        // Restarts the period that getSaleSecondsLeft measures, so each new percentage comes with
        // a full sale time.
        store().setStringForKey(_saleStartKey, std::to_string(now()));
        DailyRewardManager::getInstance().resetOnlineReward();
    }
    _salePercent = percent;

    for (auto& [id, item] : items) {
        // Items on the other tabs keep a percentage of 0, with which getGemsGranted adds no bonus.
        if (item.tab != ShopItemTab::SpecialOffer) continue;
        item.salePercent = percent;
        const int gems = item.getEffectValue(ShopEffect::AddGem);
        if (gems != 0) {
            // Must stay the same formula as in ShopItem::getGemsGranted, or the name would promise
            // a different bonus than the one paid. With 200 gems at 40 percent the name gains " +
            // 80" and the word for gems.
            const int bonus = static_cast<int>(static_cast<float>(gems) * static_cast<float>(percent) / 100.0f);
            item.name += TextFormat::format(" + %d %s", {static_cast<long long>(bonus), text("key_gem")});
        }
    }
    _items = std::move(items);
}

std::set<int> ShopManager::getItemIdsByTab(ShopItemTab tab) const
{
    std::set<int> ids;
    for (const auto& [id, item] : _items) {
        if (item.tab == tab) ids.insert(id);
    }
    return ids;
}

std::int64_t ShopManager::getSaleSecondsLeft() const
{
    const std::int64_t start = storedTime(_saleStartKey);
    // Without a stored start no sale is running, and callers treat 0 as over.
    if (start < 0) return 0;
    const std::int64_t left = start + _saleSeconds - now();
    return left > 0 ? left : 0;
}

// Callers check the balance, ownership and sale time beforehand; this step only carries the
// purchase out. A price of 0 spends nothing.
bool ShopManager::grant(ShopItem& item, int gemPrice)
{
    const bool once = item.isOnce() && !item.purchased;
    const bool stored = SaveManager::getInstance().transaction([&] {
        if (gemPrice > 0) Wallet::spendGems(gemPrice);
        item.applyEffects(false);
        if (once) SaveManager::getInstance().addInt(SaveKey::PurchasedItems, item.id, "");
    });
    if (!stored) return false;
    // The flag in memory follows the commit, so after a failed one the item can still be bought
    // and matches what is stored.
    if (once) item.purchased = true;
    Wallet::notifyChanged();
    return true;
}

bool ShopManager::completeGemPurchase(int id)
{
    // The dialog hands over an id and the item is looked up afresh, so no reference to it has to
    // outlive the time the dialog is open.
    auto found = _items.find(id);
    if (found == _items.end()) return false;
    ShopItem& item = found->second;
    // Checked again on confirm: the balance may have changed while the
    // dialog was open, and a once-only item is never sold twice.
    if ((item.isOnce() && item.purchased) || Wallet::gems() < item.gem) return false;
    if (item.tab == ShopItemTab::SpecialOffer && getSaleSecondsLeft() <= 0) return false;
    // The price, the effects and the once-only record are stored together.
    return grant(item, item.gem);
}

// Every result except Confirming is reported to the callback before the method returns. With
// Confirming the callback waits for the dialog's function, and nothing has been paid yet.
ShopManager::PurchaseResult ShopManager::buyItem(int id, const PurchaseCallback& callback)
{
    auto found = _items.find(id);
    if (found == _items.end()) {
        if (callback) callback(false);
        return PurchaseResult::Failed;
    }
    ShopItem& item = found->second;
    if (item.isOnce() && item.purchased) {
        if (callback) callback(false);
        return PurchaseResult::AlreadyOwned;
    }
    // The special offer sells only while its sale runs.
    if (item.tab == ShopItemTab::SpecialOffer && getSaleSecondsLeft() <= 0) {
        if (callback) callback(false);
        return PurchaseResult::SaleOver;
    }
    if (item.gem > 0) {
        if (Wallet::gems() < item.gem) {
            if (callback) callback(false);
            return PurchaseResult::NotEnoughGems;
        }
        // The id and callback are captured by value because the function may run after buyItem has
        // returned.
        DialogLayer::show(text("key_notice_buy_confirm"), [id, callback] {
            const bool done = getInstance().completeGemPurchase(id);
            if (callback) callback(done);
        });
        return PurchaseResult::Confirming;
    }
    // An item without a gem price that is meant for a video must not be handed out here for free;
    // it is granted through watchVideoItem.
    if (item.isVideo()) {
        if (callback) callback(false);
        return PurchaseResult::Failed;
    }
    const bool done = grant(item, 0);
    if (callback) callback(done);
    return done ? PurchaseResult::Bought : PurchaseResult::Failed;
}

std::int64_t ShopManager::getVideoReadyTime() const
{
    const std::int64_t ready = storedTime(_videoCountDownKey);
    // Gives the time at which the next video is allowed, or 0 when one may be watched now. A
    // missing entry reads as -1 and so counts as ready.
    return ready > now() ? ready : 0;
}

ShopManager::PurchaseResult ShopManager::watchVideoItem(int id, const std::function<void()>& onGranted)
{
    auto found = _items.find(id);
    if (found == _items.end() || !found->second.isVideo()) return PurchaseResult::Failed;
    SoundUtils::playSound("mns01.mp3");
    const std::int64_t ready = getVideoReadyTime();
    if (ready > 0) {
        char when[32] = {};
        const std::time_t t = static_cast<std::time_t>(ready);
        std::tm local{};
        localtime_r(&t, &local);
        const std::string pattern = text("key_time_fomat");
        // A return of 0 leaves the buffer's content unspecified, so it is made an empty text
        // before use.
        if (std::strftime(when, 26, pattern.c_str(), &local) == 0) when[0] = '\0';
        DialogLayer::show(TextFormat::format(text("key_notice_limit_time"), {std::string(when)}));
        return PurchaseResult::VideoNotReady;
    }
    // Taken before the video starts, so the pause counts from the press and the length of the
    // video does not extend it.
    const std::int64_t pressedAt = now();
    AppUtils::showVideo([id, pressedAt, onGranted](float amount) {
        // An amount below 1 earns nothing and leaves the countdown unchanged, so the player may
        // try again at once.
        if (amount < 1.0f) return;
        getInstance().rewardVideoItem(id, pressedAt);
        if (onGranted) onGranted();
    });
    // Here Confirming means that the video was requested; the reward comes later, if at all.
    return PurchaseResult::Confirming;
}

void ShopManager::rewardVideoItem(int id, std::int64_t pressedAt)
{
    auto found = _items.find(id);
    if (found == _items.end()) return;
    // The countdown and the reward are committed together, so a reward is never stored without the
    // pause that follows it.
    const bool stored = SaveManager::getInstance().transaction([&] {
        store().setStringForKey(_videoCountDownKey, std::to_string(pressedAt + _videoPauseSeconds));
        found->second.applyEffects(false);
    });
    if (!stored) return;
    Wallet::notifyChanged();
    DialogLayer::show(TextFormat::format(text("key_notice_earn_gold"),
                                         {static_cast<long long>(found->second.getEffectValue(ShopEffect::AddGold))}));
}

}  // namespace vellmoor
