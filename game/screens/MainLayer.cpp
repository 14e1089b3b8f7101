/*
 * Builds the main menu: the current hero with its figures, the play and hero buttons, the top bar
 * with its gem gifts, and the side bar with its notices. init() wires the buttons by name, and a
 * button absent from the layout is passed over. Gems are paid through addGems(), which saves the
 * new sum and then tells the displays to refresh. showNotice() works out the notices from the save
 * and the clock, at init and again on entering, and update() counts down from there to the online
 * gift.
 */
#include "game/screens/MainLayer.h"

#include <ctime>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "game/common/Commons.h"
#include "game/common/GameEvents.h"
#include "game/progression/SaveManager.h"
#include "game/screens/HeroStats.h"
#include "game/screens/MenuScreens.h"
#include "game/screens/ProgressLinks.h"
#include "game/screens/ScreenDialogs.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenNodes.h"
#include "game/services/AppUtils.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

namespace {

engine::Size winSize() { return engine::Director::getInstance().getWinSize(); }

// The listener keeps its own copy of the action, so whatever the action captures must live as long
// as the button. The callers below capture nothing, this layer, or nodes under it.
void onClick(engine::Node* root, const char* name, std::function<void()> action)
{
    if (auto* widget = ScreenNodes::find<engine::Widget>(root, name)) {
        widget->addClickEventListener([action = std::move(action)](engine::Ref*) { action(); });
    }
}

// An effect skeleton of the shared table looping one animation on a button.
engine::SkeletonNode* addButtonEffect(engine::Node* button, const char* skeleton, const char* animation,
                                      const engine::Vector2& offset, float scale)
{
    // The effect becomes a sibling of the button, so a button without a parent can't have one.
    // Callers must expect null.
    if (button == nullptr || button->getParent() == nullptr) return nullptr;
    engine::RefPtr<engine::SkeletonNode> effect = SkeletonManager::getInstance().newSkeleton(skeleton, 0);
    if (!effect) return nullptr;
    effect->setAnimation(0, animation, true);
    // Centred on the button's box whatever its anchor (the side buttons hang from their top-left corner).
    const engine::Vector2& anchor = button->getAnchorPoint();
    const engine::Size& size = button->getContentSize();
    // Distance from the button's anchor to its middle, in the parent's units: an anchor of (0, 1)
    // on an unscaled 100 x 80 button gives (50, -40). The button's scale is multiplied in because
    // a sibling does not inherit it.
    const engine::Vector2 centre((0.5f - anchor.x) * size.width * button->getScaleX(),
                                 (0.5f - anchor.y) * size.height * button->getScaleY());
    effect->setPosition(button->getPosition() + centre + offset);
    effect->setScale(scale);
    button->getParent()->addChild(effect.get(), button->getLocalZOrder() + 1, skeleton);
    return effect.get();
}

void addGems(int gems)
{
    SaveManager& save = SaveManager::getInstance();
    // The sum is saved before the event goes out, so a listener that reads the save sees the new
    // amount.
    save.setInt(SaveKey::PlayerGem, save.getInt(SaveKey::PlayerGem, 0) + gems);
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(GameEvents::UpdateCommonText);
}

long long storedSeconds(const char* key)
{
    const std::string text = engine::KeyValueStore::shared().getStringForKey(key, "");
    long long value = 0;
    // Takes the leading digits and stops at the first other character: "123x" gives 123, while an
    // empty text or "-5" gives 0. Callers thus see a missing entry as 0.
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The instant days calendar days after start, at the same local time of day.
long long addLocalDays(long long start, int days)
{
    std::time_t t = static_cast<std::time_t>(start);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return start + 86400LL * days;
    // The day may run past the end of the month, which mktime() carries over: 30 January plus 3
    // days is day 33, so 2 February. With tm_isdst at -1 it works out daylight saving for the new
    // date itself; the old flag could shift the result by an hour.
    local.tm_mday += days;
    local.tm_isdst = -1;
    const std::time_t later = std::mktime(&local);
    // If the calendar conversion fails, days of 86400 seconds are added instead.
    return later == static_cast<std::time_t>(-1) ? start + 86400LL * days : static_cast<long long>(later);
}

}  // namespace

engine::RefPtr<MainLayer> MainLayer::create() { return BaseLayer::create<MainLayer>(); }

bool MainLayer::init()
{
    if (!BaseLayer::init()) return false;
    showHero();

    if (engine::Node* play = ScreenNodes::find(this, "playButton")) {
        addButtonEffect(play, "button-play", "idle", engine::Vector2(0.0f, 0.0f), 1.0f);
        onClick(this, "playButton", [] {
            if (engine::RefPtr<BaseLayer> select = ScreenFlow::makeStageSelect()) {
                LayerManager::getInstance().setLayer(select.get(), nullptr);
            }
        });
    }
    if (engine::Node* change = ScreenNodes::find(this, "changeChar")) change->setScale(0.7f);
    onClick(this, "changeChar", [this] { changeHero(); });

    wireTopBar();

    onClick(this, "btnSale", [] { MenuScreens::pushShopPopup(3); });
    // The pop-up's callback is looked up at the click, not here, so a change made to MenuScreens
    // after init() still counts.
    onClick(this, "btnDailyReward", [] { MenuScreens::pushPopup(MenuScreens::current().dailyReward); });
    onClick(this, "btnOnlineReward", [] { MenuScreens::pushPopup(MenuScreens::current().onlineReward); });
    onClick(this, "btnSpinReward", [] { MenuScreens::pushPopup(MenuScreens::current().slotReward); });

    // Looked up once, because update() needs the node on each frame; it is null when the layout
    // has none.
    _onlineNotice = ScreenNodes::find(this, "onlineNotice");
    showNotice();
    scheduleUpdate();
    return true;
}

void MainLayer::showHero()
{
    SaveManager& save = SaveManager::getInstance();
    const PlayerType hero = save.getCurrentPlayer();
    const std::vector<int> costumes =
        save.getIntVec(SaveKey::PlayerCostumes, SaveManager::getDefaultText(SaveKey::PlayerCostumes));
    const auto index = static_cast<std::size_t>(hero);
    // Costumes are stored by hero index; a list too short for this hero gives skin 0.
    const int skin = index < costumes.size() ? costumes[index] : 0;
    if (engine::RefPtr<engine::SkeletonNode> skeleton =
            SkeletonManager::getInstance().newSkeleton(Commons::getPlayerName(hero), skin)) {
        skeleton->setScale(1.5f);
        skeleton->setAnimation(0, "idle", true);
        // Keeps the hero in place relative to the middle of a 720 high layout: a height of 720
        // gives y = 200, and 800 gives 40 + 200 = 240.
        skeleton->setPosition(320.0f, (winSize().height - 720.0f) * 0.5f + 200.0f);
        addChild(skeleton.get(), 1, "hero");
    }
    const HeroStats stats = HeroStats::forCurrentHero();
    ScreenNodes::setText(this, "hpText", std::to_string(stats.hp));
    ScreenNodes::setText(this, "atkText", std::to_string(stats.atk));
    ScreenNodes::setText(this, "defText", std::to_string(stats.def));
    ScreenNodes::setText(this, "spdText", std::to_string(stats.spd));
}

void MainLayer::wireTopBar()
{
    const engine::Vector2 down(0.0f, -3.0f);
    addButtonEffect(ScreenNodes::find(this, "watchButton"), "button-watch", "rate", down, 0.8f);
    onClick(this, "watchButton", [] {
        ScreenDialogs::show(ScreenNodes::format(ScreenNodes::localised("key_notice_watch_ad"), _videoGems), [] {
            AppUtils::showVideo([](float amount) {
                // An amount below 1 pays nothing, so the sound, the gems and the thanks belong to
                // a reward that was granted.
                if (amount < 1.0f) return;
                SoundUtils::playSound("mns04.mp3");
                addGems(_videoGems);
                ScreenDialogs::show(ScreenNodes::format("You earned %d gems! Thanks for your support.", _videoGems));
            });
        });
    });

    engine::Node* fb = ScreenNodes::find(this, "fbButton");
    engine::SkeletonNode* fbEffect = addButtonEffect(fb, "button-fb", "rate", down, 0.8f);
    engine::ImageView* fbIcon = nullptr;
    if (fb != nullptr) {
        if (engine::RefPtr<engine::ImageView> icon =
                engine::ImageView::create("ic-fb", engine::TextureResType::Plist)) {
            icon->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
            icon->setPosition(engine::Vector2(fb->getContentSize().width / 2, fb->getContentSize().height / 2));
            fb->addChild(icon.get(), 1, "ic-fb");
            fbIcon = icon.get();
        }
    }
    const bool received = engine::KeyValueStore::shared().getBoolForKey(_socialGiftKey, false);
    // Icon and effect take turns: the effect shows until the gift has been received, the icon
    // afterwards. Either pointer may be null, hence the tests.
    if (fbIcon) fbIcon->setVisible(received);
    if (fbEffect) fbEffect->setVisible(!received);
    onClick(this, "fbButton", [fbIcon, fbEffect] {
        // Reads the stored flag again instead of using the value from the time of wiring, so a
        // gift taken during this visit makes the next click go straight to the page.
        if (engine::KeyValueStore::shared().getBoolForKey(_socialGiftKey, false)) {
            AppUtils::openSocialPage();
            return;
        }
        if (fbEffect) fbEffect->setVisible(false);
        if (fbIcon) fbIcon->setVisible(true);
        ScreenDialogs::show(ScreenNodes::format(ScreenNodes::localised("key_notice_visit_fb"), _socialGems), [] {
            // The gift is paid once, even when the dialog is answered twice.
            engine::KeyValueStore& store = engine::KeyValueStore::shared();
            if (store.getBoolForKey(_socialGiftKey, false)) return;
            ScreenDialogs::show(ScreenNodes::localised("key_notice_recived") + "\n" + std::to_string(_socialGems) +
                                " " + ScreenNodes::localised("key_gem"));
            AppUtils::openSocialPage();
            // The taken flag and the gems in one commit.
            SaveManager::getInstance().transaction([&store] {
                store.setBoolForKey(_socialGiftKey, true);
                addGems(_socialGems);
            });
        });
    });

    addButtonEffect(ScreenNodes::find(this, "rateButton"), "button-rate", "rate", down, 0.8f);
    onClick(this, "rateButton", [] { ScreenDialogs::showRating(); });
}

void MainLayer::changeHero()
{
    // A null layer leaves the main menu in place.
    if (engine::RefPtr<BaseLayer> select = MenuScreens::open(MenuScreens::current().selectCharacter)) {
        LayerManager::getInstance().setLayer(select.get(), nullptr);
    }
}

// The back key leads to the hero selection, just like the hero button.
void MainLayer::onBackPressed() { changeHero(); }

void MainLayer::onEnter()
{
    BaseLayer::onEnter();
    // init() has done this once already; on entering, the notices are worked out again from the
    // current save and clock.
    showNotice();
}

void MainLayer::showNotice()
{
    engine::Node* side = ScreenNodes::find(this, "sideBarNode");
    if (side == nullptr) return;
    SaveManager& save = SaveManager::getInstance();
    const long long now = engine::Clock::shared().nowSeconds();
    ScreenNodes::setVisible(side, "spinNotice", save.getInt(SaveKey::FreeSpinSlot, 0) < 1);
    long long saleStart = storedSeconds(_saleStartKey);
    // Without a stored start the sale counts from now, so its notice shows.
    if (saleStart == 0) saleStart = now;
    ScreenNodes::setVisible(side, "saleNotice", now < addLocalDays(saleStart, _saleDays));
    ScreenNodes::setVisible(side, "dailyNotice", ProgressLinks::isDailyRewardDue());
    // Hidden first, as update() only ever turns it on, once the countdown has run out.
    ScreenNodes::setVisible(side, "onlineNotice", false);
    // Seconds left until the gift: a start at 1000 and a wait of 600 leave 400 at time 1200. The
    // subtraction is done in whole numbers and only the small result becomes a float, which could
    // not hold clock seconds exactly. With no stored start the result is far below zero and the
    // notice appears at the next update().
    _onlineGiftCountdown =
        static_cast<float>(storedSeconds(_onlineStartKey) + static_cast<long long>(_onlineGiftSeconds) - now);
}

void MainLayer::update(float dt)
{
    // Between calls of showNotice() the countdown follows frame time, not the clock. Once it is
    // due it stays at 0, so later frames come back here, and the visibility test spares them a
    // repeated setVisible().
    if (_onlineGiftCountdown - dt <= 0.0f) {
        _onlineGiftCountdown = 0.0f;
        if (_onlineNotice != nullptr && !_onlineNotice->isVisible()) _onlineNotice->setVisible(true);
    } else {
        _onlineGiftCountdown -= dt;
    }
}

}  // namespace vellmoor
