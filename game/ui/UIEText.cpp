/*
 * Makes a label from a description: load stores the localised text, fonts and colours, and getNode
 * picks the kind of label from them.
 */
#include "game/ui/UIEText.h"

#include "engine/text/Label.h"
#include "game/services/Utils.h"
#include "game/ui/LanguageManager.h"

namespace vellmoor {

void UIEText::load(const engine::PropertyMap& map)
{
    UIElement::load(map);
    text = LanguageManager::getInstance().getString(Utils::getString(map, "text", ""));
    fontName = Utils::getString(map, "fontName", "Arial");
    bitmapFont = Utils::getString(map, "bmpFont", "");
    fontSize = Utils::getInt(map, "fontSize", 30);
    fontColor = engine::ColorRGBA(255, 255, 255, 255);
    // A missing or malformed colour leaves the opaque white set above, because parseColor writes
    // only on success.
    parseColor(Utils::getString(map, "fontColor", ""), fontColor);
    hasOutline = parseColor(Utils::getString(map, "outlineColor", ""), outlineColor);
}

engine::RefPtr<engine::Node> UIEText::getNode()
{
    // A bitmap font takes precedence and returns early, so size, colour and outline apply to
    // system fonts only.
    if (!bitmapFont.empty()) {
        engine::RefPtr<engine::Label> label = engine::Label::createWithBMFont(bitmapFont, text);
        return label;
    }
    engine::RefPtr<engine::Label> label =
        engine::Label::createWithSystemFont(text, fontName, static_cast<float>(fontSize));
    if (!label) return nullptr;
    label->setTextColor(fontColor);
    if (hasOutline) label->enableOutline(outlineColor, 1);
    return label;
}

}  // namespace vellmoor
