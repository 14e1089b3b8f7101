/*
 * Reads and writes floating-point text with the results of the standard character conversions,
 * even where the library has no floating-point version of them. Reading first measures the
 * number's extent by hand, then gives just that piece to the C parser. Writing searches for the
 * shortest digits that read back unchanged, then lays them out in fixed or scientific form. The
 * portable functions are built everywhere, and a feature test decides whether the plain ones use
 * the standard library or forward to them.
 */
#include "engine/base/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// True when [at, last) starts with word, ignoring case.
bool startsWith(const char* at, const char* last, const char* word)
{
    const std::size_t n = std::strlen(word);
    // The range need not end in a zero byte, so its length is checked before a character is read.
    if (static_cast<std::size_t>(last - at) < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        // Only the text is folded, so word must be given in lower case.
        if (lower(at[i]) != word[i]) return false;
    }
    return true;
}

// The end of the longest prefix std::from_chars reads as a number in this
// format, or nullptr when there is none.
const char* numberEnd(const char* first, const char* last, std::chars_format format)
{
    const char* at = first;
    if (at < last && *at == '-') ++at;
    // The long spelling is tried before the short one, or "infinity" would end after three
    // characters.
    if (startsWith(at, last, "infinity")) return at + 8;
    if (startsWith(at, last, "inf")) return at + 3;
    if (startsWith(at, last, "nan")) {
        at += 3;
        // nan(chars): taken only when the parenthesis closes.
        if (at < last && *at == '(') {
            const char* inside = at + 1;
            while (inside < last &&
                   (isDigit(*inside) || (lower(*inside) >= 'a' && lower(*inside) <= 'z') || *inside == '_')) {
                ++inside;
            }
            if (inside < last && *inside == ')') return inside + 1;
        }
        return at;
    }
    // One digit on either side of the point is enough: "5." and ".5" are numbers, "." and "-" are
    // not.
    bool digits = false;
    while (at < last && isDigit(*at)) {
        ++at;
        digits = true;
    }
    if (at < last && *at == '.') {
        ++at;
        while (at < last && isDigit(*at)) {
            ++at;
            digits = true;
        }
    }
    if (!digits) return nullptr;
    const bool scientific = (format & std::chars_format::scientific) == std::chars_format::scientific;
    const bool fixed = (format & std::chars_format::fixed) == std::chars_format::fixed;
    if (scientific && at < last && lower(*at) == 'e') {
        const char* exponent = at + 1;
        if (exponent < last && (*exponent == '+' || *exponent == '-')) ++exponent;
        // An exponent counts only when it has a digit. In the general format "2e+" ends after the
        // 2, and the rest is left to the caller.
        if (exponent < last && isDigit(*exponent)) {
            while (exponent < last && isDigit(*exponent)) ++exponent;
            return exponent;
        }
    }
    // Scientific alone needs its exponent.
    if (scientific && !fixed) return nullptr;
    return at;
}

// Stores into value only on success. With no number the result points at first; when the number is
// out of range it points past it, and value keeps what it had.
template <typename T>
std::from_chars_result readNumber(const char* first, const char* last, T& value, std::chars_format format)
{
    const char* end = numberEnd(first, last, format);
    if (!end) return {first, std::errc::invalid_argument};
    // The copy gives the C parser its terminating zero and keeps it from reading further than
    // numberEnd allowed: of "0x10" it sees just "0", not a hexadecimal number.
    const std::string text(first, end);
    // The C parser sets errno on a range error but does not clear it on success, so an old ERANGE
    // would be taken for this call's.
    errno = 0;
    char* stop = nullptr;
    T read;
    if constexpr (sizeof(T) == sizeof(float)) {
        // A float is parsed directly, since going through double would round twice and could miss
        // the nearest float.
        read = std::strtof(text.c_str(), &stop);
    } else {
        read = std::strtod(text.c_str(), &stop);
    }
    if (errno == ERANGE) return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
}

