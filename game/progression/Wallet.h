#pragma once

namespace vellmoor {

// The player's gold and gems as the save data holds them, and the one place
// that tells the common top bar a balance changed.
class Wallet {
public:
    static int gold();
    static int gems();
    // Balances never go above the save data's limit (9999999).
    static void addGold(int amount);
    static void addGems(int amount);
    // Take the amount when the balance holds it; false (nothing taken) otherwise.
    static bool spendGold(int amount);
    static bool spendGems(int amount);
    // Adds amount to the owned count of each power-up index given (indices the
    // stored list lacks are ignored).
    static void addPowerUps(const int* indices, int count, int amount);
    static void addPowerUpsToAll(int amount);
    // Posts "EVENT_UPDATE_COMMON_TEXT".
    static void notifyChanged();
};

}  // namespace vellmoor
