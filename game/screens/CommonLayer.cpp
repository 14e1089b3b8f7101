/*
 * Runs the bar around the menu screens: experience, balances, notice badges and the switch between
 * tabs. A tab button goes through openTab, which makes the screen, to goScene, which swaps it in
 * and moves the highlight; backToHome reverses this. Other code reaches the layer through two
 * events, one that refreshes balances and badges and one that asks for a tab. Such a request waits
 * in _tabToOpen until the scheduler or onEnter takes it. The home page and the first popups follow
 * init through a scheduled call.
 */
#include "game/screens/CommonLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/sprites/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/battle/StageManager.h"
#include "game/common/Commons.h"
#include "game/common/GameEvents.h"
#include "game/common/StatsManager.h"
#include "game/progression/SaveManager.h"
#include "game/screens/LoadingLayer.h"
#include "game/screens/MainLayer.h"
#include "game/screens/MenuScreens.h"
#include "game/screens/ProgressLinks.h"
#include "game/screens/ScreenDialogs.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenNodes.h"
#include "game/services/SoundUtils.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

namespace {

// Node names of a tab's button and of the picture that marks it as open. goScene also decides by
// the highlight's name whether the backdrop is shown.
struct Tab {
    const char* button;
    const char* highlight;
};

// The index in this list is also passed to makeTab, so the order has to match the TAB_ values.
constexpr Tab _tabs[] = {
    {"go-costume", "go-costume-selected"}, {"go-upgrade", "go-upgrade-selected"}, {"go-ally", "go-ally-selected"},
    {"go-shop", "go-shop-selected"},       {"go-quest", "go-quest-selected"},
};
constexpr int _tabCount = static_cast<int>(sizeof _tabs / sizeof _tabs[0]);

// Makes a new screen on each call. An unknown tab gives null, which goScene ignores.
engine::RefPtr<BaseLayer> makeTab(int tab)
{
    const MenuScreens& screens = MenuScreens::current();
    switch (tab) {
        case CommonLayer::TAB_COSTUME: return MenuScreens::open(screens.costume);
        case CommonLayer::TAB_UPGRADE: return MenuScreens::open(screens.skill);
        case CommonLayer::TAB_ALLY: return MenuScreens::open(screens.ally);
        case CommonLayer::TAB_SHOP: return MenuScreens::openShop(0, false);
        case CommonLayer::TAB_QUEST: return MenuScreens::open(screens.quest);
        default: return nullptr;
    }
}

// Sets a click action on a named widget; a name the layout lacks is skipped without an error.
void onClick(engine::Node* root, const char* name, std::function<void()> action)
{
    if (auto* widget = ScreenNodes::find<engine::Widget>(root, name)) {
        widget->addClickEventListener([action = std::move(action)](engine::Ref*) { action(); });
    }
}

}  // namespace

engine::RefPtr<CommonLayer> CommonLayer::create() { return BaseLayer::create<CommonLayer>(); }

