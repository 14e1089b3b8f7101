#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/PropertyValue.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vector2.h"

namespace engine {
class Node;
}

namespace vellmoor {

// One element of a scene description: what node to make and where it goes.
// Positions are in design units from the bottom-left corner; the file gives
// them from the top-left corner of the 1280 x 720 design area, y downwards.
class UIElement {
public:
    static constexpr float _designWidth = 1280.0f;
    static constexpr float _designHeight = 720.0f;

    enum Type { FullScreenImage = 0, Image = 1, Button = 2, Text = 3 };
    // The window side an element keeps to when the window shows more than
    // the design area's width ("edge" "left" or "right"), or "wide": it grows
    // to the shown width about its middle (a list, a panel across the screen).
    enum class Edge { None, Left, Right, Wide };

    virtual ~UIElement() = default;
    // A new node not attached anywhere, or none.
    virtual engine::RefPtr<engine::Node> getNode() = 0;
    // Reads the element's keys; the caller has checked "type".
    virtual void load(const engine::PropertyMap& map);

    // "640,360" (any one character between the numbers); false when the
    // text does not hold two numbers so separated.
    // "left", "right", "wide" or "" (none); false for any other text.
    static bool parseEdge(const std::string& text, Edge& edge);
    static bool parsePair(const std::string& text, float& first, float& second);
    // "RRGGBB"; false (colour unchanged) for any other text.
    static bool parseColor(const std::string& text, engine::ColorRGB& color);
    // "RRGGBBAA", or "RRGGBB" read as opaque; false for any other text.
    static bool parseColor(const std::string& text, engine::ColorRGBA& color);

    int type = 0;
    std::string name;
    std::string parentName;
    engine::Vector2 position;
    engine::Vector2 anchor;
    bool addPosition = false;
    bool halfAddPosition = false;
    bool scaleSize = false;
    bool scalePosition = false;
    // Grows along the fitted direction by the window's extra length (a band
    // between bars fixed to opposite edges).
    bool addSize = false;
    // A band lying on the design area's edges reaches on to the window's
    // edges when the window shows more than the design area (a backdrop strip,
    // a bar across the screen).
    bool bleed = false;
    Edge edge = Edge::None;
    bool flip = false;
    int zOrder = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    engine::Size size;
    engine::ColorRGB color;
};

}  // namespace vellmoor
