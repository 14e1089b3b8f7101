/*
 * Builds a popup with a turning picture and starts a one-shot timer that takes the top layer off
 * the stack, putting itself off while a video is on screen.
 */
#include "game/ui/WaitingLayer.h"

#include "engine/actions/IntervalActions.h"
#include "engine/sprites/Sprite.h"
#include "game/services/AppUtils.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

bool WaitingLayer::init()
{
    if (!BaseLayer::init()) return false;
    // Without the picture the overlay still comes up and still times out.
    if (engine::RefPtr<engine::Sprite> spinner = engine::Sprite::create(_imageFile)) {
        spinner->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
        spinner->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        spinner->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(1.0f, _degreesPerSecond).get()).get());
        addChild(spinner.get());
    }
    scheduleOnce([this](float) { expire(); }, _lifeTime, _timerKey);
    return true;
}

void WaitingLayer::expire()
{
    if (AppUtils::isVideoOnScreen()) {
        // The timer runs once, so each look must arm the next one.
        scheduleOnce([this](float) { expire(); }, _recheckTime, _timerKey);
        return;
    }
    LayerManager::getInstance().popLayer(nullptr);
}

}  // namespace vellmoor
