/*
 * Shows the allies in a grid and lets the player unlock, upgrade and equip them with the current
 * hero's save data. init builds the bars and frames first, because onItemSelected later finds them
 * by node name and redraws figure, stats, prices and buttons from what is stored. Each button
 * action writes the save data and then calls refresh, which runs the same redraw, so the screen
 * keeps no second copy of levels or unlocks. The only state in the layer is the selected index;
 * the tag of "upgradeNode" tells showStory whether an upgrade is on offer.
 */
#include "game/screens/AllyLayer.h"

#include <algorithm>
#include <vector>

#include "engine/skeleton/SkeletonNode.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ImageView.h"
#include "game/common/Commons.h"
#include "game/common/StatsManager.h"
#include "game/progression/QuestManager.h"
#include "game/progression/SaveManager.h"
#include "game/progression/Wallet.h"
#include "game/screens/InfoManager.h"
#include "game/screens/MenuScreens.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/ScreenDialogs.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenNodes.h"
#include "game/services/AppUtils.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"
#include "game/ui/BaseButton.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

namespace {

// Each name is both a key of the ally stats and the prefix of the node names ("hpBar", "hpStatus",
// "hpText"). The order has to match _statMaxima.
constexpr const char* _stats[] = {"hp", "atk", "def", "spd"};
// The values at which a bar is full: an atk of 500 fills 500 / 2000, a quarter of it.
constexpr float _statMaxima[] = {50000.0f, 2000.0f, 1000.0f, 250.0f};
// Also bounds the index into _unlockPrices, so a further ally needs a price there as well.
constexpr int _allyCount = 3;
// Three rows of three. Frames from _allyCount on are empty places without icon, highlight or
// click.
constexpr int _frameCount = 9;

SaveManager& save() { return SaveManager::getInstance(); }

std::vector<int> allyLevels()
{
    return save().getIntVec(SaveKey::AllyLevels, SaveManager::getDefaultText(SaveKey::AllyLevels));
}

std::string heroName() { return InfoManager::getInstance().getPlayerName(save().getCurrentPlayer()); }

// Refusal of a purchase: plays the sound and shows the text of key, with a confirm that opens the
// shop on its gold tab.
void showShopGold(const char* key)
{
    SoundUtils::playSound("mns03.mp3");
    ScreenDialogs::show(ScreenNodes::localised(key), [] { MenuScreens::pushShopPopup(1); });
}

}  // namespace

engine::RefPtr<AllyLayer> AllyLayer::create() { return BaseLayer::create<AllyLayer>(); }

// A negative index, one past the stored list and a stored value below 1 all give level 1, so the
// upgrade price, a multiple of the level, cannot drop to zero.
int AllyLayer::allyLevel(int ally)
{
    const std::vector<int> levels = allyLevels();
    const auto index = static_cast<std::size_t>(ally);
    return ally >= 0 && index < levels.size() ? std::max(1, levels[index]) : 1;
}

bool AllyLayer::isUnlocked(int ally) { return save().getIntSet(SaveKey::UnlockedAllies, "").count(ally) != 0; }

bool AllyLayer::init()
{
    if (!BaseLayer::init()) return false;
    // Bars and frames have to exist before the first onItemSelected, which would otherwise find no
    // fill to crop and no highlight to show.
    addStatusBars();
    addFrames();
    const int equipped = save().getInt(SaveKey::SelectedAlly, -1);
    // With no ally equipped (-1) or an index out of range the first ally is chosen. _selectedAlly
    // is still -1 here, so the call is not taken for a repeated selection.
    onItemSelected(equipped < 0 || equipped >= _allyCount ? 0 : equipped);
    MenuWidgets::setTextArea(this, "allyStory", 350.0f, 320.0f);
    ScreenNodes::setVisible(this, "allyStory", false);
    MenuWidgets::setTextArea(this, "requireText", 340.0f, 100.0f);
    if (auto* info = ScreenNodes::find<engine::Button>(this, "infoButton")) info->setScale9Enabled(true);
    MenuWidgets::onClick(this, "infoButton", [this] {
        engine::Node* story = ScreenNodes::find(this, "allyStory");
        // A tap shows the view that is hidden now; a missing story node counts as hidden.
        showStory(story == nullptr || !story->isVisible());
    });
    MenuWidgets::onClick(this, "goldUpgradeButton", [this] { upgrade(); });
    MenuWidgets::onClick(this, "goldUnlockButton", [this] { unlock(); });
    MenuWidgets::onClick(this, "equipButton", [this] { equip(); });
    MenuWidgets::onClick(this, "unequipButton", [this] { unequip(); });
    return true;
}

