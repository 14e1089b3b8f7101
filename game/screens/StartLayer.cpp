/*
 * Shows the title while a hidden loading layer brings in the menu resources, then waits for a
 * touch. init sets up the loading view and polls the loader's progress into the bar; onLoaded
 * swaps to the touch view and removes the loader. A touch replaces this layer with the character
 * select or, failing that, the common menu layer.
 */
#include "game/screens/StartLayer.h"

#include <algorithm>

#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "engine/ui/Widget.h"
#include "game/progression/SaveManager.h"
#include "game/screens/LoadingLayer.h"
#include "game/screens/MenuScreens.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenNodes.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

engine::RefPtr<StartLayer> StartLayer::create() { return BaseLayer::create<StartLayer>(); }

bool StartLayer::init()
{
    if (!BaseLayer::init()) return false;
    const engine::Size window = engine::Director::getInstance().getWinSize();
    // The title fills the window's height, unless the window is narrower than
    // 16:9: then it fits the heroes on either side (1100 units across) and
    // shows more of its sky and meadow.
    const float scale = std::min(window.height / 720.0f, window.width / _titleWidth);

    // At 1280 by 720 the scale is 1; at 960 by 720 the width decides and it is 960 / 1100, about
    // 0.87. Art that cannot be made is left out, and the rest sits behind the other children.
    for (const char* name : {"start-screen", "logo"}) {
        engine::RefPtr<engine::SkeletonNode> art = SkeletonManager::getInstance().newSkeleton(name, name, 1.0f, false);
        if (!art) continue;
        art->setAnimation(0, "idle", true);
        art->setPosition(window.width / 2, window.height / 2);
        art->setScale(scale);
        addChild(art.get(), -1, name);
    }

    engine::RefPtr<engine::Label> text =
        engine::Label::createWithSystemFont(ScreenNodes::localised("key_touch_start"), "Arial", 40);
    if (text) {
        text->setPosition(window.width / 2, 160.0f);
        addChild(text.get(), 0, "start-text");
    }

    if (auto* start = ScreenNodes::find<engine::Widget>(this, "start")) {
        // Without this the widget would keep its own content's size instead of the window's, and
        // touches near the edges would miss it.
        start->ignoreContentAdaptWithSize(false);
        start->setAnchorPoint(engine::Vector2(0.0f, 0.0f));
        start->setPosition(0.0f, 0.0f);
        start->setContentSize(window);
        start->addClickEventListener([this](engine::Ref*) { onTouched(); });
    }
    // Must come before the loader is made: when there is none, onLoaded runs at once and has to
    // have the last word on the view.
    showOrHide(false);

    engine::RefPtr<LoadingLayer> loading = LoadingLayer::create(LoadingType::Menu, [this] { onLoaded(); });
    if (loading) {
        // The loader stays invisible because this screen draws the progress on its own bar.
        loading->setVisible(false);
        addChild(loading.get(), 0, _loadingName);
        LoadingLayer* child = loading.get();
        schedule([this, child](float) { updateLoadingBar(child->getProgress()); }, _barKey);
    } else {
        onLoaded();
    }
    SoundUtils::playMusic("bgm01.mp3", true);
    return true;
}

// The progress poll holds a plain pointer to the loader, so it is unscheduled before the loader is
// removed.
void StartLayer::onLoaded()
{
    _loaded = true;
    showOrHide(true);
    unschedule(_barKey);
    removeChildByName(_loadingName, true);
}

void StartLayer::onTouched()
{
    SoundUtils::playSound("mns01.mp3");
    // The hero is chosen on the character select; without it the menus open
    // on the hero played last.
    const MenuScreens::Maker& select = MenuScreens::current().selectCharacter;
    // An unset maker and one that returns nothing both lead to the common menus.
    engine::RefPtr<BaseLayer> next = select ? select() : nullptr;
    if (!next) {
        // The hero's stored records (level, progress, skills) come into memory
        // as the character select would bring them.
        SaveManager& save = SaveManager::getInstance();
        save.loadData(save.getCurrentPlayer());
        next = ScreenFlow::makeCommonLayer();
    }
    if (next) LayerManager::getInstance().setLayer(next.get(), nullptr);
}

void StartLayer::showOrHide(bool show)
{
    for (const char* name : {"loading-bar", "loading-bar-border", "loading-status"}) {
        ScreenNodes::setVisible(this, name, !show);
    }
    ScreenNodes::setVisible(this, "start", show);
    engine::Node* text = ScreenNodes::find(this, "start-text");
    if (text == nullptr) return;
    text->setVisible(show);
    // Ends an earlier blink first, so that repeated calls don't run several on the same label.
    text->stopAllActions();
    if (show) text->runAction(engine::RepeatForever::create(engine::Blink::create(1.0f, 2).get()).get());
}

void StartLayer::updateLoadingBar(float progress)
{
    engine::Node* bar = ScreenNodes::find(this, "loading-bar");
    engine::Node* status = ScreenNodes::find(this, "loading-status");
    if (bar == nullptr || status == nullptr || status->getContentSize().width <= 0.0f) return;
    // Stretches the status picture so that progress 1 fills the bar less its margin. With a bar of
    // 510 and a picture of 250, progress 0.5 gives 0.5 * 500 / 250 = 1. The width check above
    // prevents a division by zero.
    status->setScaleX(progress * (bar->getContentSize().width - _barMargin) / status->getContentSize().width);
}

}  // namespace vellmoor
