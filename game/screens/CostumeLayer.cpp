/*
 * Builds the costume screen for the current hero and keeps its preview, strip, stat bars and
 * buttons in step with one index, _selected. init builds the widgets and ends by selecting the
 * worn costume; after that, scroll events pass through onListEvent to onItemSelected, which
 * redraws what depends on the choice. Wearing and buying act on _selected through CostumeManager,
 * and refreshMarks then redraws the icons and the same selection. Later code finds the nodes by
 * name, so the names given in init and addItem must match those lookups.
 */
#include "game/screens/CostumeLayer.h"
#include "game/ui/ScrollHint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/skeleton/SkeletonNode.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "game/common/Commons.h"
#include "game/common/StatsManager.h"
#include "game/progression/CostumeManager.h"
#include "game/progression/SaveManager.h"
#include "game/screens/CommonLayer.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenNodes.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

namespace {

// The order is shared with _maxima and the cases of costumeValue, which are read with the same
// index. The names are also prefixes of node names (hpBar, hpStatus, hpValue) and the keys asked
// of Stats.
constexpr const char* _stats[] = {"hp", "atk", "def", "spd"};
// The value at which each stat fills its whole bar: with a bar 275 wide, an atk of 110 is drawn
// 110 / 550 * 275 = 55 wide.
constexpr float _maxima[] = {5000.0f, 550.0f, 40.0f, 600.0f};

int costumeValue(const Costume& costume, std::size_t stat)
{
    switch (stat) {
        case 0: return costume.hp;
        case 1: return costume.atk;
        case 2: return costume.def;
        default: return costume.spd;
    }
}

engine::ListView* costumeList(engine::Node* root) { return ScreenNodes::find<engine::ListView>(root, "costumeList"); }

// Cuts the sprite to a width by narrowing its texture rectangle, so the picture is cropped and not
// squeezed. A negative width becomes 0, and a missing sprite is skipped, which lets callers pass
// the result of a failed lookup.
void clip(engine::Sprite* sprite, float width)
{
    if (sprite == nullptr) return;
    const engine::BoxRect rect = sprite->getTextureRect();
    sprite->setTextureRect(engine::BoxRect(rect.x, rect.y, std::max(0.0f, width), rect.height));
}

}  // namespace

engine::RefPtr<CostumeLayer> CostumeLayer::create() { return BaseLayer::create<CostumeLayer>(); }

bool CostumeLayer::init()
{
    if (!BaseLayer::init()) return false;
    engine::Node* parent = ScreenNodes::find(this, "parentNode");
    if (parent == nullptr) return false;
    CostumeManager& costumes = CostumeManager::getInstance();
    const PlayerType hero = SaveManager::getInstance().getCurrentPlayer();
    const int worn = costumes.getWornCostume();

    // The screen still works without a preview: a skeleton that can't be made is left out, and
    // onItemSelected checks for it again.
    if (engine::RefPtr<engine::SkeletonNode> preview =
            SkeletonManager::getInstance().newSkeleton(Commons::getPlayerName(hero), worn)) {
        preview->setSkin(CostumeManager::getSkinName(worn));
        preview->setSlotsToSetupPose();
        preview->setScale(1.5f);
        preview->setAnimation(0, "idle", true);
        preview->setPosition(engine::Vector2(250.0f, -520.0f));
        parent->addChild(preview.get(), -1, "preview");
    }
    // Each stat gets three sprites laid exactly over its bar node: the value, the gain and the
    // loss. Gain and loss stay hidden until showMoreLess needs them.
    for (const char* stat : _stats) {
        engine::Node* bar = ScreenNodes::find(parent, std::string(stat) + "Bar");
        if (bar == nullptr) continue;
        const struct {
            const char* file;
            const char* suffix;
        } layers[] = {
            {"stats-status-bar.png", "Status"}, {"stats-more-bar.png", "More"}, {"stats-less-bar.png", "Less"}};
        for (const auto& layer : layers) {
            engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create(layer.file);
            if (!sprite) continue;
            sprite->setAnchorPoint(bar->getAnchorPoint());
            sprite->setPosition(bar->getPosition());
            sprite->setVisible(std::string(layer.suffix) == "Status");
            parent->addChild(sprite.get(), bar->getLocalZOrder() + 1, std::string(stat) + layer.suffix);
        }
    }
    engine::RefPtr<engine::ListView> list = engine::ListView::create();
    list->setDirection(engine::ListView::Direction::Horizontal);
    list->setContentSize(engine::Size(ScrollHint::wholeItems(430.0f, _itemWidth), 500.0f));
    list->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
    list->setPosition(engine::Vector2(1060.0f, -300.0f));
    list->setMagneticType(engine::ListView::MagneticType::Center);
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(false);
    parent->addChild(list.get(), 1, "costumeList");
    ScrollHint::attach(list.get());
    // Items go in by costume index, because onItemSelected fetches them by list position while
    // onListEvent and refreshMarks read their tags. Position and tag have to stay equal.
    for (int i = 0; i < _costumeCount; ++i) {
        if (engine::RefPtr<engine::Widget> item =
                addItem(i, CostumeManager::getThumbnailName(hero, i), costumes.isOwned(i), i == worn)) {
            list->pushBackCustomItem(item.get());
        }
    }
    MenuWidgets::onClick(this, "changeButton", [this] { wearSelected(); });
    MenuWidgets::onClick(this, "gemUnlockButton", [this] { buySelected(); });
    list->addEventListener([this](engine::Ref*, engine::ScrollEventType type) { onListEvent(static_cast<int>(type)); });
    list->jumpToItem(static_cast<std::size_t>(std::clamp(worn, 0, _costumeCount - 1)), engine::Vector2(0.5f, 0.5f),
                     engine::Vector2(0.5f, 0.5f));
    // Comes last because it reads the strip and the bar sprites built above. The clamp keeps an
    // out-of-range worn index on the strip: -1 would select item 0.
    onItemSelected(std::clamp(worn, 0, _costumeCount - 1));
    return true;
}

