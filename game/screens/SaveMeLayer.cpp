/*
 * Offers to revive the hero for gems or for a watched video, and reports a revival to the battle
 * by an event. init reads the balance and the zone's price once, and the gem button is decided
 * from those. Both ways of paying, and declining, end in close, which succeeds at most once; the
 * saved event is posted only after it has returned true, so one offer gives at most one revival.
 */
#include "game/screens/SaveMeLayer.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/Widget.h"
#include "game/battle/StageManager.h"
#include "game/common/GameEvents.h"
#include "game/progression/SaveManager.h"
#include "game/screens/ProgressLinks.h"
#include "game/screens/ScreenNodes.h"
#include "game/services/AppUtils.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

namespace {

constexpr int _prices[] = {2, 2, 2, 2};

void postSaved(bool withGems)
{
    // The event carries a pointer to this local, so a listener has to read the value during the
    // dispatch and must not keep the pointer.
    bool payload = withGems;
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(GameEvents::CharacterSaved, &payload);
}

}  // namespace

engine::RefPtr<SaveMeLayer> SaveMeLayer::create() { return BaseLayer::create<SaveMeLayer>(); }

int SaveMeLayer::revivalPrice(int zone)
{
    // Zones beyond the table cost what the last one does.
    constexpr int count = static_cast<int>(sizeof _prices / sizeof _prices[0]);
    if (zone < 0) zone = 0;
    // With four prices, zone 7 takes index 3, and a negative zone was raised to 0 above.
    return _prices[zone < count ? zone : count - 1];
}

bool SaveMeLayer::init()
{
    if (!BaseLayer::init()) return false;
    _balance = SaveManager::getInstance().getInt(SaveKey::PlayerGem, 0);
    _price = revivalPrice(StageManager::getInstance().getCurrentZoneIndex());
    ScreenNodes::setText(this, "gemText", std::to_string(_price));

    _watchButton = ScreenNodes::find<engine::Widget>(this, "watchButton");
    if (_watchButton) {
        if (AppUtils::isVideoLoaded()) {
            _watchButton->addClickEventListener([this](engine::Ref*) { watchVideo(); });
        } else {
            _watchButton->setEnabled(false);
            AppUtils::loadVideo();
        }
    }
    _gemButton = ScreenNodes::find<engine::Widget>(this, "gemButton");
    if (_gemButton) {
        if (canAfford()) {
            _gemButton->addClickEventListener([this](engine::Ref*) { payWithGems(); });
        } else {
            _gemButton->setEnabled(false);
        }
    }
    // Counts the offer itself, whether or not either button can be used.
    ProgressLinks::reportQuest(QuestRevivalsOffered, 1);
    return true;
}

void SaveMeLayer::enableButtons(bool video, bool gem)
{
    // This can only switch the gem button off: one that is already disabled is passed over, even
    // when gem is true.
    if (_gemButton && _gemButton->isEnabled()) _gemButton->setEnabled(gem);
    if (_watchButton && AppUtils::isVideoLoaded()) _watchButton->setEnabled(video);
}

void SaveMeLayer::payWithGems()
{
    if (_closed || !_gemButton || !_gemButton->isEnabled() || !canAfford()) return;
    AppUtils::Analytics::spendVirtualCurrency("save_me", "gem", _price);
    engine::RefPtr<SaveMeLayer> self(this);
    // Gems are taken only once the pop-up has closed, so a refused close costs nothing. The
    // reference above keeps the layer alive, as popping it may drop the last one.
    if (!close()) return;
    // Stored before the events go out, so their listeners read the new balance: 5 gems at a price
    // of 2 leave 3.
    SaveManager::getInstance().setInt(SaveKey::PlayerGem, _balance - _price);
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(GameEvents::UpdateCommonText);
    postSaved(true);
}

void SaveMeLayer::watchVideo()
{
    if (_closed) return;
    engine::RefPtr<SaveMeLayer> self(this);
    AppUtils::showVideo([self](float amount) { self->onVideoWatched(amount); });
}

void SaveMeLayer::onVideoWatched(float amount)
{
    if (_watchButton) _watchButton->setEnabled(false);
    // A video not watched to the end leaves the offer open, with gems or declining still possible.
    if (amount < 1.0f) return;
    if (close()) postSaved(false);
}

void SaveMeLayer::decline()
{
    engine::RefPtr<SaveMeLayer> self(this);
    close();
}

bool SaveMeLayer::close()
{
    LayerManager& layers = LayerManager::getInstance();
    if (_closed || layers.getTopLayer() != this) return false;
    // Set before the pop, so a second call made while the layer is being removed returns false.
    _closed = true;
    layers.popLayer(nullptr);
    return true;
}

}  // namespace vellmoor
