/*
 * Checks that parseJson reads numbers exactly and refuses bad text with a reason, a key path and a
 * byte offset, leaving the document null. Numbers are covered first, as doubles and as integers of
 * various widths, then malformed texts of many kinds. The last test follows the same numbers and
 * errors through readSkeletonJson, which puts the file name in front and throws them as a
 * ContentError.
 */
#include "engine/io/JsonDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/ContentError.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

// The one number of a document "[<number>]".
double readNumber(const std::string& number)
{
    engine::JsonValue document;
    engine::JsonParseError error;
    EXPECT_TRUE(engine::parseJson("[" + number + "]", document, error)) << number.substr(0, 40) << ": " << error.reason;
    // The shape is checked before document[0] is touched, since indexing anything but a filled
    // array is not allowed. NaN equals nothing, so the caller's comparison fails too.
    if (!document.IsArray() || document.Size() != 1 || !document[0].IsNumber()) {
        ADD_FAILURE() << number.substr(0, 40) << " did not read as a number";
        return std::nan("");
    }
    return document[0].GetDouble();
}

}  // namespace

TEST(JsonDocumentTest, NumbersReadAsTheNumbersTheyAre)
{
    const std::string hundredZeros(100, '0');
    struct Case {
        std::string text;
        double value;
    };
    // Long digit runs and large exponents have to be weighed together, not one after the other: 1
    // with 199 zeros is 1e199, and with an exponent of -500 it gives 1e-301, though 1e-500 alone
    // would be zero. 18446744073709551616 is one more than an unsigned 64-bit integer holds and so
    // becomes a double.
    const Case cases[] = {
        {"0." + std::string(349, '0'), 0.0},
        {"0." + std::string(349, '0') + "1", 0.0},  // below the double range: zero
        {"1" + std::string(199, '0') + "e-" + std::string(300, '0') + "500", 1e-301},
        {"0e75", 0.0},
        {"0E-75", 0.0},
        {"-0.0", -0.0},
        {"1e-400", 0.0},
        {"2.2250738585072011e-308", 2.2250738585072011e-308},
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"0.1", 0.1},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"18446744073709551616", 18446744073709551616.0},
        {"-9223372036854775809", -9223372036854775809.0},
        {"3.14159265358979323846264338327950288419716939937510", 3.141592653589793},
        {"1" + hundredZeros + "e-100", 1.0},
        {"25e-1", 2.5},
    };
    for (const Case& c : cases) {
        const double value = readNumber(c.text);
        EXPECT_EQ(value, c.value) << c.text.substr(0, 60);
        // 0.0 and -0.0 compare equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text.substr(0, 60);
    }
}

