/*
 * Checks the property list reader and writer, both on fixture files read through FileUtils and on
 * XML text given directly to parsePropertyList. Either way the result is a tree of PropertyValue,
 * or a ContentError that names the file and, where one value is at fault, its key path. The strict
 * FileUtils readers pass that error on, while the lenient ones return an empty container. The last
 * tests cut a good file short and nest one very deeply, to show that such input ends in the same
 * error.
 */
#include "engine/io/PropertyList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/ContentError.h"
#include "engine/io/FileUtils.h"
#include "tests/support/TestEngine.h"

using engine::ContentError;
using engine::PropertyMap;
using engine::PropertyValue;
using engine::PropertyVector;
using Type = engine::PropertyValue::Type;

// Used by the tests that read fixture files; those that work on text in memory are plain TESTs and
// need no resource root.
class PropertyListFileTest : public vtest::HeadlessEngineTest {
protected:
    std::string resourceRoot() const override { return vtest::fixturesDir("io/root"); }
};

TEST_F(PropertyListFileTest, EveryValueTypeReadsBack)
{
    const PropertyMap root = engine::FileUtils::shared().readPropertyMap("every-type.plist");

    EXPECT_EQ(root.at("name").getType(), Type::String);
    EXPECT_EQ(root.at("name").asString(), "Vellmoor & friends <1>");
    EXPECT_EQ(root.at("padded").asString(), "  two spaces  ");
    // An empty string keeps its entry and its type; it is not dropped or turned into some null
    // value.
    EXPECT_EQ(root.at("empty").getType(), Type::String);
    EXPECT_EQ(root.at("empty").asString(), "");
    EXPECT_EQ(root.at("unicode").asString(), "Épée — 剣");

    EXPECT_EQ(root.at("count").getType(), Type::Integer);
    EXPECT_EQ(root.at("count").asInt(), -42);
    // This is 2^53 + 1, the first whole number a double cannot hold; passing through one would
    // give 9007199254740992.
    EXPECT_EQ(root.at("big").asInt64(), 9007199254740993LL);  // not squeezed through a double

    EXPECT_EQ(root.at("ratio").getType(), Type::Double);
    EXPECT_DOUBLE_EQ(root.at("ratio").asDouble(), 0.125);
    EXPECT_DOUBLE_EQ(root.at("exponent").asDouble(), -1500.0);

    EXPECT_EQ(root.at("on").getType(), Type::Boolean);
    EXPECT_TRUE(root.at("on").asBool());
    EXPECT_FALSE(root.at("off").asBool());

    EXPECT_EQ(root.at("when").asString(), "2026-01-01T12:00:00Z");
    EXPECT_EQ(root.at("blob").asString(), "AAEC");

    const PropertyMap& nested = root.at("nested").asMap();
    EXPECT_EQ(nested.at("level").asInt(), 3);
    EXPECT_EQ(nested.at("none").getType(), Type::Map);
    EXPECT_TRUE(nested.at("none").asMap().empty());

    const PropertyVector& list = root.at("list").asVector();
    // An ASSERT, because the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asString(), "two");
    EXPECT_DOUBLE_EQ(list[2].asDouble(), 3.5);
    EXPECT_EQ(list[3].getType(), Type::Vector);
    EXPECT_TRUE(list[3].asVector().empty());
    EXPECT_TRUE(list[4].asMap().at("deep").asBool());
    // The keys looked up above are all fourteen, so an entry that was added or split by mistake
    // shows here.
    EXPECT_EQ(root.size(), 14u);
}

