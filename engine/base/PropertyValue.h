#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PropertyValue;
using PropertyMap = std::map<std::string, PropertyValue>;
using PropertyVector = std::vector<PropertyValue>;

// One value of a property list: none, integer, float, double, bool, string,
// dictionary or list. The as...() conversions never throw: a number reads as
// text and text as a number the way a property-list reader offers them, and a
// value of the wrong kind gives the empty result (0, false, "", {}).
class PropertyValue {
public:
    enum class Type { None, Integer, Float, Double, Boolean, String, Map, Vector };

    PropertyValue() = default;
    PropertyValue(int v) : _type(Type::Integer), _int(v) {}
    PropertyValue(std::int64_t v) : _type(Type::Integer), _int(v) {}
    PropertyValue(float v) : _type(Type::Float), _double(v) {}
    PropertyValue(double v) : _type(Type::Double), _double(v) {}
    PropertyValue(bool v) : _type(Type::Boolean), _bool(v) {}
    PropertyValue(const char* v) : _type(Type::String), _string(v) {}
    PropertyValue(std::string v) : _type(Type::String), _string(std::move(v)) {}
    PropertyValue(PropertyMap v);
    PropertyValue(PropertyVector v);

    PropertyValue(const PropertyValue& other);
    PropertyValue(PropertyValue&& other) noexcept = default;
    PropertyValue& operator=(const PropertyValue& other);
    PropertyValue& operator=(PropertyValue&& other) noexcept = default;
    ~PropertyValue();

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::None; }
    bool isNumber() const { return _type == Type::Integer || _type == Type::Float || _type == Type::Double; }

    int asInt() const;
    std::int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;
    // The dictionary or list held; an empty one for any other kind.
    const PropertyMap& asMap() const;
    const PropertyVector& asVector() const;
    PropertyMap& asMap();
    PropertyVector& asVector();

    bool operator==(const PropertyValue& other) const;

private:
    Type _type = Type::None;
    std::int64_t _int = 0;
    double _double = 0.0;
    bool _bool = false;
    std::string _string;
    std::unique_ptr<PropertyMap> _map;
    std::unique_ptr<PropertyVector> _vector;
};

const char* propertyTypeName(PropertyValue::Type type);

}  // namespace engine
