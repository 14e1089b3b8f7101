#include "engine/io/JsonDocument.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <limits>
#include <system_error>
#include <vector>

namespace engine {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the JSON number at the start of t (0 when there is none):
// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
std::size_t numberLength(std::string_view t, bool& integral) {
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
bool isTooLarge(std::string_view t) {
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

// One code point of UTF-8 at t[i]; its length, or 0 when the bytes there are
// not a valid sequence (overlong forms, surrogates and values above U+10FFFF
// are not).
std::size_t utf8Length(std::string_view t, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(t[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        code = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        code = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        code = c & 0x07u;
    } else {
        return 0;
    }
    if (t.size() - i < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

class Parser {
public:
    explicit Parser(std::string_view text) : _text(text) {}

    bool parse(JsonValue& out, JsonParseError& error) {
        skipSpace();
        bool ok = value(out, 0);
        if (ok) {
            skipSpace();
            if (_at != _text.size()) ok = fail("text after the document");
        }
        if (!ok) {
            error = {_failAt, path(), _reason};
            out = JsonValue();
        }
        return ok;
    }

private:
    struct Frame {
        bool isArray = false;
        std::size_t index = 0;
        std::string key;
    };

    bool fail(const char* reason) {
        _failAt = _at;
        _reason = reason;
        return false;
    }

    std::string path() const {
        std::string out;
        for (const Frame& frame : _frames) {
            if (frame.isArray) {
                out += "[" + std::to_string(frame.index) + "]";
            } else if (!frame.key.empty()) {
                out += (out.empty() ? "" : ".") + frame.key;
            }
        }
        return out;
    }

    void skipSpace() {
        while (_at < _text.size() &&
               (_text[_at] == ' ' || _text[_at] == '\t' || _text[_at] == '\n' || _text[_at] == '\r')) {
            ++_at;
        }
    }

    bool literal(std::string_view word) {
        if (_text.substr(_at, word.size()) != word) return fail("invalid value");
        _at += word.size();
        return true;
    }

    bool value(JsonValue& out, unsigned depth) {
        if (_at >= _text.size()) return fail("the document ends where a value should be");
        switch (_text[_at]) {
        case 'n': out = JsonValue(); return literal("null");
        case 't': out = JsonValue::boolean(true); return literal("true");
        case 'f': out = JsonValue::boolean(false); return literal("false");
        case '"': {
            std::string text;
            if (!string(text)) return false;
            out = JsonValue::string(std::move(text));
            return true;
        }
        case '[': return array(out, depth + 1);
        case '{': return object(out, depth + 1);
        default: return number(out);
        }
    }

    bool enter(unsigned depth, bool isArray) {
        if (depth > JsonMaxDepth) return fail("nested deeper than 256 levels");
        _frames.push_back(Frame{isArray, 0, {}});
        ++_at;
        skipSpace();
        return true;
    }

    bool array(JsonValue& out, unsigned depth) {
        if (!enter(depth, true)) return false;
        out = JsonValue::array();
        if (_at < _text.size() && _text[_at] == ']') {
            ++_at;
            _frames.pop_back();
            return true;
        }
        for (;;) {
            JsonValue item;
            if (!value(item, depth)) return false;
            out.pushBack(std::move(item));
            skipSpace();
            if (_at >= _text.size()) return fail("the document ends inside an array");
            if (_text[_at] == ']') {
                ++_at;
                _frames.pop_back();
                return true;
            }
            if (_text[_at] != ',') return fail("missing a comma or ']' after an array element");
            ++_at;
            ++_frames.back().index;
            skipSpace();
        }
    }

    bool object(JsonValue& out, unsigned depth) {
        if (!enter(depth, false)) return false;
        out = JsonValue::object();
        if (_at < _text.size() && _text[_at] == '}') {
            ++_at;
            _frames.pop_back();
            return true;
        }
        for (;;) {
            if (_at >= _text.size() || _text[_at] != '"') return fail("missing a name for an object member");
            std::string name;
            if (!string(name)) return false;
            _frames.back().key = name;
            skipSpace();
            if (_at >= _text.size() || _text[_at] != ':') return fail("missing a colon after a name of an object member");
            ++_at;
            skipSpace();
            JsonValue member;
            if (!value(member, depth)) return false;
            out.addMember(std::move(name), std::move(member));
            skipSpace();
            if (_at >= _text.size()) return fail("the document ends inside an object");
            if (_text[_at] == '}') {
                ++_at;
                _frames.pop_back();
                return true;
            }
            if (_text[_at] != ',') return fail("missing a comma or '}' after an object member");
            ++_at;
            skipSpace();
        }
    }

    bool hex4(std::uint32_t& code) {
        if (_text.size() - _at < 4) return fail("incomplete \\u escape");
        code = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = _text[_at++];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return fail("invalid \\u escape");
            code = code * 16 + static_cast<std::uint32_t>(digit);
        }
        return true;
    }

    bool string(std::string& out) {
        ++_at;  // the opening quote
        for (;;) {
            if (_at >= _text.size()) return fail("the document ends inside a string");
            const char c = _text[_at];
            if (c == '"') {
                ++_at;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character inside a string");
            if (c != '\\') {
                const std::size_t length = utf8Length(_text, _at);
                if (length == 0) return fail("invalid encoding (not UTF-8) inside a string");
                out.append(_text.substr(_at, length));
                _at += length;
                continue;
            }
            ++_at;
            if (_at >= _text.size()) return fail("the document ends inside a string");
            const char escape = _text[_at++];
            switch (escape) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '/': out.push_back('/'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'u': {
                std::uint32_t code = 0;
                if (!hex4(code)) return false;
                if (code >= 0xDC00 && code <= 0xDFFF) return fail("a lone low surrogate in a \\u escape");
                if (code >= 0xD800 && code <= 0xDBFF) {
                    std::uint32_t low = 0;
                    if (_text.substr(_at, 2) != "\\u") return fail("a high surrogate without its low half");
                    _at += 2;
                    if (!hex4(low)) return false;
                    if (low < 0xDC00 || low > 0xDFFF) return fail("a high surrogate without its low half");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(out, code);
                break;
            }
            default: --_at; return fail("invalid escape inside a string");
            }
        }
    }

    bool number(JsonValue& out) {
        bool integral = true;
        const std::string_view rest = _text.substr(_at);
        const std::size_t length = numberLength(rest, integral);
        if (length == 0) return fail(rest[0] == '-' || isDigit(rest[0]) ? "invalid number" : "invalid value");
        const std::string_view token = rest.substr(0, length);
        const char* begin = token.data();
        const char* end = begin + token.size();
        if (integral) {
            if (token.front() == '-') {
                std::int64_t value = 0;
                const auto [at, ec] = std::from_chars(begin, end, value);
                if (ec == std::errc() && at == end) {
                    out = JsonValue::integer(value);
                    _at += length;
                    return true;
                }
            } else {
                std::uint64_t value = 0;
                const auto [at, ec] = std::from_chars(begin, end, value);
                if (ec == std::errc() && at == end) {
                    out = JsonValue::unsignedInteger(value);
                    _at += length;
                    return true;
                }
            }
        }
        double value = 0.0;
        if (!readJsonNumber(token, value)) return fail("invalid number");
        out = JsonValue::real(value);
        _at += length;
        return true;
    }

    std::string_view _text;
    std::size_t _at = 0;
    std::size_t _failAt = 0;
    std::string _reason;
    std::vector<Frame> _frames;
};

}  // namespace

bool readJsonNumber(std::string_view token, double& value) {
    bool integral = true;
    if (token.empty() || numberLength(token, integral) != token.size()) {
        return false;
    }
    const char* end = token.data() + token.size();
    double read = 0.0;
    const auto [at, ec] = std::from_chars(token.data(), end, read, std::chars_format::general);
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

bool parseJson(std::string_view text, JsonValue& document, JsonParseError& error) {
    document = JsonValue();
    if (text.size() > JsonMaxBytes) {
        error = {0, "", "file of " + std::to_string(text.size()) + " bytes is larger than the limit of " +
                            std::to_string(JsonMaxBytes)};
        return false;
    }
    if (!Parser(text).parse(document, error)) return false;
    error = {};
    return true;
}

}  // namespace engine
