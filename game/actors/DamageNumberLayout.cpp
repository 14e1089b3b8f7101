#include "game/actors/DamageNumberLayout.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "engine/scene/Node.h"

namespace vellmoor {

namespace {

struct Place {
    float column;  // in number widths, beside the wished place
    float row;     // in number heights, above it
};

constexpr int _columns = 2;  // on each side
constexpr int _rows = 8;
constexpr int _placeCount = (2 * _columns + 1) * _rows;

// Every place, nearest first: a step up costs less than a step aside, so a
// quick series on one actor stacks above it and numbers of neighbours step
// aside only when the rows above are taken.
constexpr std::array<Place, _placeCount> makePlaces()
{
    std::array<Place, _placeCount> places{};
    int n = 0;
    for (int row = 0; row < _rows; ++row) {
        for (int column = -_columns; column <= _columns; ++column) {
            places[static_cast<std::size_t>(n++)] = Place{static_cast<float>(column), static_cast<float>(row)};
        }
    }
    auto cost = [](const Place& p) { return p.row + 1.5f * (p.column < 0 ? -p.column : p.column) + (p.column < 0 ? 0.1f : 0.0f); };
    for (std::size_t i = 1; i < places.size(); ++i) {
        for (std::size_t j = i; j > 0 && cost(places[j]) < cost(places[j - 1]); --j) {
            const Place t = places[j];
            places[j] = places[j - 1];
            places[j - 1] = t;
        }
    }
    return places;
}

constexpr std::array<Place, _placeCount> _places = makePlaces();

// Bottom-centred boxes, apart by at least the gap on one axis.
bool apart(engine::Vector2 a, engine::Size as, engine::Vector2 b, engine::Size bs)
{
    const float g = DamageNumberLayout::_gap;
    return std::fabs(a.x - b.x) * 2.0f >= as.width + bs.width + 2.0f * g || a.y + as.height + g <= b.y ||
           b.y + bs.height + g <= a.y;
}

bool free(const engine::Node& layer, engine::Vector2 at, engine::Size size)
{
    for (const engine::RefPtr<engine::Node>& child : layer.getChildren()) {
        if (child->getTag() != DamageNumberLayout::_tag || !child->isVisible()) continue;
        const engine::Size drawn(child->getContentSize().width * std::fabs(child->getScaleX()),
                                 child->getContentSize().height * std::fabs(child->getScaleY()));
        if (!apart(at, size, child->getPosition(), drawn)) return false;
    }
    return true;
}

}  // namespace

engine::Vector2 DamageNumberLayout::place(const engine::Node& layer, engine::Vector2 at, engine::Size size)
{
    for (const Place& p : _places) {
        const engine::Vector2 candidate(at.x + p.column * (size.width + _gap), at.y + p.row * (size.height + _gap));
        if (free(layer, candidate, size)) return candidate;
    }
    return at;
}

}  // namespace vellmoor