// Builds one slot of the strip, with the pictures stacked by z-order: frame, selection frame,
// costume, then the marks and the name. The lock and the used mark never show together, since a
// worn costume hides its lock even when it isn't owned.
engine::RefPtr<engine::Widget> CostumeLayer::addItem(int index, const std::string& image, bool owned, bool worn)
{
    engine::RefPtr<engine::Widget> item = engine::Widget::create();
    item->setContentSize(engine::Size(_itemWidth, 500.0f));
    item->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
    engine::RefPtr<engine::Node> group = engine::Node::create();
    group->setPosition(engine::Vector2(_itemWidth / 2.0f, 250.0f));
    // The picture scale sits on this inner group because onListEvent overwrites the scale of the
    // item itself while the strip moves.
    group->setScale(_pictureScale);
    item->addChild(group.get(), 0, "group");
    group->addChild(MenuWidgets::image("costume-frame").get(), 0, "frame");
    engine::RefPtr<engine::ImageView> selected = MenuWidgets::image("costume-frame-selected");
    selected->setVisible(false);
    group->addChild(selected.get(), 1, "selected");
    group->addChild(MenuWidgets::image(image).get(), 2, "costume");
    engine::RefPtr<engine::ImageView> locked = MenuWidgets::image("ic-locked");
    locked->setVisible(!worn && !owned);
    group->addChild(locked.get(), 3, "locked");
    engine::RefPtr<engine::ImageView> used = MenuWidgets::image("ic-used");
    used->setVisible(worn);
    group->addChild(used.get(), 3, "used");
    engine::RefPtr<engine::Label> name =
        MenuWidgets::label(CostumeManager::getInstance().getLocalizedName(index), 20.0f, engine::ColorRGB::white());
    name->setPosition(engine::Vector2(0.0f, 210.0f));
    // The limit is in the group's unscaled units: 143 / 0.64 - 10 is about 213, which is drawn
    // about 137 wide and so stays within the 143 slot.
    MenuWidgets::fitWidth(name.get(), _itemWidth / _pictureScale - 10.0f);
    group->addChild(name.get(), 3, "name");
    item->setTag(index);
    item->setName("costume-" + std::to_string(index));
    return item;
}

