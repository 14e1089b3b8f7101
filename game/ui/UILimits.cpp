/*
 * Looks through a scene element's dictionary for values outside the limits and returns the first
 * one found, with its key and a readable reason. Text sizes are looked at first, then scales,
 * pairs and the edge, so an element with several bad values reports just one. A missing key
 * passes, and so does a size, scale or pair value of another type or form, which is left to the
 * element's own loading.
 */
#include "game/ui/UILimits.h"

#include <cmath>

#include "game/ui/UIElement.h"

namespace vellmoor {

namespace {

// std::to_string writes six decimals, so the zeros and then a bare point are cut: 64 goes from
// "64.000000" to "64", and 0.5 stays "0.5".
std::string number(double value)
{
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

std::optional<UILimits::Problem> UILimits::check(const engine::PropertyMap& element)
{
    using Type = engine::PropertyValue::Type;
    for (const char* key : {"fontSize", "textSize"}) {
        const auto found = element.find(key);
        if (found == element.end() || !found->second.isNumber()) continue;
        const double size = found->second.asDouble();
        // Negating the range test makes NaN fail too, since a comparison with NaN is false.
        if (!(size >= 1.0 && size <= _maxTextSize)) {
            return Problem{key, number(size) + " is outside 1.." + std::to_string(_maxTextSize)};
        }
    }
    for (const char* key : {"scale", "scaleX", "scaleY", "zoomScale"}) {
        const auto found = element.find(key);
        if (found == element.end() || !found->second.isNumber()) continue;
        const double scale = found->second.asDouble();
        // Negative scales down to -64 pass, as does 0.
        if (!(std::fabs(scale) <= _maxScale)) {
            return Problem{key, number(scale) + " is outside -" + number(_maxScale) + ".." + number(_maxScale)};
        }
    }
    const struct {
        const char* key;
        float low;
        float high;
    } pairs[] = {{"size", 0.0f, _maxSide}, {"pos", -_maxPosition, _maxPosition}};
    for (const auto& pair : pairs) {
        const auto found = element.find(pair.key);
        if (found == element.end() || found->second.getType() != Type::String) continue;
        float first = 0.0f;
        float second = 0.0f;
        if (!UIElement::parsePair(found->second.asString(), first, second)) continue;
        for (const float value : {first, second}) {
            if (!(value >= pair.low && value <= pair.high)) {
                return Problem{pair.key, "\"" + found->second.asString() + "\": " + number(value) + " is outside " +
                                             number(pair.low) + ".." + number(pair.high)};
            }
        }
    }
    const auto edge = element.find("edge");
    if (edge != element.end()) {
        UIElement::Edge ignored = UIElement::Edge::None;
        // Unlike the numbers above, an edge of the wrong type is a problem rather than skipped.
        if (edge->second.getType() != Type::String || !UIElement::parseEdge(edge->second.asString(), ignored)) {
            return Problem{"edge", "is not \"left\", \"right\" or \"wide\""};
        }
    }
    return std::nullopt;
}

}  // namespace vellmoor