// Builds the whole text before touching the buffer, so a buffer that is too small is left
// unwritten. No terminating zero is added; the returned pointer marks the end.
template <typename T>
std::to_chars_result writeNumber(char* first, char* last, T value)
{
    std::string text;
    // The sign bit is tested rather than value < 0 so that negative zero comes out as "-0".
    if (std::signbit(value)) text += '-';
    if (std::isnan(value)) {
        text += "nan";
    } else if (std::isinf(value)) {
        text += "inf";
    } else if (value == 0) {
        text += '0';
    } else {
        // The fewest significant digits that read back to the same value.
        constexpr int maxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
        char scientific[64];
        // Nine digits for float and seventeen for double are enough for any finite value to read
        // back, so the buffer holds a usable text when the loop ends. 0.1 stops at the first pass
        // with "1e-01".
        for (int digits = 1; digits <= maxDigits; ++digits) {
            std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(std::fabs(value)));
            T back;
            if constexpr (sizeof(T) == sizeof(float)) {
                back = std::strtof(scientific, nullptr);
            } else {
                back = std::strtod(scientific, nullptr);
            }
            if (back == std::fabs(value)) break;
        }
        // scientific is "d.ddde[+-]x": the digits without trailing zeros, and the exponent.
        std::string mantissa;
        const char* at = scientific;
        for (; *at && *at != 'e'; ++at) {
            if (isDigit(*at)) mantissa += *at;
        }
        // The scan stopped on the 'e', so the signed exponent starts one character later.
        const int exponent = std::atoi(at + 1);
        while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
        const int count = static_cast<int>(mantissa.size());

        std::string asScientific = mantissa.substr(0, 1);
        if (count > 1) asScientific += "." + mantissa.substr(1);
        char exponentText[16];
        std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        asScientific += exponentText;

        std::string asFixed;
        if (exponent < 0) {
            // The exponent gives the zeros after the point: 0.00025 has mantissa "25" and exponent
            // -4, so three zeros go before the digits.
            asFixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
        } else if (count <= exponent + 1) {
            // A whole number in fixed notation shows its every digit exactly, as printf does.
            char whole[400];
            // The largest double has 309 digits before the point, which fits in the buffer.
            std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
            asFixed = whole;
        } else {
            asFixed = mantissa.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                      mantissa.substr(static_cast<std::size_t>(exponent + 1));
        }
        // The shorter of the two; fixed when they are as long.
        text += asFixed.size() <= asScientific.size() ? asFixed : asScientific;
    }
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

}  // namespace

std::from_chars_result portableNumberFromChars(const char* first, const char* last, float& value,
                                               std::chars_format format)
{
    return readNumber(first, last, value, format);
}

std::from_chars_result portableNumberFromChars(const char* first, const char* last, double& value,
                                               std::chars_format format)
{
    return readNumber(first, last, value, format);
}

std::to_chars_result portableNumberToChars(char* first, char* last, float value)
{
    return writeNumber(first, last, value);
}

std::to_chars_result portableNumberToChars(char* first, char* last, double value)
{
    return writeNumber(first, last, value);
}

#if defined(__cpp_lib_to_chars)

std::from_chars_result numberFromChars(const char* first, const char* last, float& value, std::chars_format format)
{
    return std::from_chars(first, last, value, format);
}

std::from_chars_result numberFromChars(const char* first, const char* last, double& value, std::chars_format format)
{
    return std::from_chars(first, last, value, format);
}

std::to_chars_result numberToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }

std::to_chars_result numberToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }

#else

std::from_chars_result numberFromChars(const char* first, const char* last, float& value, std::chars_format format)
{
    return portableNumberFromChars(first, last, value, format);
}

std::from_chars_result numberFromChars(const char* first, const char* last, double& value, std::chars_format format)
{
    return portableNumberFromChars(first, last, value, format);
}

std::to_chars_result numberToChars(char* first, char* last, float value)
{
    return portableNumberToChars(first, last, value);
}

std::to_chars_result numberToChars(char* first, char* last, double value)
{
    return portableNumberToChars(first, last, value);
}

#endif

}  // namespace engine
