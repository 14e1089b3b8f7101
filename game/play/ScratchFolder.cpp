/*
 * Lets mkdtemp pick the free name and create the folder in one step, so two runs cannot end up
 * sharing one.
 */
#include "game/play/ScratchFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace vellmoor {

std::string makeScratchFolder(const std::string& prefix)
{
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) return {};
    const std::string pattern = (temporary / (prefix + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) return {};
    return buffer.data();
}

}  // namespace vellmoor
