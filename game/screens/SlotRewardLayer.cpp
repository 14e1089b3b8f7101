/*
 * Builds the slot machine pop-up around a SlotNode and ties its three spin buttons to
 * DailyRewardManager. A spin first gets a reward index from the manager and turns the reel only if
 * it is not negative, so the reel merely displays a result already fixed. start() stores the index
 * and locks the buttons; the reel's listener later calls claimReward(), which restores them and
 * shows the reward's text. The video spin differs in that its index is fetched in the video's
 * callback.
 */
#include "game/screens/SlotRewardLayer.h"

#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "game/progression/DailyRewardManager.h"
#include "game/progression/SaveManager.h"
#include "game/screens/MenuScreens.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/ScreenDialogs.h"
#include "game/screens/ScreenNodes.h"
#include "game/screens/SlotNode.h"
#include "game/services/AppUtils.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

engine::RefPtr<SlotRewardLayer> SlotRewardLayer::create() { return BaseLayer::create<SlotRewardLayer>(); }

bool SlotRewardLayer::init()
{
    if (!BaseLayer::init()) return false;
    engine::Node* popup = ScreenNodes::find(this, "popupNode");
    if (popup == nullptr) return false;
    engine::RefPtr<SlotNode> slot = SlotNode::create();
    slot->setAlignStyle(SlotNode::Align::Right);
    slot->setShowSize(engine::Size(987.0f, 200.0f));
    slot->setGiftBoder("gift-border");
    slot->setPosition(engine::Vector2(100.0f, 300.0f));
    popup->addChild(slot.get(), 1, "slotNode");
    _slot = slot.get();
    // Over the strip: the drum's shaded ends, its gleam and its rails.
    if (engine::RefPtr<engine::ImageView> shade = MenuWidgets::image("slot-reel-shade")) {
        shade->setAnchorPoint(engine::Vector2(0.0f, 0.0f));
        shade->setPosition(slot->getPosition());
        popup->addChild(shade.get(), 2, "reelShade");
    }
    DailyRewardManager& rewards = DailyRewardManager::getInstance();
    for (unsigned i = 0; i < rewards.getSlotRewardCount(); ++i) {
        const DailyRewardItem item = rewards.getSlotRewardItem(i);
        engine::RefPtr<engine::ImageView> icon = MenuWidgets::image(item.icon);
        // Gold wins if an item has both; an item with neither gets no label.
        const int amount = item.gold > 0 ? item.gold : item.gem;
        if (amount > 0) {
            engine::RefPtr<engine::Label> text =
                MenuWidgets::label(ScreenNodes::format("%d", amount), 20.0f, engine::ColorRGB::white());
            // Outlined dark: the amounts stand on gold coins and pale gems.
            text->enableOutline(engine::ColorRGBA(19, 41, 62, 255), 3);
            text->setPosition(engine::Vector2(icon->getContentSize().width / 2, 22.0f));
            icon->addChild(text.get(), 1, "amount");
        }
        // Insertion order links the reel to the manager: icon i sits at index i, the number
        // start() hands to setRewardItem(). Skipping an item here would make the reel stop on the
        // wrong picture for later ones.
        slot->insertNode(icon.get());
    }
    // The capture is a plain pointer because the reel sits inside this layer; an owning one would
    // form a cycle of layer, reel and listener.
    slot->setRewardListener([this] { claimReward(); });
    SaveManager& save = SaveManager::getInstance();
    ScreenNodes::setVisible(this, "btnFree", save.getInt(SaveKey::FreeSpinSlot, 0) < 1);
    MenuWidgets::enable(this, "btnWatch", save.getInt(SaveKey::AdsSpinSlot, 0) <= 2);
    MenuWidgets::onClick(this, "btnFree", [this] { spinFree(); });
    MenuWidgets::onClick(this, "btnWatch", [this] { spinWithVideo(); });
    MenuWidgets::onClick(this, "btnUseGem", [this] { spinWithGems(); });
    return true;
}

int SlotRewardLayer::randomReward() { return DailyRewardManager::getInstance().randomReward(); }

void SlotRewardLayer::start(int index)
{
    _rewardIndex = index;
    for (const char* name : {"btnFree", "btnWatch", "btnUseGem", "back"}) MenuWidgets::enable(this, name, false);
    MenuWidgets::postBalances();
    if (_slot == nullptr) return;
    _slot->setRewardItem(static_cast<unsigned>(index));
    _slot->startTurn();
}

bool SlotRewardLayer::spinFree()
{
    if (_slot != nullptr && _slot->isRunning()) return false;
    const int index = DailyRewardManager::getInstance().spinFree();
    // A negative index is a refusal; returning before start() leaves the buttons and the reel as
    // they were.
    if (index < 0) return false;
    start(index);
    return true;
}

// True means only that the video was requested: no reward index exists yet, and the reel turns
// from the callback.
bool SlotRewardLayer::spinWithVideo()
{
    if (_slot != nullptr && _slot->isRunning()) return false;
    if (!DailyRewardManager::getInstance().useVideoSpin()) return false;
    MenuWidgets::enable(this, "btnWatch", false);
    // The callback may run after the layer is closed, so it holds its own reference.
    engine::RefPtr<SlotRewardLayer> self(this);
    AppUtils::showVideo([self](float amount) {
        // An amount below 1 earns no spin; enableButtons() rereads the saved count to decide
        // whether btnWatch comes back.
        if (amount < 1.0f) {
            self->enableButtons();
            return;
        }
        const int index = DailyRewardManager::getInstance().spinAfterVideo();
        if (index >= 0) self->start(index);
    });
    return true;
}

bool SlotRewardLayer::spinWithGems()
{
    if (_slot != nullptr && _slot->isRunning()) return false;
    const int index = DailyRewardManager::getInstance().spinWithGems([] { MenuScreens::pushShopPopup(0); });
    if (index < 0) return false;
    start(index);
    return true;
}

void SlotRewardLayer::enableButtons()
{
    SaveManager& save = SaveManager::getInstance();
    // The same limit as in init(): saved values 0, 1 and 2 leave the button on, 3 turns it off.
    MenuWidgets::enable(this, "btnWatch", save.getInt(SaveKey::AdsSpinSlot, 0) < 3);
    const bool free = save.getInt(SaveKey::FreeSpinSlot, 0) < 1;
    ScreenNodes::setVisible(this, "btnFree", free);
    MenuWidgets::enable(this, "btnFree", free);
    MenuWidgets::enable(this, "btnUseGem", true);
    MenuWidgets::enable(this, "back", true);
}

void SlotRewardLayer::claimReward()
{
    enableButtons();
    if (_rewardIndex < 0) return;
    ScreenDialogs::show(DailyRewardManager::getInstance().getSlotRewardText(_rewardIndex));
    // Cleared only after the text was read, so a further call shows no second dialog.
    _rewardIndex = -1;
}

void SlotRewardLayer::onBackPressed()
{
    if (_slot != nullptr && _slot->isRunning()) return;
    // Popping may drop the last other reference to this layer; self keeps it alive until the
    // method returns.
    engine::RefPtr<SlotRewardLayer> self(this);
    if (LayerManager::getInstance().getTopLayer() == this) LayerManager::getInstance().popLayer(nullptr);
}

}  // namespace vellmoor
