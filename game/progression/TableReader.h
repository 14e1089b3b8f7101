#pragma once

#include <string>

#include "engine/base/PropertyValue.h"

namespace vellmoor {

// Required and optional values of one entry of a content table. Errors are
// engine::ContentError naming the file and the entry's path with its key
// ("[3].damage", "[1][2].name"), so a packaging error points at the entry.
class TableReader {
public:
    TableReader(const engine::PropertyMap& map, std::string file, std::string path)
        : _map(map), _file(std::move(file)), _path(std::move(path))
    {
    }

    // The root of a table file that must be an array.
    static const engine::PropertyVector& rootArray(const engine::PropertyValue& root, const std::string& file);
    // Entry i of a list that must be a dictionary (path names the list).
    static const engine::PropertyMap& entryMap(const engine::PropertyVector& list, std::size_t i,
                                               const std::string& file, const std::string& path);
    static const engine::PropertyVector& entryVector(const engine::PropertyVector& list, std::size_t i,
                                                     const std::string& file, const std::string& path);

    bool has(const std::string& key) const { return _map.count(key) != 0; }
    int getInt(const std::string& key) const;
    float getFloat(const std::string& key) const;
    std::string getString(const std::string& key) const;
    const engine::PropertyVector& getVector(const std::string& key) const;
    const engine::PropertyMap& getMap(const std::string& key) const;
    // A list of strings.
    std::vector<std::string> getStrings(const std::string& key) const;
    int getInt(const std::string& key, int def) const;
    float getFloat(const std::string& key, float def) const;
    std::string getString(const std::string& key, const std::string& def) const;

    [[noreturn]] void fail(const std::string& key, const std::string& reason) const;
    std::string keyPath(const std::string& key) const { return _path + "." + key; }
    const engine::PropertyMap& map() const { return _map; }
    const std::string& file() const { return _file; }

private:
    template <class F>
    auto strict(const std::string& key, F read) const;

    const engine::PropertyMap& _map;
    std::string _file;
    std::string _path;
};

}  // namespace vellmoor