void CostumeLayer::onListEvent(int type)
{
    engine::ListView* list = costumeList(this);
    if (list == nullptr) return;
    const auto event = static_cast<engine::ScrollEventType>(type);
    // While the strip moves, _selected changes with the centred item, so both buttons are off
    // until the movement ends.
    if (event == engine::ScrollEventType::ScrollingBegan) {
        MenuWidgets::enable(this, "changeButton", false);
        MenuWidgets::enable(this, "gemUnlockButton", false);
        return;
    }
    if (event == engine::ScrollEventType::ScrollingEnded || event == engine::ScrollEventType::AutoscrollEnded) {
        MenuWidgets::enable(this, "changeButton", true);
        MenuWidgets::enable(this, "gemUnlockButton", true);
    }
    if (event != engine::ScrollEventType::Scrolling && event != engine::ScrollEventType::ContainerMoved) return;
    engine::Widget* centre = list->getCenterItemInCurrentView();
    const float viewCentre = list->getContentSize().width / 2;
    for (engine::Widget* item : list->getItems()) {
        // The item's centre in the strip's own coordinates: its position plus the container's
        // scroll offset, corrected for an anchor that isn't in the middle.
        const float x = item->getPositionX() + list->getInnerContainerPosition().x +
                        item->getContentSize().width * (0.5f - item->getAnchorPoint().x);
        // Full size at the centre, shrinking with distance down to 0.7: an item 28.6 away is drawn
        // at 0.8, and one a full slot (143) away stops at 0.7.
        item->setScale(std::max(0.7f, 1.0f - std::fabs(x - viewCentre) / _itemWidth));
    }
    if (centre != nullptr) onItemSelected(centre->getTag());
}

// Makes index the chosen costume and redraws the preview, selection frame, texts, buttons and stat
// bars. An index outside the strip or beyond the manager's costumes changes nothing.
void CostumeLayer::onItemSelected(int index)
{
    // Movement events repeat the same centred item many times, so an unchanged index leaves before
    // any work is done.
    if (index == _selected || index < 0 || index >= _costumeCount) return;
    CostumeManager& costumes = CostumeManager::getInstance();
    if (static_cast<std::size_t>(index) >= costumes.getCostumeSize()) return;
    engine::Node* parent = ScreenNodes::find(this, "parentNode");
    if (auto* preview = ScreenNodes::find<engine::SkeletonNode>(this, "preview")) {
        preview->setSkin(CostumeManager::getSkinName(index));
        preview->setSlotsToSetupPose();
    }
    engine::ListView* list = costumeList(this);
    if (list != nullptr) {
        // The old frame is put out while _selected still holds the previous index; -1 means that
        // there is none yet.
        if (_selected >= 0)
            ScreenNodes::setVisible(list->getItem(static_cast<std::size_t>(_selected)), "selected", false);
        ScreenNodes::setVisible(list->getItem(static_cast<std::size_t>(index)), "selected", true);
    }
    _selected = index;
    const Costume& costume = costumes.getCostume(static_cast<unsigned>(index));
    ScreenNodes::setText(this, "gemUnlockText", MenuWidgets::localisedFormat("key_money_unlock", costume.gemUnlock));
    const int trial = costumes.getTrialBattles(index);
    // Stays empty when no trial battles are left, which clears the text of the costume shown
    // before.
    std::string trialText;
    if (trial == 1) trialText = MenuWidgets::localisedFormat("key_trial_costume_time_left_1", trial);
    if (trial > 1) trialText = MenuWidgets::localisedFormat("key_trial_costume_time_left_2", trial);
    ScreenNodes::setText(this, "trialCount", trialText);

    const int worn = costumes.getWornCostume();
    const bool owned = costumes.isOwned(index);
    // An unowned costume offers the purchase, an owned one the change, and an owned costume
    // already worn neither.
    ScreenNodes::setVisible(this, "unlockNode", !owned);
    ScreenNodes::setVisible(this, "changeButton", owned && index != worn);

    const PlayerType hero = SaveManager::getInstance().getCurrentPlayer();
    const Stats& base = StatsManager::getInstance().getPlayerStats(hero, 1);
    engine::Node* hpBar = ScreenNodes::find(this, "hpBar");
    // The width of the hp bar serves as the full length for all four stats.
    const float barWidth = hpBar != nullptr ? hpBar->getContentSize().width : 0.0f;
    const Costume& wornCostume = costumes.getCostume(static_cast<unsigned>(std::max(0, worn)));
    for (std::size_t s = 0; s < 4; ++s) {
        const std::string stat = _stats[s];
        const float baseValue = base.getFloat(stat, 0.0f);
        auto* status =
            parent != nullptr ? dynamic_cast<engine::Sprite*>(parent->getChildByName(stat + "Status")) : nullptr;
        // Base value and costume bonus together, as a share of the maximum: hp 1000 + 250 gives
        // 1250 / 5000, a quarter of the bar.
        const float shown = (baseValue + static_cast<float>(costumeValue(costume, s))) / _maxima[s] * barWidth;
        clip(status, std::min(barWidth, shown));
        ScreenNodes::setText(this, stat + "Value",
                             std::to_string(static_cast<int>(baseValue) + costumeValue(costume, s)));
        const int diff = costumeValue(costume, s) - costumeValue(wornCostume, s);
        const float statusX = status != nullptr ? status->getPositionX() : 0.0f;
        // A gain starts where the worn costume's value ends, so it covers the part that the chosen
        // costume adds.
        const float moreX =
            statusX + (baseValue + static_cast<float>(costumeValue(wornCostume, s))) / _maxima[s] * barWidth;
        // A loss starts where the chosen costume's bar ends, so the status sprite must be clipped
        // first. With a 275 bar, atk base 80, worn 50 and chosen 30, the status is 55 wide and the
        // loss 10 wide, reaching the worn value's 65.
        const float lessX = statusX + (status != nullptr ? status->getTextureRect().width : 0.0f);
        showMoreLess(diff,
                     parent != nullptr ? dynamic_cast<engine::Sprite*>(parent->getChildByName(stat + "More")) : nullptr,
                     parent != nullptr ? dynamic_cast<engine::Sprite*>(parent->getChildByName(stat + "Less")) : nullptr,
                     ScreenNodes::find(this, stat + "Text"), moreX, lessX,
                     static_cast<float>(std::abs(diff)) / _maxima[s] * barWidth);
    }
}