TEST_F(PropertyListFileTest, ArrayRootAndStrictAndLenientReaders)
{
    engine::FileUtils& files = engine::FileUtils::shared();
    const PropertyVector items = files.getValueVectorFromFile("array-root.plist");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].asString(), "first");
    EXPECT_EQ(files.readPropertyList("array-root.plist").asVector().size(), 2u);

    // A list where a dictionary is expected.
    EXPECT_TRUE(files.getValueMapFromFile("array-root.plist").empty());
    try {
        files.readPropertyMap("array-root.plist");
        FAIL() << "an array root is not a dict";
    } catch (const ContentError& error) {
        // The error carries the name as it was asked for, not the full path it resolved to.
        EXPECT_EQ(error.file(), "array-root.plist");
    }

    // Missing and malformed files: lenient readers give nothing, strict ones name the file.
    for (const std::string name : {"missing.plist", "bad-unclosed.plist", "bad-integer.plist"}) {
        // An empty result from a lenient reader does not tell a missing file from a broken one or
        // an empty one; code that must know needs the strict readers.
        EXPECT_TRUE(files.getValueMapFromFile(name).empty()) << name;
        EXPECT_TRUE(files.getValueVectorFromFile(name).empty()) << name;
        try {
            files.readPropertyMap(name);
            FAIL() << name << " should not read";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.file(), name);
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos);
        }
    }
}

TEST_F(PropertyListFileTest, MalformedValueNamesItsKeyPath)
{
    try {
        engine::FileUtils::shared().readPropertyMap("bad-integer.plist");
        FAIL() << "\"three\" is not an integer";
    } catch (const ContentError& error) {
        // Steps are joined with a slash and list positions count from zero, so this is the third
        // item of "stats". The JSON reader would write the same place as stats[2].
        EXPECT_EQ(error.key(), "stats/2");
        EXPECT_NE(std::string(error.what()).find("three"), std::string::npos);
    }
}

TEST(PropertyListTest, MalformedDocuments)
{
    struct Case {
        const char* xml;
        const char* key;
    };
    // The key is filled in when the fault belongs to one value. Broken XML gives none, even inside
    // a dict, as the unclosed string under "a" shows. A key without a value is named itself, so
    // <key>b</key> with nothing after it inside "a" gives a/b. An integer of twenty nines is
    // beyond 64 bits and is refused, not clamped.
    const Case cases[] = {
        {"<plist><dict><key>a</key><string>x</dict></plist>", ""},
        {"not xml at all", ""},
        {"", ""},
        {"<plist version=\"1.0\"></plist>", ""},
        {"<plist><dict><key>a</key><integer>12x</integer></dict></plist>", "a"},
        {"<plist><dict><key>a</key><integer></integer></dict></plist>", "a"},
        {"<plist><dict><key>a</key><real>fast</real></dict></plist>", "a"},
        {"<plist><dict><key>a</key><dict><key>b</key></dict></dict></plist>", "a/b"},
        {"<plist><dict><key>a</key><key>b</key><true/></dict></plist>", "a"},
        {"<plist><dict><string>no key</string></dict></plist>", ""},
        {"<plist><array><true/><colour>red</colour></array></plist>", "1"},
        {"<plist><dict><key>a</key><integer>99999999999999999999</integer></dict></plist>", "a"},
        // Entities declared in the document are refused (a few lines of them can expand to gigabytes).
        {"<!DOCTYPE plist [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><plist><string>&b;</string></plist>", ""},
        {"<plist><string>a</string></plist><plist/>", ""},
    };
    for (const Case& c : cases) {
        try {
            engine::parsePropertyList(c.xml, "broken.plist");
            // Records the failure and goes on, where FAIL() would return and skip the remaining
            // cases.
            ADD_FAILURE() << "parsed: " << c.xml;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.file(), "broken.plist") << c.xml;
            EXPECT_EQ(error.key(), c.key) << c.xml;
        }
    }
}

TEST(PropertyListTest, BareValueRootAndWhitespace)
{
    // The plist element around the value is optional, and blanks around a number are ignored. A
    // leading plus is accepted here, though the JSON reader refuses one.
    EXPECT_EQ(engine::parsePropertyList("<integer> 7 </integer>", "f").asInt(), 7);
    EXPECT_EQ(engine::parsePropertyList("<plist><integer>+7</integer></plist>", "f").asInt(), 7);
    EXPECT_EQ(engine::parsePropertyList("<plist><string><![CDATA[a<b]]></string></plist>", "f").asString(), "a<b");
    // Blanks inside a string are content and are kept, while those between elements, like the
    // comment below, do not come between a key and its value.
    EXPECT_EQ(engine::parsePropertyList("<plist><string> </string></plist>", "f").asString(), " ");
    const PropertyValue spaced = engine::parsePropertyList(
        "<plist>\n<dict>\n  <key>x</key>\n  <!-- note -->\n  <integer>1</integer>\n</dict>\n</plist>", "f");
    EXPECT_EQ(spaced.asMap().at("x").asInt(), 1);
}

