#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/io/JsonValue.h"

namespace engine {

// The most we read as one JSON file, and the deepest nesting we accept.
inline constexpr std::size_t JsonMaxBytes = 4u * 1024u * 1024u;
inline constexpr unsigned JsonMaxDepth = 256;

struct JsonParseError {
    std::size_t offset = 0;
    // Where in the document it stopped, as "bones[1].x" ("" at the root).
    std::string path;
    std::string reason;
};

// Parses JSON text (RFC 8259, UTF-8) into `document`: the one way every JSON
// file of ours is read. nlohmann-json parses (through its SAX interface, so
// our values are built directly), trusting no length or count in the
// text: strings are checked to be UTF-8 (escapes included, surrogates
// paired), nesting deeper than JsonMaxDepth and text larger than JsonMaxBytes
// are refused, and numbers are read correctly rounded with std::from_chars
// (integers that fit 64 bits keep their integer). A number beyond the double
// range is refused ("number out of range" under its key path), in the same
// single pass; one below it reads as a zero of its sign. False with the byte
// offset, the key path and a reason; `document` is then null.
bool parseJson(std::string_view text, JsonValue& document, JsonParseError& error);

// The number of a JSON number token, as parseJson reads it; false when the
// text is not one JSON number.
bool readJsonNumber(std::string_view token, double& value);

}  // namespace engine
