#pragma once

#include <cmath>

namespace engine {

// Sine and cosine of a single-precision angle (radians), the same to the
// last bit in every build: taken in double precision and rounded once. The
// single-precision functions of C libraries differ in their last bits
// (glibc's and the browser build's musl do), and a skeleton's bones, and so
// its hit boxes, turn with these: a battle must play the same everywhere.
inline float sinOf(float radians) { return static_cast<float>(std::sin(static_cast<double>(radians))); }
inline float cosOf(float radians) { return static_cast<float>(std::cos(static_cast<double>(radians))); }

}  // namespace engine
