/*
 * Lists the hero's special or combo skills and shows the chosen one's damage, cooldown and upgrade
 * prices. A tab press rebuilds the list through createListItem, which makes the rows and selects
 * the first. onItemSelected then fills the detail side from SkillManager and is the one place
 * where that side is refreshed, so a successful upgrade simply selects its row again. Two numbers
 * must be kept apart: the row's place in the list, held in _selectedRow, and the skill's index,
 * held in the row's tag and in _selectedSkill.
 */
#include "game/screens/SkillLayer.h"
#include "game/ui/ScrollHint.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "game/progression/SaveManager.h"
#include "game/progression/SkillManager.h"
#include "game/screens/MenuScreens.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenNodes.h"
#include "game/services/SoundUtils.h"
#include "game/ui/BaseButton.h"
#include "game/ui/LayerManager.h"
#include "game/ui/UIImageSource.h"

namespace vellmoor {

namespace {

constexpr engine::ColorRGB _titleColour(255, 188, 0);
constexpr engine::ColorRGB _levelColour(128, 252, 241);
constexpr engine::ColorRGB _red(255, 0, 0);

// A save without a level counts as level 1.
int heroLevel() { return SaveManager::getInstance().getInt(SaveKey::Level, 1); }

// Splits on commas and drops empty pieces: "a,,b" gives two names, and an empty text gives none.
std::vector<std::string> splitIcons(const std::string& icons)
{
    std::vector<std::string> out;
    std::stringstream in(icons);
    std::string piece;
    while (std::getline(in, piece, ',')) {
        if (!piece.empty()) out.push_back(piece);
    }
    return out;
}

// Found by name on each use, so it yields the list only after init has added it.
engine::ListView* skillList(engine::Node* root) { return ScreenNodes::find<engine::ListView>(root, "skillList"); }

}  // namespace

engine::RefPtr<SkillLayer> SkillLayer::create() { return BaseLayer::create<SkillLayer>(); }

bool SkillLayer::init()
{
    if (!BaseLayer::init()) return false;
    engine::Node* node = ScreenNodes::find(this, "skillUpgradeNode");
    if (node == nullptr) return false;
    engine::RefPtr<engine::ListView> list = engine::ListView::create();
    list->setDirection(engine::ListView::Direction::Vertical);
    list->setContentSize(engine::Size(_rowWidth, ScrollHint::wholeItems(425.0f, _rowHeight)));
    // Anchored at its top-left corner, so a change of height moves the lower edge and leaves the
    // first row in place.
    list->setAnchorPoint(engine::Vector2(0.0f, 1.0f));
    list->setPosition(engine::Vector2(15.0f, -95.0f));
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(false);
    node->addChild(list.get(), 1, "skillList");
    ScrollHint::attach(list.get());
    MenuWidgets::onClick(this, "buttonTabSkill", [this] { onChangeTab(0); });
    MenuWidgets::onClick(this, "buttonTabCombo", [this] { onChangeTab(1); });
    MenuWidgets::setTextArea(this, "noticeText", 790.0f, 100.0f);
    if (engine::Node* caption = ScreenNodes::find(this, "skillPointText")) {
        engine::RefPtr<engine::Label> total = MenuWidgets::label("0", 26.0f, engine::ColorRGB(255, 188, 0));
        // Added beside the caption under the same parent, so onItemSelected can place it straight
        // from the caption's coordinates.
        caption->getParent()->addChild(total.get(), caption->getLocalZOrder(), "totalPointText");
    }
    MenuWidgets::onClick(this, "goldButton", [this] { upgradeWithGold(); });
    MenuWidgets::onClick(this, "gemButton", [this] { upgradeWithGems(); });
    // Comes last because it selects a row at once, which writes into the list and the points label
    // made above.
    onChangeTab(0);
    return true;
}

// Tab 0 stands for the specials; any other number shows the combos.
void SkillLayer::onChangeTab(int tab)
{
    MenuWidgets::showTab(this, "buttonTabSkill", tab == 0);
    MenuWidgets::showTab(this, "buttonTabCombo", tab == 1);
    createListItem(tab == 0 ? SkillType::Special : SkillType::Combo);
}

void SkillLayer::createListItem(SkillType type)
{
    engine::ListView* list = skillList(this);
    if (list == nullptr) return;
    list->removeAllItems();
    _shownType = type;
    // The old selection is dropped with the old rows; otherwise onItemSelected would take a new
    // row for the one selected before.
    _selectedRow = -1;
    _selectedSkill = -1;
    SkillManager& skills = SkillManager::getInstance();
    const std::vector<int> levels =
        SaveManager::getInstance().getIntVec(SaveKey::SkillLevels, SaveManager::getDefaultText(SaveKey::SkillLevels));
    for (std::size_t i = 0; i < skills.getSkillCount(); ++i) {
        const Skill& skill = skills.getSkill(static_cast<unsigned>(i));
        // Skips skills of the other type and those the saved levels do not reach. If skills 0 and
        // 2 are specials and 1 is a combo, the special tab has rows 0 and 1 with tags 0 and 2.
        if (skill.type != type || i >= levels.size()) continue;
        engine::RefPtr<engine::Widget> row = skillRow(static_cast<int>(i), static_cast<int>(list->getItemCount()));
        // The texts start at the larger of two distances. A special ends at 112, giving 151
        // against 127, so 151 is used; a combo ending at 230 gives 210 against 245, so 245 is
        // used.
        const float right = addSkillIcons(*row, skill);
        // Beside the pictures, however many a combo shows.
        addSkillTexts(*row, skill, levels[i], std::max((20.0f + right) / 2 + 85.0f, right + 15.0f));
        list->pushBackCustomItem(row.get());
    }
    // With no rows this returns early, leaving _selectedSkill at -1, so the upgrade buttons do
    // nothing.
    onItemSelected(0);
}

// Takes both numbers: index goes into the tag to find the skill, while rowIndex names the row and
// is what a touch selects.
engine::RefPtr<engine::Widget> SkillLayer::skillRow(int index, int rowIndex)
{
    // A touchable row on the skill bar; a touch selects it.
    engine::RefPtr<engine::Widget> row = engine::Widget::create();
    row->setContentSize(engine::Size(_rowWidth, _rowHeight));
    row->setTag(index);
    row->setName("skill-" + std::to_string(rowIndex));
    row->setTouchEnabled(true);
    engine::RefPtr<engine::ImageView> background = MenuWidgets::image("skill-bar");
    background->setScale9Enabled(true);
    background->setContentSize(engine::Size(415.0f, 125.0f));
    background->setAnchorPoint(engine::Vector2(0.0f, 0.5f));
    background->setPosition(engine::Vector2(0.0f, 65.0f));
    row->addChild(background.get(), 0, "skillTab");
    row->addClickEventListener([this, rowIndex](engine::Ref*) {
        SoundUtils::playSound("mns01.mp3");
        onItemSelected(rowIndex);
    });
    return row;
}

// Returns the right edge of the last picture, from which createListItem works out where the texts
// begin.
float SkillLayer::addSkillIcons(engine::Widget& row, const Skill& skill)
{
    // A special shows its icon; a combo its moves' icons joined by dashes.
    const float centreY = _rowHeight / 2;
    float right = 20.0f;
    if (skill.type == SkillType::Special) {
        engine::RefPtr<engine::ImageView> icon = MenuWidgets::image(skill.getIcon());
        const float w = icon->getContentSize().width;
        // Brings the icon to a width of 92: one 184 wide is halved. A picture without a width is
        // not scaled, which avoids dividing by zero.
        if (w > 0.0f) icon->setScale(92.0f / w);
        icon->setAnchorPoint(engine::Vector2(0.0f, 0.5f));
        icon->setPosition(engine::Vector2(right, centreY));
        row.addChild(icon.get(), 1, "avatar");
        return right + 92.0f;
    }
    // Several icons share 150 units of width. Three get 50 each with two gaps of 30, so starting
    // at 20 they end at 230.
    const std::vector<std::string> icons = splitIcons(skill.icon);
    for (std::size_t k = 0; k < icons.size(); ++k) {
        if (k > 0) {
            engine::RefPtr<engine::Label> dash = MenuWidgets::label("-", 28.0f, engine::ColorRGB::white());
            // The dash stands in the middle of the 30 unit gap opened before each icon but the
            // first.
            dash->setPosition(engine::Vector2(right + 15.0f, centreY));
            row.addChild(dash.get(), 1, "dash");
            right += 30.0f;
        }
        engine::RefPtr<engine::ImageView> icon = MenuWidgets::image(icons[k]);
        const engine::Size size = icon->getContentSize();
        float scale = 1.0f;
        // A lone icon is fitted to the row's height instead, with 40 units left over. An empty
        // size keeps the scale at 1 in both cases.
        if (icons.size() == 1 && size.height > 0.0f) scale = (_rowHeight - 40.0f) / size.height;
        if (icons.size() > 1 && size.width > 0.0f) scale = (150.0f / static_cast<float>(icons.size())) / size.width;
        icon->setScale(scale);
        icon->setAnchorPoint(engine::Vector2(0.0f, 0.5f));
        icon->setPosition(engine::Vector2(right, centreY));
        row.addChild(icon.get(), 1, "avatar");
        // Advances by the scaled width, as the icon is anchored at its left edge.
        right += size.width * scale;
    }
    return right;
}

void SkillLayer::addSkillTexts(engine::Widget& row, const Skill& skill, int level, float textX)
{
    // The name, and under it the level or, while the hero is too low for it,
    // the level it wants.
    const float centreY = _rowHeight / 2;
    // What is left of the row after the pictures, less a margin of 15; longer texts are fitted
    // into it.
    const float room = _rowWidth - textX - 15.0f;
    engine::RefPtr<engine::Label> title = MenuWidgets::label(skill.getTitle(), 22.0f, _titleColour);
    title->setAnchorPoint(engine::Vector2(0.0f, 0.5f));
    title->setPosition(engine::Vector2(textX, centreY + 20.0f));
    MenuWidgets::fitWidth(title.get(), room);
    row.addChild(title.get(), 1, "nameText");
    engine::RefPtr<engine::Label> levelText =
        MenuWidgets::label(MenuWidgets::localisedFormat("key_skill_level", level), 18.0f, _levelColour);
    levelText->setAnchorPoint(engine::Vector2(0.0f, 0.5f));
    levelText->setPosition(engine::Vector2(textX, centreY - 10.0f));
    MenuWidgets::fitWidth(levelText.get(), room);
    row.addChild(levelText.get(), 1, "levelText");
    // A hero of sufficient level needs no more than the name and the level.
    if (heroLevel() >= skill.lvlUnlock) return;
    engine::RefPtr<engine::Label> unlock =
        MenuWidgets::label(MenuWidgets::localisedFormat("key_skill_requires", skill.lvlUnlock), 18.0f, _red);
    unlock->setAnchorPoint(engine::Vector2(0.0f, 0.5f));
    unlock->setPosition(engine::Vector2(textX, centreY - 10.0f));
    MenuWidgets::fitWidth(unlock.get(), room);
    row.addChild(unlock.get(), 1, "unlockLvlText");
    title->setTextColor(engine::ColorRGBA(255, 0, 0, 255));
    // Hidden rather than left out, because the notice takes the same place and onItemSelected may
    // show the level again.
    levelText->setVisible(false);
}

// Moves the highlight to the row, then rewrites the row's texts and the whole detail side from the
// current skill level. A row outside the list, or a list not yet made, changes nothing.
void SkillLayer::onItemSelected(int row)
{
    engine::ListView* list = skillList(this);
    if (list == nullptr || row < 0 || static_cast<std::size_t>(row) >= list->getItemCount()) return;
    // The old row loses its highlight before the new one gains it, so selecting the same row twice
    // leaves it lit. A value of -1 skips this step.
    if (_selectedRow >= 0 && static_cast<std::size_t>(_selectedRow) < list->getItemCount()) {
        if (auto* old = ScreenNodes::find<engine::ImageView>(list->getItem(static_cast<std::size_t>(_selectedRow)),
                                                             "skillTab")) {
            old->loadTexture(UIImageSource::resolve("skill-bar").name, UIImageSource::resolve("skill-bar").type);
        }
    }
    engine::Widget* item = list->getItem(static_cast<std::size_t>(row));
    if (auto* background = ScreenNodes::find<engine::ImageView>(item, "skillTab")) {
        const UIImageSource active = UIImageSource::resolve("skill-bar-active");
        if (active.exists()) background->loadTexture(active.name, active.type);
    }
    _selectedRow = row;
    // The tag set by skillRow leads from the place in the list back to the skill.
    _selectedSkill = item->getTag();
    SkillManager& skills = SkillManager::getInstance();
    const Skill& skill = skills.getSkill(static_cast<unsigned>(_selectedSkill));
    const int stored = skills.getSkillLevel(static_cast<unsigned>(_selectedSkill));
    // A stored level of 0 is shown and priced as level 1.
    const int level = stored > 0 ? stored : 1;

    ScreenNodes::setText(item, "levelText", MenuWidgets::localisedFormat("key_skill_level", level));
    ScreenNodes::setText(item, "nameText", skill.getTitle());
    if (engine::Node* title = ScreenNodes::find(item, "nameText")) {
        // The title is anchored at its left edge, so its x is where the text starts and the room
        // matches the one used in addSkillTexts.
        MenuWidgets::fitWidth(dynamic_cast<engine::Label*>(title), _rowWidth - title->getPositionX() - 15.0f);
    }
    ScreenNodes::setText(this, "skillDescText", skill.getDesc() + " ");
    MenuWidgets::setTextArea(this, "skillDescText", 790.0f, 120.0f);
    // Below the top level each line shows the present value and the next one; at the top there is
    // no next level to ask for, so single values are shown.
    if (level < Skill::MAX_LEVEL) {
        ScreenNodes::setText(
            this, "skillCurentDmg",
            MenuWidgets::localisedFormat("key_skill_damage", skill.getDamage(level), skill.getDamage(level + 1)));
        ScreenNodes::setText(
            this, "skillCurentCd",
            MenuWidgets::localisedFormat("key_skill_cooldown", skill.getCooldown(level), skill.getCooldown(level + 1)));
    } else {
        ScreenNodes::setText(this, "skillCurentDmg",
                             MenuWidgets::localisedFormat("key_skill_damage_maxed", skill.getDamage(level)));
        ScreenNodes::setText(this, "skillCurentCd",
                             MenuWidgets::localisedFormat("key_skill_cooldown_maxed", skill.getCooldown(level)));
    }
    // Has to follow the lines above, since it replaces the cooldown text they have just set.
    if (skill.getCooldown(level) == 0)
        ScreenNodes::setText(this, "skillCurentCd", ScreenNodes::localised("key_no_cooldown"));

    const int points = skills.getSkillPoints();
    if (auto* total = ScreenNodes::find<engine::Label>(this, "totalPointText")) {
        total->setString(ScreenNodes::format("%d", points));
        if (engine::Node* caption = ScreenNodes::find(this, "skillPointText")) {
            total->setAnchorPoint(engine::Vector2(0.0f, 0.5f));
            // Puts the number 30 units past the caption's right edge. A caption at x 100, 200 wide
            // and anchored at its middle ends at 200, so the number starts at 230.
            total->setPosition(
                engine::Vector2(caption->getPositionX() +
                                    caption->getContentSize().width * (1.0f - caption->getAnchorPoint().x) + 30.0f,
                                caption->getPositionY()));
        }
        total->setTextColor(points > 0 ? engine::ColorRGBA(255, 188, 0, 255) : engine::ColorRGBA(255, 0, 0, 255));
    }
    const bool unlocked = heroLevel() >= skill.lvlUnlock;
    // The prices and the notice exclude each other: an upgrade is offered below the top level to a
    // hero high enough for the skill.
    const bool offered = level < Skill::MAX_LEVEL && unlocked;
    ScreenNodes::setVisible(this, "upgradeNode", offered);
    ScreenNodes::setVisible(this, "noticeText", !offered);
    if (offered) {
        ScreenNodes::setText(this, "upgradeGold", ScreenNodes::format("%d", skill.getGold(level)));
        ScreenNodes::setText(this, "upgradeGem", ScreenNodes::format("%d", skill.getGem(level)));
    } else {
        // The hero's level is named first: a hero too low sees that notice even when the skill is
        // at its top level.
        ScreenNodes::setText(this, "noticeText",
                             unlocked ? ScreenNodes::localised("key_notice_max_level")
                                      : MenuWidgets::localisedFormat("key_notice_require_level", skill.lvlUnlock));
    }
    // A skill already raised above level 1 no longer shows as locked: the notice goes, the name
    // gets its normal colour back and the hidden level reappears.
    if (level > 1) {
        item->removeChildByName("unlockLvlText", true);
        MenuWidgets::setColor(item, "nameText", _titleColour);
        ScreenNodes::setVisible(item, "levelText", true);
    }
}

bool SkillLayer::upgradeWithGold() { return upgrade(false); }
bool SkillLayer::upgradeWithGems() { return upgrade(true); }

bool SkillLayer::upgrade(bool withGems)
{
    // No skill is selected while the list is empty.
    if (_selectedSkill < 0) return false;
    const SkillManager::UpgradeResult result = SkillManager::getInstance().upgrade(
        static_cast<unsigned>(_selectedSkill), withGems ? Currency::Gem : Currency::Gold,
        [](int tab) { MenuScreens::pushShopPopup(tab); });
    if (result != SkillManager::UpgradeResult::Upgraded) return false;
    const int row = _selectedRow;
    // Cleared so that the call below skips the step for the old row; it then reads the new level
    // and fills in the texts and the next prices.
    _selectedRow = -1;
    onItemSelected(row);
    // The balances are posted after an upgrade that went through; the other results return earlier
    // and leave the screen as it was.
    callBackUpdateMoney();
    return true;
}

void SkillLayer::callBackUpdateMoney() { MenuWidgets::postBalances(); }

void SkillLayer::onBackPressed()
{
    // Without a common layer to change to, this screen stays.
    if (engine::RefPtr<BaseLayer> common = ScreenFlow::makeCommonLayer()) {
        LayerManager::getInstance().setLayer(common.get(), nullptr);
    }
}

}  // namespace vellmoor
