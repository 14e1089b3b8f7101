#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Draws its children clipped to the stencil's shape (its content rectangle in
// world space), or outside it when inverted. The stencil itself is not drawn.
class ClippingNode : public Node {
public:
    static RefPtr<ClippingNode> create();
    static RefPtr<ClippingNode> create(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil.get(); }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }
    // Texels with alpha at or below the threshold do not count as stencil (1: every texel counts).
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentWorld, std::uint8_t parentOpacity,
               ColorRGB parentColor) override;

protected:
    ~ClippingNode() override;

private:
    RefPtr<Node> _stencil;
    bool _inverted = false;
    float _alphaThreshold = 1.0f;
};

}  // namespace engine
