#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace vellmoor {

// Finding the named nodes of the built screens, and putting a finger on one:
// the screens' code, the bot's campaign and the desktop scripts all look
// nodes up this way.
namespace NodeFinder {

// The first node of that name below root: direct children first, then each
// child's subtree in child order; nullptr when there is none.
engine::Node* find(engine::Node* root, const std::string& name);

template <class T>
T* find(engine::Node* root, const std::string& name)
{
    return dynamic_cast<T*>(find(root, name));
}

// Whether the node and every node above it are visible.
bool isShown(const engine::Node* node);

// find() among the shown nodes only (nullptr when root itself is hidden).
engine::Node* findShown(engine::Node* root, const std::string& name);

// A shown node by its name path: "NAME", or "OUTER/NAME" for a node below
// another (any depth: each name is looked for below the node of the name
// before it). The first name is looked for on the screens of the stack, the
// top screen first (a screen by its own name, then the nodes below it), then
// on what lies over the screens (the simulated adverts). nullptr when nothing
// of that path is shown.
engine::Node* findShownByPath(const std::string& path);

// Touches the middle of the node and lifts the finger there, with one step
// (a frame) after each; touchId names the finger. A step that returns false
// (no frame could run) ends the tap there, and so does tapMiddle: false.
bool tapMiddle(engine::Node* node, int touchId, const std::function<bool()>& step);

}  // namespace NodeFinder

}  // namespace vellmoor
