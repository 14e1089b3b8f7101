/*
 * Connects the concrete menu layers to the maker slots of MenuScreens, so the code that opens a
 * screen needs neither its header nor its class. Installing stores functions only; a layer is
 * created when its maker is called.
 */
#include "game/screens/MenuScreenSet.h"

#include "game/screens/AllyLayer.h"
#include "game/screens/CostumeLayer.h"
#include "game/screens/DailyRewardLayer.h"
#include "game/screens/MenuScreens.h"
#include "game/screens/OnlineRewardLayer.h"
#include "game/screens/QuestLayer.h"
#include "game/screens/SelectCharacterLayer.h"
#include "game/screens/SettingsLayer.h"
#include "game/screens/ShopLayer.h"
#include "game/screens/SkillLayer.h"
#include "game/screens/SlotRewardLayer.h"

namespace vellmoor {

namespace {

// T needs a create() that takes no arguments. The explicit return type turns its result into the
// base reference that Maker expects.
template <class T>
MenuScreens::Maker maker()
{
    return []() -> engine::RefPtr<BaseLayer> { return T::create(); };
}

}  // namespace

void installMenuScreens()
{
    MenuScreens& screens = MenuScreens::current();
    screens.selectCharacter = maker<SelectCharacterLayer>();
    screens.ally = maker<AllyLayer>();
    screens.costume = maker<CostumeLayer>();
    screens.skill = maker<SkillLayer>();
    screens.quest = maker<QuestLayer>();
    screens.shop = [](int tab, bool popup) -> engine::RefPtr<BaseLayer> {
        // Checked before the cast, so an index outside the enum makes no shop and openShop() shows
        // the dialog. SpecialOffer must stay the last tab for this bound to hold.
        if (tab < 0 || tab > static_cast<int>(ShopItemTab::SpecialOffer)) return nullptr;
        return ShopLayer::create(static_cast<ShopItemTab>(tab), popup);
    };
    screens.settings = maker<SettingsLayer>();
    screens.dailyReward = maker<DailyRewardLayer>();
    screens.onlineReward = maker<OnlineRewardLayer>();
    screens.slotReward = maker<SlotRewardLayer>();
}

}  // namespace vellmoor
