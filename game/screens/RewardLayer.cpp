/*
 * Lets the player pick power-ups for the coming battle and then starts it. init copies the owned
 * counts into _owned and keeps _used beside it, index for index, as the number chosen of each
 * kind. For each power-up a node is built with either a use button or a buy button showing, and
 * the listeners change _owned, _used and the node's labels together. Choosing only marks a
 * power-up here; play hands _used to PowerUpManager and then opens the battle. Buying, in
 * contrast, takes effect at once.
 */
#include "game/screens/RewardLayer.h"

#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "game/battle/StageManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/progression/Wallet.h"
#include "game/screens/MenuScreens.h"
#include "game/screens/ScreenDialogs.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenNodes.h"
#include "game/services/SoundUtils.h"
#include "game/ui/BaseButton.h"

namespace vellmoor {

namespace {

const engine::ColorRGB _noneLeft(220, 12, 64);
const engine::ColorRGB _white(255, 255, 255);
constexpr float _spacing = 175.0f;
// With the spacing of 175, five power-ups stand at -350, -175, 0, 175 and 350, centred on the
// pop-up's origin.
constexpr float _firstX = -350.0f;
constexpr float _row = -64.0f;

// The tag is the button's state: 0 for not chosen, 1 for chosen. toggleUse reads it, so a new
// button has to start at 0. The two scales differ, which is why the captions are added beside the
// button and not as its children, where they would be squeezed too.
engine::RefPtr<BaseButton> blueButton()
{
    engine::RefPtr<BaseButton> button = BaseButton::create("btn-blue", "btn-blue", "", engine::TextureResType::Plist);
    if (button) {
        button->setScaleX(0.5f);
        button->setScaleY(0.7f);
        button->setTag(0);
    }
    return button;
}

engine::RefPtr<engine::Label> centredText(const std::string& text, float size)
{
    engine::RefPtr<engine::Label> label = engine::Label::createWithSystemFont(text, "Arial", size);
    if (label) label->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
    return label;
}

}  // namespace

engine::RefPtr<RewardLayer> RewardLayer::create() { return BaseLayer::create<RewardLayer>(); }

bool RewardLayer::init()
{
    if (!BaseLayer::init()) return false;
    _owned = PowerUpManager::getInstance().getOwnedCounts();
    // The same length as _owned, so an index checked against one list is valid for the other.
    _used.assign(_owned.size(), 0);

    StageManager& stages = StageManager::getInstance();
    // The indices count from zero and the title from one: zone index 0 and stage index 4 are shown
    // as 1 and 5.
    ScreenNodes::setText(this, "stageText",
                         ScreenNodes::format(ScreenNodes::localised("key_title_zone_stage"),
                                             stages.getCurrentZoneIndex() + 1, stages.getCurrentStageIndex() + 1));
    const Stage& stage = stages.getCurrentStage();
    ScreenNodes::setText(this, "goldText", std::to_string(stage.getGold()));
    ScreenNodes::setText(this, "expText", std::to_string(stage.getExp()));

    if (engine::Node* popup = ScreenNodes::find(this, "popupNode")) {
        const auto count = static_cast<unsigned>(PowerUpManager::getInstance().getPowerUpCount());
        for (unsigned i = 0; i < count; ++i) {
            engine::RefPtr<engine::Node> node = addPowerUp(i);
            // A power-up without a node leaves a gap, since the position depends on i and not on
            // how many were added.
            if (!node) continue;
            node->setPosition(_spacing * static_cast<float>(i) + _firstX, _row);
            popup->addChild(node.get(), 1);
        }
    }
    if (auto* playButton = ScreenNodes::find<engine::Widget>(this, "playButton")) {
        playButton->addClickEventListener([this](engine::Ref*) { play(); });
    }
    return true;
}

// Builds the icon, the count, the use button and the buy group, collecting the parts that change
// in a slot. The icon and the buy button may be missing, but without the count or the use button
// the node is given up, because the listeners use those pointers unchecked.
engine::RefPtr<engine::Node> RewardLayer::addPowerUp(unsigned index)
{
    PowerUpManager& powerUps = PowerUpManager::getInstance();
    if (index >= powerUps.getPowerUpCount() || index >= _owned.size()) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    engine::RefPtr<engine::Node> node = engine::Node::create();
    node->setName("powerUp_" + std::to_string(index));

    if (engine::RefPtr<engine::ImageView> icon =
            engine::ImageView::create(powerUps.getPowerUpItem(index).icon, engine::TextureResType::Plist)) {
        node->addChild(icon.get(), 0, "icon");
    }
    PowerUpSlot slot;
    if (!addCount(*node, i, slot)) return nullptr;
    engine::RefPtr<engine::Node> buyGroup = engine::Node::create();
    buyGroup->setPosition(0.0f, -90.0f);
    node->addChild(buyGroup.get(), 1, "buyGroup");
    // Has to be filled in before the listeners below copy the slot.
    slot.buyGroup = buyGroup.get();
    if (!addUseButton(*node, slot)) return nullptr;
    BaseButton* buy = addBuyButton(*buyGroup);
    // The use button and the buy group share one place at y = -90, so exactly one of them may
    // show: use when at least one is owned, buy when none is.
    const bool owned = _owned[i] >= 1;
    slot.buyGroup->setVisible(!owned);
    slot.use->setVisible(owned);
    slot.useText->setVisible(owned);

    // The slot is captured by value because it is a local; the copies carry the same node
    // pointers.
    slot.use->addClickEventListener([this, i, slot](engine::Ref*) { toggleUse(i, slot); });
    if (buy != nullptr) buy->addClickEventListener([this, index, slot](engine::Ref*) { buyAndUse(index, slot); });
    return node;
}

bool RewardLayer::addCount(engine::Node& node, std::size_t i, PowerUpSlot& slot)
{
    engine::RefPtr<engine::Label> count = centredText(std::to_string(_owned[i]), 25);
    if (!count) return false;
    count->enableOutline(engine::ColorRGBA(19, 41, 62, 255), 3);
    // Red marks that none is left, the same rule the count follows when a choice is made or taken
    // back.
    count->setColor(_owned[i] == 0 ? _noneLeft : _white);
    count->setPosition(0.0f, -45.0f);
    node.addChild(count.get(), 1, "count");
    slot.count = count.get();
    return true;
}

bool RewardLayer::addUseButton(engine::Node& node, PowerUpSlot& slot)
{
    engine::RefPtr<BaseButton> use = blueButton();
    engine::RefPtr<engine::Label> useLabel = centredText(ScreenNodes::localised("key_button_use"), 30);
    if (!use || !useLabel) return false;
    use->setPosition(engine::Vector2(0.0f, -90.0f));
    node.addChild(use.get(), 1, "useButton");
    useLabel->setPosition(0.0f, -88.0f);
    node.addChild(useLabel.get(), 2, "useLabel");
    slot.use = use.get();
    slot.useText = useLabel.get();
    return true;
}

// The button is returned as a plain pointer that buyGroup keeps alive; the caller attaches the
// listener, as it holds the finished slot. A missing gem picture does not stop the button from
// being made.
BaseButton* RewardLayer::addBuyButton(engine::Node& buyGroup)
{
    engine::RefPtr<BaseButton> buy = blueButton();
    engine::RefPtr<engine::Label> price = centredText("1", 30);
    if (!buy || !price) return nullptr;
    buyGroup.addChild(buy.get(), 0, "buyButton");
    price->setPosition(10.0f, 3.0f);
    buyGroup.addChild(price.get(), 1, "price");
    if (engine::RefPtr<engine::ImageView> gem = engine::ImageView::create("ic-gem", engine::TextureResType::Plist)) {
        gem->setScale(0.5f);
        // Keeps the gem left of the number whatever its width: a price 16 wide puts it at 10 - 8 -
        // 20 = -18.
        gem->setPosition(engine::Vector2(10.0f - price->getContentSize().width / 2 - 20.0f, 3.0f));
        buyGroup.addChild(gem.get(), 1, "gem");
    }
    return buy.get();
}

// Flips between chosen and not chosen. _owned stays as it is, and the label shows what would be
// left: with 3 owned, choosing shows 2 and taking it back shows 3 again.
void RewardLayer::toggleUse(std::size_t i, const PowerUpSlot& slot)
{
    SoundUtils::playSound("mns01.mp3");
    if (slot.use->getTag() != 0) {
        slot.use->setTag(0);
        slot.useText->setString(ScreenNodes::localised("key_button_use"));
        // The floor at zero keeps a count from going negative when nothing was added on choosing.
        _used[i] = std::max(0, _used[i] - 1);
        // White needs no test here, because the use button shows only when at least one is owned.
        slot.count->setColor(_white);
        slot.count->setString(std::to_string(_owned[i]));
        return;
    }
    slot.use->setTag(1);
    slot.useText->setString(ScreenNodes::localised("key_button_used"));
    if (_owned[i] > 0) {
        _used[i] += 1;
        slot.count->setString(std::to_string(_owned[i] - 1));
        // Choosing the last one shows 0 in red.
        slot.count->setColor(_owned[i] - 1 == 0 ? _noneLeft : _white);
    }
}

// Reached only from the buy button, which shows while none is owned. Too few gems lead to an offer
// to open the shop, and nothing changes on this screen.
void RewardLayer::buyAndUse(unsigned index, const PowerUpSlot& slot)
{
    if (Wallet::gems() < PowerUpManager::_gemPrice) {
        SoundUtils::playSound("mns03.mp3");
        ScreenDialogs::show("Not enough gem to buy this item! Would you like to visit shop?",
                            [] { MenuScreens::pushShopPopup(0); });
        return;
    }
    // When the purchase is refused, the counts and buttons stay as they were.
    if (!PowerUpManager::getInstance().buyWithGem(static_cast<int>(index))) return;
    const auto i = static_cast<std::size_t>(index);
    // The bought one is marked as chosen straight away: _owned goes from 0 to 1, _used from 0 to 1
    // and the label shows 0, so red is right without a test. With the buy group hidden, the use
    // button can now take the choice back.
    _owned[i] += 1;
    slot.buyGroup->setVisible(false);
    slot.use->setVisible(true);
    slot.useText->setVisible(true);
    slot.use->setTag(1);
    slot.useText->setString(ScreenNodes::localised("key_button_used"));
    _used[i] += 1;
    slot.count->setString(std::to_string(_owned[i] - 1));
    slot.count->setColor(_noneLeft);
}

void RewardLayer::play()
{
    // The chosen power-ups are paid now and serve the coming battle.
    PowerUpManager::getInstance().startBattle(_used);
    // Comes last because it puts a loading screen in place of the current layers, which may
    // release this pop-up.
    ScreenFlow::openBattle();
}

}  // namespace vellmoor