// Lays a fill picture over each stat's bar, with the same anchor and position and one step higher
// in z order. A stat whose bar or picture is missing is skipped, and onItemSelected then sets only
// its text.
void AllyLayer::addStatusBars()
{
    engine::Node* stats = ScreenNodes::find(this, "statsNode");
    if (stats == nullptr) return;
    for (const char* stat : _stats) {
        engine::Node* bar = ScreenNodes::find(stats, std::string(stat) + "Bar");
        engine::RefPtr<engine::Sprite> status = engine::Sprite::create("stats-status-bar.png");
        if (bar == nullptr || !status) continue;
        status->setAnchorPoint(bar->getAnchorPoint());
        status->setPosition(bar->getPosition());
        stats->addChild(status.get(), bar->getLocalZOrder() + 1, std::string(stat) + "Status");
    }
}

void AllyLayer::addFrames()
{
    engine::Node* parent = ScreenNodes::find(this, "parentNode");
    engine::Node* table = ScreenNodes::find(this, "allyTable");
    if (parent == nullptr || table == nullptr) return;
    for (int i = 0; i < _frameCount; ++i) {
        const int row = i / 3;
        const int column = i % 3;
        engine::RefPtr<engine::ImageView> frame = MenuWidgets::image("ally-frame");
        const engine::Size size = frame->getContentSize();
        // Frame 4 is row 1, column 1: one frame width plus 30 to the right of frame 0 and one
        // frame height plus 20 below it.
        const engine::Vector2 at(table->getPositionX() + 80.0f + static_cast<float>(column) * (size.width + 30.0f),
                                 table->getPositionY() - 70.0f - static_cast<float>(row) * (size.height + 20.0f));
        frame->setPosition(at);
        parent->addChild(frame.get(), 1, "frame_" + std::to_string(i));
        if (i >= _allyCount) continue;
        frame->setTouchEnabled(true);
        // The index is captured by value, since i goes on changing after the listener is made.
        frame->addClickEventListener([this, i](engine::Ref*) {
            SoundUtils::playSound("mns01.mp3");
            onItemSelected(i);
        });
        // Highlight and icon are siblings of the frame, not children, so each gets its own
        // position. The z orders 1, 2 and 3 put the highlight above the frame and the icon above
        // both.
        engine::RefPtr<engine::ImageView> selected = MenuWidgets::image("ally-frame-selected");
        selected->setPosition(at);
        selected->setVisible(false);
        parent->addChild(selected.get(), 2, "selected_" + std::to_string(i));
        engine::RefPtr<engine::ImageView> icon =
            MenuWidgets::image("ic-" + Commons::getAllyName(static_cast<AllyType>(i)));
        icon->setAnchorPoint(engine::Vector2(0.0f, 0.0f));
        // The icon is anchored at its lower left corner, so half the frame's size is taken off the
        // frame's centre.
        icon->setPosition(engine::Vector2(at.x - size.width / 2, at.y - size.height / 2));
        parent->addChild(icon.get(), 3, "icon_" + std::to_string(i));
    }
}

void AllyLayer::addAllyNode(int ally)
{
    engine::Node* parent = ScreenNodes::find(this, "parentNode");
    if (parent == nullptr) return;
    // The old figure goes first, so there is one "allyNode" at most. If no skeleton can be made,
    // the place stays empty instead of showing the previous ally.
    parent->removeChildByName("allyNode", true);
    engine::RefPtr<engine::SkeletonNode> figure =
        SkeletonManager::getInstance().newSkeleton(Commons::getAllyName(static_cast<AllyType>(ally)), 0);
    if (!figure) return;
    figure->setScale(1.5f);
    figure->setAnimation(0, "idle", true);
    figure->setPosition(engine::Vector2(250.0f, -520.0f));
    // Z order 0 keeps the figure behind the frames.
    parent->addChild(figure.get(), 0, "allyNode");
}

