/*
 * Turns a button's description into a BaseButton: load reads the keys into fields, and getNode
 * builds a new widget from those fields, so load has to come first. The text is localised once at
 * load, while the images are looked up on each getNode call. An empty text, sound or icon name
 * leaves that part unset.
 */
#include "game/ui/UIEButton.h"

#include "engine/ui/ImageView.h"
#include "game/services/Utils.h"
#include "game/ui/BaseButton.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/UIImageSource.h"

namespace vellmoor {

void UIEButton::load(const engine::PropertyMap& map)
{
    UIElement::load(map);
    // The base class must have read name by now, since it serves as the image name when "fileName"
    // is absent.
    fileName = Utils::getString(map, "fileName", name);
    iconName = Utils::getString(map, "iconName", "");
    text = LanguageManager::getInstance().getString(Utils::getString(map, "text", ""));
    textFont = Utils::getString(map, "textFont", "Arial");
    textSize = Utils::getInt(map, "textSize", 33);
    clickSound = Utils::getString(map, "sfx", "");
    zoomScale = Utils::getFloat(map, "zoomScale", 0.1f);
    parseColor(Utils::getString(map, "textColor", ""), textColor);
    hasOutline = parseColor(Utils::getString(map, "textOutlineColor", ""), textOutlineColor);
}

engine::RefPtr<engine::Node> UIEButton::getNode()
{
    const UIImageSource normal = UIImageSource::resolve(fileName);
    const UIImageSource pressed = UIImageSource::resolvePressed(fileName, normal);
    engine::RefPtr<BaseButton> button = BaseButton::create(normal.name, pressed.name, "", normal.type);
    if (!button) return nullptr;
    button->setPressedActionEnabled(true);
    button->setZoomScale(zoomScale);
    if (!text.empty()) button->setText(text, textColor, textFont, textSize);
    if (hasOutline) button->setTextOutlineColor(textOutlineColor, 1);
    if (!clickSound.empty()) button->setClickSound(clickSound + ".mp3");
    if (!iconName.empty()) {
        const UIImageSource icon = UIImageSource::resolve(iconName);
        engine::RefPtr<engine::ImageView> image =
            icon.exists() ? engine::ImageView::create(icon.name, icon.type) : engine::ImageView::create();
        if (image) {
            // Puts the icon's bottom-left corner on the button's origin.
            image->setAnchorPoint(engine::Vector2(0.0f, 0.0f));
            image->setPosition(0.0f, 0.0f);
            button->addChild(image.get());
        }
    }
    // Both sides must be positive; without such a "size" the button keeps the size it was created
    // with.
    if (size.width > 0.0f && size.height > 0.0f) {
        button->setScale9Enabled(true);
        button->setContentSize(size);
    }
    return button;
}

}  // namespace vellmoor
