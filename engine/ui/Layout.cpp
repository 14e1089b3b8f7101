/*
 * Arranges child nodes in a column or row and draws an optional solid background. The arrangement
 * is recomputed on each visible visit, before drawing, from the children's current sizes, scales
 * and anchors. With clipping on, the visit is wrapped in a clip region built from the layout's
 * transformed rectangle.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"

namespace engine {

RefPtr<Layout> Layout::create()
{
    RefPtr<Layout> layout(new Layout());
    if (!layout->init()) return nullptr;
    return layout;
}

bool Layout::init()
{
    if (!Widget::init()) return false;
    setAnchorPoint(Vector2(0.0f, 0.0f));
    return true;
}

void Layout::setLayoutType(Type type)
{
    _layoutType = type;
    forceDoLayout();
}

void Layout::setBackGroundColor(const ColorRGB& color)
{
    _backGroundColor = color;
    _backGroundType = BackGroundColorType::Solid;
}

void Layout::forceDoLayout()
{
    if (_layoutType == Type::Absolute) return;
    const Size& size = getContentSize();
    // A column starts at the top edge, as y grows upwards; a row starts at the left.
    float cursor = _layoutType == Type::Vertical ? size.height : 0.0f;
    for (const auto& child : getChildren()) {
        const Size& c = child->getContentSize();
        const float w = c.width * child->getScaleX();
        const float h = c.height * child->getScaleY();
        const Vector2& a = child->getAnchorPoint();
        if (_layoutType == Type::Vertical) {
            // In a layout 100 high, a first child 20 high with anchor 0.5 gets y = 100 - 0.5 * 20
            // = 90. It covers 80 to 100, and the cursor moves to 80.
            child->setPosition(a.x * w, cursor - (1.0f - a.y) * h);
            cursor -= h;
        } else {
            child->setPosition(cursor + a.x * w, size.height - (1.0f - a.y) * h);
            cursor += w;
        }
    }
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentWorld, std::uint8_t parentOpacity,
                   ColorRGB parentColor)
{
    if (!isVisible()) return;
    // Picks up children added, resized or rescaled since the last frame.
    if (_layoutType != Type::Absolute) forceDoLayout();
    if (!_clippingEnabled) {
        Widget::visit(renderer, parentWorld, parentOpacity, parentColor);
        return;
    }
    // Needed for the clip corners only; Widget::visit is still given the parent's transform.
    const AffineTransform world = parentWorld.concat(getNodeToParentTransform());
    const Size& size = getContentSize();
    Vector2 corners[4];
    transformRect(world, BoxRect(0.0f, 0.0f, size.width, size.height), corners);
    renderer.pushClip(std::vector<Vector2>(corners, corners + 4), false);
    Widget::visit(renderer, parentWorld, parentOpacity, parentColor);
    // Must pair with the push above, or the clip would also apply to nodes drawn later.
    renderer.popClip();
}

void Layout::draw(Renderer& renderer, const AffineTransform& world)
{
    if (_backGroundType != BackGroundColorType::Solid) return;
    const Size& size = getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f) return;
    const ColorRGBA node = getDrawColor();
    QuadCommand quad;
    quad.texture = nullptr;
    transformRect(world, BoxRect(0.0f, 0.0f, size.width, size.height), quad.corners);
    // Multiplying by the node's draw colour lets its tint and opacity affect the background too.
    quad.color = multiply(ColorRGBA(_backGroundColor, _backGroundOpacity), node);
    renderer.drawQuad(quad);
}

RefPtr<Widget> Layout::createCloneInstance() const { return Layout::create(); }

void Layout::copySpecialProperties(const Widget* model)
{
    if (const auto* layout = dynamic_cast<const Layout*>(model)) {
        // The fields are written without the setters, so nothing is arranged until the next visit.
        _layoutType = layout->_layoutType;
        _backGroundType = layout->_backGroundType;
        _backGroundColor = layout->_backGroundColor;
        _backGroundOpacity = layout->_backGroundOpacity;
        _clippingEnabled = layout->_clippingEnabled;
    }
}

}  // namespace engine
