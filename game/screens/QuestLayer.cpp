/*
 * Shows two quest books as two scrolling lists in the same place, one visible at a time. init
 * builds and fills both, then selects the daily one. fill makes the rows through addItem, which
 * lays out the parts and leaves what changes with progress to drawRow. A claim goes to
 * QuestManager first and then redraws the row in place. The quest's index in its book, not its
 * place in the list, ties row, button and quest together.
 */
#include "game/screens/QuestLayer.h"
#include "game/ui/ScrollHint.h"

#include <vector>

#include "engine/director/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "game/progression/QuestManager.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenNodes.h"
#include "game/services/AppUtils.h"
#include "game/services/SoundUtils.h"
#include "game/ui/BaseButton.h"
#include "game/ui/LayerManager.h"
#include "game/ui/UIImageSource.h"

namespace vellmoor {

namespace {

constexpr engine::ColorRGB _gold(255, 188, 0);
constexpr engine::ColorRGB _cyan(128, 252, 241);
constexpr engine::ColorRGB _progressColour(180, 55, 89);

// The enum value is used directly as the index into _lists, so Achievement has to be 0 and Daily
// 1, the order in which init fills the array.
std::size_t bookIndex(QuestType book) { return static_cast<std::size_t>(book); }

}  // namespace

engine::RefPtr<QuestLayer> QuestLayer::create() { return BaseLayer::create<QuestLayer>(); }

bool QuestLayer::init()
{
    if (!BaseLayer::init()) return false;
    engine::Node* table = ScreenNodes::find(this, "tableNode");
    if (table == nullptr) return false;
    // All height beyond 720 goes to the list: a window 800 high gives 800 - 720 + 450 = 530,
    // before wholeItems adjusts it to the row height.
    const float height = engine::Director::getInstance().getWinSize().height - 720.0f + _listHeight;
    for (std::size_t i = 0; i < 2; ++i) {
        engine::RefPtr<engine::ListView> list = engine::ListView::create();
        list->setDirection(engine::ListView::Direction::Vertical);
        list->setContentSize(engine::Size(_rowWidth, ScrollHint::wholeItems(height, _rowHeight)));
        // Hung by its top below the tabs: a taller window lengthens it downwards only.
        list->setAnchorPoint(engine::Vector2(0.5f, 1.0f));
        // The top edge lies at -300 + 225 = -75 in the table node's space, whatever height the
        // list has.
        list->setPosition(engine::Vector2(640.0f, -300.0f + _listHeight / 2));
        list->setBounceEnabled(true);
        list->setScrollBarEnabled(false);
        list->setVisible(false);
        table->addChild(list.get(), 0, i == 0 ? "achievementList" : "dailyList");
        ScrollHint::attach(list.get());
        // The table node holds the list once it is added as a child; this raw pointer owns nothing
        // and is good only while the list stays there.
        _lists[i] = list.get();
    }
    initMainQuest(_lists[0]);
    initDailyQuest(_lists[1]);
    MenuWidgets::onClick(this, "buttonTabAchiv", [this] { onTabSelected(QuestType::Achievement, _lists[0]); });
    MenuWidgets::onClick(this, "buttonTabDaily", [this] { onTabSelected(QuestType::Daily, _lists[1]); });
    // Comes after the loop because it needs the list pointers. _shown is still null here, so
    // nothing has to be hidden first.
    onTabSelected(QuestType::Daily, _lists[1]);
    return true;
}

engine::ListView* QuestLayer::getList(QuestType book) const { return _lists[bookIndex(book)]; }

void QuestLayer::initMainQuest(engine::ListView* list) { fill(list, QuestType::Achievement); }
void QuestLayer::initDailyQuest(engine::ListView* list) { fill(list, QuestType::Daily); }

void QuestLayer::fill(engine::ListView* list, QuestType book)
{
    if (list == nullptr) return;
    const std::vector<QuestItem>& quests = QuestManager::getInstance().getQuests(book);
    std::vector<int> order;
    // The first pass takes the open quests and the second the finished ones, each in book order:
    // done flags 1, 0, 1, 0 give the order 1, 3, 0, 2. A claim does not sort again, so a quest
    // finished while the screen is open keeps its place.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < quests.size(); ++i) {
            if (quests[i].done == (pass == 1)) order.push_back(static_cast<int>(i));
        }
    }
    for (int index : order) {
        if (engine::RefPtr<engine::Widget> row = addItem(index, quests[static_cast<std::size_t>(index)], book)) {
            list->pushBackCustomItem(row.get());
        }
    }
}

