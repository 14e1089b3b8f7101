/*
 * Checks the portable number writer and reader against std::to_chars and std::from_chars, which
 * serve as the reference for text, end position, error and value. Small helpers run a value
 * through one writer, or a text through both readers, and the tests feed them edge cases picked by
 * hand and then random bit patterns. The generators have fixed seeds, so a mismatch shows up again
 * on the next run. bitCast makes the random numbers and compares results bit by bit, and the last
 * test pins it to known patterns.
 */
#include "engine/base/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/base/BitCast.h"

namespace {

template <typename T>
std::string standardText(T value)
{
    // Ample room for the shortest form of a double, which takes at most 24 characters, as in
    // -2.2250738585072014e-308.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the length has to come from result.ptr.
    return std::string(buffer, result.ptr);
}

template <typename T>
std::string portableText(T value)
{
    char buffer[64];
    const auto result = engine::portableNumberToChars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

// Both readers over text: the same value (bit for bit), the same end, the same error.
template <typename T>
void expectSameRead(const std::string& text, std::chars_format format)
{
    // Both start from the same odd value: a portable reader that reported success without storing
    // anything would leave -7 and differ from the standard result.
    T standard = T(-7);
    T portable = T(-7);
    const char* first = text.data();
    const char* last = first + text.size();
    const auto a = std::from_chars(first, last, standard, format);
    const auto b = engine::portableNumberFromChars(first, last, portable, format);
    EXPECT_EQ(a.ptr - first, b.ptr - first) << '"' << text << '"';
    EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
    // After an error there is no value to compare, and NaNs may differ in sign or payload and
    // still both be right.
    if (a.ec == std::errc() && !std::isnan(standard)) {
        // Comparing bits tells -0 from 0, which == would treat as equal. Widening a float to
        // double is exact, so one 64-bit comparison serves both types.
        EXPECT_EQ(engine::bitCast<std::uint64_t>(static_cast<double>(standard)),
                  engine::bitCast<std::uint64_t>(static_cast<double>(portable)))
            << '"' << text << '"';
    }
}

}  // namespace

TEST(NumberTextTest, PortableWriterMatchesTheStandardLibrary)
{
    // Covers both zeros, the infinities, NaN and the ends of the range: 5e-324 is the smallest
    // subnormal. Others sit where the shortest text changes form: 0.0001 is shorter as 1e-04,
    // while 0.00012 and 1.2e-04 tie at seven characters and a tie goes to the fixed form.
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              0.5,
                              0.1,
                              1.0 / 3.0,
                              100.0,
                              123456.0,
                              1e21,
                              1e22,
                              1e-5,
                              0.0001,
                              0.00012,
                              1.5e-7,
                              2e300,
                              5e-324,
                              1.7976931348623157e308,
                              1234.5678,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (double v : doubles) EXPECT_EQ(portableText(v), standardText(v)) << v;
    const float floats[] = {0.0f, -0.0f, 0.1f, 0.25f, 3.14159f, 1e10f, 16777216.0f, 1e-7f, 3.4028235e38f, 1e-45f};
    for (float v : floats) EXPECT_EQ(portableText(v), standardText(v)) << v;

    // Random bit patterns over the whole range of both widths.
    std::mt19937_64 bits(20270103);
    for (int i = 0; i < 20000; ++i) {
        const double d = engine::bitCast<double>(bits());
        // Patterns with all exponent bits set are infinities or NaNs and are skipped. ASSERT ends
        // the test at the first mismatch instead of reporting thousands.
        if (std::isfinite(d)) {
            ASSERT_EQ(portableText(d), standardText(d)) << d;
        }
        const float f = engine::bitCast<float>(static_cast<std::uint32_t>(bits()));
        if (std::isfinite(f)) {
            ASSERT_EQ(portableText(f), standardText(f)) << f;
        }
    }
}

TEST(NumberTextTest, PortableWriterRefusesASmallBuffer)
{
    // 0.125 needs five characters. As with std::to_chars, a failed write must return the end of
    // the buffer along with value_too_large.
    char buffer[3];
    const auto result = engine::portableNumberToChars(buffer, buffer + sizeof buffer, 0.125);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer + sizeof buffer);
}

TEST(NumberTextTest, PortableReaderMatchesTheStandardLibrary)
{
    // Includes texts that are read only in part or not at all: 0x1p3 stops after the 0, and a
    // leading plus or blank is refused. 9007199254740993 is 2^53 + 1, halfway between two doubles,
    // so it tests rounding to even. 3.4028236e38 and 7e-46 fit a double but fall just outside the
    // range of float.
    const char* texts[] = {"0",
                           "-0",
                           "1",
                           "1.5",
                           ".5",
                           "5.",
                           "-.5e3",
                           "1e5",
                           "1E+5",
                           "1e-5",
                           "1e",
                           "1e+",
                           "2.5x",
                           "0x1p3",
                           "+1",
                           " 1",
                           "",
                           "-",
                           ".",
                           "inf",
                           "-Infinity",
                           "infinit",
                           "nan",
                           "nan(12)",
                           "nan(",
                           "1e400",
                           "1e-400",
                           "0.000001",
                           "123456789012345678901234567890",
                           "3.4028236e38",
                           "7e-46",
                           "1.0000000000000002",
                           "9007199254740993"};
    for (const char* text : texts) {
        // The format decides about the exponent: fixed stops before it, so 1e5 reads as 1, and
        // scientific demands one, so 1.5 is no match.
        for (std::chars_format format :
             {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
            expectSameRead<double>(text, format);
            expectSameRead<float>(text, format);
        }
    }
    // Whatever the writer wrote reads back to the same value.
    std::mt19937_64 bits(7);
    for (int i = 0; i < 5000; ++i) {
        const double d = engine::bitCast<double>(bits());
        // FP_NORMAL also leaves out zeros and subnormals.
        if (std::isfinite(d) && std::fpclassify(d) == FP_NORMAL) {
            expectSameRead<double>(standardText(d), std::chars_format::general);
        }
    }
}

TEST(NumberTextTest, BitCastKeepsEveryBit)
{
    // 1.0f has sign 0, biased exponent 127 and an empty mantissa, which gives 0x3f800000; -0.0f
    // has the sign bit alone.
    EXPECT_EQ(engine::bitCast<std::uint32_t>(1.0f), 0x3f800000u);
    EXPECT_EQ(engine::bitCast<std::uint32_t>(-0.0f), 0x80000000u);
    EXPECT_EQ(engine::bitCast<float>(0x40490fdbu), 3.14159274f);
    // Compiles only if bitCast can be used in constant expressions.
    static_assert(engine::bitCast<std::uint64_t>(1.0) == 0x3ff0000000000000ull);
}
