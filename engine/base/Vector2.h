/*
 * Supplies a pair of floats with componentwise arithmetic and the usual length, distance and dot
 * product. The binary operators return new vectors, while the compound ones change the left side
 * and return it for chaining. Distance and normalising both build on length.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float px, float py) : x(px), y(py) {}

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(const Vector2& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares exactly, with no tolerance, so results reached by different arithmetic may differ
    // in the last bit.
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vector2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vector2& o) const { return x * o.x + y * o.y; }
    Vector2 normalized() const
    {
        float l = length();
        // A zero vector has no direction and stays zero instead of dividing by zero; (3, 4) has
        // length 5 and gives (0.6, 0.8).
        return l > 0.0f ? Vector2(x / l, y / l) : Vector2();
    }
};

}  // namespace engine
