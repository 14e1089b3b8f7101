/*
 * Fills the reward calendar with cells, runs the weekly countdown and handles both claims. init
 * reads the state from DailyRewardManager once and passes it to addCell for each day, then starts
 * a one-second timer that feeds updateTime. A successful claim closes the pop-up before its dialog
 * is shown, while an empty text from the manager means that nothing was claimed and leaves the
 * calendar open.
 */
#include "game/screens/DailyRewardLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "game/progression/DailyRewardManager.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/ScreenDialogs.h"
#include "game/screens/ScreenNodes.h"
#include "game/services/SkeletonManager.h"
#include "game/ui/BaseButton.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

namespace {

// The amounts are white with a dark outline, so they read on every tile's
// colour (a gold coin, a red heart, a teal star alike).
constexpr engine::ColorRGBA _amountEdge(24, 16, 30, 255);
constexpr int _amountOutline = 4;

// Shared by addCell and claimToday, so the cell built for a day can be found again when it is
// claimed.
std::string cellName(int day) { return "day_" + std::to_string(day); }

}  // namespace

engine::RefPtr<DailyRewardLayer> DailyRewardLayer::create() { return BaseLayer::create<DailyRewardLayer>(); }

bool DailyRewardLayer::init()
{
    if (!BaseLayer::init()) return false;
    DailyRewardManager& rewards = DailyRewardManager::getInstance();
    const bool claimable = rewards.checkDailyReward();
    // Days count from 0, so this is both the number of days already claimed and the index of the
    // next one.
    const int claimed = rewards.getNextDay();
    for (int day = 0; day < static_cast<int>(rewards.getDailyRewardCount()); ++day) addCell(day, claimed, claimable);
    if (engine::Node* divider = ScreenNodes::find(this, "divider")) divider->setScaleY(165.0f);
    MenuWidgets::onClick(this, "close", [this] { close(); });
    _secondsLeft = static_cast<int>(rewards.getWeeklySecondsLeft());
    MenuWidgets::enable(this, "btnClaim", rewards.canClaimWeekly());
    ScreenNodes::setText(this, "textDesc", ScreenNodes::localised("key_trial_costume_total_time"));
    MenuWidgets::setTextArea(this, "textDesc", 220.0f, 80.0f);
    MenuWidgets::onClick(this, "btnClaim", [this] { claimWeekly(); });
    setTimeString();
    schedule([this](float dt) { updateTime(dt); }, 1.0f, "weekTime");
    return true;
}

// Builds the cell of one day in one of three states: days before claimed are greyed and marked,
// the day equal to claimed glows and takes touches if claimable, and the others only show their
// gift.
void DailyRewardLayer::addCell(int day, int claimed, bool claimable)
{
    engine::Node* popup = ScreenNodes::find(this, "popupNode");
    if (popup == nullptr) return;
    const DailyRewardItem item = DailyRewardManager::getInstance().getDailyRewardItem(static_cast<unsigned>(day));
    const int column = day % _columns;
    const int row = day / _columns;
    // Odd rows are shifted right by 60. Day 9 falls in column 2 of row 1: x = 70 + 244 + 60 = 374
    // and y = 430 - 230 = 200.
    const engine::Vector2 at(70.0f + _cellStep * static_cast<float>(column) + (row % 2 == 1 ? 60.0f : 0.0f),
                             _firstRowY - _rowStep * static_cast<float>(row));
    engine::RefPtr<engine::Node> cell = engine::Node::create();
    cell->setPosition(at);
    cell->setScale(_cellScale);
    popup->addChild(cell.get(), 1, cellName(day));
    engine::RefPtr<BaseButton> button = MenuWidgets::button(item.icon);
    button->setTouchEnabled(false);
    cell->addChild(button.get(), 0, "button");
    engine::RefPtr<engine::Label> number =
        MenuWidgets::label(std::to_string(day + 1), 20.0f, engine::ColorRGB::white());
    // The number belongs to the popup and not to the cell, so it needs the cell's full position
    // and isn't enlarged by the cell scale.
    number->setPosition(engine::Vector2(at.x, at.y + 70.0f));  // clear of the title above the first row
    popup->addChild(number.get(), 1, "dayNumber_" + std::to_string(day));
    const bool gold = item.type == DailyRewardType::Gold;
    engine::RefPtr<engine::Label> amount = MenuWidgets::label(
        ScreenNodes::format("%d", gold ? item.gold : item.quantity), gold ? 17.0f : 24.0f, engine::ColorRGB::white());
    amount->enableOutline(_amountEdge, _amountOutline);
    amount->setPosition(engine::Vector2(0.0f, -30.0f));
    cell->addChild(amount.get(), 2, "amount");
    if (day < claimed) {
        cell->addChild(MenuWidgets::image("ic-used").get(), 3, "used");
        amount->setTextColor(engine::ColorRGBA(195, 195, 195, 255));
        button->setEnabled(false);
        button->setBright(false);
    } else if (day == claimed && claimable) {
        if (engine::RefPtr<engine::SkeletonNode> glow = SkeletonManager::getInstance().newSkeleton("effect-daily", 0)) {
            glow->setPosition(engine::Vector2(-2.0f, 2.0f));
            glow->setAnimation(0, "animation", true);
            cell->addChild(glow.get(), 1, "glow");
        }
        // Touch was switched off for every cell above; only the day that can be claimed gets it
        // back, along with its listener.
        button->setTouchEnabled(true);
        button->addClickEventListener([this](engine::Ref*) { claimToday(); });
    }
}