bool CommonLayer::init()
{
    if (!BaseLayer::init()) return false;
    // 1. the backdrop of the tabs (a full-screen picture: the scene covers the window with it)
    if (engine::Node* background = ScreenNodes::find(this, "background-layer")) background->setVisible(false);
    // 2. level and experience
    showExperience();
    // 3. top bar
    if (engine::Node* back = getBackButton()) {
        // The layer starts on the home page, where there is nothing to go back to; goScene shows
        // the button once a tab opens.
        back->setVisible(false);
        getBackButton()->addClickEventListener([this](engine::Ref*) { backToHome(); });
    }
    onClick(this, "settings", [] { MenuScreens::pushPopup(MenuScreens::current().settings); });
    // Both buy buttons go through goScene with the shop's highlight, so the shop is marked as the
    // open tab just as if its own button had been tapped.
    onClick(this, "buyGem",
            [this] { goScene(ScreenNodes::find(this, "go-shop-selected"), MenuScreens::openShop(0, false)); });
    onClick(this, "buyGold",
            [this] { goScene(ScreenNodes::find(this, "go-shop-selected"), MenuScreens::openShop(1, false)); });
    refreshBalances();
    // 4. tabs
    for (int i = 0; i < _tabCount; ++i) {
        ScreenNodes::setVisible(this, _tabs[i].highlight, false);
        onClick(this, _tabs[i].button, [this, i] { openTab(i); });
    }
    // 5. events
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    events.addCustomEventListener(
        GameEvents::UpdateCommonText,
        [this](engine::EventCustom*) {
            refreshBalances();
            checkQuestNotice();
            checkUpgradeNotice();
        },
        this);
    events.addCustomEventListener(
        GameEvents::OpenCommonTab,
        [this](engine::EventCustom* event) {
            // The number is copied out of the event now, because the switch runs later. An event
            // without data leaves _tabToOpen as it is, and openTab ignores -1.
            if (event->getUserData() != nullptr) _tabToOpen = *static_cast<int*>(event->getUserData());
            scheduleOnce([this](float) { customEventGoTab(); }, 0.0f, "waiting");
        },
        this);
    // 6. notices
    processEnterGame();
    // 7. music
    SoundUtils::playMusic(engine::Random::shared().nextInt(0, 1) == 0 ? "bgm01.mp3" : "bgm02.mp3", true);
    // 8. the home page, one frame later
    scheduleOnce(
        [this](float) {
            // The home page is pushed before showPopup, so that the dialogs lie above it.
            engine::RefPtr<MainLayer> main = MainLayer::create();
            if (main) LayerManager::getInstance().pushLayer(main.get(), false, nullptr);
            showPopup();
        },
        0.0f, "pushReady");
    return true;
}

// Takes up a tab request that the scheduled call has not handled yet. Whichever of the two comes
// first clears it.
void CommonLayer::onEnter()
{
    BaseLayer::onEnter();
    if (_tabToOpen != -1) customEventGoTab();
}

// Draws the experience bar and the level line. Each call adds another "expStatus" sprite, so it is
// meant for init and not for a refresh.
void CommonLayer::showExperience()
{
    SaveManager& save = SaveManager::getInstance();
    const PlayerType hero = save.getCurrentPlayer();
    const int level = save.getInt(SaveKey::Level, 1);
    const int exp = save.getInt(SaveKey::Exp, 0);
    const int needed = StatsManager::getInstance().getPlayerStats(hero, level).getInt("exp", 0);
    // 150 of 600 points give 0.25. A level that needs nothing counts as full, and the upper limit
    // matters at the highest level, where BattleRewards::pay goes on adding experience beyond the
    // need.
    const float ratio = needed > 0 ? std::min(1.0f, static_cast<float>(exp) / static_cast<float>(needed)) : 1.0f;
    engine::Node* info = ScreenNodes::find(this, "infoNode");
    engine::Node* bar = ScreenNodes::find(this, "lvl-bar");
    if (info != nullptr && bar != nullptr) {
        if (engine::RefPtr<engine::Sprite> status = engine::Sprite::create("lvl-status.png")) {
            const engine::BoxRect full = status->getTextureRect();
            status->setAnchorPoint(bar->getAnchorPoint());
            status->setPosition(bar->getPosition());
            // Cuts the picture from the right and keeps its own origin, so a quarter of the
            // experience shows the left quarter of the fill.
            status->setTextureRect(engine::BoxRect(full.x, full.y, full.width * ratio, full.height));
            bar->getParent()->addChild(status.get(), bar->getLocalZOrder() + 1, "expStatus");
        }
    }
    // The percentage is cut off, not rounded: 149 of 150 shows 99%.
    ScreenNodes::setText(this, "lvlText", ScreenNodes::format("%d%%", static_cast<int>(ratio * 100.0f)));
    const std::string name = ScreenNodes::localised("key_name_" + Commons::getPlayerName(hero));
    ScreenNodes::setText(this, "nameText",
                         ScreenNodes::format(ScreenNodes::localised("key_player_level2"), level) + " " + name);
}

