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
    auto cost = [](const Place& p) {
        return p.row + 1.5f * (p.column < 0 ? -p.column : p.column) + (p.column < 0 ? 0.1f : 0.0f);
    };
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

struct Box {
    engine::Vector2 at;
    engine::Size size;
};

// Numbers standing where none of the places can reach are not looked at; a
// crowd of more than this many within reach takes the wished place as it is
// (past that nothing reads anyway, and the search stays cheap).
constexpr std::size_t _nearLimit = 48;

}  // namespace

engine::Vector2 DamageNumberLayout::place(const engine::Node& layer, engine::Vector2 at, engine::Size size)
{
    const float reachX = (static_cast<float>(_columns) + 0.5f) * (size.width + _gap) + _gap;
    const float top = at.y + static_cast<float>(_rows) * (size.height + _gap) + _gap;
    std::array<Box, _nearLimit> near{};
    std::size_t count = 0;
    for (const engine::RefPtr<engine::Node>& child : layer.getChildren()) {
        if (child->getTag() != _tag || !child->isVisible()) continue;
        const engine::Vector2 p = child->getPosition();
        const engine::Size drawn(child->getContentSize().width * std::fabs(child->getScaleX()),
                                 child->getContentSize().height * std::fabs(child->getScaleY()));
        if (std::fabs(p.x - at.x) > reachX + drawn.width * 0.5f || p.y > top || p.y + drawn.height + _gap < at.y) {
            continue;
        }
        if (count == near.size()) return at;
        near[count++] = Box{p, drawn};
    }
    for (const Place& place : _places) {
        const engine::Vector2 candidate(at.x + place.column * (size.width + _gap),
                                        at.y + place.row * (size.height + _gap));
        bool free = true;
        for (std::size_t i = 0; i < count && free; ++i) free = apart(candidate, size, near[i].at, near[i].size);
        if (free) return candidate;
    }
    return at;
}

}  // namespace vellmoor
