/*
 * Keeps one shared table of screen makers and turns a maker into a screen. A maker that is empty
 * or returns nothing leads to the notice dialog and a null result, so callers of the open
 * functions must test what they get.
 */
#include "game/screens/MenuScreens.h"

#include "game/screens/ScreenDialogs.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

MenuScreens& MenuScreens::current()
{
    static MenuScreens screens;
    return screens;
}

// Assigning a fresh table empties every maker, while references taken from current() stay valid.
void MenuScreens::reset() { current() = MenuScreens(); }

void MenuScreens::showNotAvailable()
{
    ScreenDialogs::show(LanguageManager::getInstance().getString(_notAvailableKey));
}

engine::RefPtr<BaseLayer> MenuScreens::open(const Maker& maker)
{
    // Calling an empty std::function throws, hence the test first.
    engine::RefPtr<BaseLayer> screen = maker ? maker() : nullptr;
    if (!screen) showNotAvailable();
    return screen;
}

engine::RefPtr<BaseLayer> MenuScreens::openShop(int tab, bool popup)
{
    const ShopMaker& shop = current().shop;
    engine::RefPtr<BaseLayer> screen = shop ? shop(tab, popup) : nullptr;
    if (!screen) showNotAvailable();
    return screen;
}

void MenuScreens::pushPopup(const Maker& maker)
{
    if (engine::RefPtr<BaseLayer> screen = open(maker))
        LayerManager::getInstance().pushLayer(screen.get(), true, nullptr);
}

void MenuScreens::pushShopPopup(int tab)
{
    if (engine::RefPtr<BaseLayer> screen = openShop(tab, true)) {
        LayerManager::getInstance().pushLayer(screen.get(), true, nullptr);
    }
}

}  // namespace vellmoor
