#pragma once

#include <string>

#include "engine/base/Size.h"
#include "engine/base/Vector2.h"

namespace engine {
class Node;
}  // namespace engine

namespace vellmoor {

// Small helpers the battle's views share.
namespace BattleNodes {

// The window's size in design units.
engine::Size winSize();
// A node's content size times its scale; zero for none.
engine::Size scaledSize(const engine::Node* node);
// An image widget shows a sprite frame of the loaded sheets.
void showFrame(engine::Node* node, const std::string& frame);
// A banner skeleton that plays animation once and then leaves its parent.
void playOnce(engine::Node* parent, const char* skeleton, const char* animation, const engine::Vector2& at);

}  // namespace BattleNodes

}  // namespace vellmoor
