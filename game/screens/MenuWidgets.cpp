/*
 * Builds pictures, buttons and labels from image names and texts, and changes named widgets below
 * a root node. Image names go through UIImageSource, which gives both the name and the type needed
 * to load them. The functions that change a named widget look it up on every call and do nothing
 * when the lookup finds none, so a layout may lack it.
 */
#include "game/screens/MenuWidgets.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "game/common/GameEvents.h"
#include "game/screens/ScreenNodes.h"
#include "game/ui/BaseButton.h"
#include "game/ui/UIImageSource.h"

namespace vellmoor {

namespace MenuWidgets {

engine::RefPtr<engine::ImageView> image(const std::string& name)
{
    const UIImageSource source = UIImageSource::resolve(name);
    return source.exists() ? engine::ImageView::create(source.name, source.type) : engine::ImageView::create();
}

engine::RefPtr<BaseButton> button(const std::string& name)
{
    const UIImageSource normal = UIImageSource::resolve(name);
    const UIImageSource pressed = UIImageSource::resolvePressed(name, normal);
    // One type, the normal picture's, is passed for both pictures, so the pressed one has to come
    // from the same kind of source.
    return BaseButton::create(normal.name, pressed.exists() ? pressed.name : normal.name, "", normal.type);
}

engine::RefPtr<engine::Label> label(const std::string& text, float size, const engine::ColorRGB& color,
                                    const std::string& font)
{
    engine::RefPtr<engine::Label> made = engine::Label::createWithSystemFont(text, font, size);
    if (made) made->setTextColor(engine::ColorRGBA(color.r, color.g, color.b, 255));
    return made;
}

void fitWidth(engine::Label* label, float maxWidth)
{
    if (label == nullptr || maxWidth <= 0.0f) return;
    // The new scale is absolute and does not build on the last one, so call this again after a
    // text change: 950 wide in 760 gives 0.8, and a shorter text returns to 1.
    const float width = label->getContentSize().width;
    label->setScale(width > maxWidth ? maxWidth / width : 1.0f);
}

void onClick(engine::Node* root, const std::string& name, std::function<void()> action)
{
    if (auto* widget = ScreenNodes::find<engine::Widget>(root, name)) {
        // The listener keeps the action for later clicks, so whatever the action captures must
        // still exist then.
        widget->addClickEventListener([action = std::move(action)](engine::Ref*) { action(); });
    }
}

// The widget stays visible in both states; 130 of 255 dims a disabled one to about half
// brightness.
void enable(engine::Node* root, const std::string& name, bool enabled)
{
    if (auto* widget = ScreenNodes::find<engine::Widget>(root, name)) {
        widget->setEnabled(enabled);
        widget->setBright(enabled);
        // Buttons without a disabled picture show it by their colour.
        widget->setColor(enabled ? engine::ColorRGB::white() : engine::ColorRGB(130, 130, 130));
    }
}

void showTab(engine::Node* root, const std::string& name, bool active)
{
    auto* tab = ScreenNodes::find<engine::Button>(root, name);
    if (tab == nullptr) return;
    const UIImageSource image = UIImageSource::resolve(active ? "tab-active" : "tab");
    // Without the picture the tab keeps its present one, but its drawing order still changes.
    if (image.exists()) tab->loadTextureNormal(image.name, image.type);
    tab->setLocalZOrder(active ? 1 : 0);
}

void setTextArea(engine::Node* root, const std::string& name, float width, float height)
{
    if (auto* text = ScreenNodes::find<engine::Label>(root, name)) {
        text->setDimensions(width, height);
        text->setHorizontalAlignment(engine::TextHAlignment::Center);
    }
}

void setColor(engine::Node* root, const std::string& name, const engine::ColorRGB& color)
{
    engine::Node* node = ScreenNodes::find(root, name);
    if (auto* text = dynamic_cast<engine::Label*>(node)) {
        text->setTextColor(engine::ColorRGBA(color.r, color.g, color.b, 255));
    } else if (auto* button = dynamic_cast<engine::Button*>(node)) {
        button->setTitleColor(color);
    }
}

void setTitle(engine::Node* root, const std::string& name, const std::string& title)
{
    if (auto* button = ScreenNodes::find<engine::Button>(root, name)) button->setTitleText(title);
}

std::string localisedFormat(const std::string& key, int value)
{
    // The translated text is itself the format, so its placeholders must suit the numbers passed
    // in every language.
    return ScreenNodes::format(ScreenNodes::localised(key), value);
}

std::string localisedFormat(const std::string& key, int first, int second)
{
    return ScreenNodes::format(ScreenNodes::localised(key), first, second);
}

void postBalances()
{
    // The event carries no amounts, so change the balances before calling this.
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(GameEvents::UpdateCommonText);
}

}  // namespace MenuWidgets

}  // namespace vellmoor
