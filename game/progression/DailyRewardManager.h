#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/progression/DailyRewardItem.h"

namespace vellmoor {

// The free rewards: the daily calendar ("configs/daily-reward.plist"), the
// weekly trial costume, five online-time gifts a day and the slot machine
// ("configs/slot-reward.plist"). Times come from the engine's clock; every
// payout goes into the save data. The operations that pay answer the text
// the reward screens show in their dialog.
class DailyRewardManager {
public:
    static constexpr const char* _dailyFile = "configs/daily-reward.plist";
    static constexpr const char* _slotFile = "configs/slot-reward.plist";
    static constexpr const char* _dayReceivedKey = "DayRecived";
    static constexpr const char* _weeklyKey = "WeeklyReward";
    static constexpr const char* _onlineStartKey = "START_ONLINE_GIFT_TIME";
    static constexpr int _onlineGiftCount = 5;
    static constexpr int _onlineGiftSeconds = 600;
    static constexpr int _weekDays = 7;
    static constexpr int _weeklyOpenSeconds = 86400;
    static constexpr int _weeklyFallbackGems = 10;
    static constexpr int _freeSpinsPerDay = 1;
    static constexpr int _videoSpinsPerDay = 3;
    static constexpr int _gemSpinPrice = 4;
    static constexpr int _slotItemCount = 10;

    struct OnlineGift {
        int gold = 0;
        int gems = 0;
        int powerUps = 0;
    };
    static const OnlineGift& getOnlineGift(int gift);
    // The slot weights, one per slot item.
    static const int* getSlotWeights();
    // The power-up index a reward type pays into (-1 for other types).
    static int getPowerUpIndex(DailyRewardType type);
    static const char* getTypeNameKey(DailyRewardType type);

    static DailyRewardManager& getInstance();
    static void reset();

    // Reads both tables unless loaded; ContentError on a packaging error.
    void load();
    bool isLoaded() const { return !_daily.empty(); }

    std::size_t getDailyRewardCount() const { return _daily.size(); }
    std::size_t getSlotRewardCount() const { return _slot.size(); }
    DailyRewardItem getDailyRewardItem(unsigned i) const { return _daily.at(i); }
    DailyRewardItem getSlotRewardItem(unsigned i) const { return _slot.at(i); }

    // --- daily calendar and week
    // Today's calendar gift can be claimed; also starts a new week when the
    // stored one is over.
    bool checkDailyReward();
    void saveDayRecived();
    // The calendar day to claim next (starting over after the last one).
    int getNextDay();
    // Claims the next calendar day when checkDailyReward allows it and pays
    // it; the dialog text, or "" when refused (nothing paid).
    std::string claimDailyReward();
    // Pays one calendar item (the calendar's claim, after the day is stored).
    void claimReward(DailyRewardType type, int gold, int quantity);
    // Seconds until the weekly trial can be claimed (0: claimable).
    std::int64_t getWeeklySecondsLeft();
    bool canClaimWeekly();
    // Grants the weekly trial costume (or 10 gems when every owned hero owns
    // every costume); the dialog text, or "" when the week is not over.
    std::string claimWeeklyReward();

    // --- online gifts
    // The next gift (0 to 5; 5 when all are taken today).
    int getOnlineReward();
    // Seconds left before the next gift (0 when it can be claimed).
    std::int64_t getOnlineSecondsLeft();
    // Claims the next gift when its ten minutes are over; "" when refused.
    std::string claimOnlineReward();
    // Gives back the five online gifts, the free spin and the video spins.
    void resetOnlineReward();

    // --- slot machine
    // The reward index for a draw r in 0..100 (weights walked with strict bounds).
    static int slotIndexForDraw(int r);
    // Draws r from the shared random generator.
    int randomReward();
    bool canFreeSpin();
    bool canVideoSpin();
    // A spin decides its reward and pays it at once, in the same commit as
    // its price, so a spin never costs without paying; the reel then only
    // shows the answered item index (-1: refused, nothing changed).
    // Today's free spin.
    int spinFree();
    // Counts a video spin before the video plays (a video that pays nothing
    // leaves it spent); false when three were used today.
    bool useVideoSpin();
    // The spin of a video that paid (after useVideoSpin).
    int spinAfterVideo();
    // Takes 4 gems. With fewer: the error sound and the
    // "key_notice_buy_player_error2" dialog whose confirm calls openShop.
    int spinWithGems(const std::function<void()>& openShop = nullptr);
    // The text of the dialog that shows slot item index once the reel stops.
    std::string getSlotRewardText(int index) const;

    DailyRewardManager(const DailyRewardManager&) = delete;
    DailyRewardManager& operator=(const DailyRewardManager&) = delete;

private:
    DailyRewardManager() = default;
    static std::vector<DailyRewardItem> readTable(const std::string& file, bool withGems);
    std::string grantWeeklyReward();
    int drawAndPay(const std::function<void()>& spend);
    void paySlotItem(int index);

    std::vector<DailyRewardItem> _daily;
    std::vector<DailyRewardItem> _slot;
    static std::unique_ptr<DailyRewardManager> _instance;
};

// Local calendar arithmetic on instants in whole seconds since 1970.
namespace LocalTime {
// The same local time of day, days later.
std::int64_t addDays(std::int64_t seconds, int days);
// "%d/%d/%d" (day, month, year) of an instant.
std::string dayText(std::int64_t seconds);
}  // namespace LocalTime

}  // namespace vellmoor
