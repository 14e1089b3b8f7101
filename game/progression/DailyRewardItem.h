#pragma once

#include <string>

namespace vellmoor {

// What a calendar day or a slot item pays.
enum class DailyRewardType : int {
    Gold = 0,
    PowerUp1 = 1,
    PowerUp2 = 2,
    PowerUp3 = 3,
    PowerUp4 = 4,
    PowerUp5 = 5,
    SkillPoint = 6,
    Costume = 7,
    Gem = 8,
};
inline constexpr int DailyRewardTypeCount = 9;

struct DailyRewardItem {
    std::string name;  // the name key of its type
    std::string icon;
    DailyRewardType type = DailyRewardType::Gold;
    int gold = 0;
    int gem = 0;
    int quantity = 0;
};

}  // namespace vellmoor
