#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One value of a parsed JSON document (parseJson, JsonDocument.h). The
// reading operations carry the names the JSON readers of the game have
// always used (IsObject, FindMember, GetDouble, ...). Objects keep their
// members in file order; FindMember finds the first of a name.
class JsonValue {
public:
    enum class Type : std::uint8_t { Null, False, True, Number, String, Array, Object };

    struct Member;
    using ConstMemberIterator = const Member*;

    // Out of line: Member is complete only after the class.
    JsonValue();
    ~JsonValue();
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    static JsonValue string(std::string text);
    // A number read from the text: integral ones (no fraction, no exponent)
    // that fit 64 bits keep their integer; every number has its double.
    static JsonValue integer(std::int64_t value);
    static JsonValue unsignedInteger(std::uint64_t value);
    static JsonValue real(double value);
    static JsonValue boolean(bool value);
    static JsonValue array();
    static JsonValue object();

    Type GetType() const { return _type; }
    bool IsNull() const { return _type == Type::Null; }
    bool IsBool() const { return _type == Type::True || _type == Type::False; }
    bool IsTrue() const { return _type == Type::True; }
    bool IsFalse() const { return _type == Type::False; }
    bool IsNumber() const { return _type == Type::Number; }
    bool IsString() const { return _type == Type::String; }
    bool IsArray() const { return _type == Type::Array; }
    bool IsObject() const { return _type == Type::Object; }
    // As JSON readers commonly tell them: an integer written without fraction or
    // exponent that fits the type.
    bool IsInt() const;
    bool IsUint() const;
    bool IsInt64() const;
    bool IsUint64() const;
    bool IsDouble() const { return IsNumber() && _kind == NumberKind::Real; }

    bool GetBool() const { return IsTrue(); }
    // 0 for anything that is not such a number.
    int GetInt() const { return IsInt() ? static_cast<int>(_int) : 0; }
    unsigned GetUint() const { return IsUint() ? static_cast<unsigned>(_uint) : 0u; }
    std::int64_t GetInt64() const { return IsInt64() ? _int : 0; }
    std::uint64_t GetUint64() const { return IsUint64() ? _uint : 0u; }
    double GetDouble() const { return IsNumber() ? _double : 0.0; }
    // "" for anything that is not a string.
    const char* GetString() const { return _text.c_str(); }
    std::size_t GetStringLength() const { return _text.size(); }
    const std::string& text() const { return _text; }

    // Arrays: the elements; anything else has none.
    std::size_t Size() const { return _items.size(); }
    const JsonValue& operator[](std::size_t index) const { return _items[index]; }
    const std::vector<JsonValue>& items() const { return _items; }

    // Objects: the members in file order; anything else has none.
    ConstMemberIterator MemberBegin() const;
    ConstMemberIterator MemberEnd() const;
    ConstMemberIterator FindMember(std::string_view name) const;
    bool HasMember(std::string_view name) const { return FindMember(name) != MemberEnd(); }
    std::size_t MemberCount() const;

    // Building (the parser).
    void pushBack(JsonValue value) { _items.push_back(std::move(value)); }
    void addMember(std::string name, JsonValue value);

private:
    enum class NumberKind : std::uint8_t { None, Signed, Unsigned, Real };

    Type _type = Type::Null;
    NumberKind _kind = NumberKind::None;
    double _double = 0.0;
    std::int64_t _int = 0;
    std::uint64_t _uint = 0;
    std::string _text;
    std::vector<JsonValue> _items;
    std::vector<Member> _members;
};

struct JsonValue::Member {
    JsonValue name;
    JsonValue value;
};

}  // namespace engine
