#pragma once

#include <optional>
#include <string_view>

namespace vellmoor {

// Two numbers joined by any one character ("3:0", "100,400", "2-4"), the way
// the stage data writes ranges, positions and enemy entries.
struct NumberPair {
    double first = 0.0;
    double second = 0.0;

    // integers: each number is an optionally signed run of digits; otherwise
    // decimals are allowed. Nothing may follow the second number. None for
    // any other text.
    static std::optional<NumberPair> parse(std::string_view text, bool integers);
};

}  // namespace vellmoor
