/*
 * Turns a missing key, a value of the wrong kind or an unusable number into an
 * engine::ContentError that carries the file and the key. Each typed getter first goes through
 * require, then checks the stored type and only then converts, so a conversion runs on a value of
 * the expected kind. Because wrongType cannot return, the getters need no else branch after
 * calling it.
 */
#include "game/services/StrictReader.h"

#include <climits>
#include <cmath>

#include "engine/base/ContentError.h"

namespace vellmoor {

using engine::PropertyValue;

const PropertyValue& StrictReader::require(const std::string& key) const
{
    const auto found = _map.find(key);
    if (found == _map.end()) {
        throw engine::ContentError(_file, key, "required key is missing");
    }
    // The reference points into the map given to the constructor, which the reader does not own,
    // so that map must outlive both.
    return found->second;
}

void StrictReader::wrongType(const std::string& key, const char* expected) const
{
    const PropertyValue& value = require(key);
    throw engine::ContentError(
        _file, key, std::string("expected ") + expected + ", found " + engine::propertyTypeName(value.getType()));
}

int StrictReader::getInt(const std::string& key) const
{
    const PropertyValue& value = require(key);
    if (value.getType() != PropertyValue::Type::Integer) {
        wrongType(key, "integer");
    }
    // The range is tested in 64 bits before narrowing: 2147483648 throws here instead of being
    // changed by the cast.
    const std::int64_t v = value.asInt64();
    if (v < INT_MIN || v > INT_MAX) {
        throw engine::ContentError(_file, key, "integer out of range");
    }
    return static_cast<int>(v);
}

float StrictReader::getFloat(const std::string& key) const
{
    const PropertyValue& value = require(key);
    if (!value.isNumber()) {
        wrongType(key, "number");
    }
    const double v = value.asDouble();
    // One test covers NaN and both infinities; a NaN let through would make later range
    // comparisons false.
    if (!std::isfinite(v)) {
        throw engine::ContentError(_file, key, "number is not finite");
    }
    return static_cast<float>(v);
}

bool StrictReader::getBool(const std::string& key) const
{
    const PropertyValue& value = require(key);
    if (value.getType() != PropertyValue::Type::Boolean) {
        wrongType(key, "bool");
    }
    return value.asBool();
}

std::string StrictReader::getString(const std::string& key) const
{
    const PropertyValue& value = require(key);
    if (value.getType() != PropertyValue::Type::String) {
        wrongType(key, "string");
    }
    return value.asString();
}

const engine::PropertyMap& StrictReader::getMap(const std::string& key) const
{
    const PropertyValue& value = require(key);
    if (value.getType() != PropertyValue::Type::Map) {
        wrongType(key, "dict");
    }
    return value.asMap();
}

const engine::PropertyVector& StrictReader::getVector(const std::string& key) const
{
    const PropertyValue& value = require(key);
    if (value.getType() != PropertyValue::Type::Vector) {
        wrongType(key, "array");
    }
    return value.asVector();
}

}  // namespace vellmoor
