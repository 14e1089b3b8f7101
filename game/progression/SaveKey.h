#pragma once

#include <cstdint>

namespace vellmoor {

// Every stored value of the player's progress. Keys 0 to 18 belong to one
// hero and are stored inside that hero's record set, so their numbers are on
// disk and must never change; keys 19 to 34 are shared by all heroes.
enum class SaveKey : std::int32_t {
    Exp = 0,
    Level = 1,
    UnlockedCostumes = 2,
    SkillLevels = 3,
    SkillPoints = 4,
    PowerUps = 5,
    SelectedAlly = 6,
    AllyLevels = 7,
    TrialCostumes = 8,
    UnlockedZones = 9,
    UnlockedStages = 10,
    Zone1Stars = 11,
    Zone1StarRewards = 12,
    Zone2Stars = 13,
    Zone2StarRewards = 14,
    Zone3Stars = 15,
    Zone3StarRewards = 16,
    Zone4Stars = 17,
    Zone4StarRewards = 18,

    PlayerGem = 19,
    PlayerGold = 20,
    UnlockedPlayers = 21,
    PlayerCostumes = 22,
    UnlockedAllies = 23,
    PurchasedItems = 24,
    MainQuest = 25,
    DailyQuest = 26,
    DailyRewardReceived = 27,
    SoundOn = 28,
    MusicOn = 29,
    ShopSalePercent = 30,
    OnlineReward = 31,
    FreeSpinSlot = 32,
    AdsSpinSlot = 33,
    LoginDay = 34,
};

// Number of per-hero keys (0 to 18) in one record set.
inline constexpr int SaveKeyPerHeroCount = 19;

}  // namespace vellmoor
