/*
 * Wires the music and sound switches and runs a language list that stays hidden until the language
 * button is pressed. init hides the list's node and fills it once with a row per language, so
 * opening it later is just a matter of showing it. A row passes its index to onLanguageChosen,
 * which hides the list again and, for a different language, switches LanguageManager and reopens
 * the menu. Nodes are found by name instead of being kept in fields, so the names given while
 * building must match those looked up later.
 */
#include "game/screens/SettingsLayer.h"

#include "engine/text/Label.h"
#include "engine/ui/ListView.h"
#include "game/progression/CommonsSfx.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenNodes.h"
#include "game/ui/BaseButton.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/ScrollHint.h"

namespace vellmoor {

namespace {

constexpr engine::ColorRGB _chosenColour(253, 188, 0);

// A null text, or a node that is not a label, fails the cast and is left alone, so callers may
// pass a lookup's result unchecked.
void colourText(engine::Node* text, const engine::ColorRGB& colour)
{
    if (auto* label = dynamic_cast<engine::Label*>(text)) {
        label->setTextColor(engine::ColorRGBA(colour.r, colour.g, colour.b, 255));
    }
}

}  // namespace

engine::RefPtr<SettingsLayer> SettingsLayer::create() { return BaseLayer::create<SettingsLayer>(); }

bool SettingsLayer::init()
{
    if (!BaseLayer::init()) return false;
    ScreenNodes::setVisible(this, "languageNode", false);
    // The last argument tells the two switches apart: true for music here, false for sound below.
    Commons::toggleSfx(ScreenNodes::find<BaseButton>(this, "musicOn"), ScreenNodes::find<BaseButton>(this, "musicOff"),
                       ScreenNodes::find<engine::Label>(this, "textMusicOn"), true);
    Commons::toggleSfx(ScreenNodes::find<BaseButton>(this, "soundOn"), ScreenNodes::find<BaseButton>(this, "soundOff"),
                       ScreenNodes::find<engine::Label>(this, "textSoundOn"), false);
    LanguageManager& languages = LanguageManager::getInstance();
    MenuWidgets::setTitle(this, "languageButton",
                          languages.getString(languages.getLanguageName(languages.getCurrentLanguage())));
    MenuWidgets::onClick(this, "languageButton", [this] {
        engine::Node* list = ScreenNodes::find(this, "languageNode");
        // A press while the list is open changes nothing; it is the press on a row that hides it.
        if (list == nullptr || list->isVisible()) return;
        chooseLanguage();
    });
    buildLanguageList();
    return true;
}

void SettingsLayer::buildLanguageList()
{
    engine::Node* node = ScreenNodes::find(this, "languageNode");
    if (node == nullptr) return;
    engine::RefPtr<engine::ListView> list = engine::ListView::create();
    // Four whole rows of 90 fit in the room of 400; further languages are reached by scrolling.
    list->setContentSize(engine::Size(_itemWidth, ScrollHint::wholeItems(400.0f, _itemHeight)));
    list->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(false);
    node->addChild(list.get(), 1, "lvLanguage");
    LanguageManager& languages = LanguageManager::getInstance();
    for (int i = 0; i < languages.getLanguageCount(); ++i) {
        engine::RefPtr<engine::Widget> item = engine::Widget::create();
        item->setContentSize(engine::Size(_itemWidth, _itemHeight));
        item->setName("language-" + std::to_string(i));
        item->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
        engine::RefPtr<BaseButton> button = MenuWidgets::button("btn-blue");
        button->setScale9Enabled(true);
        button->setContentSize(engine::Size(_itemWidth - 20.0f, _itemHeight - 14.0f));
        button->setPosition(engine::Vector2(_itemWidth / 2, _itemHeight / 2));
        button->setClickSound("mns01.mp3");
        // The row index doubles as the GameLanguage value, so rows must be added in the enum's
        // order with none left out; languageItemText relies on the same match.
        button->addClickEventListener([this, i](engine::Ref*) { onLanguageChosen(i); });
        item->addChild(button.get(), 0, "button");
        const std::string name = languages.getString(languages.getLanguageName(static_cast<GameLanguage>(i)));
        engine::RefPtr<engine::Label> text = MenuWidgets::label(name, 26.0f, engine::ColorRGB::white());
        text->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
        text->setPosition(engine::Vector2(_itemWidth / 2, _itemHeight / 2));
        // Leaves the name 260 units on a button 280 wide, a margin of 10 at either side.
        MenuWidgets::fitWidth(text.get(), _itemWidth - 40.0f);
        item->addChild(text.get(), 1, "nameText");
        list->pushBackCustomItem(item.get());
    }
}

engine::Node* SettingsLayer::languageItemText(int language) const
{
    auto* list = ScreenNodes::find<engine::ListView>(const_cast<SettingsLayer*>(this), "lvLanguage");
    // Gives null for a missing list or an index outside its rows, which colourText then ignores.
    if (list == nullptr || language < 0 || static_cast<std::size_t>(language) >= list->getItemCount()) return nullptr;
    return ScreenNodes::find(list->getItem(static_cast<std::size_t>(language)), "nameText");
}

void SettingsLayer::chooseLanguage()
{
    ScreenNodes::setVisible(this, "languageNode", true);
    colourText(languageItemText(static_cast<int>(LanguageManager::getInstance().getCurrentLanguage())), _chosenColour);
}

void SettingsLayer::onLanguageChosen(int language)
{
    // Hidden before the checks below, so pressing the current language simply closes the list.
    ScreenNodes::setVisible(this, "languageNode", false);
    LanguageManager& languages = LanguageManager::getInstance();
    // Read before the switch, because the row to turn white again is that of the old language.
    const int current = static_cast<int>(languages.getCurrentLanguage());
    if (language == current || language < 0 || language >= languages.getLanguageCount()) return;
    colourText(languageItemText(current), engine::ColorRGB::white());
    // Must come before the menu is opened, since screens read their texts while they are being
    // built.
    languages.setLanguage(static_cast<GameLanguage>(language));
    // Every screen is built again from the scene descriptions in the new language.
    ScreenFlow::openMenu();
}

}  // namespace vellmoor
