#pragma once

#include <string>
#include <vector>

namespace content {

// The hero and ally class names in PlayerType / AllyType order, taken from the
// game's own tables.
const std::vector<std::string>& heroNames();
const std::vector<std::string>& allyNames();

}  // namespace content
