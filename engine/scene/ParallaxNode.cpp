#include "engine/scene/ParallaxNode.h"

#include <algorithm>

namespace engine {

RefPtr<ParallaxNode> ParallaxNode::create()
{
    RefPtr<ParallaxNode> node(new ParallaxNode());
    if (!node->init()) return nullptr;
    return node;
}

bool ParallaxNode::init()
{
    if (!Node::init()) return false;
    scheduleUpdate();
    return true;
}

void ParallaxNode::update(float dt)
{
    Node::update(dt);
    updateChildPositions();
}

void ParallaxNode::addChild(Node* child, int localZOrder, const Vector2& ratio, const Vector2& offset)
{
    if (!child || child->getParent()) return;
    _entries.push_back({RefPtr<Node>(child), ratio, offset});
    Node::addChild(child, localZOrder);
    updateChildPositions();
}

void ParallaxNode::updateChildPositions()
{
    // Drop entries of children that have left.
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                  [this](const Entry& e) { return e.child->getParent() != this; }),
                   _entries.end());
    // The travel that counts is the node's and its ancestors' together: a
    // parallax node inside a scrolling layer stays put in it while the layer
    // moves, and its children must still lag behind by their ratios.
    Vector2 p = getPosition();
    for (const Node* n = getParent(); n != nullptr; n = n->getParent()) {
        p.x += n->getPositionX();
        p.y += n->getPositionY();
    }
    for (const Entry& e : _entries) {
        // Screen travel of the child = ratio x the travel of the node's place.
        e.child->setPosition(Vector2(p.x * e.ratio.x - p.x + e.offset.x, p.y * e.ratio.y - p.y + e.offset.y));
    }
}

void ParallaxNode::visit(Renderer& renderer, const AffineTransform& parentWorld, std::uint8_t parentOpacity,
                         ColorRGB parentColor)
{
    updateChildPositions();
    Node::visit(renderer, parentWorld, parentOpacity, parentColor);
}

}  // namespace engine
