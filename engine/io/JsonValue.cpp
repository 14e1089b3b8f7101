/*
 * Builds JSON values through factories that start from a null value and set its type with the
 * fields that type needs, and tells which integer types a number fits. The integer getters in the
 * header run these tests first and then read the field of the wanted signedness, so both integer
 * factories fill _int as well as _uint. Object members lie in one vector, in the order they were
 * added.
 */
#include "engine/io/JsonValue.h"

#include <climits>

namespace engine {

JsonValue::JsonValue() = default;
JsonValue::~JsonValue() = default;
JsonValue::JsonValue(const JsonValue& other) = default;
JsonValue::JsonValue(JsonValue&& other) noexcept = default;
JsonValue& JsonValue::operator=(const JsonValue& other) = default;
JsonValue& JsonValue::operator=(JsonValue&& other) noexcept = default;

JsonValue JsonValue::string(std::string text)
{
    JsonValue v;
    v._type = Type::String;
    v._text = std::move(text);
    return v;
}

JsonValue JsonValue::integer(std::int64_t value)
{
    JsonValue v;
    v._type = Type::Number;
    v._kind = NumberKind::Signed;
    v._int = value;
    // A negative value has no unsigned form: -5 leaves 0 here, and IsUint and IsUint64 refuse it
    // by looking at _int.
    v._uint = value >= 0 ? static_cast<std::uint64_t>(value) : 0u;
    v._double = static_cast<double>(value);
    return v;
}

JsonValue JsonValue::unsignedInteger(std::uint64_t value)
{
    JsonValue v;
    v._type = Type::Number;
    v._kind = NumberKind::Unsigned;
    v._uint = value;
    // Above INT64_MAX the value lives in _uint alone; IsInt64 is then false, so the 0 stored here
    // is not mistaken for the number.
    v._int = value <= static_cast<std::uint64_t>(INT64_MAX) ? static_cast<std::int64_t>(value) : 0;
    v._double = static_cast<double>(value);
    return v;
}

JsonValue JsonValue::real(double value)
{
    JsonValue v;
    v._type = Type::Number;
    // The kind decides, not the value: a real 2.0 fails IsInt and the other integer tests.
    v._kind = NumberKind::Real;
    v._double = value;
    return v;
}

JsonValue JsonValue::boolean(bool value)
{
    JsonValue v;
    v._type = value ? Type::True : Type::False;
    return v;
}

JsonValue JsonValue::array()
{
    JsonValue v;
    v._type = Type::Array;
    return v;
}

JsonValue JsonValue::object()
{
    JsonValue v;
    v._type = Type::Object;
    return v;
}

bool JsonValue::IsInt() const
{
    if (!IsNumber()) return false;
    if (_kind == NumberKind::Signed) return _int >= INT_MIN && _int <= INT_MAX;
    return _kind == NumberKind::Unsigned && _uint <= static_cast<std::uint64_t>(INT_MAX);
}

bool JsonValue::IsUint() const
{
    if (!IsNumber()) return false;
    if (_kind == NumberKind::Signed) return _int >= 0 && _int <= static_cast<std::int64_t>(UINT_MAX);
    return _kind == NumberKind::Unsigned && _uint <= UINT_MAX;
}

bool JsonValue::IsInt64() const
{
    if (!IsNumber()) return false;
    if (_kind == NumberKind::Signed) return true;
    return _kind == NumberKind::Unsigned && _uint <= static_cast<std::uint64_t>(INT64_MAX);
}

bool JsonValue::IsUint64() const
{
    if (!IsNumber()) return false;
    if (_kind == NumberKind::Signed) return _int >= 0;
    return _kind == NumberKind::Unsigned;
}

JsonValue::ConstMemberIterator JsonValue::MemberBegin() const { return _members.data(); }

JsonValue::ConstMemberIterator JsonValue::MemberEnd() const { return _members.data() + _members.size(); }

// Searches from the front, so the first of several equal names wins. The pointer returned is into
// _members and dies when addMember makes the vector grow.
JsonValue::ConstMemberIterator JsonValue::FindMember(std::string_view name) const
{
    for (const Member& member : _members) {
        if (member.name.text() == name) return &member;
    }
    return MemberEnd();
}

std::size_t JsonValue::MemberCount() const { return _members.size(); }

void JsonValue::addMember(std::string name, JsonValue value)
{
    _members.push_back(Member{JsonValue::string(std::move(name)), std::move(value)});
}

}  // namespace engine
