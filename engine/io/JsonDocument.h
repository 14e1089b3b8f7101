#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The most we read as one JSON file, and the deepest nesting we accept.
inline constexpr std::size_t JsonMaxBytes = 16u * 1024u * 1024u;
inline constexpr unsigned JsonMaxDepth = 256;

struct JsonParseError {
    std::size_t offset = 0;
    // Where in the document it stopped, as "bones[1].x" ("" at the root).
    std::string path;
    std::string reason;
};

// Parses JSON text into `document`, the one way every JSON file of ours is
// read. RapidJSON checks the syntax (iteratively, so nesting cannot exhaust
// the stack) but converts no number itself: its conversions read out of
// bounds and overflow on long numbers. Each number is read here instead,
// correctly rounded with std::from_chars: integers that fit become integers
// as RapidJSON would make them, anything else a double; a number beyond the
// double range becomes an infinity (for the reader to refuse under its key),
// one below it a zero of its sign. Text larger than JsonMaxBytes, nesting
// deeper than JsonMaxDepth and invalid UTF-8 are refused. False with the
// byte offset, the key path and a reason.
bool parseJson(std::string_view text, rapidjson::Document& document, JsonParseError& error);

// The number of a JSON number token, as parseJson reads it; false when the
// text is not one JSON number.
bool readJsonNumber(std::string_view token, double& value);

}  // namespace engine
