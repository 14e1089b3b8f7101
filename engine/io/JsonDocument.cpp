#include "engine/io/JsonDocument.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/NumberText.h"

namespace engine {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the JSON number at the start of t (0 when there is none):
// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
std::size_t numberLength(std::string_view t, bool& integral)
{
    std::size_t i = 0;
    integral = true;
    if (i < t.size() && t[i] == '-') ++i;
    if (i >= t.size() || !isDigit(t[i])) return 0;
    if (t[i] == '0') {
        ++i;
    } else {
        while (i < t.size() && isDigit(t[i])) ++i;
    }
    if (i < t.size() && t[i] == '.') {
        integral = false;
        ++i;
        if (i >= t.size() || !isDigit(t[i])) return 0;
        while (i < t.size() && isDigit(t[i])) ++i;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        integral = false;
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (i >= t.size() || !isDigit(t[i])) return 0;
        while (i < t.size() && isDigit(t[i])) ++i;
    }
    return i;
}

// For a number whose value lies outside the double range: true when it is
// too large (rather than too small). Decides by the decimal exponent of its
// first significant digit, with the written exponent read saturating.
bool isTooLarge(std::string_view t)
{
    std::size_t i = t.empty() || t[0] != '-' ? 0 : 1;
    long long digitsBeforePoint = 0;
    for (std::size_t j = i; j < t.size() && isDigit(t[j]); ++j) ++digitsBeforePoint;
    long long position = digitsBeforePoint - 1;  // decimal exponent of the digit at i
    long long firstSignificant = LLONG_MIN;
    for (; i < t.size() && t[i] != 'e' && t[i] != 'E'; ++i) {
        if (t[i] == '.') continue;
        if (t[i] != '0' && firstSignificant == LLONG_MIN) firstSignificant = position;
        --position;
    }
    long long exponent = 0;
    if (i < t.size()) {
        ++i;
        const bool negative = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        for (; i < t.size(); ++i) exponent = std::min<long long>(exponent * 10 + (t[i] - '0'), 1'000'000'000LL);
        if (negative) exponent = -exponent;
    }
    return firstSignificant != LLONG_MIN && firstSignificant + exponent > 0;
}

// What nlohmann-json reports (its message names what it was reading and
// what went wrong), said the way our readers have always said it.
std::string reasonFor(const std::string& message)
{
    const auto has = [&](const char* part) { return message.find(part) != std::string::npos; };
    if (has("ill-formed UTF-8")) return "invalid encoding (not UTF-8) inside a string";
    if (has("must follow U+D800")) return "a lone low surrogate in a \\u escape";
    if (has("must be followed by U+DC00")) return "a high surrogate without its low half";
    if (has("control character")) return "control character inside a string";
    if (has("forbidden character after backslash")) return "invalid escape inside a string";
    if (has("'\\u' must be followed by 4 hex digits")) return "invalid \\u escape";
    if (has("missing closing quote")) return "the document ends inside a string";
    if (has("while parsing object key")) return "missing a name for an object member";
    if (has("while parsing object separator")) return "missing a colon after a name of an object member";
    const bool atEnd = has("unexpected end of input");
    if (has("while parsing array -")) {
        return atEnd ? "the document ends inside an array" : "missing a comma or ']' after an array element";
    }
    if (has("while parsing object -")) {
        return atEnd ? "the document ends inside an object" : "missing a comma or '}' after an object member";
    }
    if (atEnd) return "the document ends where a value should be";
    if (has("; expected end of input")) return "text after the document";
    if (has("invalid number")) return "invalid number";
    return "invalid value";
}

// Builds our JsonValue straight from nlohmann-json's SAX events, so no
// second tree is made, nesting is refused before it is built, and every
// error knows the key path it stopped at.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return deliver(JsonValue()); }
    bool boolean(bool value) override { return deliver(JsonValue::boolean(value)); }
    bool number_integer(number_integer_t value) override { return deliver(JsonValue::integer(value)); }
    bool number_unsigned(number_unsigned_t value) override { return deliver(JsonValue::unsignedInteger(value)); }
    bool number_float(number_float_t, const string_t& token) override
    {
        double value = 0.0;
        if (!readJsonNumber(token, value)) return fail("invalid number");
        if (std::isinf(value)) return fail("number out of range");
        return deliver(JsonValue::real(value));
    }
    bool string(string_t& value) override { return deliver(JsonValue::string(std::move(value))); }
    bool binary(binary_t&) override { return fail("invalid value"); }
    bool start_object(std::size_t) override { return enter(JsonValue::object(), false); }
    bool key(string_t& name) override
    {
        _frames.back().key = std::move(name);
        return true;
    }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(JsonValue::array(), true); }
    bool end_array() override { return leave(); }

    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& problem) override
    {
        // 406: a number beyond the double range.
        _reason = problem.id == 406 ? "number out of range" : reasonFor(problem.what());
        // Where the token that failed began.
        _offset = position >= lastToken.size() ? position - lastToken.size() : 0;
        if (_reason.rfind("the document ends", 0) == 0 && _reason != "the document ends inside a string") {
            _offset = position;
        }
        const bool afterElement =
            _reason == "the document ends inside an array" || _reason.rfind("missing a comma or ']'", 0) == 0;
        _path = path(afterElement);
        return false;
    }

    JsonValue& document() { return _document; }
    bool failed() const { return !_reason.empty(); }
    JsonParseError error() const { return {_offset, _path, _reason}; }