void QuestLayer::onTabSelected(QuestType book, engine::ListView* list)
{
    // Hiding comes before showing, so choosing the tab that is already open leaves its list
    // visible.
    if (_shown != nullptr) _shown->setVisible(false);
    MenuWidgets::showTab(this, "buttonTabAchiv", book == QuestType::Achievement);
    MenuWidgets::showTab(this, "buttonTabDaily", book == QuestType::Daily);
    _shown = list;
    if (list != nullptr) list->setVisible(true);
}

std::string QuestLayer::getQuestDescription(const QuestItem& quest) const
{
    return QuestManager::getInstance().getDescription(quest);
}

engine::RefPtr<engine::Widget> QuestLayer::addItem(int index, const QuestItem& quest, QuestType book)
{
    engine::RefPtr<engine::Widget> row = engine::Widget::create();
    row->setContentSize(engine::Size(_rowWidth, _rowHeight));
    engine::RefPtr<engine::ImageView> background = MenuWidgets::image("quest-item");
    background->setPosition(engine::Vector2(630.0f, 70.0f));
    row->addChild(background.get(), 0, "background");
    const engine::Size bg = background->getContentSize();

    engine::RefPtr<engine::ImageView> icon = MenuWidgets::image(quest.getIcon());
    // Puts the icon's centre 70 inside the background's left edge. With a background 1200 wide, x
    // is 630 - (600 - 70) = 100, and the title and description then start at 180.
    const engine::Vector2 iconAt(630.0f - (bg.width / 2 - 70.0f), 65.0f);
    icon->setPosition(iconAt);
    // A picture that was not found may have no height, and the test avoids dividing by it.
    // Otherwise the icon is scaled to the background's height less 20.
    if (icon->getContentSize().height > 0.0f) icon->setScale((bg.height - 20.0f) / icon->getContentSize().height);
    row->addChild(icon.get(), 1, "icon");

    engine::RefPtr<engine::Label> title = MenuWidgets::label(ScreenNodes::localised(quest.title), 28.0f, _gold);
    title->setAnchorPoint(engine::Vector2(0.0f, 0.5f));
    title->setPosition(engine::Vector2(iconAt.x + 80.0f, iconAt.y + 45.0f));
    MenuWidgets::fitWidth(title.get(), 760.0f);
    row->addChild(title.get(), 1, "title");
    engine::RefPtr<engine::Label> desc = MenuWidgets::label("", 20.0f, _cyan);
    desc->setAnchorPoint(engine::Vector2(0.0f, 0.5f));
    desc->setPosition(engine::Vector2(iconAt.x + 80.0f, iconAt.y - 5.0f));
    row->addChild(desc.get(), 1, "desc");

    engine::RefPtr<BaseButton> button = MenuWidgets::button("btn-green");
    button->setPosition(engine::Vector2(bg.width - 150.0f, 47.0f));
    button->setTitleFontName("Arial");
    button->setTitleFontSize(28.0f);
    button->setScale(_buttonScale);
    // The button starts disabled; drawRow enables it only when the quest can be claimed.
    button->setEnabled(false);
    button->setBright(false);
    // Captures the index and book instead of the quest reference, so that claim reads the quest's
    // state at the time of the click.
    button->addClickEventListener([this, index, book](engine::Ref*) { claim(index, book); });
    row->addChild(button.get(), 2, "claimButton");

    engine::RefPtr<engine::Label> progress = MenuWidgets::label("", 28.0f, _progressColour);
    progress->setAnchorPoint(engine::Vector2(1.0f, 0.5f));
    // Anchored at its right end, so a longer progress text grows to the left and not towards the
    // row's edge.
    progress->setPosition(engine::Vector2(button->getPositionX() + 80.0f, button->getPositionY() + 65.0f));
    row->addChild(progress.get(), 2, "progress");
    // claim finds the row by this tag, since the sorting in fill makes list positions differ from
    // book indices.
    row->setTag(index);
    row->setName("quest-" + std::to_string(index));
    drawRow(row.get(), index, quest, book);
    return row;
}

