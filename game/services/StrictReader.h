#pragma once

#include <string>

#include "engine/base/PropertyValue.h"

namespace vellmoor {

// Required values of a content dictionary. Every getter throws
// engine::ContentError(file, key, reason) when the key is missing or holds a
// value of another kind, so a packaging error names the file and the key.
class StrictReader {
public:
    StrictReader(const engine::PropertyMap& map, std::string file) : _map(map), _file(std::move(file)) {}

    // A whole number that fits an int.
    int getInt(const std::string& key) const;
    // Any number, in single precision.
    float getFloat(const std::string& key) const;
    bool getBool(const std::string& key) const;
    std::string getString(const std::string& key) const;
    const engine::PropertyMap& getMap(const std::string& key) const;
    const engine::PropertyVector& getVector(const std::string& key) const;

    const engine::PropertyValue& require(const std::string& key) const;
    const std::string& file() const { return _file; }

private:
    [[noreturn]] void wrongType(const std::string& key, const char* expected) const;

    const engine::PropertyMap& _map;
    std::string _file;
};

}  // namespace vellmoor