TEST(PropertyListTest, WriterRoundTrips)
{
    PropertyMap inner;
    inner["level"] = PropertyValue(3);
    inner["empty list"] = PropertyValue(PropertyVector{});
    inner["empty dict"] = PropertyValue(PropertyMap{});
    PropertyMap root;
    // These characters have a meaning in XML, so the writer has to escape them for the text to
    // come back whole.
    root["text"] = PropertyValue("a & b <c> \"d\"");
    root["blank"] = PropertyValue("");
    root["int"] = PropertyValue(-12);
    root["int64"] = PropertyValue(std::int64_t{1} << 60);
    // 0.1 has no exact binary form, so the writer must give enough digits to lead back to the same
    // double; the comparison below allows no tolerance.
    root["double"] = PropertyValue(0.1);
    root["huge"] = PropertyValue(std::numeric_limits<double>::max());
    root["yes"] = PropertyValue(true);
    root["no"] = PropertyValue(false);
    root["inner"] = PropertyValue(inner);
    root["list"] = PropertyValue(PropertyVector{PropertyValue(1), PropertyValue("two"), PropertyValue(inner)});
    const PropertyValue value(root);

    const std::string xml = engine::writePropertyList(value);
    EXPECT_EQ(engine::parsePropertyList(xml, "written.plist"), value);

    // Floats come back as doubles holding the same float.
    const PropertyValue reread = engine::parsePropertyList(engine::writePropertyList(PropertyValue(0.3f)), "f");
    EXPECT_EQ(reread.getType(), Type::Double);
    EXPECT_EQ(reread.asFloat(), 0.3f);
}

// A file cut anywhere is reported as a content error, never anything worse.
TEST_F(PropertyListFileTest, TruncatedFileIsAContentError)
{
    const std::string whole = engine::FileUtils::shared().getStringFromFile("every-type.plist");
    // With an empty text the loop below would not run once, and the test would pass without
    // checking anything.
    ASSERT_FALSE(whole.empty());
    // Tries every third length, from nothing up to at least eleven bytes short of the whole.
    for (std::size_t size = 0; size + 10 < whole.size(); size += 3) {
        // A cut that happens to parse is not counted as a failure. What the test rules out is an
        // exception of another type, which would escape the catch, or a crash.
        try {
            engine::parsePropertyList(std::string_view(whole).substr(0, size), "cut.plist");
        } catch (const ContentError& error) {
            EXPECT_EQ(error.file(), "cut.plist");
        }
    }
}

// Nesting as deep as a real list loads; a file nested absurdly deep is a
// content error instead of a stack overflow.
TEST(PropertyListTest, DeepNestingIsRefusedNotFollowed)
{
    struct Case {
        int depth;
        bool loads;
    };
    const Case cases[] = {{200, true}, {100000, false}};
    for (const Case& c : cases) {
        std::string xml = "<plist>";
        // Arrays and dicts alternate, starting with an array, so the root of a loaded list is a
        // Vector. A depth of 2 gives <array><dict><key>k</key><true/></dict></array>; the closing
        // loop runs backwards so that each tag meets its partner.
        for (int i = 0; i < c.depth; ++i) xml += i % 2 ? "<dict><key>k</key>" : "<array>";
        xml += "<true/>";
        for (int i = c.depth - 1; i >= 0; --i) xml += i % 2 ? "</dict>" : "</array>";
        xml += "</plist>";
        try {
            const PropertyValue value = engine::parsePropertyList(xml, "deep.plist");
            EXPECT_TRUE(c.loads) << c.depth;
            EXPECT_EQ(value.getType(), Type::Vector);
        } catch (const ContentError& error) {
            EXPECT_FALSE(c.loads) << c.depth;
            EXPECT_EQ(error.file(), "deep.plist");
            // The deep text is well formed, so the message has to name the nesting and not some
            // fault in the XML.
            EXPECT_NE(std::string(error.what()).find("nested deeper"), std::string::npos) << error.what();
        }
    }
}