// Claims the current day, gives its cell the look that addCell gives claimed days, then closes the
// calendar and shows the text.
bool DailyRewardLayer::claimToday()
{
    DailyRewardManager& rewards = DailyRewardManager::getInstance();
    // Read before the claim, because the cell to mark is that of the day being claimed and the
    // claim may move the manager on to the next one.
    const int day = rewards.getNextDay();
    const std::string text = rewards.claimDailyReward();
    if (text.empty()) return false;
    if (engine::Node* cell = ScreenNodes::find(this, cellName(day))) {
        cell->removeChildByName("glow", true);
        cell->addChild(MenuWidgets::image("ic-used").get(), 3, "used");
        if (auto* amount = dynamic_cast<engine::Label*>(cell->getChildByName("amount"))) {
            amount->setTextColor(engine::ColorRGBA(195, 195, 195, 255));
        }
        if (auto* button = dynamic_cast<engine::Widget*>(cell->getChildByName("button"))) {
            button->setEnabled(false);
            button->setBright(false);
        }
    }
    MenuWidgets::postBalances();
    // From here on only the local text is used, as the layer may be gone once it has been closed.
    close();
    ScreenDialogs::show(text);
    return true;
}

void DailyRewardLayer::claimReward(DailyRewardType type, int gold, int quantity)
{
    DailyRewardManager::getInstance().claimReward(type, gold, quantity);
    MenuWidgets::postBalances();
}

bool DailyRewardLayer::claimWeekly()
{
    const std::string text = DailyRewardManager::getInstance().claimWeeklyReward();
    if (text.empty()) return false;
    // As for the day's gift: the calendar closes, then the dialog says what was given.
    close();
    ScreenDialogs::show(text);
    return true;
}

std::string DailyRewardLayer::weekTimeText(int seconds)
{
    int hours = seconds / 3600;
    if (hours > 24) hours -= 24;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, (seconds / 60) % 60, seconds % 60);
    return text;
}

void DailyRewardLayer::setTimeString() { ScreenNodes::setText(this, "textTime", weekTimeText(_secondsLeft)); }

// Takes whole seconds off the countdown and carries the fraction over, so late ticks add no drift:
// four ticks of 1.3 seconds take off 1, 1, 1 and 2, leaving 0.2 in _elapsed. The countdown stops
// at 0.
void DailyRewardLayer::updateTime(float dt)
{
    _elapsed += dt;
    const int whole = static_cast<int>(_elapsed);
    _elapsed -= static_cast<float>(whole);
    _secondsLeft = std::max(0, _secondsLeft - whole);
    setTimeString();
    if (_secondsLeft <= DailyRewardManager::_weeklyOpenSeconds - 1) MenuWidgets::enable(this, "btnClaim", true);
}

// Pops the layer only while it is on top, so a repeated call can't remove whatever lies beneath
// it.
void DailyRewardLayer::close()
{
    // Holds a reference until the function returns, since popping may release the last other one
    // while this method is still running.
    engine::RefPtr<DailyRewardLayer> self(this);
    if (LayerManager::getInstance().getTopLayer() == this) LayerManager::getInstance().popLayer(nullptr);
}

void DailyRewardLayer::onBackPressed() { close(); }

}  // namespace vellmoor
