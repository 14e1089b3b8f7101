/*
 * Builds four horizontal lists of cards (gems, gold, packages, special offer), shows one at a time
 * and carries out purchases. init creates and fills all the lists, narrows the short ones, adds
 * the frame for a pop-up and finally shows the starting tab. addItem makes each card and ties its
 * button to buy, which takes the gem, video or money route through ShopManager and refreshes the
 * balances on success. The special offer pop-up also runs a countdown, which disables the buttons
 * gathered in _saleButtons when it ends.
 */
#include "game/screens/ShopLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/director/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "game/progression/SaveManager.h"
#include "game/progression/ShopManager.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/ScreenDialogs.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenNodes.h"
#include "game/services/SoundUtils.h"
#include "game/ui/BaseButton.h"
#include "game/ui/LayerManager.h"
#include "game/ui/ScreenArea.h"
#include "game/ui/ScrollHint.h"
#include "game/ui/UIImageSource.h"

namespace vellmoor {

namespace {

constexpr engine::ColorRGB _titleColour(253, 188, 0);
constexpr engine::ColorRGB _gemColour(128, 252, 241);
// Both arrays are indexed by the ShopItemTab value, so their order must follow the enum. The sale
// list has no tab button, which is why this array is one shorter than the next.
constexpr const char* _tabButtons[] = {"buttonTabDiamond", "buttonTabGold", "buttonTabPackage"};
constexpr const char* _listNames[] = {"gemList", "goldList", "packageList", "saleList"};

// Swaps the button's picture and its drawing order. A missing button is skipped, and a missing
// picture leaves the old one in place.
void setTabImage(engine::Node* root, const char* name, bool active, int z)
{
    auto* tab = ScreenNodes::find<engine::Button>(root, name);
    if (tab == nullptr) return;
    const UIImageSource image = UIImageSource::resolve(active ? "tab-active" : "tab");
    if (image.exists()) tab->loadTextureNormal(image.name, image.type);
    tab->setLocalZOrder(z);
}

void resultDialog(bool success)
{
    SoundUtils::playSound(success ? "mns02.mp3" : "mns03.mp3");
    ScreenDialogs::show(ScreenNodes::localised(success ? "key_purchase_success" : "key_purchase_failed"));
}

}  // namespace

engine::RefPtr<ShopLayer> ShopLayer::create(ShopItemTab tab, bool popup)
{
    return BaseLayer::create<ShopLayer>(tab, popup);
}

bool ShopLayer::init()
{
    if (!BaseLayer::init()) return false;
    engine::Node* table = ScreenNodes::find(this, "shopTableNode");
    if (table == nullptr) return false;
    // Keeps the cards above the pop-up's background and title bar, which addPopupFrame adds at
    // order 0.
    table->setLocalZOrder(1);
    // A pop-up's cards stay inside its frame; a tab's use the window's width.
    const float width = listWidth(_popup ? _popupWidth : ScreenArea::shown().width);
    // Half of this lowers the lists here, and addPopupFrame raises its frame's middle by the same
    // half; change the two together.
    const float taller = extraHeight();
    for (std::size_t i = 0; i < 4; ++i) {
        engine::RefPtr<engine::ListView> list = engine::ListView::create();
        list->setDirection(engine::ListView::Direction::Horizontal);
        list->setContentSize(engine::Size(width, _rowHeight));
        list->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
        // The tabs keep under the top bar; on a window taller than the design
        // the cards stand in the middle of the room left below them.
        list->setPosition(engine::Vector2(640.0f, -300.0f - taller / 2.0f));
        list->setBounceEnabled(true);
        list->setScrollBarEnabled(false);
        // Every list starts hidden; onTabSelected at the end of init shows the first one.
        list->setVisible(false);
        table->addChild(list.get(), 0, _listNames[i]);
        ScrollHint::attach(list.get());
        // A plain pointer: the table node keeps the list alive once it has been added as a child.
        _lists[i] = list.get();
    }
    for (int i = 0; i < 3; ++i) {
        const auto tab = static_cast<ShopItemTab>(i);
        MenuWidgets::onClick(this, _tabButtons[i], [this, tab] { onTabSelected(tab, getList(tab)); });
    }
    // All lists are filled whatever the starting tab is, so changing tabs later just switches
    // visibility.
    initPackageList(getList(ShopItemTab::Packages));
    initCurrencyList(getList(ShopItemTab::Gold), ShopItemTab::Gold);
    initCurrencyList(getList(ShopItemTab::Gems), ShopItemTab::Gems);
    // Also collects the sale buttons, so it has to run before addPopupFrame, which may disable
    // them at once.
    initCurrencyList(getList(ShopItemTab::SpecialOffer), ShopItemTab::SpecialOffer);
    // A list of fewer cards than its view holds is as wide as they are: they
    // stand in the middle.
    for (engine::ListView* list : _lists) {
        // An empty list counts as one card, so its width never drops to zero. Two cards give 666,
        // which is used if the full width is 999; five cards give 1665 and the width stays 999.
        const float cards = static_cast<float>(std::max<std::size_t>(1, list->getItemCount())) * _rowWidth;
        list->setContentSize(engine::Size(std::min(width, cards), _rowHeight));
    }
    if (_popup) addPopupFrame();
    // Runs last, when the lists and the frame exist. With the special offer no tab button matches,
    // so all three get the inactive picture.
    onTabSelected(_tab, getList(_tab));
    return true;
}

// The design is 720 high: a window of 800 gives 80, and a shorter one gives 0 rather than a
// negative shift.
float ShopLayer::extraHeight() { return std::max(0.0f, engine::Director::getInstance().getWinSize().height - 720.0f); }

// For the pop-up's 1190 the margins leave 1080, where three cards of 333 fit, 999 in all.
float ShopLayer::listWidth(float room)
{
    // Whole cards, as many as the room holds between its margins.
    return ScrollHint::wholeItems(room - 2.0f * _listMargin, _rowWidth);
}

void ShopLayer::addPopupFrame()
{
    // A pop-up stays on the list it was opened for, so the buttons that would change it are
    // hidden.
    for (const char* name : _tabButtons) ScreenNodes::setVisible(this, name, false);
    engine::RefPtr<engine::ImageView> background = MenuWidgets::image("popup-bg");
    background->setScale9Enabled(true);
    // Around the title and the cards (their feet too), which stand in the
    // middle of a taller window's room.
    const float height = 580.0f;
    background->setContentSize(engine::Size(_popupWidth, height));
    // In a 720 high window the frame reaches from 90 to 670. At 800 the middle moves up to 420 and
    // the top to 710, and everything placed from top follows.
    const float middle = 380.0f + extraHeight() / 2.0f;
    background->setPosition(engine::Vector2(640.0f, middle));
    addChild(background.get(), 0, "popupBackground");
    const float top = middle + height / 2.0f;
    engine::RefPtr<engine::ImageView> titleBar = MenuWidgets::image("title-bg");
    titleBar->setScale9Enabled(true);
    titleBar->setContentSize(engine::Size(_popupWidth, 60.0f));
    titleBar->setPosition(engine::Vector2(640.0f, top - 30.0f));
    addChild(titleBar.get(), 0, "titleBar");
    const std::string title = _tab == ShopItemTab::SpecialOffer ? ScreenNodes::localised("key_title_special_offer")
                                                                : ScreenNodes::localised("key_tab_shop");
    engine::RefPtr<engine::Label> text = MenuWidgets::label(title, 30.0f, _titleColour);
    text->setPosition(engine::Vector2(640.0f, top - 30.0f));
    addChild(text.get(), 1, "titleText");
    engine::RefPtr<BaseButton> close = MenuWidgets::button("close");
    close->setPosition(engine::Vector2(640.0f + _popupWidth / 2.0f - 30.0f, top - 30.0f));
    close->setClickSound("mns01.mp3");
    close->addClickEventListener([this](engine::Ref*) {
        // Popping can release the last reference to this layer while its own listener is still
        // running; self holds it until the end.
        engine::RefPtr<ShopLayer> self(this);
        // Does nothing while another layer lies on top, so the press cannot pop that one instead.
        if (LayerManager::getInstance().getTopLayer() == this) LayerManager::getInstance().popLayer(nullptr);
    });
    addChild(close.get(), 1, "close");
    // What follows is the countdown, which no other pop-up has.
    if (_tab != ShopItemTab::SpecialOffer) return;
    // Starts empty; setTimeString finds it by its name, so it must be added before that call.
    engine::RefPtr<engine::Label> time = MenuWidgets::label("", 30.0f, _titleColour);
    time->setPosition(engine::Vector2(640.0f, top - 30.0f - 55.0f));
    addChild(time.get(), 1, "textTime");
    // Read once from ShopManager; from here updateTime counts this copy down on its own.
    _saleSeconds = static_cast<int>(ShopManager::getInstance().getSaleSecondsLeft());
    setTimeString();
    // The key is the one updateTime uses to stop the timer. A sale that is already over needs no
    // timer, just the disabled buttons.
    if (_saleSeconds > 0) {
        schedule([this](float dt) { updateTime(dt); }, 1.0f, "saleTime");
    } else {
        disableButtonsBuySale();
    }
}

// Hides the old list before showing the new one, so choosing the tab already shown still ends with
// it visible. _shown is null on the first call, and a null list leaves nothing shown.
void ShopLayer::onTabSelected(ShopItemTab tab, engine::ListView* list)
{
    if (_shown != nullptr) _shown->setVisible(false);
    for (int i = 0; i < 3; ++i) {
        const bool active = i == static_cast<int>(tab);
        // The active tab is drawn above its neighbours: with the second one chosen the orders are
        // 0, 3, 2.
        setTabImage(this, _tabButtons[i], active, active ? 3 : i);
    }
    _shown = list;
    if (list != nullptr) list->setVisible(true);
}

// Appends one card per article in the order ShopManager gives the ids. It does not clear the list,
// so a second call would double the cards.
void ShopLayer::initCurrencyList(engine::ListView* list, ShopItemTab tab)
{
    if (list == nullptr) return;
    ShopManager& shop = ShopManager::getInstance();
    for (int id : shop.getItemIdsByTab(tab)) {
        if (engine::RefPtr<engine::Widget> row = addItem(id, shop.getItemById(id), tab == ShopItemTab::SpecialOffer)) {
            list->pushBackCustomItem(row.get());
        }
    }
}

void ShopLayer::initPackageList(engine::ListView* list)
{
    if (list == nullptr) return;
    ShopManager& shop = ShopManager::getInstance();
    const int hero = static_cast<int>(SaveManager::getInstance().getCurrentPlayer());
    for (int id : shop.getItemIdsByTab(ShopItemTab::Packages)) {
        const ShopItem& item = shop.getItemById(id);
        // A negative forPlayer means the package suits any hero. With hero 1 chosen, packages
        // marked -1 and 1 are shown and one marked 2 is skipped. The hero is read when the list is
        // built, so a later change needs a new build.
        if (item.forPlayer >= 0 && item.forPlayer != hero) continue;
        if (engine::RefPtr<engine::Widget> row = addItem(id, item, false)) list->pushBackCustomItem(row.get());
    }
}

void ShopLayer::initVipList(engine::ListView*) {}

// Makes one card in one of two forms: a button with a text for articles without a gem price, or a
// button with a gem and a number under its own node. The caller must put the returned row into a
// list, or it is released along with its button.
engine::RefPtr<engine::Widget> ShopLayer::addItem(int id, const ShopItem& item, bool saleTag)
{
    engine::RefPtr<engine::Widget> row = engine::Widget::create();
    row->setContentSize(engine::Size(_rowWidth, _rowHeight));
    row->setTag(id);
    row->setName("item-" + std::to_string(id));
    engine::RefPtr<engine::ImageView> background = MenuWidgets::image("shop-item");
    background->setPosition(engine::Vector2(166.5f, 220.0f));
    row->addChild(background.get(), 0, "background");
    const engine::Size bg = background->getContentSize();
    if (saleTag) {
        // Over the card's picture, near the card's top-right corner.
        const engine::Vector2 anchor = background->getAnchorPoint();
        // The card picture's bottom-left corner, found by taking the anchor's share of its size
        // off its position. A picture of 300 by 400 anchored at its middle would start at (16.5,
        // 20), putting the tag at (246.5, 300).
        const engine::Vector2 origin =
            background->getPosition() - engine::Vector2(bg.width * anchor.x, bg.height * anchor.y);
        engine::RefPtr<engine::ImageView> tag = MenuWidgets::image("ic-sale-tag");
        tag->setPosition(origin + engine::Vector2(bg.width - 70.0f, bg.height - 120.0f));
        row->addChild(tag.get(), 2, "saleTag");
        // The doubled percent sign prints a single one, so 30 reads "+30%".
        engine::RefPtr<engine::Label> percent =
            MenuWidgets::label(ScreenNodes::format("+%d%%", ShopManager::getInstance().getSalePercent()), 20.0f,
                               engine::ColorRGB::white());
        percent->setPosition(origin + engine::Vector2(bg.width - 70.0f, bg.height - 125.0f));
        row->addChild(percent.get(), 3, "salePercent");
    }
    engine::RefPtr<engine::ImageView> icon = MenuWidgets::image(item.icon);
    icon->setPosition(engine::Vector2(148.5f, 250.0f));
    icon->setScale(0.9f);
    row->addChild(icon.get(), 1, "icon");
    engine::RefPtr<engine::Label> name =
        MenuWidgets::label(ScreenNodes::localised(item.name), 25.0f, engine::ColorRGB::white());
    name->setPosition(engine::Vector2(bg.width / 2 - 10.0f, bg.height - 45.0f));
    MenuWidgets::fitWidth(name.get(), bg.width - 40.0f);
    // A child of the picture, not of the row, so its position counts from the picture's own
    // corner, unlike the icon's.
    background->addChild(name.get(), 1, "name");

    const engine::Vector2 buyAt(154.5f, 85.0f);
    // No gem price means the article is paid with money or by watching a video; both kinds share
    // this plain button.
    if (item.gem <= 0) {
        engine::RefPtr<BaseButton> button = MenuWidgets::button("btn-shop");
        button->setPosition(buyAt);
        button->setTitleFontName("Arial");
        button->setTitleFontSize(20.0f);
        row->addChild(button.get(), 2, "buyButton");
        // An article sold once and already bought gets no listener at all, so its button cannot
        // start another purchase.
        if (item.isOnce() && item.purchased) {
            showOwned(button.get());
        } else {
            // A money article shows its store price; "Buy now" only where the catalogue has none.
            std::string title = ScreenNodes::localised(item.isVideo() ? "key_button_watch_ads" : "key_button_buynow");
            if (item.isStorePriced() && !item.info.empty()) {
                title = item.info;
                button->setTitleFontSize(28.0f);
            }
            button->setTitleText(title);
            // The listener takes a plain pointer because a counted reference held by the button's
            // own listener would keep the button alive for good.
            engine::Button* raw = button.get();
            button->addClickEventListener([this, id, raw](engine::Ref*) { buy(id, raw); });
        }
        // Owned articles are collected as well, so the end of the sale disables every button of
        // the offer.
        if (item.tab == ShopItemTab::SpecialOffer) _saleButtons.push_back(button.get());
        return row;
    }
    engine::RefPtr<engine::Node> node = engine::Node::create();
    node->setPosition(buyAt);
    row->addChild(node.get(), 2, "buyGemNode");
    engine::RefPtr<BaseButton> button = MenuWidgets::button("btn-shop");
    node->addChild(button.get(), 0, "button");
    engine::RefPtr<engine::ImageView> gem = MenuWidgets::image("ic-gem");
    gem->setPosition(engine::Vector2(-40.0f, 5.0f));
    gem->setScale(0.6f);
    node->addChild(gem.get(), 1, "gem");
    engine::RefPtr<engine::Label> price = MenuWidgets::label(ScreenNodes::format("%d", item.gem), 28.0f, _gemColour);
    price->setAnchorPoint(engine::Vector2(0.0f, 0.5f));
    price->setPosition(engine::Vector2(-15.0f, 5.0f));
    node->addChild(price.get(), 1, "text");
    engine::Button* raw = button.get();
    button->addClickEventListener([this, id, raw](engine::Ref*) { buy(id, raw); });
    if (item.tab == ShopItemTab::SpecialOffer) _saleButtons.push_back(raw);
    return row;
}

// Called both for a card built as owned and right after a purchase; in the second case the
// listener remains and the touch switch is what stops it.
void ShopLayer::showOwned(engine::Button* button)
{
    button->setTitleText(ScreenNodes::localised("key_button_owned"));
    button->setTouchEnabled(false);
}

// Chooses the route by price: a gem price buys at once, a video article plays its video, and
// anything else asks first and then buys. An unknown id is ignored before getItemById is reached.
void ShopLayer::buy(int id, engine::Button* button)
{
    ShopManager& shop = ShopManager::getInstance();
    if (!shop.hasItem(id)) return;
    const ShopItem& item = shop.getItemById(id);
    // The callbacks below share this reference, so the layer, and with it the card whose button
    // they change, outlives a purchase that finishes late.
    engine::RefPtr<ShopLayer> self(this);
    if (item.gem > 0) {
        SoundUtils::playSound("mns01.mp3");
        shop.buyItem(id, [self, id, button](bool success) {
            // The balances are refreshed on success alone; a failed purchase goes straight to its
            // dialog.
            if (success) self->updateUI();
            resultDialog(success);
            // Looked up again by id, because the callback may run after buy has returned and its
            // local reference is gone.
            const ShopItem& bought = ShopManager::getInstance().getItemById(id);
            if (success && bought.isOnce()) self->showOwned(button);
        });
        return;
    }
    if (item.isVideo()) {
        // No result dialog is shown from here; the callback just refreshes the balances.
        shop.watchVideoItem(id, [self] { self->updateUI(); });
        return;
    }
    SoundUtils::playSound("mns01.mp3");
    // The purchase hangs on the callback given to this dialog, so showing the description does not
    // buy anything by itself.
    ScreenDialogs::show(item.getEffectDescription(), [self, id, button] {
        self->scheduleOnce(
            [self, id, button](float) {
                // Runs half a second after the dialog's callback, on this layer's own scheduler.
                ShopManager::getInstance().buyItem(id, [self, id, button](bool success) {
                    if (!success) {
                        resultDialog(false);
                        return;
                    }
                    self->updateUI();
                    // A one-time article is confirmed by the sound and its "owned" button, without
                    // a dialog; a repeatable one gets the dialog. The gem route shows the dialog
                    // for both.
                    if (ShopManager::getInstance().getItemById(id).isOnce()) {
                        SoundUtils::playSound("mns02.mp3");
                        self->showOwned(button);
                    } else {
                        resultDialog(true);
                    }
                });
            },
            0.5f, "buyLater");
    });
}

void ShopLayer::updateUI() { MenuWidgets::postBalances(); }

void ShopLayer::setTimeString()
{
    // At zero the label changes from a time to the notice that the sale has ended.
    if (_saleSeconds <= 0) {
        ScreenNodes::setText(this, "textTime", ScreenNodes::localised("key_sale_ended"));
        return;
    }
    char time[32];
    // Splits the seconds into hours, minutes and seconds: 10799 gives 02:59:59.
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", _saleSeconds / 3600, (_saleSeconds / 60) % 60,
                  _saleSeconds % 60);
    ScreenNodes::setText(this, "textTime",
                         ScreenNodes::format(ScreenNodes::localised("key_sale_ends"), std::string(time)));
}

void ShopLayer::updateTime(float dt)
{
    // Ticks are not exactly a second long, so the fraction is carried over. With 0.5 kept and a
    // tick of 1.75 the sum is 2.25: two seconds are taken off and 0.25 stays for the next tick.
    _elapsed += dt;
    const int whole = static_cast<int>(_elapsed);
    _elapsed -= static_cast<float>(whole);
    _saleSeconds -= whole;
    // The last second counts as over: a sale at 2 that loses one second ends at once. The value is
    // set to 0 so that setTimeString below shows the ended text.
    if (_saleSeconds <= 1) {
        _saleSeconds = 0;
        unschedule("saleTime");
        disableButtonsBuySale();
    }
    setTimeString();
}

// Works on what addItem has gathered, so the lists must be filled first.
void ShopLayer::disableButtonsBuySale()
{
    for (engine::Button* button : _saleButtons) {
        button->setEnabled(false);
        button->setBright(false);
    }
}

void ShopLayer::onBackPressed()
{
    // If no common layer can be made, the shop stays where it is.
    if (engine::RefPtr<BaseLayer> common = ScreenFlow::makeCommonLayer()) {
        LayerManager::getInstance().setLayer(common.get(), nullptr);
    }
}

}  // namespace vellmoor
