/*
 * Builds a pop-up with a row of gifts that are opened one after another, each after a countdown.
 * The whole state is the index of the next gift and the seconds left, both read from
 * DailyRewardManager when the layer is built. The gift nodes are created once with all their
 * parts, and later steps find those parts by name and only show, hide or recolour them. A timer
 * lowers the seconds, and at zero the claim button takes the place of the clock. A successful
 * claim moves on to the next gift and starts a new wait.
 */
#include "game/screens/OnlineRewardLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "game/progression/DailyRewardManager.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/ScreenDialogs.h"
#include "game/screens/ScreenNodes.h"
#include "game/ui/BaseButton.h"
#include "game/ui/LayerManager.h"
#include "game/ui/UIImageSource.h"

namespace vellmoor {

namespace {

// Names count from one while indexes count from zero, so gift 0 is "gift-1". Building and every
// later lookup go through here and so agree.
std::string giftName(int gift) { return "gift-" + std::to_string(gift + 1); }

// Keeps the present picture when the view or the image is not found.
void setImage(engine::Node* root, const char* name, const char* image)
{
    auto* view = ScreenNodes::find<engine::ImageView>(root, name);
    const UIImageSource source = UIImageSource::resolve(image);
    if (view != nullptr && source.exists()) view->loadTexture(source.name, source.type);
}

}  // namespace

engine::RefPtr<OnlineRewardLayer> OnlineRewardLayer::create() { return BaseLayer::create<OnlineRewardLayer>(); }

bool OnlineRewardLayer::init()
{
    if (!BaseLayer::init()) return false;
    // The gift nodes must exist before loadGift(), which looks them up by name and skips those it
    // can't find.
    for (int i = 0; i < _giftCount; ++i) addGift(i);
    DailyRewardManager& rewards = DailyRewardManager::getInstance();
    _secondsLeft = static_cast<int>(rewards.getOnlineSecondsLeft());
    _nextGift = rewards.getOnlineReward();
    // With no time left there is nothing to count, and loadGift() shows the claim button straight
    // away.
    if (_secondsLeft > 0) startCountdown();
    loadGift();
    return true;
}

void OnlineRewardLayer::addGift(int gift)
{
    engine::Node* popup = ScreenNodes::find(this, "popupNode");
    if (popup == nullptr) return;
    engine::RefPtr<engine::Node> node = engine::Node::create();
    // Gifts zigzag from left to right: gift 0 is at (200, 400), gift 1 at (400, 150), gift 4 at
    // (1000, 400).
    node->setPosition(engine::Vector2(200.0f + 200.0f * static_cast<float>(gift), gift % 2 == 1 ? 150.0f : 400.0f));
    popup->addChild(node.get(), 1, giftName(gift));
    // Lines join a gift to the one after it, so the last gift has none. Each is anchored at its
    // left end to start from its own gift, and the angle changes sign with the zigzag.
    if (gift < _giftCount - 1) {
        const float angle = gift % 2 == 0 ? 50.0f : -50.0f;
        for (const char* line : {"gift_locked_line", "gift_unlocked_line"}) {
            engine::RefPtr<engine::ImageView> image = MenuWidgets::image(line);
            image->setAnchorPoint(engine::Vector2(0.0f, 0.5f));
            image->setRotation(angle);
            node->addChild(image.get(), -1, std::string(line) == "gift_locked_line" ? "lockedLine" : "unlockedLine");
        }
    }
    node->addChild(MenuWidgets::image("ic-gift").get(), 0, "giftImage");
    engine::RefPtr<BaseButton> claim = MenuWidgets::button("btn-green");
    claim->setScale9Enabled(true);
    claim->setContentSize(engine::Size(150.0f, 50.0f));
    claim->setPosition(engine::Vector2(0.0f, -90.0f));
    claim->setTitleText(ScreenNodes::localised("key_button_claim"));
    claim->setTitleFontName("Arial");
    claim->setTitleFontSize(25.0f);
    claim->addClickEventListener([this, gift](engine::Ref*) { claimReward(static_cast<unsigned>(gift)); });
    node->addChild(claim.get(), 2, "btnClaim");
    // The clock lies exactly where the claim button is; loadGift() shows at most one of the two.
    engine::RefPtr<engine::ImageView> timeBg = MenuWidgets::image("dark-bg");
    timeBg->setScale9Enabled(true);
    timeBg->setContentSize(engine::Size(150.0f, 50.0f));
    timeBg->setPosition(engine::Vector2(0.0f, -90.0f));
    timeBg->setOpacity(190);
    node->addChild(timeBg.get(), 2, "timeBg");
    engine::RefPtr<engine::Label> time = MenuWidgets::label("00:00", 30.0f, engine::ColorRGB(176, 254, 254));
    time->setPosition(engine::Vector2(0.0f, -90.0f));
    node->addChild(time.get(), 3, "textTime");
    node->addChild(MenuWidgets::image("ic-check").get(), 3, "iconCheck");
}

// Gifts before _nextGift are drawn as claimed, _nextGift itself as waiting or claimable, and later
// ones as locked. Each branch sets every part whose look depends on the state, because the same
// nodes are redrawn after a claim.
void OnlineRewardLayer::loadGift()
{
    for (int i = 0; i < _giftCount; ++i) {
        engine::Node* gift = ScreenNodes::find(this, giftName(i));
        if (gift == nullptr) continue;
        auto* image = ScreenNodes::find<engine::ImageView>(gift, "giftImage");
        if (i < _nextGift) {
            setImage(gift, "giftImage", "ic-gift");
            if (image != nullptr) image->setColor(engine::ColorRGB(150, 150, 150));
            for (const char* name : {"timeBg", "textTime", "btnClaim"}) ScreenNodes::setVisible(gift, name, false);
            ScreenNodes::setVisible(gift, "iconCheck", true);
            ScreenNodes::setVisible(gift, "unlockedLine", true);
        } else if (i == _nextGift) {
            setImage(gift, "giftImage", "ic-gift");
            if (image != nullptr) image->setColor(engine::ColorRGB::white());
            ScreenNodes::setVisible(gift, "iconCheck", false);
            ScreenNodes::setVisible(gift, "unlockedLine", false);
            const bool waiting = _secondsLeft > 0;
            char text[16];
            std::snprintf(text, sizeof text, "%02d:%02d", _secondsLeft / 60, _secondsLeft % 60);
            ScreenNodes::setText(gift, "textTime", text);
            ScreenNodes::setVisible(gift, "timeBg", waiting);
            ScreenNodes::setVisible(gift, "textTime", waiting);
            ScreenNodes::setVisible(gift, "btnClaim", !waiting);
        } else {
            setImage(gift, "giftImage", "ic-gift-disable");
            if (image != nullptr) image->setColor(engine::ColorRGB::white());
            for (const char* name : {"timeBg", "textTime", "btnClaim", "iconCheck", "unlockedLine"}) {
                ScreenNodes::setVisible(gift, name, false);
            }
        }
    }
}

void OnlineRewardLayer::startCountdown()
{
    _owed = 0.0f;
    // Removing the old timer first keeps a claim from leaving two of them counting at once.
    unschedule("onlineTime");
    schedule([this](float dt) { updateTime(dt); }, 1.0f, "onlineTime");
}

void OnlineRewardLayer::updateTime(float dt)
{
    _owed += dt;
    // Time is rounded up to whole seconds and the excess is carried over as a negative debt. Two
    // ticks of 1.5 s take off 2 and then 1, which is 3 in all. The 0.001 keeps a tick of 1.0005 s
    // from counting as 2.
    const int whole = static_cast<int>(std::ceil(_owed - 0.001f));
    _owed -= static_cast<float>(whole);
    // A late tick can be longer than the time left, so the clock stops at 00:00.
    _secondsLeft = std::max(0, _secondsLeft - whole);
    if (engine::Node* gift = ScreenNodes::find(this, giftName(_nextGift))) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", _secondsLeft / 60, _secondsLeft % 60);
        ScreenNodes::setText(gift, "textTime", text);
    }
    if (_secondsLeft <= 0) {
        unschedule("onlineTime");
        loadGift();
    }
}

bool OnlineRewardLayer::claimReward(unsigned gift)
{
    // Only the next gift can be claimed, and only once its countdown is over.
    if (static_cast<int>(gift) != _nextGift || _secondsLeft > 0) return false;
    DailyRewardManager& rewards = DailyRewardManager::getInstance();
    const std::string text = rewards.claimOnlineReward();
    // An empty text counts as a refusal, and at this point the layer's own state is still
    // unchanged.
    if (text.empty()) return false;
    _nextGift = rewards.getOnlineReward();
    _secondsLeft = DailyRewardManager::_onlineGiftSeconds;
    // Draws from _nextGift and _secondsLeft, so both must be set before it.
    loadGift();
    startCountdown();
    MenuWidgets::postBalances();
    ScreenDialogs::show(text);
    return true;
}

void OnlineRewardLayer::onBackPressed()
{
    // Holds the layer until the method returns, even if popping it releases the manager's
    // reference.
    engine::RefPtr<OnlineRewardLayer> self(this);
    if (LayerManager::getInstance().getTopLayer() == this) LayerManager::getInstance().popLayer(nullptr);
}

}  // namespace vellmoor