// Writes both balances and keeps each buy button clear of its number.
void CommonLayer::refreshBalances()
{
    SaveManager& save = SaveManager::getInstance();
    const struct {
        const char* text;
        const char* button;
        SaveKey key;
    } rows[] = {{"gemText", "buyGem", SaveKey::PlayerGem}, {"goldText", "buyGold", SaveKey::PlayerGold}};
    for (const auto& row : rows) {
        ScreenNodes::setText(this, row.text, std::to_string(save.getInt(row.key, 0)));
        engine::Node* text = ScreenNodes::find(this, row.text);
        engine::Node* button = ScreenNodes::find(this, row.button);
        if (text == nullptr || button == nullptr) continue;
        // Measured after the text is set, since the width depends on the digits. A text at 100
        // with a width of 80 needs the button at 180 plus the gap or further right.
        const float right = text->getPositionX() + text->getContentSize().width + _buyButtonGap;
        // The button is only ever pushed right; it stays there when the number gets shorter again.
        if (button->getPositionX() < right) button->setPositionX(right);
    }
}

void CommonLayer::openTab(int tab)
{
    // Also stops the -1 of an empty tab request before it is used as an index.
    if (tab < 0 || tab >= _tabCount) return;
    goScene(ScreenNodes::find(this, _tabs[tab].highlight), makeTab(tab));
}

void CommonLayer::goScene(engine::Node* highlight, const engine::RefPtr<BaseLayer>& screen)
{
    // Checked before anything is touched, so a tab whose screen could not be made leaves the
    // current screen, highlight and bar unchanged.
    if (highlight == nullptr || !screen) return;
    ScreenNodes::setVisible(this, "infoNode", false);
    if (getBackButton()) getBackButton()->setVisible(true);
    const std::string& name = highlight->getName();
    // The ally and costume screens are shown without the common backdrop.
    ScreenNodes::setVisible(this, "background-layer", name != "go-ally-selected" && name != "go-costume-selected");
    LayerManager::getInstance().replaceLayer(screen.get(), nullptr);
    // The old highlight goes off before the new one comes on. In the other order, opening the tab
    // that is already open would leave it unmarked.
    if (_activeTab) _activeTab->setVisible(false);
    highlight->setVisible(true);
    _activeTab = highlight;
}

// Swaps in a new home page and takes back what goScene changed: highlight, backdrop, level info
// and back button.
void CommonLayer::backToHome()
{
    engine::RefPtr<MainLayer> main = MainLayer::create();
    if (main) LayerManager::getInstance().replaceLayer(main.get(), nullptr);
    if (_activeTab) _activeTab->setVisible(false);
    _activeTab = nullptr;
    ScreenNodes::setVisible(this, "background-layer", false);
    ScreenNodes::setVisible(this, "infoNode", true);
    if (getBackButton()) getBackButton()->setVisible(false);
}

void CommonLayer::customEventGoTab()
{
    const int tab = _tabToOpen;
    // Cleared before the tab opens, so the second of the two triggers, scheduled call and onEnter,
    // finds -1 and does nothing.
    _tabToOpen = -1;
    openTab(tab);
}

void CommonLayer::showPopup()
{
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    // Until the tutorial question has been answered it takes the place of the daily offers, which
    // can appear from the next time this layer is built.
    if (store.getBoolForKey(_tutorialFinishedKey, false)) {
        // The offers that open by themselves are left out while their screens
        // are not in the build.
        if (ProgressLinks::isDailyRewardDue()) {
            const MenuScreens& screens = MenuScreens::current();
            // Pushed before the daily reward, so that the reward lies on top and the shop comes
            // into view after it.
            if (screens.shop) MenuScreens::pushShopPopup(3);
            if (screens.dailyReward) MenuScreens::pushPopup(screens.dailyReward);
        }
        return;
    }
    ScreenDialogs::show(
        ScreenNodes::localised("key_notice_tutorial"),
        [] {
            // Stored before the battle opens, so the question does not return if the tutorial is
            // left early. Declining stores it as well.
            engine::KeyValueStore::shared().setBoolForKey(_tutorialFinishedKey, true);
            StageManager& stages = StageManager::getInstance();
            // Both modes are set before openBattle so that the battle starts with them; try mode
            // could still be on from earlier play.
            stages.setTutorialMode(true);
            stages.setTryMode(false);
            ScreenFlow::openBattle();
        },
        [] { engine::KeyValueStore::shared().setBoolForKey(_tutorialFinishedKey, true); });
}

