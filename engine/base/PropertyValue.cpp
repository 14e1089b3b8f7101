/*
 * Implements a variant whose type tag says which member holds the payload; Float and Double share
 * the double member, while dictionaries and lists live on the heap. The conversions switch on the
 * tag and fall back to an empty result. Text goes through a few shared helpers that trim it and
 * read a leading number, so the integer, real and boolean readings agree on what counts as one.
 * Copies are deep, and the non-const container accessors change the value's type when it does not
 * match.
 */
#include "engine/base/PropertyValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/base/NumberText.h"

namespace engine {

namespace {

// Lives until the program ends, so the const accessor can hand out a reference even when there is
// no dictionary.
const PropertyMap& emptyMap()
{
    static const PropertyMap empty;
    return empty;
}

const PropertyVector& emptyVector()
{
    static const PropertyVector empty;
    return empty;
}

std::string formatNumber(double v)
{
    char buffer[64];
    auto result = numberToChars(buffer, buffer + sizeof buffer, v);
    // The number writer adds no terminating zero, so the length comes from its end pointer.
    return std::string(buffer, result.ptr);
}

std::string trimmed(const std::string& s)
{
    std::size_t begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    std::size_t end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

// Takes the number at the front and ignores what follows: "12abc" gives 12, and text with no
// leading number gives 0.
double parseDouble(const std::string& s)
{
    std::string t = trimmed(s);
    if (t.empty()) return 0.0;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    return end == t.c_str() ? 0.0 : v;
}

// Casting a double that does not fit an integer is undefined, so NaN becomes 0 and large values
// saturate. The limits sit a little inside the real range, near 9.223e18; between them the cast
// drops the fraction, -2.9 becoming -2.
std::int64_t clampToInt64(double v)
{
    if (std::isnan(v)) return 0;
    if (v >= 9.2e18) return INT64_MAX;
    if (v <= -9.2e18) return INT64_MIN;
    return static_cast<std::int64_t>(v);
}

}  // namespace

PropertyValue::PropertyValue(PropertyMap v) : _type(Type::Map), _map(std::make_unique<PropertyMap>(std::move(v))) {}

PropertyValue::PropertyValue(PropertyVector v)
    : _type(Type::Vector), _vector(std::make_unique<PropertyVector>(std::move(v)))
{
}

// Clones the containers, and through their elements everything nested in them, so the two values
// share nothing.
PropertyValue::PropertyValue(const PropertyValue& other)
    : _type(other._type),
      _int(other._int),
      _double(other._double),
      _bool(other._bool),
      _string(other._string),
      _map(other._map ? std::make_unique<PropertyMap>(*other._map) : nullptr),
      _vector(other._vector ? std::make_unique<PropertyVector>(*other._vector) : nullptr)
{
}

PropertyValue& PropertyValue::operator=(const PropertyValue& other)
{
    if (this != &other) {
        // The copy is finished before the old contents go. That keeps this value intact if copying
        // throws, and lets a value be assigned from an element of its own dictionary or list.
        PropertyValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

PropertyValue::~PropertyValue() = default;

std::int64_t PropertyValue::asInt64() const
{
    switch (_type) {
        case Type::Integer: return _int;
        case Type::Float:
        case Type::Double: return clampToInt64(_double);
        case Type::Boolean: return _bool ? 1 : 0;
        case Type::String: {
            std::string t = trimmed(_string);
            std::int64_t v = 0;
            auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
            // Whole integers are read exactly first, because a double loses digits above 2^53.
            // Text not used up, such as "12.7" or "1e3", goes through double and gives 12 or 1000;
            // an integer too long for 64 bits saturates there.
            if (ec == std::errc() && ptr == t.data() + t.size()) return v;
            return clampToInt64(parseDouble(_string));
        }
        default: return 0;
    }
}

int PropertyValue::asInt() const
{
    std::int64_t v = asInt64();
    // Saturates instead of wrapping: 3000000000 gives INT32_MAX.
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}

double PropertyValue::asDouble() const
{
    switch (_type) {
        case Type::Integer: return static_cast<double>(_int);
        case Type::Float:
        case Type::Double: return _double;
        case Type::Boolean: return _bool ? 1.0 : 0.0;
        case Type::String: return parseDouble(_string);
        default: return 0.0;
    }
}

float PropertyValue::asFloat() const { return static_cast<float>(asDouble()); }

bool PropertyValue::asBool() const
{
    switch (_type) {
        case Type::Integer: return _int != 0;
        case Type::Float:
        case Type::Double: return _double != 0.0;
        case Type::Boolean: return _bool;
        case Type::String: {
            std::string t = trimmed(_string);
            if (t == "true" || t == "TRUE" || t == "True" || t == "yes" || t == "YES") return true;
            if (t == "false" || t == "FALSE" || t == "False" || t == "no" || t == "NO" || t.empty()) return false;
            // Other text counts by its number: "2" is true, "0.0" and "maybe" are false.
            return parseDouble(t) != 0.0;
        }
        default: return false;
    }
}

std::string PropertyValue::asString() const
{
    switch (_type) {
        case Type::Integer: return std::to_string(_int);
        case Type::Float: return formatNumber(static_cast<float>(_double));
        case Type::Double: return formatNumber(_double);
        case Type::Boolean: return _bool ? "true" : "false";
        case Type::String: return _string;
        default: return {};
    }
}

const PropertyMap& PropertyValue::asMap() const { return _map ? *_map : emptyMap(); }
const PropertyVector& PropertyValue::asVector() const { return _vector ? *_vector : emptyVector(); }

// Any other kind is replaced by an empty dictionary and its old contents are lost, so a caller can
// start filling a fresh value directly. To look without changing, use the const overload.
PropertyMap& PropertyValue::asMap()
{
    if (_type != Type::Map) *this = PropertyValue(PropertyMap{});
    return *_map;
}

PropertyVector& PropertyValue::asVector()
{
    if (_type != Type::Vector) *this = PropertyValue(PropertyVector{});
    return *_vector;
}

bool PropertyValue::operator==(const PropertyValue& other) const
{
    // No conversion takes place: integer 1 differs from double 1.0, and a Float from a Double of
    // equal value.
    if (_type != other._type) return false;
    switch (_type) {
        case Type::None: return true;
        case Type::Integer: return _int == other._int;
        case Type::Float:
        case Type::Double: return _double == other._double;
        case Type::Boolean: return _bool == other._bool;
        case Type::String: return _string == other._string;
        case Type::Map: return *_map == *other._map;
        case Type::Vector: return *_vector == *other._vector;
    }
    return false;
}

// The names are not all the enumerator spellings: Double is "real", Map "dict" and Vector "array".
const char* propertyTypeName(PropertyValue::Type type)
{
    switch (type) {
        case PropertyValue::Type::None: return "none";
        case PropertyValue::Type::Integer: return "integer";
        case PropertyValue::Type::Float: return "float";
        case PropertyValue::Type::Double: return "real";
        case PropertyValue::Type::Boolean: return "bool";
        case PropertyValue::Type::String: return "string";
        case PropertyValue::Type::Map: return "dict";
        case PropertyValue::Type::Vector: return "array";
    }
    return "none";
}

}  // namespace engine
