#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "game/ui/BaseLayer.h"

namespace vellmoor {

// The menu screens that the home page, the common bar and the battle exits
// lead to but that are built elsewhere: one maker each. An empty maker means
// the screen is not in this build; open() then shows the "not available"
// dialog instead, so no button is ever dead.
struct MenuScreens {
    using Maker = std::function<engine::RefPtr<BaseLayer>()>;
    using ShopMaker = std::function<engine::RefPtr<BaseLayer>(int tab, bool popup)>;

    static constexpr const char* _notAvailableKey = "key_notice_not_available";

    Maker selectCharacter;                                  // a whole screen
    Maker ally, costume, skill, quest;                      // tabs of the common bar
    ShopMaker shop;                                         // a tab, or a pop-up
    Maker settings, dailyReward, onlineReward, slotReward;  // pop-ups

    static MenuScreens& current();
    static void reset();

    // The screen the maker makes; none (and the dialog pushed) when the maker
    // is empty or makes nothing.
    static engine::RefPtr<BaseLayer> open(const Maker& maker);
    static engine::RefPtr<BaseLayer> openShop(int tab, bool popup);
    // Opens a pop-up over the current screens, or says it is not available.
    static void pushPopup(const Maker& maker);
    static void pushShopPopup(int tab);
    // The "not available" dialog over the current screens.
    static void showNotAvailable();
};

}  // namespace vellmoor
