/*
 * Builds the rating pop-up and records the answer in the key-value store. The create() that takes
 * a key gives initDialog() one storing function per button; the one without arguments stores
 * nothing. show() uses the class's own key and values and pushes the result. An answer is stored
 * before the layer closes, and the rate button also waits for a timer before it calls
 * AppUtils::rate() and closes.
 */
#include "game/ui/RateDialogLayer.h"

#include "engine/store/KeyValueStore.h"
#include "engine/text/Label.h"
#include "engine/ui/Widget.h"
#include "game/services/AppUtils.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

namespace {

// A fixed box for the message: initDialog() centres the text in it both ways, so short and long
// translations share the same middle.
constexpr float _msgWidth = 700.0f;
constexpr float _msgHeight = 300.0f;

}  // namespace

engine::RefPtr<RateDialogLayer> RateDialogLayer::create(const std::string& key, int laterValue, int dislikeValue,
                                                        int defaultValue)
{
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    // A missing entry reads as defaultValue. Only _ratedValue stops the dialog; with any other
    // value it is built again.
    if (store.getIntegerForKey(key, defaultValue) == _ratedValue) return nullptr;
    engine::RefPtr<RateDialogLayer> layer = BaseLayer::create<RateDialogLayer>();
    if (!layer) return nullptr;
    // Key and values are captured by copy, because the functions run on a later click, when the
    // caller's string may be gone.
    layer->initDialog([key, laterValue] { engine::KeyValueStore::shared().setIntegerForKey(key, laterValue); },
                      [key, dislikeValue] { engine::KeyValueStore::shared().setIntegerForKey(key, dislikeValue); },
                      [key] { engine::KeyValueStore::shared().setIntegerForKey(key, _ratedValue); });
    return layer;
}

engine::RefPtr<RateDialogLayer> RateDialogLayer::create()
{
    engine::RefPtr<RateDialogLayer> layer = BaseLayer::create<RateDialogLayer>();
    // With empty actions the buttons still close the dialog, and rate still calls
    // AppUtils::rate().
    if (layer) layer->initDialog(nullptr, nullptr, nullptr);
    return layer;
}

engine::RefPtr<RateDialogLayer> RateDialogLayer::show()
{
    engine::RefPtr<RateDialogLayer> layer = create(_rateKey, _laterValue, _dislikeValue, _unanswered);
    // Null means already rated or not built, so callers must check the result.
    if (layer) LayerManager::getInstance().pushLayer(layer.get(), true, nullptr);
    return layer;
}

void RateDialogLayer::initDialog(Action onLater, Action onDislike, Action onRate)
{
    engine::Node* popup = findNode(this, "popupNode");
    if (popup == nullptr) popup = this;
    if (auto* dislike = dynamic_cast<engine::Widget*>(findNode(popup, "dislike"))) {
        // The action runs before close(), because the pop can release the layer together with this
        // listener and what it captured.
        dislike->addClickEventListener([this, onDislike](engine::Ref*) {
            if (onDislike) onDislike();
            close();
        });
    }
    if (auto* later = dynamic_cast<engine::Widget*>(findNode(popup, "later"))) {
        later->addClickEventListener([this, onLater](engine::Ref*) {
            if (onLater) onLater();
            close();
        });
    }
    if (auto* rate = dynamic_cast<engine::Widget*>(findNode(popup, "rate"))) {
        rate->addClickEventListener([this, rate, onRate](engine::Ref*) {
            if (onRate) onRate();
            // The answer is already stored at this point, so it is kept even if the timer never
            // fires.
            rate->scheduleOnce(
                [this](float) {
                    AppUtils::rate();
                    close();
                },
                _rateDelay, _rateTimerKey);
        });
    }
    if (auto* msg = dynamic_cast<engine::Label*>(findNode(popup, "msg"))) {
        msg->setDimensions(_msgWidth, _msgHeight);
        msg->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    }
}

void RateDialogLayer::close()
{
    engine::RefPtr<RateDialogLayer> self(this);
    LayerManager& layers = LayerManager::getInstance();
    // If another layer has come on top during the rate delay, nothing is popped and this dialog
    // stays on the stack.
    if (layers.getTopLayer() == this) layers.popLayer(nullptr);
}

}  // namespace vellmoor