void AllyLayer::showStory(bool show)
{
    // The title names the view the next tap leads to, not the one on show.
    MenuWidgets::setTitle(this, "infoButton", ScreenNodes::localised(show ? "key_button_stats" : "key_button_info"));
    ScreenNodes::setVisible(this, "allyStory", show);
    ScreenNodes::setVisible(this, "statsNode", !show);
    engine::Node* upgrade = ScreenNodes::find(this, "upgradeNode");
    // Upgrade button and story are not shown together. Without the tag, closing the story would
    // reveal the button for an ally that cannot be upgraded now.
    if (upgrade != nullptr && upgrade->getTag() == 1) upgrade->setVisible(!show);
}

void AllyLayer::onItemSelected(int ally)
{
    // Selecting the same ally again does nothing; refresh gets past this by clearing _selectedAlly
    // first.
    if (ally == _selectedAlly || ally < 0 || ally >= _allyCount) return;
    addAllyNode(ally);
    // Needs the old index, so it has to come before _selectedAlly is overwritten.
    if (_selectedAlly >= 0) ScreenNodes::setVisible(this, "selected_" + std::to_string(_selectedAlly), false);
    ScreenNodes::setVisible(this, "selected_" + std::to_string(ally), true);
    _selectedAlly = ally;

    const int level = allyLevel(ally);
    const Stats& stats = StatsManager::getInstance().getAllyStats(static_cast<AllyType>(ally), level);
    engine::Node* hpBar = ScreenNodes::find(this, "hpBar");
    // The size of the hp bar serves for all four fills.
    const engine::Size barSize = hpBar != nullptr ? hpBar->getContentSize() : engine::Size();
    for (std::size_t s = 0; s < 4; ++s) {
        const std::string stat = _stats[s];
        const float value = stats.getFloat(stat, 0.0f);
        if (auto* status = ScreenNodes::find<engine::Sprite>(this, stat + "Status")) {
            // The picture is cropped, not scaled. An hp of 12500 gives 12500 / 50000 = 0.25 of the
            // width, and a value above the maximum stops at the full bar.
            const float width = barSize.width * std::clamp(value / _statMaxima[s], 0.0f, 1.0f);
            status->setTextureRect(engine::BoxRect(0.0f, 0.0f, width, barSize.height));
        }
        // The number is not clamped, so it can go on rising after the bar is full; fractions are
        // cut off.
        ScreenNodes::setText(this, stat + "Text", std::to_string(static_cast<int>(value)));
    }
    InfoManager& info = InfoManager::getInstance();
    ScreenNodes::setText(this, "allyName", info.getAllyName(static_cast<AllyType>(ally)));
    ScreenNodes::setText(this, "allyStory", info.getAllyStory(static_cast<AllyType>(ally)));
    ScreenNodes::setText(this, "allyLevel", MenuWidgets::localisedFormat("key_ally_level", level, _maxLevel));
    ScreenNodes::setText(this, "goldUnlockText", MenuWidgets::localisedFormat("key_money_unlock", _unlockPrices[ally]));
    ScreenNodes::setText(this, "goldUpgradeText",
                         MenuWidgets::localisedFormat("key_money_upgrade", level * _upgradePricePerLevel));

    // Everything starts hidden and untagged, so the branches below only switch on what fits the
    // ally's state.
    for (const char* name : {"unlockNode", "upgradeNode", "equipButton", "unequipButton"}) {
        ScreenNodes::setVisible(this, name, false);
    }
    ScreenNodes::setText(this, "requireText", "");
    engine::Node* upgradeNode = ScreenNodes::find(this, "upgradeNode");
    if (upgradeNode != nullptr) upgradeNode->setTag(0);

    // Equipped, unlocked and locked exclude each other. An upgrade is offered only for the
    // equipped ally, the same condition upgrade() checks.
    if (ally == save().getInt(SaveKey::SelectedAlly, -1)) {
        ScreenNodes::setVisible(this, "unequipButton", true);
        if (level < _maxLevel) {
            const int heroLevel = save().getInt(SaveKey::Level, 1);
            // An ally may not pass the hero's level: with both at 12 the text asks for hero level
            // 13. At _maxLevel neither button nor text appears.
            if (level < heroLevel) {
                engine::Node* stats = ScreenNodes::find(this, "statsNode");
                if (upgradeNode != nullptr) {
                    upgradeNode->setTag(1);
                    // A redraw while the story is open leaves the button hidden; the tag lets
                    // showStory bring it back.
                    upgradeNode->setVisible(stats == nullptr || stats->isVisible());
                }
            } else {
                ScreenNodes::setText(this, "requireText",
                                     MenuWidgets::localisedFormat("key_ally_upgrade_notice", heroLevel + 1));
            }
        }
    } else if (isUnlocked(ally)) {
        ScreenNodes::setVisible(this, "equipButton", true);
    } else {
        ScreenNodes::setVisible(this, "unlockNode", true);
    }
}

