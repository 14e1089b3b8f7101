/*
 * Finds the content folder by climbing from the program's folder, then trying the working folder.
 */
#include "frontends/desktop/ContentLocator.h"

#include <filesystem>
#include <system_error>

namespace desktop {

namespace {

// Both subfolders must exist; the error_code overloads turn a failed check into false instead of
// an exception.
bool isContentFolder(const std::filesystem::path& dir)
{
    std::error_code error;
    return std::filesystem::is_directory(dir / "configs", error) && std::filesystem::is_directory(dir / "anims", error);
}

}  // namespace

std::string findContentFolder(const std::string& programFolder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (!programFolder.empty()) {
        fs::path dir = fs::weakly_canonical(fs::path(programFolder), error);
        if (error) dir = fs::path(programFolder);
        for (int up = 0; up <= 6; ++up) {
            if (isContentFolder(dir / "content")) return (dir / "content").string();
            // Stops early at the file system root, which is its own parent, or when a relative
            // path runs out.
            if (!dir.has_parent_path() || dir.parent_path() == dir) break;
            dir = dir.parent_path();
        }
    }
    const fs::path here = fs::current_path(error);
    if (!error && isContentFolder(here / "content")) return (here / "content").string();
    return "";
}

}  // namespace desktop
