/*
 * Answers the advert bridge from the game's own layer stack, texts and dialogs. It keeps no state:
 * each call asks the shared managers afresh, so the answer follows whatever layer is on top at
 * that moment.
 */
#include "game/ui/UiBridgeScreens.h"

#include "game/ui/BaseLayer.h"
#include "game/ui/DialogLayer.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/LayerManager.h"
#include "game/ui/WaitingLayer.h"

namespace vellmoor {

UiBridgeScreens& UiBridgeScreens::shared()
{
    static UiBridgeScreens screens;
    return screens;
}

bool UiBridgeScreens::isBannerWanted() const
{
    const BaseLayer* top = LayerManager::getInstance().getTopLayer();
    // With an empty stack no banner is wanted.
    return top != nullptr && top->isBannerEnabled();
}

std::string UiBridgeScreens::getText(const std::string& key) const
{
    return LanguageManager::getInstance().getString(key);
}

void UiBridgeScreens::showVideoWait()
{
    if (engine::RefPtr<WaitingLayer> waiting = WaitingLayer::create()) {
        LayerManager::getInstance().pushLayer(waiting.get(), true, nullptr);
    }
}

void UiBridgeScreens::hideVideoWait()
{
    LayerManager& layers = LayerManager::getInstance();
    // The wait may already have timed out or been covered by another layer, so only a top layer
    // bearing its name is popped.
    if (BaseLayer* top = layers.getTopLayer(); top && top->getName() == WaitingLayer::_sceneName) {
        layers.popLayer(nullptr);
    }
}

void UiBridgeScreens::showNotice(const std::string& text) { DialogLayer::show(text); }

}  // namespace vellmoor
