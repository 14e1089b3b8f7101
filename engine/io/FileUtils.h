#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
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
    // then as root/name.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& name) const;

    // "" / empty when missing.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& name) const;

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

    // Drops cached property lists.
    void purgeCache();
    // Back to no root, no search paths, the default writable path and an
    // empty cache.
    void reset();

private:
    std::string _root;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    mutable std::mutex _cacheMutex;
    // full path -> (path, time and size stamp; parsed value)
    mutable std::map<std::string, std::pair<std::string, PropertyValue>> _plistCache;
};

}  // namespace engine
