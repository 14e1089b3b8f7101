/*
 * Changes gold, gems and power-up counts directly in SaveManager, keeping no copy of its own.
 * Additions are capped at the save's balance limit, and spending is refused when the balance is
 * too small. None of these changes notifies the interface: the caller runs notifyChanged
 * afterwards, as SkillManager::upgrade does once its transaction is stored.
 */
#include "game/progression/Wallet.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "game/common/GameEvents.h"
#include "game/progression/SaveManager.h"

namespace vellmoor {

namespace {

SaveManager& save() { return SaveManager::getInstance(); }

int clampedSum(int balance, int amount)
{
    // Added as long long because 2,147,483,000 + 1,000 would overflow an int before the limit
    // could be applied.
    const long long sum = static_cast<long long>(balance) + amount;
    if (sum > SaveManager::_balanceLimit) return SaveManager::_balanceLimit;
    return static_cast<int>(sum);
}

}  // namespace

int Wallet::gold() { return save().getInt(SaveKey::PlayerGold, 0); }
int Wallet::gems() { return save().getInt(SaveKey::PlayerGem, 0); }

void Wallet::addGold(int amount) { save().setInt(SaveKey::PlayerGold, clampedSum(gold(), amount)); }
void Wallet::addGems(int amount) { save().setInt(SaveKey::PlayerGem, clampedSum(gems(), amount)); }

bool Wallet::spendGold(int amount)
{
    const int balance = gold();
    // A negative amount would raise the balance, so it is refused; spending exactly the whole
    // balance is allowed and leaves 0.
    if (amount < 0 || balance < amount) return false;
    save().setInt(SaveKey::PlayerGold, balance - amount);
    return true;
}

bool Wallet::spendGems(int amount)
{
    const int balance = gems();
    if (amount < 0 || balance < amount) return false;
    save().setInt(SaveKey::PlayerGem, balance - amount);
    return true;
}

void Wallet::addPowerUps(const int* indices, int count, int amount)
{
    std::vector<int> owned = save().getIntVec(SaveKey::PowerUps, SaveManager::getDefaultText(SaveKey::PowerUps));
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        const int index = indices[i];
        // Indices outside the saved list are skipped; an index given twice is credited twice.
        if (index < 0 || static_cast<std::size_t>(index) >= owned.size()) continue;
        owned[static_cast<std::size_t>(index)] = clampedSum(owned[static_cast<std::size_t>(index)], amount);
        changed = true;
    }
    // One write covers all slots, and none happens when every index was skipped.
    if (changed) save().setIntVec(SaveKey::PowerUps, owned);
}

void Wallet::addPowerUpsToAll(int amount)
{
    static const int all[] = {0, 1, 2, 3, 4};
    addPowerUps(all, 5, amount);
}

void Wallet::notifyChanged()
{
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(GameEvents::UpdateCommonText);
}

}  // namespace vellmoor
