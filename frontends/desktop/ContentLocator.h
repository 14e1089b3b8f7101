#pragma once

#include <string>

namespace desktop {

// The content/ folder of the repository the program was built from: looked
// for in the program's folder and up to six folders above it, then in the
// working folder. "" when none holds a content/configs folder.
std::string findContentFolder(const std::string& programFolder);

}  // namespace desktop
