#pragma once

#include <cstdint>

#include "engine/ui/Widget.h"

namespace engine {

// A container widget: an optional solid background, optional clipping of its
// children (drawing and touches) to its rectangle, and an optional automatic
// arrangement of its children. Anchor (0, 0); its size is the size it is given.
class Layout : public Widget {
public:
    enum class Type {
        Absolute,    // children keep their positions
        Vertical,    // children stacked from the top down, left aligned
        Horizontal,  // children in a row from the left, top aligned
    };
    enum class BackGroundColorType { None, Solid };

    static RefPtr<Layout> create();
    bool init() override;

    void setLayoutType(Type type);
    Type getLayoutType() const { return _layoutType; }
    // Arranges the children now (Vertical / Horizontal); drawing does it too.
    void forceDoLayout();
    void requestDoLayout() { forceDoLayout(); }

    void setBackGroundColorType(BackGroundColorType type) { _backGroundType = type; }
    BackGroundColorType getBackGroundColorType() const { return _backGroundType; }
    // Also switches the solid background on.
    void setBackGroundColor(const ColorRGB& color);
    const ColorRGB& getBackGroundColor() const { return _backGroundColor; }
    void setBackGroundColorOpacity(std::uint8_t opacity) { _backGroundOpacity = opacity; }
    std::uint8_t getBackGroundColorOpacity() const { return _backGroundOpacity; }

    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }
    bool isClippingChildren() const override { return _clippingEnabled; }

    void visit(Renderer& renderer, const AffineTransform& parentWorld, std::uint8_t parentOpacity,
               ColorRGB parentColor) override;
    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    Layout() = default;
    RefPtr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    Type _layoutType = Type::Absolute;
    BackGroundColorType _backGroundType = BackGroundColorType::None;
    ColorRGB _backGroundColor;
    std::uint8_t _backGroundOpacity = 255;
    bool _clippingEnabled = false;
};

}  // namespace engine
