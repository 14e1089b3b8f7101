#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/progression/ShopItem.h"
#include "game/ui/BaseLayer.h"

namespace engine {
class Button;
class ListView;
class Widget;
}  // namespace engine

namespace vellmoor {

// The shop: gems, gold and packages on three tabs as a tab of the common
// bar, or one tab alone as a pop-up (the gold or gem shortfall of another
// screen, the daily special offer with its three-hour countdown).
class ShopLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "Shop";
    static constexpr float _rowWidth = 333.0f;
    static constexpr float _rowHeight = 480.0f;
    // The room kept at either side of the cards' list.
    static constexpr float _listMargin = 55.0f;
    // The pop-up's frame (the gold or gem shortfall, the special offer).
    static constexpr float _popupWidth = 1190.0f;

    static engine::RefPtr<ShopLayer> create(ShopItemTab tab, bool popup);

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return _popup; }
    bool init() override;
    void onBackPressed() override;

    // The cards' list's width in design units: whole cards filling room.
    static float listWidth(float room);
    // How much taller than the design the window is, in design units.
    static float extraHeight();
    void onTabSelected(ShopItemTab tab, engine::ListView* list);
    void initCurrencyList(engine::ListView* list, ShopItemTab tab);
    void initPackageList(engine::ListView* list);
    void initVipList(engine::ListView* list);
    engine::RefPtr<engine::Widget> addItem(int id, const ShopItem& item, bool saleTag);
    void updateUI();
    void setTimeString();
    void updateTime(float dt);
    void disableButtonsBuySale();
    // The row's buy button: what a press does (buyItem or the video).
    void buy(int id, engine::Button* button);

    engine::ListView* getList(ShopItemTab tab) const { return _lists[static_cast<std::size_t>(tab)]; }
    engine::ListView* getShownList() const { return _shown; }
    int getSaleSecondsLeft() const { return _saleSeconds; }

private:
    friend class BaseLayer;
    ShopLayer(ShopItemTab tab, bool popup) : _tab(tab), _popup(popup) {}
    void addPopupFrame();
    void showOwned(engine::Button* button);

    ShopItemTab _tab;
    bool _popup;
    engine::ListView* _lists[4] = {nullptr, nullptr, nullptr, nullptr};
    engine::ListView* _shown = nullptr;
    int _saleSeconds = 0;
    float _elapsed = 0.0f;
    std::vector<engine::Button*> _saleButtons;
};

}  // namespace vellmoor
