#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A filled rectangle the size of its content.
class LayerColor : public Node {
public:
    // Full window size.
    static RefPtr<LayerColor> create(const ColorRGBA& color);
    static RefPtr<LayerColor> create(const ColorRGBA& color, float width, float height);
    bool initWithColor(const ColorRGBA& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& world) override;
};

}  // namespace engine
