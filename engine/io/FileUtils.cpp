/*
 * Turns names into full paths and reads what lies there as text, bytes, property lists or folder
 * listings. A lookup goes through a table of remembered answers, then an index of the root, and
 * asks the file system where the index cannot answer. The readers take a copied path from that
 * step and open the file themselves. Changing the root or the search paths drops the answers and
 * the index together, since both depend on them. One mutex guards the answers and index, another
 * the parsed property lists, and the two are not held at once.
 */
#include "engine/io/FileUtils.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/ContentError.h"
#include "engine/io/PropertyList.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The file-system side of the 0, 1, 2 kind numbers used by the index: Any, File and Directory in
// that order. Both forms travel together through resolve and must agree.
enum class EntryKind { File, Directory, Any };

// Links are followed, so a link to a file counts as File. A status error counts as "not there"
// instead of throwing.
bool hasKind(const fs::path& path, EntryKind kind)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) {
        return false;
    }
    switch (kind) {
        case EntryKind::File: return fs::is_regular_file(status);
        case EntryKind::Directory: return fs::is_directory(status);
        case EntryKind::Any: return fs::exists(status);
    }
    return false;
}

// An absolute rest would replace the root under the path operator, so callers pass relative ones
// only.
fs::path joined(const std::string& root, const std::string& rest)
{
    if (root.empty()) {
        return fs::path(rest);
    }
    return fs::path(root) / fs::path(rest);
}

// Normalising folds "a/../b" to "b" without checking that "a" exists or is a link, so isEntry
// sends such paths to the file system.
bool hasDotDot(const fs::path& path)
{
    for (const fs::path& part : path) {
        if (part == "..") {
            return true;
        }
    }
    return false;
}

}  // namespace

