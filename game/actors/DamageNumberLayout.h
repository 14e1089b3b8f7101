#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vector2.h"

namespace engine {
class Node;
}

namespace vellmoor {

// Where a new damage number goes so that it covers none of the numbers still
// rising in its layer. Every number rises at the same speed, so two numbers
// that do not overlap when the second appears never overlap afterwards: the
// place is chosen once, among a few rows above the actor and columns beside
// it, nearest first.
class DamageNumberLayout {
public:
    // Marks the damage numbers among a layer's children.
    static constexpr int _tag = 0x0DA1A6E;
    static constexpr float _gap = 2.0f;

    // `at` is the wished bottom centre of a number of `size` (as drawn, scale
    // included) in `layer`'s space; the result is the nearest free bottom
    // centre, or `at` itself when every place is taken or when so many numbers
    // crowd the places that none would read anyway (one pass over the layer,
    // then the places against the few numbers within their reach).
    static engine::Vector2 place(const engine::Node& layer, engine::Vector2 at, engine::Size size);
};

}  // namespace vellmoor
