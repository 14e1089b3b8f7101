#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// Moves each child by ratio x the movement of the node's place (its own
// position plus its ancestors'): a child with ratio (0.5, 1) travels half as
// far horizontally as the layer the parallax node sits in, ratio (0, 0) stays
// fixed on screen, ratio (1, 1) scrolls with the layer.
class ParallaxNode : public Node {
public:
    static RefPtr<ParallaxNode> create();
    bool init() override;

    void addChild(Node* child, int localZOrder, const Vector2& ratio, const Vector2& offset);
    // Places every child for the node's current position: every frame, and
    // again before drawing (the node may have moved since).
    void updateChildPositions();
    void update(float dt) override;

    void visit(Renderer& renderer, const AffineTransform& parentWorld, std::uint8_t parentOpacity,
               ColorRGB parentColor) override;

private:
    struct Entry {
        RefPtr<Node> child;  // dropped once the child has left
        Vector2 ratio;
        Vector2 offset;
    };
    std::vector<Entry> _entries;
};

}  // namespace engine
