#include "engine/io/JsonDocument.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/reader.h>

#include <charconv>
#include <climits>
#include <limits>
#include <system_error>
#include <vector>

namespace engine {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Strict JSON number syntax: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    if (i >= t.size() || !isDigit(t[i])) return false;
    if (t[i] == '0') {
        ++i;
    } else {
        while (i < t.size() && isDigit(t[i])) ++i;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (i >= t.size() || !isDigit(t[i])) return false;
        while (i < t.size() && isDigit(t[i])) ++i;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (i >= t.size() || !isDigit(t[i])) return false;
        while (i < t.size() && isDigit(t[i])) ++i;
    }
    return i == t.size();
}

// For a number whose value lies outside the double range: true when it is
// too large (rather than too small). Decides by the decimal exponent of its
// first significant digit, with the written exponent read saturating.
bool isTooLarge(std::string_view t) {
    std::size_t i = t.empty() || t[0] != '-' ? 0 : 1;
    long long position = 0;  // decimal exponent of the digit at i
    long long firstSignificant = LLONG_MIN;
    long long digitsBeforePoint = 0;
    for (std::size_t j = i; j < t.size() && isDigit(t[j]); ++j) ++digitsBeforePoint;
    position = digitsBeforePoint - 1;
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
        for (; i < t.size(); ++i) {
            exponent = std::min<long long>(exponent * 10 + (t[i] - '0'), 1'000'000'000LL);
        }
        if (negative) exponent = -exponent;
    }
    return firstSignificant != LLONG_MIN && firstSignificant + exponent > 0;
}

// Forwards every event to the document, reading numbers itself.
class ExactNumbers {
public:
    explicit ExactNumbers(rapidjson::Document& document) : _document(document) {}

    const std::string& failure() const { return _failure; }

    // The key path of the value being read: "bones[1].x".
    std::string path() const {
        std::string out;
        for (const Frame& frame : _frames) {
            if (frame.isArray) {
                out += "[" + std::to_string(frame.index) + "]";
            } else if (frame.hasKey) {
                out += (out.empty() ? "" : ".") + frame.key;
            }
        }
        return out;
    }

    bool Null() { return done(_document.Null()); }
    bool Bool(bool b) { return done(_document.Bool(b)); }
    bool Int(int i) { return done(_document.Int(i)); }
    bool Uint(unsigned i) { return done(_document.Uint(i)); }
    bool Int64(std::int64_t i) { return done(_document.Int64(i)); }
    bool Uint64(std::uint64_t i) { return done(_document.Uint64(i)); }
    bool Double(double d) { return done(_document.Double(d)); }
    bool String(const char* s, rapidjson::SizeType length, bool copy) {
        return done(_document.String(s, length, copy));
    }
    bool Key(const char* s, rapidjson::SizeType length, bool copy) {
        _frames.back().key.assign(s, length);
        _frames.back().hasKey = true;
        return _document.Key(s, length, copy);
    }
    bool StartObject() { return enter(false) && _document.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        _frames.pop_back();
        return done(_document.EndObject(members));
    }
    bool StartArray() { return enter(true) && _document.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        _frames.pop_back();
        return done(_document.EndArray(elements));
    }

    bool RawNumber(const char* s, rapidjson::SizeType length, bool) {
        const std::string_view text(s, length);
        const char* end = s + length;
        if (text.find_first_of(".eE") == std::string_view::npos) {
            if (text.front() == '-') {
                std::int64_t value = 0;
                const auto [at, ec] = std::from_chars(s, end, value);
                if (ec == std::errc() && at == end) {
                    return value >= INT_MIN ? Int(static_cast<int>(value)) : Int64(value);
                }
            } else {
                std::uint64_t value = 0;
                const auto [at, ec] = std::from_chars(s, end, value);
                if (ec == std::errc() && at == end) {
                    return value <= UINT_MAX ? Uint(static_cast<unsigned>(value)) : Uint64(value);
                }
            }
        }
        double value = 0.0;
        if (!readJsonNumber(text, value)) {
            _failure = "not a number: " + std::string(text.substr(0, 40));
            return false;
        }
        return Double(value);
    }

private:
    struct Frame {
        bool isArray = false;
        bool hasKey = false;
        std::size_t index = 0;
        std::string key;
    };

    bool enter(bool isArray) {
        if (_frames.size() >= JsonMaxDepth) {
            _failure = "nested deeper than " + std::to_string(JsonMaxDepth) + " levels";
            return false;
        }
        _frames.push_back(Frame{isArray, false, 0, {}});
        return true;
    }

    // A value is complete: the next one of its array gets the next index.
    bool done(bool ok) {
        if (!_frames.empty() && _frames.back().isArray) {
            ++_frames.back().index;
        }
        return ok;
    }

    rapidjson::Document& _document;
    std::vector<Frame> _frames;
    std::string _failure;
};

}  // namespace

bool readJsonNumber(std::string_view token, double& value) {
    if (!isJsonNumber(token)) {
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

bool parseJson(std::string_view text, rapidjson::Document& document, JsonParseError& error) {
    document.SetNull();
    if (text.size() > JsonMaxBytes) {
        error = {0, "", "file of " + std::to_string(text.size()) + " bytes is larger than the limit of " +
                        std::to_string(JsonMaxBytes)};
        return false;
    }
    constexpr unsigned flags =
        rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
    rapidjson::ParseResult result;
    ExactNumbers handler(document);
    auto generate = [&](rapidjson::Document&) {
        rapidjson::MemoryStream bytes(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(bytes);
        rapidjson::Reader reader;
        result = reader.Parse<flags>(input, handler);
        return !result.IsError();
    };
    document.Populate(generate);
    if (result.IsError()) {
        document.SetNull();
        error = {result.Offset(), handler.path(),
                 handler.failure().empty() ? rapidjson::GetParseError_En(result.Code()) : handler.failure()};
        return false;
    }
    error = {};
    return true;
}

}  // namespace engine