void CommonLayer::processEnterGame()
{
    // The daily reset comes first, so the quest badge is counted after it.
    ProgressLinks::checkDailyQuestReset();
    checkQuestNotice();
    checkUpgradeNotice();
}

void CommonLayer::checkUpgradeNotice()
{
    engine::Node* notice = ScreenNodes::find(this, "skillNotice");
    if (notice == nullptr) return;
    const int points = ProgressLinks::unspentSkillPoints();
    // Has to be set before fitTitleBesideBadge, which reads the badge's visibility to decide
    // whether the title must make room.
    notice->setVisible(points > 0);
    ScreenNodes::setText(notice, "count", std::to_string(points));
    fitTitleBesideBadge("go-upgrade", notice);
}

void CommonLayer::checkQuestNotice()
{
    engine::Node* notice = ScreenNodes::find(this, "questNotice");
    if (notice == nullptr) return;
    const int claimable = ProgressLinks::claimableQuests();
    notice->setVisible(claimable > 0);
    ScreenNodes::setText(notice, "count", std::to_string(claimable));
    fitTitleBesideBadge("go-quest", notice);
}

// Shrinks and shifts a tab's title so that it does not run under the badge, or puts it back when
// the badge is hidden.
void CommonLayer::fitTitleBesideBadge(const std::string& tabName, engine::Node* badge)
{
    auto* tab = ScreenNodes::find<engine::Button>(this, tabName);
    // Badge and tab need the same parent, because their bounding boxes are compared below in the
    // parent's coordinates.
    if (tab == nullptr || !tab->hasTitle() || badge->getParent() != tab->getParent()) return;
    engine::Label* title = tab->getTitleRenderer();
    const engine::Size size = tab->getContentSize();
    // emplace keeps an entry that is already there, so the size seen on the first call stays the
    // reference. Reading the button each time would take a reduced size as the full one, and the
    // title would shrink further with each refresh.
    auto [known, added] = _tabTitleSizes.emplace(tabName, tab->getTitleFontSize());
    const float fullSize = known->second;
    // Full size and centre are restored before measuring; this is also the final state when there
    // is no visible badge.
    tab->setTitleFontSize(fullSize);
    title->setPosition(size.width * 0.5f, size.height * 0.5f);
    if (!badge->isVisible()) return;
    // The room between the tab's left edge and its badge, a margin on each side.
    const float scale = tab->getScaleX();
    const float badgeLeft = badge->getBoundingBox().getMinX();
    // The distance is in the parent's units and the title in the tab's own, hence the division by
    // the scale. A tab at 100, a badge at 260 and a scale of 0.8 give 160 / 0.8 = 200, less two
    // margins. A scale of 0 is replaced by 1 to avoid dividing by zero.
    const float room =
        (badgeLeft - tab->getBoundingBox().getMinX()) / (scale != 0.0f ? scale : 1.0f) - 2.0f * _titleMargin;
    const float width = title->getContentSize().width;
    // With no room at all the title keeps its full size in the centre.
    if (room <= 0.0f) return;
    // Takes the width as proportional to the font size: 30 with a room of 120 and a width of 160
    // gives 22.5, rounded down to 22 so the text does not grow past the room. The size does not go
    // below 1.
    if (width > room) tab->setTitleFontSize(std::max(1.0f, std::floor(fullSize * room / width)));
    // Centres the title in the free room, even when it fitted without shrinking.
    title->setPosition(_titleMargin + room * 0.5f, size.height * 0.5f);
}

}  // namespace vellmoor
