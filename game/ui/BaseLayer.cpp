/*
 * Sets up a screen in init and carries both ways of going back along one path. The back key calls
 * onBackPressed, which releases the back button; that button's click handler then calls
 * navigateBack, which changes the LayerManager's stack. The button pointer is found once, after
 * the scene description has been loaded, and a screen without one ignores the key.
 */
#include "game/ui/BaseLayer.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/Widget.h"
#include "game/ui/LayerManager.h"
#include "game/ui/ScreenArea.h"
#include "game/ui/UIManager.h"

namespace vellmoor {

bool BaseLayer::init()
{
    const engine::Size window = engine::Director::getInstance().getWinSize();
    engine::EventDispatcher& dispatcher = engine::Director::getInstance().getEventDispatcher();
    if (isPopup()) {
        if (!initWithColor(engine::ColorRGBA(0, 0, 0, 255), window.width, window.height)) return false;
        setOpacity(_popupOpacity);
        dimShownBands(window);
        engine::RefPtr<engine::EventListenerTouchOneByOne> blocker = engine::EventListenerTouchOneByOne::create();
        blocker->setSwallowTouches(true);
        // Answering true claims the touch, and only a claimed touch can be swallowed; a false
        // answer would let it go on to the screens below.
        blocker->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        dispatcher.addEventListenerWithSceneGraphPriority(blocker.get(), this);
    } else {
        if (!initWithColor(engine::ColorRGBA(0, 0, 0, 0), window.width, window.height)) return false;
    }

    setName(getSceneName());
    UIManager::getInstance().loadScene(getSceneName(), this);

    // This has to follow loadScene, which supplies the nodes being searched.
    _backButton = findBackButton(this);
    if (_backButton) _backButton->addClickEventListener([this](engine::Ref*) { navigateBack(); });

    engine::RefPtr<engine::EventListenerKeyboard> keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        if (key != engine::KeyCode::Back) return;
        // The key stops at this screen even when onBackPressed then finds nothing to click.
        event->stopPropagation();
        // The handler may pop this screen; keep it alive until it returns.
        engine::RefPtr<BaseLayer> self(this);
        onBackPressed();
    };
    dispatcher.addEventListenerWithSceneGraphPriority(keys.get(), this);
    return true;
}

void BaseLayer::dimShownBands(const engine::Size& window)
{
    // A window wider (or taller) than the design shows bands beside it: they
    // are dimmed like the rest, so the screens under a pop-up do not show
    // through at the sides.
    const engine::BoxRect shown = ScreenArea::shown();
    // With a window 960 wide and a shown area from x = -100 to 1060, the left band is 100 wide at
    // -100 and the right one 100 wide at 960. The side bands take the full shown height and the
    // other two only the window's width, so no corner is dimmed twice.
    const engine::BoxRect bands[] = {
        {shown.x, shown.y, -shown.x, shown.height},
        {window.width, shown.y, shown.getMaxX() - window.width, shown.height},
        {0.0f, shown.y, window.width, -shown.y},
        {0.0f, window.height, window.width, shown.getMaxY() - window.height},
    };
    for (const engine::BoxRect& band : bands) {
        // A side where the shown area ends at the window's edge gives a size of 0 and needs no
        // band.
        if (band.width <= 0.0f || band.height <= 0.0f) continue;
        engine::RefPtr<engine::LayerColor> dim =
            engine::LayerColor::create(engine::ColorRGBA(0, 0, 0, 255), band.width, band.height);
        dim->setOpacity(_popupOpacity);
        dim->setPosition(band.x, band.y);
        addChild(dim.get(), _dimZOrder, "dimBand");
    }
}

engine::Widget* BaseLayer::findBackButton(engine::Node* node)
{
    if (!node) return nullptr;
    for (const auto& child : node->getChildren()) {
        // A node with the right name that is not a widget is passed over here, but its subtree is
        // still searched by the second loop.
        if (child->getName() != _backButtonName) continue;
        if (auto* widget = dynamic_cast<engine::Widget*>(child.get())) return widget;
    }
    for (const auto& child : node->getChildren()) {
        if (engine::Widget* found = findBackButton(child.get())) return found;
    }
    return nullptr;
}

void BaseLayer::onBackPressed()
{
    if (!_backButton || !_backButton->isVisible() || !_backButton->isEnabled()) return;
    _backButton->releaseUpEvent();
}

void BaseLayer::navigateBack()
{
    LayerManager& manager = LayerManager::getInstance();
    engine::RefPtr<BaseLayer> back = getBackLayer();
    // With two or more screens only the top one gives way to the back screen; a lone screen is
    // replaced through setLayer. Without a back screen a lone screen stays, so going back never
    // empties the stack.
    const bool several = manager.getLayerCount() >= 2;
    if (back) {
        if (several) {
            manager.replaceLayer(back.get(), nullptr);
        } else {
            manager.setLayer(back.get(), nullptr);
        }
        return;
    }
    if (several) manager.popLayer(nullptr);
}

}  // namespace vellmoor
