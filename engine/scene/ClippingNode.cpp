/*
 * Wraps the normal visit of a node in a clip made from the stencil's content rectangle. The
 * stencil is held apart from the children, so this class passes enter, exit and cleanup on to it.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

RefPtr<ClippingNode> ClippingNode::create()
{
    RefPtr<ClippingNode> node(new ClippingNode());
    if (!node->init()) return nullptr;
    return node;
}

RefPtr<ClippingNode> ClippingNode::create(Node* stencil)
{
    RefPtr<ClippingNode> node = create();
    if (node) node->setStencil(stencil);
    return node;
}

ClippingNode::~ClippingNode() = default;

void ClippingNode::setStencil(Node* stencil)
{
    // Setting the same stencil again must not restart it. Otherwise the old one exits before its
    // reference is dropped, and the new one enters only if this node is running.
    if (_stencil.get() == stencil) return;
    if (_stencil && _stencil->isRunning()) _stencil->onExit();
    _stencil = stencil;
    if (_stencil && isRunning()) _stencil->onEnter();
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (_stencil && !_stencil->isRunning()) _stencil->onEnter();
}

void ClippingNode::onExit()
{
    if (_stencil && _stencil->isRunning()) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup()
{
    if (_stencil) _stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentWorld, std::uint8_t parentOpacity,
                         ColorRGB parentColor)
{
    if (!isVisible()) return;
    if (!_stencil) {
        // Nothing to clip to: an inverted clip shows everything, a plain one nothing.
        if (_inverted) Node::visit(renderer, parentWorld, parentOpacity, parentColor);
        return;
    }
    const AffineTransform world = parentWorld.concat(getNodeToParentTransform());
    // The stencil's transform is relative to this node, so it is applied on top of this node's
    // own.
    const AffineTransform stencilWorld = world.concat(_stencil->getNodeToParentTransform());
    const Size& size = _stencil->getContentSize();
    Vector2 corners[4];
    transformRect(stencilWorld, BoxRect(0.0f, 0.0f, size.width, size.height), corners);
    renderer.pushClip(std::vector<Vector2>(corners, corners + 4), _inverted);
    // The visit sits between push and pop, so the clip does not reach nodes drawn later.
    Node::visit(renderer, parentWorld, parentOpacity, parentColor);
    renderer.popClip();
}

}  // namespace engine
