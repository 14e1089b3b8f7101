/*
 * Draws a solid rectangle by sending one quad without a texture. The fill lives in the node's own
 * colour and opacity, set by initWithColor, and draw reads the result back through getDrawColor.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/NodeServices.h"

namespace engine {

RefPtr<LayerColor> LayerColor::create(const ColorRGBA& color)
{
    // The window size is read once, here; the layer does not follow later changes.
    const Size size = NodeServices::current().getWinSize();
    return create(color, size.width, size.height);
}

RefPtr<LayerColor> LayerColor::create(const ColorRGBA& color, float width, float height)
{
    RefPtr<LayerColor> layer(new LayerColor());
    if (!layer->initWithColor(color, width, height)) return nullptr;
    return layer;
}

bool LayerColor::initWithColor(const ColorRGBA& color, float width, float height)
{
    if (!Node::init()) return false;
    setColor(color.rgb());
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world)
{
    const ColorRGBA color = getDrawColor();
    // A fully transparent layer sends no quad.
    if (color.a == 0) return;
    QuadCommand quad;
    quad.color = color;
    const Size& size = getContentSize();
    transformRect(world, BoxRect(0.0f, 0.0f, size.width, size.height), quad.corners);
    renderer.drawQuad(quad);
}

}  // namespace engine