// Shows the difference to the worn costume as a green gain or a red loss. Zero hides both bars and
// empties the text. A missing bar or label is skipped.
void CostumeLayer::showMoreLess(int diff, engine::Sprite* moreBar, engine::Sprite* lessBar, engine::Node* text,
                                float moreX, float lessX, float width)
{
    auto* label = dynamic_cast<engine::Label*>(text);
    if (diff >= 1) {
        if (moreBar != nullptr) {
            moreBar->setVisible(true);
            clip(moreBar, width);
            moreBar->setPositionX(moreX);
        }
        if (lessBar != nullptr) lessBar->setVisible(false);
        if (label != nullptr) {
            label->setString("+" + std::to_string(diff));
            label->setTextColor(engine::ColorRGBA(0, 255, 0, 255));
        }
        return;
    }
    if (lessBar != nullptr) {
        lessBar->setVisible(diff != 0);
        clip(lessBar, width);
        lessBar->setPositionX(lessX);
    }
    if (moreBar != nullptr) moreBar->setVisible(false);
    if (label != nullptr) {
        // A negative number brings its own minus sign, whereas the gain above has to add its plus.
        label->setString(diff == 0 ? "" : std::to_string(diff));
        label->setTextColor(engine::ColorRGBA(255, 0, 0, 255));
    }
}

// Brings the icons of the strip up to date after a costume was worn or bought, then redraws the
// selection.
void CostumeLayer::refreshMarks()
{
    engine::ListView* list = costumeList(this);
    if (list == nullptr) return;
    CostumeManager& costumes = CostumeManager::getInstance();
    const int worn = costumes.getWornCostume();
    for (engine::Widget* item : list->getItems()) {
        const int index = item->getTag();
        ScreenNodes::setVisible(item, "used", index == worn);
        ScreenNodes::setVisible(item, "locked", index != worn && !costumes.isOwned(index));
    }
    const int index = _selected;
    // Without this reset onItemSelected would return at once for the same index, and the buttons
    // and comparison bars would keep their old state.
    _selected = -1;
    onItemSelected(index);
}

// Returns false without sound or redraw when nothing is selected or the manager refuses the
// costume.
bool CostumeLayer::wearSelected()
{
    if (_selected < 0 || !CostumeManager::getInstance().wear(_selected)) return false;
    SoundUtils::playSound("mn-0.mp3");
    refreshMarks();
    return true;
}

bool CostumeLayer::buySelected()
{
    // The marks and balances are refreshed only after a successful unlock; otherwise the screen
    // stays as it was.
    if (_selected < 0 || !CostumeManager::getInstance().unlockWithGems(_selected, CommonLayer::TAB_SHOP)) return false;
    refreshMarks();
    MenuWidgets::postBalances();
    return true;
}

void CostumeLayer::onBackPressed()
{
    // The menu frame is created anew on leaving; if that fails, this screen stays in place.
    if (engine::RefPtr<BaseLayer> common = ScreenFlow::makeCommonLayer()) {
        LayerManager::getInstance().setLayer(common.get(), nullptr);
    }
}

}  // namespace vellmoor
