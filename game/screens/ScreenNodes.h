#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "game/ui/NodeFinder.h"

namespace vellmoor {

class BaseButton;

// Looking up and filling the named nodes of a built scene description.
namespace ScreenNodes {

// The first node of that name below root (NodeFinder::find).
using NodeFinder::find;

// Sets the text of a label (or of a text widget) of that name; false without one.
bool setText(engine::Node* root, const std::string& name, const std::string& text);
// The visibility of a node of that name, if there is one.
void setVisible(engine::Node* root, const std::string& name, bool visible);
// A printf-style format with one or two numbers, or one text; a format without
// a matching conversion is shown as it is, followed by nothing.
std::string format(const std::string& pattern, int value);
std::string format(const std::string& pattern, int first, int second);
std::string format(const std::string& pattern, const std::string& value);
// The localised text of key formatted the same ways.
std::string localised(const std::string& key);

}  // namespace ScreenNodes

}  // namespace vellmoor
