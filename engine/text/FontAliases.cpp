/*
 * Turns a requested font name into the path of an existing file. A name passes once through the
 * alias table, then resolve tries the possible places in order and returns the first regular file.
 */
#include "engine/text/FontAliases.h"

#include <filesystem>

#include "engine/io/FileUtils.h"

namespace engine {

namespace {

bool isFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

FontAliases& FontAliases::shared()
{
    static FontAliases aliases;
    return aliases;
}

FontAliases::FontAliases() { reset(); }

void FontAliases::reset()
{
    _aliases.clear();
    _aliases["Arial"] = "DejaVuSans-Bold.ttf";
    _aliases["VNI-Lithos.TTF"] = "DejaVuSans.ttf";
}

void FontAliases::set(const std::string& name, const std::string& file) { _aliases[name] = file; }

void FontAliases::remove(const std::string& name) { _aliases.erase(name); }

// One lookup only: an alias whose target is itself an alias is not followed further.
std::string FontAliases::fileFor(const std::string& name) const
{
    auto found = _aliases.find(name);
    return found != _aliases.end() ? found->second : name;
}

std::string FontAliases::resolve(const std::string& name) const
{
    if (name.empty()) return "";
    const std::string file = fileFor(name);
    // An absolute path is taken as it stands or not at all; no folder is searched for it.
    if (std::filesystem::path(file).is_absolute()) return isFile(file) ? file : "";
    FileUtils& files = FileUtils::shared();
    if (!files.getResourceRoot().empty()) {
        std::string path = files.fullPathForFilename("fonts/" + file);
        if (isFile(path)) return path;
        path = files.fullPathForFilename(file);
        if (isFile(path)) return path;
    }
    // Only the last part of the name counts here, so "sub/A.ttf" is looked for as "A.ttf".
    const std::string system = std::string(_systemFontDir) + std::filesystem::path(file).filename().string();
    return isFile(system) ? system : "";
}

std::string FontAliases::resolveOrDefault(const std::string& name) const
{
    std::string path = resolve(name);
    // The default name goes through the aliases too, and the result can still be empty.
    if (path.empty()) path = resolve(_defaultFont);
    return path;
}

}  // namespace engine
