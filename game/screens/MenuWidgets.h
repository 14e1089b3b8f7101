#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class ImageView;
class Label;
class ListView;
class Widget;
}  // namespace engine

namespace vellmoor {

class BaseButton;

// The small pieces the menu screens build at run time: pictures found as a
// file or a sprite frame, labels, buttons, click wiring and formatted texts.
namespace MenuWidgets {

// A picture of that name (a file, else a sprite frame); an empty picture when
// there is none, so a missing image never stops a screen.
engine::RefPtr<engine::ImageView> image(const std::string& name);
// A button of that image (its "-active" image, if any, when pressed).
engine::RefPtr<BaseButton> button(const std::string& name);
// A system-font label.
engine::RefPtr<engine::Label> label(const std::string& text, float size, const engine::ColorRGB& color,
                                    const std::string& font = "Arial");
// Scales a label down (never up) so that its text fits maxWidth; texts of
// every language stay inside the places the screens give them.
void fitWidth(engine::Label* label, float maxWidth);
// Calls action on a click of the widget of that name below root.
void onClick(engine::Node* root, const std::string& name, std::function<void()> action);
// Shows or hides a widget of that name and lets it take touches accordingly.
void enable(engine::Node* root, const std::string& name, bool enabled);
// The tab button of that name as the chosen tab (its picture, over the
// other tabs) or as one of the others.
void showTab(engine::Node* root, const std::string& name, bool active);
// The text area of a label of that name (lines wrap inside it), centred.
void setTextArea(engine::Node* root, const std::string& name, float width, float height);
// The colour of a label (or a button's title) of that name.
void setColor(engine::Node* root, const std::string& name, const engine::ColorRGB& color);
// The title of a button of that name.
void setTitle(engine::Node* root, const std::string& name, const std::string& title);
// A localised text used as a format with one or two numbers.
std::string localisedFormat(const std::string& key, int value);
std::string localisedFormat(const std::string& key, int first, int second);
// Tells the common bar that gold, gems or skill points changed.
void postBalances();

}  // namespace MenuWidgets

}  // namespace vellmoor
