#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vellmoor {

enum class ShopItemTab : int { Gems = 0, Gold = 1, Packages = 2, SpecialOffer = 3 };

enum class ShopEffect : int {
    AddGold = 0,
    AddGem = 1,
    RemoveAds = 2,
    UnlockCharacter = 3,
    UnlockCostume = 4,
    AddPowerUp = 5,
};

// One article of the shop and the effects it grants.
class ShopItem {
public:
    // Item kinds: bought any number of times, once, or for watching a video.
    static constexpr int _kindRepeatable = 0;
    static constexpr int _kindOnce = 1;
    static constexpr int _kindVideo = 2;

    // "AddGold" ... "AddPowerUp"; false for an unknown name.
    static bool parseEffect(const std::string& name, ShopEffect& effect);

    // The value of the first effect of that kind, 0 when there is none.
    int getEffectValue(ShopEffect effect) const;
    // The gems an "AddGem" value v grants: v plus the sale bonus.
    int getGemsGranted(int value) const;
    // The confirmation text listing what the item grants.
    std::string getEffectDescription() const;
    // Grants every effect (purchased is the shop's business).
    void applyEffects(bool restore) const;
    bool isOnce() const { return type == _kindOnce; }
    bool isVideo() const { return type == _kindVideo; }
    // Sold for money through the store (neither gems nor a video): its
    // store price is the text of info.
    bool isStorePriced() const { return gem <= 0 && !isVideo(); }
    // A store price as the catalogue writes it: a currency sign of one to
    // three bytes ("€" is three), then whole units, a point and two digits ("$0.99").
    static bool isPriceText(const std::string& text);

    int id = 0;
    int type = _kindRepeatable;
    ShopItemTab tab = ShopItemTab::Gems;
    std::string name;
    std::string icon;
    std::string info;
    int gem = 0;
    int salePercent = 0;
    bool purchased = false;
    int forPlayer = -1;
    std::vector<std::pair<ShopEffect, int>> effects;
};

}  // namespace vellmoor
