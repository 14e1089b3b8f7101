/*
 * Turns a shop item's list of effects into the text the player confirms and into the actual grant.
 * getEffectDescription and applyEffects walk the same list in the same order and both take the gem
 * amount from getGemsGranted, so the number shown is the number granted. parseEffect and
 * isPriceText are static checks on single texts and touch no item.
 */
#include "game/progression/ShopItem.h"

#include "game/progression/CostumeManager.h"
#include "game/progression/SaveManager.h"
#include "game/progression/Wallet.h"
#include "game/services/AppUtils.h"
#include "game/services/TextFormat.h"
#include "game/ui/LanguageManager.h"

namespace vellmoor {

namespace {

// parseEffect casts the index found here to ShopEffect, so the order must follow the enum's
// numbers, and its loop bound of 6 must follow the length.
const char* const _effectNames[] = {"AddGold", "AddGem", "RemoveAds", "UnlockCharacter", "UnlockCostume", "AddPowerUp"};

std::string text(const char* key) { return LanguageManager::getInstance().getString(key); }

}  // namespace

bool ShopItem::parseEffect(const std::string& name, ShopEffect& effect)
{
    for (int i = 0; i < 6; ++i) {
        if (name == _effectNames[i]) {
            effect = static_cast<ShopEffect>(i);
            return true;
        }
    }
    return false;
}

bool ShopItem::isPriceText(const std::string& text)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t sign = 0;
    while (sign < text.size() && !digit(text[sign]) && text[sign] != ' ' && text[sign] != '.') ++sign;
    // In "$0.99" the sign ends at 1 and the point is at 2, so 2 + 3 equals the size of 5. "$.99"
    // fails for lack of units, "$1.5" for its single decimal.
    if (sign == 0 || sign > 3) return false;
    const std::size_t point = text.find('.', sign);
    if (point == std::string::npos || point == sign || point + 3 != text.size()) return false;
    for (std::size_t i = sign; i < text.size(); ++i) {
        if (i != point && !digit(text[i])) return false;
    }
    return true;
}

int ShopItem::getEffectValue(ShopEffect effect) const
{
    for (const auto& [kind, value] : effects) {
        if (kind == effect) return value;
    }
    return 0;
}

int ShopItem::getGemsGranted(int value) const
{
    if (salePercent <= 0) return value;
    // The bonus is rounded down: 25 gems at 30 percent give 7.5, so 25 + 7 = 32 are granted.
    return value + static_cast<int>(static_cast<float>(value) * static_cast<float>(salePercent) / 100.0f);
}

std::string ShopItem::getEffectDescription() const
{
    std::string out = text("key_notice_purchase");
    for (const auto& [kind, value] : effects) {
        switch (kind) {
            case ShopEffect::AddGold:
                out += TextFormat::format("\n%d " + text("key_gold"), {static_cast<long long>(value)});
                break;
            case ShopEffect::AddGem:
                out += TextFormat::format("\n%d " + text("key_gem"), {static_cast<long long>(getGemsGranted(value))});
                break;
            case ShopEffect::RemoveAds: out += "\n" + text("key_no_ads"); break;
            case ShopEffect::UnlockCostume: {
                // A forPlayer outside the hero range, such as the default -1, means the current
                // hero.
                const PlayerType hero = forPlayer >= 0 && forPlayer < PlayerTypeCount
                                            ? static_cast<PlayerType>(forPlayer)
                                            : SaveManager::getInstance().getCurrentPlayer();
                const Costume* costume = CostumeManager::getInstance().findCostume(hero, value);
                out += "\n" + text("key_costume") + " " +
                       (costume ? LanguageManager::getInstance().getString(costume->name) : std::string());
                break;
            }
            case ShopEffect::AddPowerUp:
                out += "\n" + TextFormat::format(text("key_purchase_powerup"), {static_cast<long long>(value)});
                break;
            case ShopEffect::UnlockCharacter: break;
        }
    }
    return out;
}

void ShopItem::applyEffects(bool /*restore*/) const
{
    SaveManager& save = SaveManager::getInstance();
    for (const auto& [kind, value] : effects) {
        switch (kind) {
            case ShopEffect::AddGold: Wallet::addGold(value); break;
            case ShopEffect::AddGem: Wallet::addGems(getGemsGranted(value)); break;
            case ShopEffect::RemoveAds: AppUtils::setNoAds(true); break;
            case ShopEffect::UnlockCharacter: save.addInt(SaveKey::UnlockedPlayers, value, ""); break;
            case ShopEffect::UnlockCostume: {
                // A costume package is for its own hero, whichever hero is current.
                const PlayerType current = save.getCurrentPlayer();
                const bool other =
                    forPlayer >= 0 && forPlayer < PlayerTypeCount && forPlayer != static_cast<int>(current);
                // addInt writes to the loaded hero's records, so the package's hero is loaded
                // first. It also saves at once, so switching back loses nothing, and the rest of
                // the game finds its own hero current again.
                if (other) save.loadData(static_cast<PlayerType>(forPlayer));
                save.addInt(SaveKey::UnlockedCostumes, value, "0");
                if (other) save.loadData(current);
                break;
            }
            case ShopEffect::AddPowerUp: Wallet::addPowerUpsToAll(value); break;
        }
    }
}

}  // namespace vellmoor
