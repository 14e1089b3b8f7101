#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/progression/ShopItem.h"

namespace vellmoor {

// The catalogue of "configs/shop-items.plist", the daily gem sale and
// purchases.
class ShopManager {
public:
    static constexpr const char* _fileName = "configs/shop-items.plist";
    static constexpr const char* _saleStartKey = "START_SALE_TIME";
    static constexpr const char* _videoCountDownKey = "AdsCountDown";
    static constexpr int _saleSeconds = 3 * 3600;
    static constexpr int _videoPauseSeconds = 3 * 3600;

    enum class PurchaseResult { Bought, Confirming, NotEnoughGems, AlreadyOwned, SaleOver, VideoNotReady, Failed };
    using PurchaseCallback = std::function<void(bool success)>;

    static ShopManager& getInstance();
    static void reset();

    // Reads the purchased list, starts the day's sale on a new day (or when
    // no sale percent is stored) and reads the catalogue unless it is
    // loaded; ContentError on a packaging error.
    void load();
    bool isLoaded() const { return !_items.empty(); }

    // Callers pass only ids of the catalogue.
    const ShopItem& getItemById(int id) const { return _items.at(id); }
    bool hasItem(int id) const { return _items.count(id) != 0; }
    std::set<int> getItemIdsByTab(ShopItemTab tab) const;

    // The sale bonus for a draw r in 0..100, and a draw from the shared generator.
    static int bonusPercentForDraw(int r);
    int randomBonusPercent();
    int getSalePercent() const { return _salePercent; }
    // Seconds left of the running sale (0 when it is over).
    std::int64_t getSaleSecondsLeft() const;

    // Buys an item. A gem-priced item asks for confirmation first
    // ("key_notice_buy_confirm"); the gems are taken and the effects granted
    // on confirm. Too few gems, or a once-only item already owned: callback(false)
    // at once and nothing changes; so too for a special offer once its sale
    // is over. Other items are granted at once.
    PurchaseResult buyItem(int id, const PurchaseCallback& callback);
    // The video item: refused (with the "key_notice_limit_time" dialog) within
    // 3 hours of the last one; otherwise plays a rewarded video and grants the
    // item when it pays. onGranted runs after the grant.
    PurchaseResult watchVideoItem(int id, const std::function<void()>& onGranted = nullptr);
    // When the video item may be used again (0: now).
    std::int64_t getVideoReadyTime() const;

    ShopManager(const ShopManager&) = delete;
    ShopManager& operator=(const ShopManager&) = delete;

private:
    ShopManager() = default;
    // Takes the gems and grants the item once (the confirmation's action).
    bool completeGemPurchase(int id);
    // Takes the gem price (0: none), grants the effects and records a
    // once-only item, in one commit; false when nothing was stored.
    bool grant(ShopItem& item, int gemPrice);
    void rewardVideoItem(int id, std::int64_t pressedAt);

    std::map<int, ShopItem> _items;
    int _salePercent = 0;
    static std::unique_ptr<ShopManager> _instance;
};

}  // namespace vellmoor