void FileUtils::ContentIndex::build(const std::string& root)
{
    entries.clear();
    prefix.clear();
    // Set before the early returns: a root that is empty or not a folder counts as built, with an
    // empty prefix, and is not walked again on each lookup.
    built = true;
    if (root.empty()) {
        return;
    }
    const fs::path base = fs::path(root).lexically_normal();
    prefix = base.string();
    // Exactly one slash ends the prefix, whether or not the root was given with one: "/data/game"
    // and "/data/game/" both give "/data/game/".
    if (prefix.empty() || prefix.back() != '/') {
        prefix += '/';
    }
    std::error_code error;
    if (!fs::is_directory(base, error)) {
        prefix.clear();
        return;
    }
    fs::recursive_directory_iterator it(
        base, fs::directory_options::follow_directory_symlink | fs::directory_options::skip_permission_denied, error);
    const fs::recursive_directory_iterator end;
    for (; !error && it != end; it.increment(error)) {
        // A link back up the tree must not walk for ever.
        if (it.depth() > 24) {
            // Direct children have depth 0, so a folder at depth 25 is still recorded but not
            // opened.
            it.disable_recursion_pending();
        }
        // The kind comes with the folder listing; only links are followed
        // with a call of their own.
        std::error_code kindError;
        const char kindOf = it->is_regular_file(kindError) ? 'f' : it->is_directory(kindError) ? 'd' : 'o';
        if (kindOf == 'o' && !it->exists(kindError)) {
            continue;  // a dangling link
        }
        // Keys are the part after the prefix: with "/data/game/" (11 characters),
        // "/data/game/ui/a.png" is stored as "ui/a.png".
        const std::string& full = it->path().native();
        if (full.size() <= prefix.size() || full.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        entries.emplace(full.substr(prefix.size()), kindOf);
    }
    if (error) {
        // A folder that cannot be read to the end: ask the file system instead.
        entries.clear();
        prefix.clear();
    }
}

bool FileUtils::ContentIndex::answers(const std::string& path) const
{
    // The prefix ends with a slash, so "/data/game2/x" does not match "/data/game/". The root
    // itself is not inside either, having no key of its own.
    return !prefix.empty() && path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
}

bool FileUtils::ContentIndex::has(std::string_view relative, int kind) const
{
    // The transparent hash and comparison let a string_view be looked up without building a
    // string.
    const auto found = entries.find(relative);
    if (found == entries.end()) {
        return false;
    }
    // An 'o' entry matches kind 0 only.
    return kind == 0 || (kind == 1 && found->second == 'f') || (kind == 2 && found->second == 'd');
}

namespace {

// Whether path (normalised) is an entry of that kind: from the index for a
// path inside the content root, from the file system otherwise.
bool isEntry(const FileUtils::ContentIndex& index, const fs::path& path, int kind, EntryKind entryKind)
{
    const std::string normal = path.lexically_normal().string();
    // The dots are looked for in the path as given, because the normalised one has already lost
    // them.
    if (index.answers(normal) && !hasDotDot(path)) {
        return index.has(std::string_view(normal).substr(index.prefix.size()), kind);
    }
    return hasKind(path, entryKind);
}

// A relative path of plain names ("a/b.png", a search path may end with
// '/'): joined to the root as it is, with no path parsing.
bool isPlain(std::string_view s, bool mayEndWithSlash)
{
    if (s.empty() || s.front() == '/') {
        return false;
    }
    if (s.back() == '/') {
        if (!mayEndWithSlash) {
            return false;
        }
        s.remove_suffix(1);
    }
    std::size_t start = 0;
    // The bound includes s.size() so that an empty last part is seen: "a//" loses one slash,
    // leaving "a/", and the pass at start 2 finds the empty part and refuses it.
    while (start <= s.size()) {
        const std::size_t end = std::min(s.find('/', start), s.size());
        const std::string_view part = s.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Where the name is found: absolute names as they are, relative names under
// each search path in order, then directly under the root.
std::string resolve(const FileUtils::ContentIndex& index, const std::string& root,
                    const std::vector<std::string>& searchPaths, const std::string& name, int kind, EntryKind entryKind)
{
    if (name.empty()) {
        return {};
    }
    const fs::path asGiven(name);
    if (asGiven.is_absolute()) {
        return isEntry(index, asGiven, kind, entryKind) ? asGiven.lexically_normal().string() : std::string();
    }
    // Plain names under plain search paths are looked up in the index as
    // they are: the very path the general way below would make.
    const bool plainName = index.built && !index.prefix.empty() && isPlain(name, false);
    // One buffer serves all the search paths, keeping its storage from one to the next.
    std::string key;
    for (const std::string& searchPath : searchPaths) {
        if (plainName && isPlain(searchPath, true)) {
            key.assign(searchPath);
            if (key.back() != '/') {
                key += '/';
            }
            key += name;
            if (index.has(key, kind)) {
                return index.prefix + key;
            }
            // The index is final for a plain path: a miss moves on to the next search path without
            // asking the file system.
            continue;
        }
        // An absolute search path stands by itself and may lie outside the root.
        const fs::path base = fs::path(searchPath).is_absolute() ? fs::path(searchPath) : joined(root, searchPath);
        const fs::path candidate = base / asGiven;
        if (isEntry(index, candidate, kind, entryKind)) {
            return candidate.lexically_normal().string();
        }
    }
    if (plainName) {
        return index.has(name, kind) ? index.prefix + name : std::string();
    }
    const fs::path candidate = joined(root, name);
    if (isEntry(index, candidate, kind, entryKind)) {
        return candidate.lexically_normal().string();
    }
    return {};
}

// Works for buffers of one-byte elements, string and byte vector here. The size is found by
// seeking to the end, then the buffer is filled in one read. On false, out may already be resized,
// so callers must discard its contents.
template <typename Buffer>
bool readWhole(const std::string& path, Buffer& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        return false;
    }
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<std::size_t>(size));
    // An empty file succeeds without a read; a file that yields fewer bytes than measured fails.
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        return false;
    }
    return true;
}

// XDG_DATA_HOME counts only when absolute; otherwise a non-empty HOME is used, and the temporary
// folder is the last resort.
std::string defaultWritablePath()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg == '/') {
        return (fs::path(xdg) / "vellmoor").string();
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return (fs::path(home) / ".local" / "share" / "vellmoor").string();
    }
    return (fs::temp_directory_path() / "vellmoor").string();
}

}  // namespace