// Redraws the current ally after a change in the save data.
void AllyLayer::refresh()
{
    const int ally = _selectedAlly;
    _selectedAlly = -1;
    onItemSelected(ally);
}

bool AllyLayer::upgrade()
{
    const int ally = _selectedAlly;
    // Checks the offer again against the save data; these refusals return without sound or dialog.
    if (ally < 0 || ally != save().getInt(SaveKey::SelectedAlly, -1)) return false;
    const int level = allyLevel(ally);
    if (level >= _maxLevel || level >= save().getInt(SaveKey::Level, 1)) return false;
    // The price comes from the level before the upgrade: going from 5 to 6 costs 5000.
    const int price = level * _upgradePricePerLevel;
    bool paid = false;
    // Payment and new level share one transaction, so the gold is not stored as spent without the
    // level it bought. With too little gold the lambda leaves before it writes a level.
    const bool stored = save().transaction([&] {
        paid = Wallet::spendGold(price);
        if (!paid) return;
        std::vector<int> levels = allyLevels();
        // A short list is filled up with level 1: with one entry stored and ally 2 upgraded, ally
        // 1 gets an entry of 1.
        if (levels.size() <= static_cast<std::size_t>(ally)) levels.resize(static_cast<std::size_t>(ally) + 1, 1);
        levels[static_cast<std::size_t>(ally)] = level + 1;
        save().setIntVec(SaveKey::AllyLevels, levels);
    });
    if (!paid || !stored) {
        showShopGold("key_upgrade_ally_error");
        return false;
    }
    SoundUtils::playSound("mns02.mp3");
    // Runs after the commit, so level, price and hero-level condition are read anew.
    refresh();
    MenuWidgets::postBalances();
    QuestManager::getInstance().updateQuest(QuestItemType::GoldSpent, price);
    AppUtils::Analytics::spendVirtualCurrency(
        "upgrade_ally_" + InfoManager::getInstance().getAllyName(static_cast<AllyType>(ally)) + "(" + heroName() + ")",
        "gold", price);
    return true;
}

bool AllyLayer::unlock()
{
    const int ally = _selectedAlly;
    // An ally already owned is refused before any gold is taken, so it cannot be paid for twice.
    if (ally >= 0 && ally < _allyCount && isUnlocked(ally)) return false;
    const int price = ally >= 0 && ally < _allyCount ? _unlockPrices[ally] : 0;
    bool paid = false;
    // Gold and unlock are one commit, as in upgrade. Without a selection the transaction is not
    // started.
    const bool stored = ally >= 0 && save().transaction([&] {
        paid = Wallet::spendGold(price);
        if (paid) save().addInt(SaveKey::UnlockedAllies, ally, "");
    });
    if (!paid || !stored) {
        showShopGold("key_unlock_ally_error");
        return false;
    }
    SoundUtils::playSound("mns02.mp3");
    QuestManager::getInstance().updateQuest(QuestItemType::GoldSpent, price);
    // The ally is now unlocked but not equipped, so the redraw offers the equip button.
    refresh();
    MenuWidgets::postBalances();
    AppUtils::Analytics::spendVirtualCurrency(
        "unlock_ally_" + InfoManager::getInstance().getAllyName(static_cast<AllyType>(ally)) + "(" + heroName() + ")",
        "gold", price);
    return true;
}

void AllyLayer::equip()
{
    if (_selectedAlly < 0 || !isUnlocked(_selectedAlly)) return;
    SoundUtils::playSound("mn-0.mp3");
    // One index is stored, so equipping an ally replaces the one equipped before.
    save().setInt(SaveKey::SelectedAlly, _selectedAlly);
    refresh();
}

void AllyLayer::unequip()
{
    SoundUtils::playSound("mn-0.mp3");
    // -1 stands for no ally, the default init and onItemSelected read this key with.
    save().setInt(SaveKey::SelectedAlly, -1);
    refresh();
}

void AllyLayer::onBackPressed()
{
    // If the common layer cannot be made, this screen stays.
    if (engine::RefPtr<BaseLayer> common = ScreenFlow::makeCommonLayer()) {
        LayerManager::getInstance().setLayer(common.get(), nullptr);
    }
}

}  // namespace vellmoor
