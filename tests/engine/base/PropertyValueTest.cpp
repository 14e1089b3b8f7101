/*
 * Checks how a PropertyValue converts between numbers, text and bool, and how nested maps and
 * vectors behave when copied. A table sends each value through the four scalar getters; the second
 * test changes a copy and then looks at the source.
 */
#include <gtest/gtest.h>

#include "engine/base/PropertyValue.h"

using engine::PropertyMap;
using engine::PropertyValue;
using engine::PropertyVector;

TEST(PropertyValue, NumbersAndTextConvertBothWays)
{
    struct Case {
        PropertyValue value;
        int asInt;
        float asFloat;
        bool asBool;
        std::string asString;
    };
    // Fractions are cut towards zero, so " -7.5 " gives -7, and blanks around the number do no
    // harm. The text "true" is true as a bool although its number is 0.
    const Case cases[] = {
        {PropertyValue(42), 42, 42.0f, true, "42"},           {PropertyValue(1.5), 1, 1.5f, true, "1.5"},
        {PropertyValue(2.25f), 2, 2.25f, true, "2.25"},       {PropertyValue("42"), 42, 42.0f, true, "42"},
        {PropertyValue(" -7.5 "), -7, -7.5f, true, " -7.5 "}, {PropertyValue("true"), 0, 0.0f, true, "true"},
        {PropertyValue("false"), 0, 0.0f, false, "false"},    {PropertyValue("abc"), 0, 0.0f, false, "abc"},
        {PropertyValue(true), 1, 1.0f, true, "true"},         {PropertyValue(), 0, 0.0f, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asString);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_FLOAT_EQ(c.value.asFloat(), c.asFloat);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(PropertyValue, NestedValuesCopyDeeply)
{
    PropertyMap inner{{"hp", PropertyValue(10)}};
    PropertyValue a(PropertyMap{{"inner", PropertyValue(inner)}, {"list", PropertyValue(PropertyVector{1, 2})}});
    PropertyValue b = a;
    // Writes two levels down, so an inner map shared between a and b would show up in a.
    b.asMap()["inner"].asMap()["hp"] = PropertyValue(99);
    EXPECT_EQ(a.asMap().at("inner").asMap().at("hp").asInt(), 10);
    EXPECT_EQ(b.asMap().at("inner").asMap().at("hp").asInt(), 99);
    EXPECT_EQ(a.asMap().at("list").asVector().size(), 2u);
    EXPECT_FALSE(a == b);
    // Asking for the wrong kind of container gives an empty one instead of failing.
    EXPECT_TRUE(PropertyValue(3).asMap().empty());
    EXPECT_TRUE(PropertyValue("x").asVector().empty());
}