private:
    struct Frame {
        JsonValue value;
        bool isArray = false;
        std::size_t count = 0;
        std::string key;
    };

    bool fail(const char* reason)
    {
        _reason = reason;
        _path = path(false);
        return false;
    }

    bool enter(JsonValue container, bool isArray)
    {
        if (_frames.size() >= JsonMaxDepth) return fail("nested deeper than 256 levels");
        _frames.push_back(Frame{std::move(container), isArray, 0, {}});
        return true;
    }

    bool leave()
    {
        JsonValue done = std::move(_frames.back().value);
        _frames.pop_back();
        return deliver(std::move(done));
    }

    bool deliver(JsonValue value)
    {
        if (_frames.empty()) {
            _document = std::move(value);
            return true;
        }
        Frame& frame = _frames.back();
        if (frame.isArray) {
            frame.value.pushBack(std::move(value));
        } else {
            frame.value.addMember(frame.key, std::move(value));
        }
        ++frame.count;
        return true;
    }

    // "bones[1].x": the element being read in each array (the last one read
    // when `afterElement` and the error follows it) and each object's key.
    std::string path(bool afterElement) const
    {
        std::string out;
        for (std::size_t i = 0; i < _frames.size(); ++i) {
            const Frame& frame = _frames[i];
            if (frame.isArray) {
                std::size_t index = frame.count;
                if (afterElement && i + 1 == _frames.size() && index > 0) --index;
                out += "[" + std::to_string(index) + "]";
            } else if (!frame.key.empty()) {
                out += (out.empty() ? "" : ".") + frame.key;
            }
        }
        return out;
    }

    JsonValue _document;
    std::vector<Frame> _frames;
    std::size_t _offset = 0;
    std::string _path;
    std::string _reason;
};

}  // namespace

bool readJsonNumber(std::string_view token, double& value)
{
    bool integral = true;
    if (token.empty() || numberLength(token, integral) != token.size()) {
        return false;
    }
    const char* end = token.data() + token.size();
    double read = 0.0;
    const auto [at, ec] = numberFromChars(token.data(), end, read, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        const bool negative = token.front() == '-';
        if (isTooLarge(token)) {
            read = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        } else {
            read = negative ? -0.0 : 0.0;
        }
    } else if (ec != std::errc() || at != end) {
        return false;
    }
    value = read;
    return true;
}

bool parseJson(std::string_view text, JsonValue& document, JsonParseError& error)
{
    document = JsonValue();
    if (text.size() > JsonMaxBytes) {
        error = {0, "",
                 "file of " + std::to_string(text.size()) + " bytes is larger than the limit of " +
                     std::to_string(JsonMaxBytes)};
        return false;
    }
    // nlohmann-json skips a byte order mark; JSON files of ours never have one.
    if (text.substr(0, 3) == "\xef\xbb\xbf") {
        error = {0, "", "invalid value"};
        return false;
    }
    // nlohmann-json stops at a number beyond the double range: refused
    // there, in the one pass, under its key path.
    Builder builder;
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    if (ok && !builder.failed()) {
        document = std::move(builder.document());
        error = {};
        return true;
    }
    error = builder.error();
    return false;
}

}  // namespace engine
