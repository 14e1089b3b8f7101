#pragma once

namespace engine {
class Node;
class Renderer;
}  // namespace engine

namespace desktop {

// Outlines the "body_box" (green) and "attack_box" (red) of every skeleton
// shown under root, over the finished frame. A box of no size (the attack box
// between hits) is not drawn.
void drawSkeletonBoxes(engine::Node& root, engine::Renderer& renderer);

}  // namespace desktop