TEST(JsonDocumentTest, ANumberBeyondTheDoubleRangeIsRefusedUnderItsKeyPath)
{
    struct Case {
        std::string text;
        std::string path;
        std::size_t offset;
    };
    std::string many = "[";
    for (int i = 0; i < 40; ++i) many += i == 0 ? "1e999" : ", 1e999";
    // The offset counts bytes from zero to the start of the number, its minus sign included: in
    // the first text 1e400 begins at byte 12. Plain digits can overflow without an exponent, as 1
    // followed by 400 zeros does.
    const Case cases[] = {
        {R"({"a": [2.5, 1e400], "b": 1.5})", "a[1]", 12},
        {R"({"b": {"c": -1e999}})", "b.c", 12},
        {"1E+309", "", 0},
        {"[-1" + std::string(400, '0') + "]", "[0]", 1},
        // The first of many is named; the rest are never read.
        {many + "]", "[0]", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        engine::JsonValue document;
        engine::JsonParseError error;
        EXPECT_FALSE(engine::parseJson(c.text, document, error));
        EXPECT_EQ(error.reason, "number out of range");
        EXPECT_EQ(error.path, c.path);
        EXPECT_EQ(error.offset, c.offset);
        EXPECT_TRUE(document.IsNull());
    }
    // The token reader still tells the direction of an overflow.
    double value = 0.0;
    // This returns true for an overflow, so a caller of readJsonNumber has to test for infinity
    // itself, whereas parseJson refuses the number.
    ASSERT_TRUE(engine::readJsonNumber("-1e400", value));
    EXPECT_EQ(value, -std::numeric_limits<double>::infinity());
}

TEST(JsonDocumentTest, IntegersKeepTheirTypes)
{
    engine::JsonValue document;
    engine::JsonParseError error;
    // The values sit at the edges of the integer types: 4294967295 is the largest unsigned 32-bit
    // value, and -2147483649 is one below what a signed 32-bit integer holds. "-0" reads as the
    // integer 0 and loses its sign, unlike "-0.0" above.
    ASSERT_TRUE(engine::parseJson(R"([1, -2, 4294967295, -2147483648, -2147483649, 18446744073709551615, -0])",
                                  document, error))
        << error.reason;
    EXPECT_TRUE(document[0].IsUint());
    EXPECT_EQ(document[0].GetInt(), 1);
    EXPECT_TRUE(document[1].IsInt());
    EXPECT_EQ(document[1].GetInt(), -2);
    EXPECT_EQ(document[2].GetUint(), 4294967295u);
    EXPECT_EQ(document[3].GetInt(), INT32_MIN);
    EXPECT_TRUE(document[4].IsInt64());
    EXPECT_FALSE(document[4].IsInt());
    EXPECT_EQ(document[4].GetInt64(), -2147483649LL);
    EXPECT_EQ(document[5].GetUint64(), UINT64_MAX);
    EXPECT_TRUE(document[6].IsInt());
    EXPECT_EQ(document[6].GetInt(), 0);
}

TEST(JsonDocumentTest, BadDocumentsAreRefusedWithWhereAndWhy)
{
    std::string deepPath;
    // One "[0]" for each array already open when the next one is refused; the 300 brackets in the
    // first case go well past the limit.
    for (unsigned i = 0; i < engine::JsonMaxDepth; ++i) deepPath += "[0]";
    struct Case {
        const char* name;
        std::string text;
        std::string path;
        std::string reason;
    };
    // The path names the value being read when the error is met, or the last one read: "[1, 2" cut
    // short gives a[1]. A key counts as soon as its name is read, even if the colon is missing.
    // "01" is taken as a complete 0 followed by a stray 1, hence the complaint about a comma.
    const std::vector<Case> cases = {
        {"nested too deep", std::string(300, '[') + std::string(300, ']'), deepPath, "nested deeper than 256"},
        {"not UTF-8", "{\"key_a\": \"\xff\xfe\"}", "key_a", "not UTF-8"},
        {"overlong UTF-8", "{\"key_a\": \"\xc0\xaf\"}", "key_a", "not UTF-8"},
        {"encoded surrogate", "[\"\xed\xa0\x80\"]", "[0]", "not UTF-8"},
        {"lone low surrogate", R"(["\udc00"])", "[0]", "lone low surrogate"},
        {"high surrogate alone", R"({"t": "\ud800\u0041"})", "t", "without its low half"},
        {"control character", "[\"a\tb\"]", "[0]", "control character"},
        {"bad escape", R"(["\x"])", "[0]", "invalid escape"},
        {"cut off", R"({"a": [1, 2)", "a[1]", "ends inside an array"},
        {"cut inside a string", R"({"a": "b)", "a", "ends inside a string"},
        {"trailing text", "{} x", "", "text after the document"},
        {"leading zero", "[01]", "[0]", "missing a comma"},
        {"fraction without digits", "[1.]", "[0]", "invalid number"},
        {"plus sign", "[+1]", "[0]", "invalid value"},
        {"missing colon", R"({"a" 1})", "a", "missing a colon"},
        {"name not a string", R"({a: 1})", "", "missing a name"},
        {"empty", "", "", "ends where a value should be"},
        {"byte order mark", "\xef\xbb\xbf{}", "", "invalid value"},
    };
    for (const Case& c : cases) {
        engine::JsonValue document;
        engine::JsonParseError error;
        EXPECT_FALSE(engine::parseJson(c.text, document, error)) << c.name;
        EXPECT_EQ(error.path, c.path) << c.name;
        // The listed reason is just a part of the full text, so it is searched for and not
        // compared whole.
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << c.name << ": " << error.reason;
        EXPECT_TRUE(document.IsNull()) << c.name;
    }
    engine::JsonValue document;
    engine::JsonParseError error;
    // One byte over the limit. Blank text holds no value either, but the size is what gets
    // reported.
    EXPECT_FALSE(engine::parseJson(std::string(engine::JsonMaxBytes + 1, ' '), document, error));
    EXPECT_NE(error.reason.find("larger than the limit"), std::string::npos) << error.reason;
}

TEST(JsonDocumentTest, SkeletonNumbersAreExactOrRefusedUnderTheirKey)
{
    // The text goes in without quotes, so a case can supply any token, even a malformed one. It
    // always starts at byte 68, the offset in the messages below.
    const auto skeleton = [](const std::string& x) {
        return R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": )" + x + "}]}";
    };
    struct Good {
        std::string x;
        float value;
    };
    const Good good[] = {
        {"0." + std::string(349, '0'), 0.0f},
        {std::string(1, '2') + std::string(199, '0') + "e-" + std::string(40, '0') + "0199", 2.0f},
        {"0e75", 0.0f},
        {"12.5", 12.5f},
    };
    for (const Good& g : good) {
        const engine::SkeletonData data = engine::readSkeletonJson(skeleton(g.x), "anims/arm.json");
        ASSERT_EQ(data.bones.size(), 2u);
        EXPECT_EQ(data.bones[1].x, g.value) << g.x.substr(0, 40);
    }
    struct Bad {
        std::string x;
        std::string message;
    };
    // 1e300 fits a double but not a float, so the JSON parses and the skeleton reader refuses it,
    // with no byte offset. 1e999 already fails in parseJson, and its message carries the offset. A
    // quoted number is not converted.
    const Bad bad[] = {
        {"1e300", "anims/arm.json: bones[1].x: number out of range"},
        {"1e999", "anims/arm.json: bones[1].x: malformed JSON at byte 68: number out of range"},
        {"1.e5", "anims/arm.json: bones[1].x: malformed JSON at byte 68: invalid number"},
        {"\"12\"", "anims/arm.json: bones[1].x: expected a number"},
    };
    for (const Bad& b : bad) {
        try {
            engine::readSkeletonJson(skeleton(b.x), "anims/arm.json");
            ADD_FAILURE() << b.x << " was accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(std::string(e.what()), b.message);
        }
    }
}
