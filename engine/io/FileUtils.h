#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/PropertyValue.h"

namespace engine {

// Files of the game: a resource root with ordered search paths through which
// bare names are resolved, reading text, bytes and property lists, folder
// listing, and the user's writable data folder.
class FileUtils {
public:
    static FileUtils& shared();

    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const;
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const;

    // "" when not found. An existing absolute path passes through; a relative
    // name is tried as root/searchPath/name for each search path in order,
    // then as root/name. What a relative name or a path inside the root
    // resolves to (found or not) is remembered until the root, the search
    // paths or the cache change, so a name asked for again costs no
    // file-system call. Candidates inside the root are looked up in an index
    // of the root's files and folders, read in one walk at the first lookup
    // after the root, the search paths or the cache change (so the files
    // under the root are seen as they were then, like the remembered
    // answers); other candidates (an absolute search path outside the root)
    // ask the file system.
    std::string fullPathForFilename(const std::string& name) const;
    // The same, without a copy (main thread): the reference stays valid until
    // the root, the search paths or the cache change, or the next call.
    const std::string& resolvedPath(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& name) const;

    // "" / empty when missing.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& name) const;
    // The same into out, reusing its storage; false (out empty) when missing.
    bool readDataInto(const std::string& name, std::vector<std::uint8_t>& out) const;

    // Lenient: empty when missing, malformed or of another root kind.
    PropertyMap getValueMapFromFile(const std::string& name) const;
    PropertyVector getValueVectorFromFile(const std::string& name) const;
    // Strict: throws ContentError(name, "", reason) when missing, malformed or
    // not a dictionary.
    PropertyMap readPropertyMap(const std::string& name) const;
    // Strict, any root kind.
    PropertyValue readPropertyList(const std::string& name) const;

    // Entry names of the folder resolved through the search paths, sorted.
    std::vector<std::string> listFiles(const std::string& dir) const;

    // The user's data folder, ending with '/'; default $XDG_DATA_HOME/vellmoor
    // or ~/.local/share/vellmoor. Created on demand.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    // Drops cached property lists and remembered name resolutions (call it
    // after adding files under the root during a run).
    void purgeCache();
    // Back to no root, no search paths, the default writable path and an
    // empty cache.
    void reset();

    // The root's entries by path relative to it ('f' file, 'd' folder, 'o'
    // other), for resolving names.
    struct ContentIndex {
        struct Hash {
            using is_transparent = void;
            std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
        };
        std::unordered_map<std::string, char, Hash, std::equal_to<>> entries;
        std::string prefix;  // the root, normalised, with a '/'; empty: no index
        bool built = false;

        void build(const std::string& root);
        // Whether a normalised path lies inside the indexed root.
        bool answers(const std::string& path) const;
        // A path relative to the root; kind: 0 any entry, 1 regular file, 2 folder.
        bool has(std::string_view relative, int kind) const;
    };

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Resolutions = std::unordered_map<std::string, std::string, NameHash, std::equal_to<>>;

    // kind: 0 any entry, 1 regular file, 2 folder.
    const std::string& resolveRemembered(const std::string& name, int kind) const;
    std::string resolveCopy(const std::string& name, int kind) const;
    bool resolves(const std::string& name, int kind) const;
    void forgetResolutions();

    std::string _root;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    mutable std::mutex _cacheMutex;
    // full path -> (path, time and size stamp; parsed value)
    mutable std::map<std::string, std::pair<std::string, PropertyValue>> _plistCache;
    // Relative name -> full path ("" for not found), one table per kind.
    mutable std::mutex _resolutionMutex;
    mutable Resolutions _resolutions[3];
    mutable ContentIndex _index;
    const ContentIndex _noIndex{};
    // Handed out for absolute names (never remembered) by resolvedPath.
    mutable std::string _absoluteScratch;
};

}  // namespace engine