// Built at the first call; the language makes that first construction safe across threads.
FileUtils& FileUtils::shared()
{
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoot(const std::string& dir)
{
    // A relative root is taken against the working folder once, here: a resolved
    // path is then absolute and resolves to itself when it is looked up again.
    std::error_code error;
    const fs::path root = dir.empty() || fs::path(dir).is_absolute() ? fs::path(dir) : fs::absolute(dir, error);
    // If the working folder cannot be read, the root is kept as given.
    _root = error ? dir : root.string();
    purgeCache();
}

const std::string& FileUtils::getResourceRoot() const { return _root; }

// Each kind has its own table because answers differ: a folder name resolves for kind 2 but gives
// "" for kind 1. The returned reference points into a table or the scratch string, so a caller
// that needs it past the lock must copy it.
const std::string& FileUtils::resolveRemembered(const std::string& name, int kind) const
{
    // Called with _resolutionMutex held.
    static const std::string none;
    const EntryKind entryKind = kind == 1 ? EntryKind::File : kind == 2 ? EntryKind::Directory : EntryKind::Any;
    if (name.empty()) {
        return none;
    }
    // The character after the root must be a slash: with root "/data/game", "/data/game/a.png" is
    // under it and "/data/game2/a.png" is not.
    const bool underRoot = !_root.empty() && name.size() > _root.size() && name.compare(0, _root.size(), _root) == 0 &&
                           name[_root.size()] == '/';
    if (name.front() == '/' && !underRoot) {
        // Absolute names outside the content are often files the game
        // writes: always asked afresh.
        _absoluteScratch = resolve(_noIndex, _root, _searchPaths, name, kind, entryKind);
        return _absoluteScratch;
    }
    Resolutions& table = _resolutions[kind];
    const auto found = table.find(name);
    if (found != table.end()) {
        return found->second;
    }
    if (!_index.built) {
        _index.build(_root);
    }
    // Map elements stay in place when the table grows, so references handed out earlier survive
    // this insertion; clearing the table ends them.
    return table.emplace(name, resolve(_index, _root, _searchPaths, name, kind, entryKind)).first->second;
}

// The copy is made before the lock is released, so another thread clearing the tables cannot
// disturb it.
std::string FileUtils::resolveCopy(const std::string& name, int kind) const
{
    std::lock_guard<std::mutex> lock(_resolutionMutex);
    return resolveRemembered(name, kind);
}

bool FileUtils::resolves(const std::string& name, int kind) const
{
    std::lock_guard<std::mutex> lock(_resolutionMutex);
    return !resolveRemembered(name, kind).empty();
}

const std::string& FileUtils::resolvedPath(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(_resolutionMutex);
    return resolveRemembered(name, 0);
}

void FileUtils::forgetResolutions()
{
    std::lock_guard<std::mutex> lock(_resolutionMutex);
    for (Resolutions& table : _resolutions) {
        table.clear();
    }
    // Read again at the next lookup, as the answers are found again.
    _index = ContentIndex();
}

// The first search path that has a name wins, so answers found under the old list may no longer
// hold.
void FileUtils::setSearchPaths(std::vector<std::string> paths)
{
    _searchPaths = std::move(paths);
    forgetResolutions();
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    forgetResolutions();
    if (front) {
        // Paths at the front are tried first and so hide files of the same name in later ones.
        _searchPaths.insert(_searchPaths.begin(), path);
    } else {
        _searchPaths.push_back(path);
    }
}

const std::vector<std::string>& FileUtils::getSearchPaths() const { return _searchPaths; }

std::string FileUtils::fullPathForFilename(const std::string& name) const { return resolveCopy(name, 0); }

bool FileUtils::isFileExist(const std::string& name) const { return resolves(name, 1); }

bool FileUtils::isDirectoryExist(const std::string& name) const { return resolves(name, 2); }

// An empty file and a missing one give the same result; isFileExist tells them apart.
std::string FileUtils::getStringFromFile(const std::string& name) const
{
    const std::string path = resolveCopy(name, 1);
    std::string text;
    if (path.empty() || !readWhole(path, text)) {
        return {};
    }
    return text;
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& name) const
{
    std::vector<std::uint8_t> bytes;
    readDataInto(name, bytes);
    return bytes;
}

bool FileUtils::readDataInto(const std::string& name, std::vector<std::uint8_t>& out) const
{
    const std::string path = resolveCopy(name, 1);
    if (path.empty() || !readWhole(path, out)) {
        // A failed read can leave the buffer sized or partly filled.
        out.clear();
        return false;
    }
    return true;
}

// The lock is released while the file is read and parsed, so a slow parse does not block other
// readers. Two threads may then parse the same file, and the later one's result stays in the
// cache.
PropertyValue FileUtils::readPropertyList(const std::string& name) const
{
    const std::string path = resolveCopy(name, 1);
    if (path.empty()) {
        throw ContentError(name, "", "file not found");
    }
    // The cache is keyed by path and checked against the file's size and
    // modification time, so a rewritten file is read again.
    std::error_code error;
    const auto stamp = fs::last_write_time(path, error).time_since_epoch().count();
    const auto size = error ? 0 : fs::file_size(path, error);
    const std::string cacheKey =
        path + '\n' + std::to_string(static_cast<long long>(stamp)) + '\n' + std::to_string(size);
    {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        const auto found = _plistCache.find(path);
        // The map holds one entry per path; a changed time or size makes the stored key differ,
        // and the new parse replaces the old entry.
        if (found != _plistCache.end() && found->second.first == cacheKey) {
            return found->second.second;
        }
    }
    std::string text;
    if (!readWhole(path, text)) {
        throw ContentError(name, "", "file cannot be read");
    }
    PropertyValue value = parsePropertyList(text, name);
    std::lock_guard<std::mutex> lock(_cacheMutex);
    _plistCache[path] = {cacheKey, value};
    return value;
}

// The root kind is checked before asMap, so a list at the root is reported with its actual type
// name.
PropertyMap FileUtils::readPropertyMap(const std::string& name) const
{
    PropertyValue value = readPropertyList(name);
    if (value.getType() != PropertyValue::Type::Map) {
        throw ContentError(name, "", std::string("root is ") + propertyTypeName(value.getType()) + ", not a dict");
    }
    return std::move(value.asMap());
}

PropertyMap FileUtils::getValueMapFromFile(const std::string& name) const
{
    // Only ContentError becomes an empty result; other exceptions still reach the caller.
    try {
        PropertyValue value = readPropertyList(name);
        return std::move(value.asMap());
    } catch (const ContentError&) {
        return {};
    }
}

PropertyVector FileUtils::getValueVectorFromFile(const std::string& name) const
{
    try {
        PropertyValue value = readPropertyList(name);
        return std::move(value.asVector());
    } catch (const ContentError&) {
        return {};
    }
}

// Lists files and folders of one level, without descending. The folder is found by the usual
// lookup, but its contents are read afresh from the file system.
std::vector<std::string> FileUtils::listFiles(const std::string& dir) const
{
    const std::string path =
        dir.empty() || dir == "." ? (_root.empty() ? std::string(".") : _root) : resolveCopy(dir, 2);
    std::vector<std::string> names;
    if (path.empty()) {
        return names;
    }
    std::error_code error;
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    // Directory iteration has no defined order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string FileUtils::getWritablePath() const
{
    std::string dir = _writablePath.empty() ? defaultWritablePath() : _writablePath;
    std::error_code error;
    // A failure to create the folder is not reported here; the path is returned all the same, and
    // it shows when a file is opened.
    fs::create_directories(dir, error);
    if (dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

// An empty dir brings back the default folder.
void FileUtils::setWritablePath(const std::string& dir) { _writablePath = dir; }

void FileUtils::purgeCache()
{
    {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        _plistCache.clear();
    }
    forgetResolutions();
}

void FileUtils::reset()
{
    _root.clear();
    _searchPaths.clear();
    _writablePath.clear();
    // Comes after the fields are cleared, so the next lookup starts from the empty root and search
    // paths.
    purgeCache();
}

}  // namespace engine
