/*
 * Builds the ordered list of font files that missing glyphs are borrowed from, using one
 * process-wide object. paths() works the list out afresh on each call, either from the files given
 * to setFiles() or from the resource root's fonts folder followed by the system fonts. The helpers
 * filter out other files and repeats, so a font keeps its first position.
 */
#include "engine/text/FontFallbacks.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/io/FileUtils.h"
#include "engine/text/FontAliases.h"

namespace engine {

namespace {

bool isFile(const std::filesystem::path& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool isFontFile(const std::filesystem::path& path)
{
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

void addUnique(std::vector<std::string>& out, const std::string& path)
{
    if (path.empty()) return;
    // The comparison is textual: a/./b.ttf and a/b.ttf count as one.
    const std::string normal = std::filesystem::path(path).lexically_normal().string();
    if (std::find(out.begin(), out.end(), normal) == out.end()) out.push_back(normal);
}

}  // namespace

FontFallbacks& FontFallbacks::shared()
{
    static FontFallbacks fallbacks;
    return fallbacks;
}

void FontFallbacks::setFiles(std::vector<std::string> files)
{
    _files = std::move(files);
    // The flag selects the custom list, so an empty one means no fallbacks.
    _custom = true;
}

void FontFallbacks::reset()
{
    _files.clear();
    _custom = false;
}

std::vector<std::string> FontFallbacks::paths() const
{
    std::vector<std::string> out;
    if (_custom) {
        for (const std::string& file : _files) addUnique(out, FontAliases::shared().resolve(file));
        return out;
    }
    const std::string& root = FileUtils::shared().getResourceRoot();
    if (!root.empty()) {
        std::vector<std::filesystem::path> shipped;
        // With an error code, a missing folder ends the loop instead of throwing.
        std::error_code ec;
        for (std::filesystem::directory_iterator it(std::filesystem::path(root) / "fonts", ec), end; !ec && it != end;
             it.increment(ec)) {
            if (isFontFile(it->path()) && isFile(it->path())) shipped.push_back(it->path());
        }
        // Directory iteration has no set order.
        std::sort(shipped.begin(), shipped.end());
        for (const auto& path : shipped) addUnique(out, path.string());
    }
    for (const char* system : _systemFonts) {
        if (isFile(system)) addUnique(out, system);
    }
    return out;
}

}  // namespace engine
