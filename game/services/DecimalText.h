#pragma once

#include <string>
#include <string_view>

namespace vellmoor {

// Numbers read from stored or configured text the forgiving way: leading
// blanks, an optional sign and the leading digits; text without a number
// reads as 0. Values beyond the int range are clamped to it.
int leadingInt(std::string_view text);
// The leading decimal number (digits, point, exponent); 0 when there is none
// or when it is not finite.
double leadingNumber(std::string_view text);
// A float the way a standard stream writes it: 6 significant digits, the
// exponent form for very large or small values ("0.5", "1e+07").
std::string formatFloat(float value);

}  // namespace vellmoor