void QuestLayer::drawRow(engine::Widget* row, int index, const QuestItem& quest, QuestType book)
{
    (void)index;
    (void)book;
    auto* button = ScreenNodes::find<engine::Button>(row, "claimButton");
    if (button == nullptr) return;
    // This runs again on the same row after a claim, so the bonus nodes of the previous run must
    // go first or they would pile up on the button.
    button->removeChildByName("bonusText", true);
    button->removeChildByName("bonusIcon", true);
    if (quest.done) {
        ScreenNodes::setVisible(row, "progress", false);
        button->setEnabled(false);
        button->setBright(false);
        button->setTitleText(ScreenNodes::localised("key_button_claimed"));
        // Leaving here keeps the bonus text and icon, removed above, off a finished quest's
        // button.
        return;
    }
    // The bonus label and its icon take the place of the title.
    button->setTitleText("");
    if (auto* icon = ScreenNodes::find<engine::ImageView>(row, "icon")) {
        const UIImageSource image = UIImageSource::resolve(quest.getIcon());
        if (image.exists()) icon->loadTexture(image.name, image.type);
    }
    ScreenNodes::setText(row, "desc", getQuestDescription(quest));
    MenuWidgets::fitWidth(ScreenNodes::find<engine::Label>(row, "desc"), 760.0f);
    const bool gems = quest.getCurrentBonusType() == QuestBonusType::Gem;
    const engine::Size size = button->getContentSize();
    // Children shrink with their button, so the font size is divided by its scale: 40 / 0.95 is
    // about 42.1, which appears as 40 on screen.
    engine::RefPtr<engine::Label> bonus =
        MenuWidgets::label(std::to_string(quest.getCurrentBonus()), 40.0f / _buttonScale, gems ? _cyan : _gold);
    bonus->setPosition(engine::Vector2(size.width / 2 + 40.0f, size.height / 2));
    button->addChild(bonus.get(), 1, "bonusText");
    engine::RefPtr<engine::ImageView> coin = MenuWidgets::image(gems ? "ic-gem" : "ic-gold");
    coin->setAnchorPoint(engine::Vector2(0.0f, 0.5f));
    // The icon's left edge ends up 80 left of the number's left edge, however many digits it has:
    // a number 60 wide puts it 80 + 30 = 110 left of the number's centre.
    coin->setPosition(
        engine::Vector2(bonus->getPositionX() - 80.0f - bonus->getContentSize().width / 2, size.height / 2));
    button->addChild(coin.get(), 1, "bonusIcon");
    QuestManager& quests = QuestManager::getInstance();
    ScreenNodes::setText(row, "progress",
                         quest.type == QuestItemType::StageCleared ? "" : quests.getProgressText(quest));
    ScreenNodes::setVisible(row, "progress", true);
    const bool claimable = quests.isClaimable(quest);
    button->setEnabled(claimable);
    button->setBright(claimable);
}

bool QuestLayer::claim(int index, QuestType book)
{
    QuestManager& quests = QuestManager::getInstance();
    // QuestManager decides whether the claim counts. On a refusal nothing is played, reported or
    // redrawn.
    if (!quests.claimQuest(index, book)) return false;
    // Fetched after the claim, so the row is drawn from the quest's new state, which may be a
    // further level with another bonus.
    const QuestItem& quest = quests.getQuests(book).at(static_cast<std::size_t>(index));
    SoundUtils::playSound("mns04.mp3");
    AppUtils::Analytics::unlockAchievement(ScreenNodes::localised(quest.title));
    if (engine::ListView* list = getList(book)) {
        for (engine::Widget* row : list->getItems()) {
            if (row->getTag() == index) drawRow(row, index, quest, book);
        }
    }
    MenuWidgets::postBalances();
    return true;
}

// Replaces this screen with a newly made common layer; if none can be made, the quest screen
// stays.
void QuestLayer::onBackPressed()
{
    if (engine::RefPtr<BaseLayer> common = ScreenFlow::makeCommonLayer()) {
        LayerManager::getInstance().setLayer(common.get(), nullptr);
    }
}

}  // namespace vellmoor
