#pragma once

#include <string>
#include <string_view>

#include "engine/base/PropertyValue.h"

namespace engine {

// Reads an XML property list (dict, array, string, integer, real, true, false;
// date and data are kept as their text). Throws ContentError naming the file
// and the key path where the document is wrong.
PropertyValue parsePropertyList(std::string_view xml, const std::string& fileForErrors);

// Writes a value as an XML property list (None is written as an empty string).
std::string writePropertyList(const PropertyValue& value);

}  // namespace engine
