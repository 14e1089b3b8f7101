/*
 * Reads typed values from one table entry and turns every failure into a ContentError that locates
 * the entry. The static helpers check the shape of the root and of nested entries before a reader
 * is built. The required getters go through strict, which lets StrictReader do the type checks and
 * rewrites its error with the full key path. The getters with a default call the required ones
 * when the key is present.
 */
#include "game/progression/TableReader.h"

#include "engine/base/ContentError.h"
#include "game/services/StrictReader.h"
#include "game/services/Utils.h"

namespace vellmoor {

using engine::PropertyValue;

// Returns a reference, so the caller has to keep root alive while using the result.
const engine::PropertyVector& TableReader::rootArray(const PropertyValue& root, const std::string& file)
{
    if (root.getType() != PropertyValue::Type::Vector) {
        throw engine::ContentError(file, "(root)",
                                   std::string("expected array, found ") + engine::propertyTypeName(root.getType()));
    }
    return root.asVector();
}

const engine::PropertyMap& TableReader::entryMap(const engine::PropertyVector& list, std::size_t i,
                                                 const std::string& file, const std::string& path)
{
    // Indices are appended to the caller's path: an empty path with i = 3 gives "[3]", and path
    // "[1]" with i = 2 gives "[1][2]". The index i must be below list.size().
    const std::string at = path + "[" + std::to_string(i) + "]";
    if (list[i].getType() != PropertyValue::Type::Map) {
        throw engine::ContentError(file, at,
                                   std::string("expected dict, found ") + engine::propertyTypeName(list[i].getType()));
    }
    return list[i].asMap();
}

const engine::PropertyVector& TableReader::entryVector(const engine::PropertyVector& list, std::size_t i,
                                                       const std::string& file, const std::string& path)
{
    const std::string at = path + "[" + std::to_string(i) + "]";
    if (list[i].getType() != PropertyValue::Type::Vector) {
        throw engine::ContentError(file, at,
                                   std::string("expected array, found ") + engine::propertyTypeName(list[i].getType()));
    }
    return list[i].asVector();
}

void TableReader::fail(const std::string& key, const std::string& reason) const
{
    throw engine::ContentError(_file, keyPath(key), reason);
}

// The return type is deduced from the body, so this definition has to stay above the getters that
// call it.
template <class F>
auto TableReader::strict(const std::string& key, F read) const
{
    try {
        return read(StrictReader(_map, _file));
    } catch (const engine::ContentError& error) {
        // "<file>: <key>: <reason>": keep the reason, name the entry's path.
        const std::string what = error.what();
        // Rebuilds the front part of the message to measure it. For file "a.plist" and key
        // "damage" the prefix is "a.plist: damage: ", and only the text after it is passed to
        // fail; a message no longer than the prefix is kept whole.
        const std::string prefix = error.file() + ": " + error.key() + ": ";
        fail(key, what.size() > prefix.size() ? what.substr(prefix.size()) : what);
    }
}

int TableReader::getInt(const std::string& key) const
{
    return strict(key, [&key](const StrictReader& r) { return r.getInt(key); });
}

float TableReader::getFloat(const std::string& key) const
{
    return strict(key, [&key](const StrictReader& r) { return r.getFloat(key); });
}

std::string TableReader::getString(const std::string& key) const
{
    return strict(key, [&key](const StrictReader& r) { return r.getString(key); });
}

const engine::PropertyVector& TableReader::getVector(const std::string& key) const
{
    // Passed through strict as a pointer because its auto return type drops references: returning
    // the vector itself would yield a copy, and this method would return a reference to a
    // temporary.
    return *strict(key, [&key](const StrictReader& r) { return &r.getVector(key); });
}

const engine::PropertyMap& TableReader::getMap(const std::string& key) const
{
    return *strict(key, [&key](const StrictReader& r) { return &r.getMap(key); });
}

std::vector<std::string> TableReader::getStrings(const std::string& key) const
{
    std::vector<std::string> out;
    for (const PropertyValue& value : getVector(key)) {
        // One element of another type rejects the whole list, and the error names the key, not the
        // element. An empty list is accepted here; Skill::fromMap rejects it for titles and
        // descriptions.
        if (value.getType() != PropertyValue::Type::String) fail(key, "expected a list of strings");
        out.push_back(value.asString());
    }
    return out;
}

// The default covers only a missing key; a present key with a bad value still throws.
int TableReader::getInt(const std::string& key, int def) const { return has(key) ? getInt(key) : def; }
float TableReader::getFloat(const std::string& key, float def) const { return has(key) ? getFloat(key) : def; }
std::string TableReader::getString(const std::string& key, const std::string& def) const
{
    return has(key) ? getString(key) : def;
}

}  // namespace vellmoor
