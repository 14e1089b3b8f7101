/*
 * Parses two numbers with one character between them by reading from the front of a view and
 * shortening it after each step, so every read starts where the last one ended.
 */
#include "game/battle/NumberPair.h"

#include <charconv>

#include "engine/base/NumberText.h"

namespace vellmoor {

namespace {

// Reads one number at the start of text; advances text past it.
bool readNumber(std::string_view& text, bool integers, double& out)
{
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (integers) {
        long long value = 0;
        const auto result = std::from_chars(begin, end, value);
        // A number too large for long long is refused as well, since from_chars reports it as an
        // error.
        if (result.ec != std::errc() || result.ptr == begin) return false;
        out = static_cast<double>(value);
        text.remove_prefix(static_cast<std::size_t>(result.ptr - begin));
        return true;
    }
    double value = 0.0;
    const auto result = engine::numberFromChars(begin, end, value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr == begin) return false;
    out = value;
    text.remove_prefix(static_cast<std::size_t>(result.ptr - begin));
    return true;
}

}  // namespace

std::optional<NumberPair> NumberPair::parse(std::string_view text, bool integers)
{
    NumberPair pair;
    if (!readNumber(text, integers, pair.first)) return std::nullopt;
    if (text.empty()) return std::nullopt;
    // Exactly one character goes, so "2-4" gives 2 and 4 while "2--4" gives 2 and -4. In integer
    // mode "3.5" gives 3 and 5.
    text.remove_prefix(1);  // the joining character, whatever it is
    if (!readNumber(text, integers, pair.second)) return std::nullopt;
    if (!text.empty()) return std::nullopt;
    return pair;
}

}  // namespace vellmoor
