/*
 * Builds a row of five hero cells and keeps one hero selected. A tap on a cell runs onItemClicked,
 * which redraws the figure, statistics, story and either the prices or the select button from the
 * hero's index. That index, _selectedType, is what the unlock, try and select handlers act on, so
 * it must be set before they can do anything. The set of unlocked heroes is read from SaveManager
 * at every check, while the worn costumes are read once in init.
 */
#include "game/screens/SelectCharacterLayer.h"

#include "engine/director/Director.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "game/battle/StageManager.h"
#include "game/common/Commons.h"
#include "game/common/StatsManager.h"
#include "game/progression/CostumeManager.h"
#include "game/progression/QuestManager.h"
#include "game/progression/SaveManager.h"
#include "game/progression/Wallet.h"
#include "game/screens/InfoManager.h"
#include "game/screens/LoadingLayer.h"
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
#include "game/ui/RateDialogLayer.h"

namespace vellmoor {

namespace {

// Must not exceed the five entries of _prices: onItemClicked and unlock index that table after
// checking against this count alone.
constexpr int _heroCount = 5;
constexpr float _itemWidth = 120.0f;
constexpr float _itemHeight = 100.0f;

// A plain cast without a range check; callers pass an index already tested against _heroCount or
// coming from the loop in init.
PlayerType hero(int type) { return static_cast<PlayerType>(type); }

}  // namespace

engine::RefPtr<SelectCharacterLayer> SelectCharacterLayer::create()
{
    return BaseLayer::create<SelectCharacterLayer>();
}

bool SelectCharacterLayer::isUnlocked(int type)
{
    // The default "0" makes hero 0 count as unlocked while the save holds no list yet.
    return SaveManager::getInstance().getIntSet(SaveKey::UnlockedPlayers, "0").count(type) != 0;
}

bool SelectCharacterLayer::init()
{
    if (!BaseLayer::init()) return false;
    SaveManager& save = SaveManager::getInstance();
    // Read before the cells are built, because selecting hero 0 in the loop below already draws a
    // figure from it.
    _wornCostumes = save.getIntVec(SaveKey::PlayerCostumes, SaveManager::getDefaultText(SaveKey::PlayerCostumes));

    engine::Node* parent = ScreenNodes::find(this, "parentNode");
    // The list and the figure both hang below this node, so without it the layer is not created.
    if (parent == nullptr) return false;
    if (engine::RefPtr<engine::ListView> list = engine::ListView::create()) {
        list->setDirection(engine::ListView::Direction::Horizontal);
        list->setContentSize(engine::Size(700.0f, 200.0f));
        list->setAnchorPoint(engine::Vector2(0.0f, 1.0f));
        list->setPosition(engine::Vector2(50.0f, -500.0f));
        list->setBounceEnabled(true);
        list->setScrollBarEnabled(false);
        parent->addChild(list.get(), 1, "lvCharacters");
    }
    for (int i = 0; i < _heroCount; ++i) {
        addItem(i, "char-" + Commons::getPlayerName(hero(i)));
        // Hero 0 is selected as soon as its cell exists, so that onItemClicked finds a list entry
        // whose frame it can light.
        if (i == 0) onItemClicked(0);
    }
    MenuWidgets::setTextArea(this, "playerStory", 350.0f, 320.0f);
    ScreenNodes::setVisible(this, "playerStory", false);

    MenuWidgets::onClick(this, "infoButton", [this] {
        // The story's own visibility serves as the toggle state, so no separate flag can fall out
        // of step. A missing story node counts as hidden.
        engine::Node* story = ScreenNodes::find(this, "playerStory");
        showStory(story == nullptr || !story->isVisible());
    });
    MenuWidgets::onClick(this, "selectButton", [this] { select(); });
    MenuWidgets::onClick(this, "unlockGoldButton", [this] { unlockWithGold(); });
    MenuWidgets::onClick(this, "unlockGemButton", [this] { unlockWithGems(); });
    MenuWidgets::onClick(this, "tryButton", [this] { tryHero(); });

    // When this track was the last one played it is left alone, not restarted from its beginning.
    if (SoundUtils::getLastMusic() != "bgm01.mp3") SoundUtils::playMusic("bgm01.mp3", true);
    return true;
}

// Stacks a cell from the tappable frame at 0, the selection frame at 1 and the portrait at 2;
// showLocked may add a padlock at 3. The child names are how onItemClicked and showLocked find
// these parts later. Cells must be added in hero order, since onItemClicked uses the hero index as
// the list index.
void SelectCharacterLayer::addItem(int type, const std::string& avatarImage)
{
    auto* list = ScreenNodes::find<engine::ListView>(this, "lvCharacters");
    if (list == nullptr) return;
    engine::RefPtr<engine::Widget> item = engine::Widget::create();
    item->setContentSize(engine::Size(_itemWidth, _itemHeight));
    // unlock looks the cell up by this name to take its padlock off.
    item->setName("hero-" + std::to_string(type));
    const engine::Vector2 centre(_itemWidth / 2, _itemHeight / 2);
    engine::RefPtr<BaseButton> button = MenuWidgets::button("char-frame");
    button->setPressedActionEnabled(false);
    button->setPosition(centre);
    button->setClickSound("mns01.mp3");
    button->addClickEventListener([this, type](engine::Ref*) { onItemClicked(type); });
    item->addChild(button.get(), 0, "button");
    engine::RefPtr<engine::ImageView> selected = MenuWidgets::image("char-selected-frame");
    selected->setPosition(centre);
    selected->setVisible(false);
    item->addChild(selected.get(), 1, "selected");
    engine::RefPtr<engine::ImageView> avatar = MenuWidgets::image(avatarImage);
    avatar->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
    avatar->setPosition(centre);  // the portrait sits in the middle of its frame
    // The portrait lies over the button, so it must not take the taps meant for it.
    avatar->setTouchEnabled(false);
    item->addChild(avatar.get(), 2, "avatar");
    list->pushBackCustomItem(item.get());
    // Comes after the portrait is attached, because showLocked looks it up by name to tint it.
    showLocked(item.get(), !isUnlocked(type));
}

void SelectCharacterLayer::showLocked(engine::Node* item, bool locked)
{
    if (item == nullptr) return;
    // A hero still to buy: the portrait greyed, a padlock on its corner.
    if (engine::Node* avatar = item->getChildByName("avatar")) {
        avatar->setColor(locked ? _lockedTint : engine::ColorRGB::white());
    }
    // Removing any earlier padlock first lets this run again on the same cell without stacking a
    // second one. For an unlocked hero the removal is all that is left to do.
    item->removeChildByName("lock", true);
    if (!locked) return;
    engine::RefPtr<engine::ImageView> lock = MenuWidgets::image("ic-locked");
    lock->setAnchorPoint(engine::Vector2(1.0f, 0.0f));
    // The anchor is the padlock's bottom right corner, which lands at (114, 6) in the 120 by 100
    // cell, 6 units in from both edges.
    lock->setPosition(engine::Vector2(_itemWidth - 6.0f, 6.0f));
    lock->setTouchEnabled(false);
    item->addChild(lock.get(), 3, "lock");
}

void SelectCharacterLayer::addCharacterNode(int type)
{
    engine::Node* parent = ScreenNodes::find(this, "parentNode");
    if (parent == nullptr) return;
    // The old figure goes first, so at most one characterNode exists. If no skeleton can be made
    // for the new hero, the place stays empty.
    parent->removeChildByName("characterNode", true);
    const auto index = static_cast<std::size_t>(type);
    // A saved list that is too short falls back to costume 0: with three entries, hero 4 gets 0.
    const int skin = index < _wornCostumes.size() ? _wornCostumes[index] : 0;
    engine::RefPtr<engine::SkeletonNode> figure =
        SkeletonManager::getInstance().newSkeleton(Commons::getPlayerName(hero(type)), skin);
    if (!figure) return;
    figure->setSkin(CostumeManager::getSkinName(skin));
    figure->setSlotsToSetupPose();
    figure->setScale(1.5f);
    figure->setAnimation(0, "idle", true);
    figure->setPosition(engine::Vector2(320.0f, -520.0f));
    parent->addChild(figure.get(), 0, "characterNode");
}

void SelectCharacterLayer::onItemClicked(int type)
{
    // A second tap on the selected hero changes nothing, so its idle animation does not start
    // over. The call from init passes because _selectedType starts at -1.
    if (type == _selectedType || type < 0 || type >= _heroCount) return;
    addCharacterNode(type);
    if (auto* list = ScreenNodes::find<engine::ListView>(this, "lvCharacters")) {
        // _selectedType still names the previous hero here and is -1 on the first call, when there
        // is no frame to switch off. It may only be overwritten after this step.
        if (_selectedType >= 0)
            ScreenNodes::setVisible(list->getItem(static_cast<std::size_t>(_selectedType)), "selected", false);
        ScreenNodes::setVisible(list->getItem(static_cast<std::size_t>(type)), "selected", true);
    }
    _selectedType = type;
    InfoManager& info = InfoManager::getInstance();
    ScreenNodes::setText(this, "playerName", info.getPlayerName(hero(type)));
    ScreenNodes::setText(this, "playerStory", info.getPlayerStory(hero(type)));

    const Stats& stats = StatsManager::getInstance().getPlayerStats(hero(type), 1);
    // The maximum is the value at which a bar is full; it does not limit the statistic or its
    // text.
    const struct {
        const char* key;
        const char* text;
        const char* bar;
        float maximum;
    } rows[] = {{"hp", "hpText", "hpStatus", 1000.0f},
                {"atk", "atkText", "atkStatus", 200.0f},
                {"def", "defText", "defStatus", 12.0f},
                {"spd", "spdText", "spdStatus", 600.0f}};
    for (const auto& row : rows) {
        // The text drops the fraction while the bar keeps it: a def of 7.5 reads 7 and fills 7.5 /
        // 12 = 0.625 of its bar. An atk of 250 against 200 gives 1.25, which is cut to 1.
        const float value = stats.getFloat(row.key, 0.0f);
        ScreenNodes::setText(this, row.text, std::to_string(static_cast<int>(value)));
        if (engine::Node* bar = ScreenNodes::find(this, row.bar)) bar->setScaleX(std::min(1.0f, value / row.maximum));
    }
    const bool unlocked = isUnlocked(type);
    showUnlocked(unlocked);
    if (!unlocked) {
        ScreenNodes::setText(this, "unlockGoldText", ScreenNodes::format("%d", _prices[type].gold));
        ScreenNodes::setText(this, "unlockGemText", ScreenNodes::format("%d", _prices[type].gems));
    }
}

void SelectCharacterLayer::showUnlocked(bool unlocked)
{
    ScreenNodes::setVisible(this, "unlockNode", !unlocked);
    ScreenNodes::setVisible(this, "selectButton", unlocked);
}

void SelectCharacterLayer::showStory(bool show)
{
    MenuWidgets::setTitle(this, "infoButton", ScreenNodes::localised(show ? "key_button_stats" : "key_button_info"));
    ScreenNodes::setVisible(this, "statsNode", !show);
    ScreenNodes::setVisible(this, "playerStory", show);
}

bool SelectCharacterLayer::unlockWithGold() { return unlock(false); }
bool SelectCharacterLayer::unlockWithGems() { return unlock(true); }

bool SelectCharacterLayer::unlock(bool withGems)
{
    const int type = _selectedType;
    // Refuses hero 0, an empty selection (-1) and a hero already unlocked before any balance is
    // touched.
    if (type <= 0 || type >= _heroCount || isUnlocked(type)) return false;
    const int price = withGems ? _prices[type].gems : _prices[type].gold;
    SaveManager& save = SaveManager::getInstance();
    bool paid = false;
    // The price and the new hero belong to one transaction, and the hero is added only if the
    // spend went through. For hero 2 that is 230000 gold or 100 gems.
    const bool stored = save.transaction([&] {
        paid = withGems ? Wallet::spendGems(price) : Wallet::spendGold(price);
        if (paid) save.addInt(SaveKey::UnlockedPlayers, type, "0");
    });
    if (!paid || !stored) {
        SoundUtils::playSound("mns03.mp3");
        // The shop tab offered by the dialog follows the currency that was asked for: 0 after
        // gems, 1 after gold.
        const int tab = withGems ? 0 : 1;
        ScreenDialogs::show(
            ScreenNodes::localised(withGems ? "key_notice_buy_player_error2" : "key_notice_buy_player_error1"),
            [tab] { MenuScreens::pushShopPopup(tab); });
        return false;
    }
    SoundUtils::playSound("mns02.mp3");
    showUnlocked(true);
    // Only this hero's cell is redrawn; the list keeps its other cells and its scroll position.
    showLocked(ScreenNodes::find(this, "hero-" + std::to_string(type)), false);
    // Gems do not count towards the quest for spent gold.
    if (!withGems) QuestManager::getInstance().updateQuest(QuestItemType::GoldSpent, price);
    MenuWidgets::postBalances();
    AppUtils::Analytics::spendVirtualCurrency("Unlock " + InfoManager::getInstance().getPlayerName(hero(type)),
                                              withGems ? "gem" : "gold", price);
    return true;
}

void SelectCharacterLayer::select()
{
    if (_selectedType < 0 || !isUnlocked(_selectedType)) return;
    // The hero's data is loaded and the stage position set back to the first zone and difficulty
    // before the common layer is made, so that layer starts from the new hero's state.
    SaveManager::getInstance().loadData(hero(_selectedType));
    StageManager& stages = StageManager::getInstance();
    stages.setCurrentDiffIndex(0);
    stages.setCurrentZoneIndex(0);
    AppUtils::Analytics::selectCharacter(InfoManager::getInstance().getPlayerName(hero(_selectedType)));
    if (engine::RefPtr<BaseLayer> common = ScreenFlow::makeCommonLayer()) {
        LayerManager::getInstance().setLayer(common.get(), nullptr);
    }
}

void SelectCharacterLayer::tryHero()
{
    // There is no check for ownership, so a locked hero can be tried as well. Try mode stays set
    // after this call; SelectStageLayer::init is one place that clears it.
    if (_selectedType < 0) return;
    StageManager& stages = StageManager::getInstance();
    stages.setTryMode(true);
    stages.setTutorialMode(false);
    SaveManager::getInstance().loadData(hero(_selectedType));
    ScreenFlow::openBattle();
}

void SelectCharacterLayer::onBackPressed()
{
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    // With nothing stored the rating reads -1. Below zero and with the quit flag set, the rating
    // dialog takes the place of the quit question for this press.
    if (store.getIntegerForKey(_rateKey, -1) < 0 && store.getBoolForKey(_rateQuitKey, false)) {
        if (engine::RefPtr<RateDialogLayer> rate = RateDialogLayer::create(_rateKey, 1, 2, -1)) {
            LayerManager::getInstance().pushLayer(rate.get(), true, nullptr);
        }
        return;
    }
    ScreenDialogs::show(ScreenNodes::localised("key_notice_quit"), [] { engine::Director::getInstance().end(); });
    // Requested right after the question is put up, without waiting for the player's answer.
    AppUtils::showAd(AdType::QuitGame);
}

}  // namespace vellmoor
