/*
 * Turns loosely formatted text into numbers and floats into text without throwing, keeping no
 * state between calls. Both readers scan from the front and stop at the first character that does
 * not fit, so trailing text is ignored.
 */
#include "game/services/DecimalText.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace vellmoor {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int leadingInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        // Stops growing once the value is past both int limits, so a long run of digits cannot
        // overflow the long long. The extra 1 leaves room for the magnitude of INT_MIN:
        // "-2147483648" is read exactly.
        if (value <= static_cast<long long>(INT_MAX) + 1) {
            value = value * 10 + (text[i] - '0');
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

double leadingNumber(std::string_view text)
{
    // Only the characters a decimal number can hold are handed to strtod, so
    // "inf", "nan" and hexadecimal forms read as no number.
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    std::size_t end = i;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) {
        ++end;
    }
    bool digits = false;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
        digits = true;
    }
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && isDigit(text[end])) {
            ++end;
            digits = true;
        }
    }
    if (!digits) {
        return 0.0;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exp = end + 1;
        if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) {
            ++exp;
        }
        // The exponent counts only when a digit follows it, so "2e+" reads as 2 and "2e3x" as
        // 2000.
        if (exp < text.size() && isDigit(text[exp])) {
            while (exp < text.size() && isDigit(text[exp])) {
                ++exp;
            }
            end = exp;
        }
    }
    // strtod needs a terminated string, which a string_view does not promise.
    const std::string number(text.substr(i, end - i));
    const double value = std::strtod(number.c_str(), nullptr);
    // An exponent too large for a double, as in "1e999", gives infinity and so reads as 0.
    return std::isfinite(value) ? value : 0.0;
}

std::string formatFloat(float value)
{
    std::ostringstream out;
    // The global locale could otherwise change the decimal point or group the digits.
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

}  // namespace vellmoor
