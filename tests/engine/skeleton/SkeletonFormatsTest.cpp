/*
 * Checks the JSON reader, the binary reader and writer, and the atlas parser against each other,
 * against the shipped files and against deliberately broken input. Valid skeletons must come out
 * as the same model from either encoding, and writing the JSON model must reproduce the shipped
 * binary byte for byte. Broken input must raise a ContentError whose text names both the file and
 * the reason; errorOf() turns that error into a string for the table-driven tests to search.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/ContentError.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonBinary.h"
#include "engine/skeleton/SkeletonJson.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"

using namespace engine;
using skeltest::readBytes;
using skeltest::readText;

namespace {

std::vector<std::string> shippedNames()
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(skeltest::animsDir()))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Returns the message of the ContentError that fn raises. Other exceptions pass through and fail
// the test, and when nothing is thrown the text returned holds no file name, so the callers'
// searches fail too.
std::string errorOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(SkeletonFormats, BothEncodingsOfEveryShippedSkeletonLoadIdentically)
{
    const auto names = shippedNames();
    // Keeps the loop from passing on an empty or half-filled folder.
    ASSERT_GT(names.size(), 50u);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const std::string base = skeltest::animsDir() + "/" + name;
        SkeletonData fromJson = readSkeletonJson(readText(base + ".json"), name + ".json");
        const auto bytes = readBytes(base + ".skel");
        SkeletonData fromBinary = readSkeletonBinary(bytes, name + ".skel");
        EXPECT_TRUE(fromJson.sameModel(fromBinary));
        // The model's name has to match the file name without its extension.
        EXPECT_EQ(fromJson.name, name);
        // The converter writes exactly the shipped binary.
        EXPECT_EQ(writeSkeletonBinary(fromJson), bytes);
        EXPECT_NO_THROW(Atlas::parse(readText(base + ".atlas"), name + ".atlas"));
    }
}

TEST(SkeletonFormats, ConvertedBinaryRoundTripsTheTestSkeleton)
{
    auto json = skeltest::tiny();
    auto bytes = writeSkeletonBinary(*json);
    SkeletonData back = readSkeletonBinary(bytes, "tiny.skel");
    EXPECT_TRUE(json->sameModel(back));
    // These counts belong to the tiny fixture and have to change with it.
    ASSERT_EQ(back.animations.size(), 3u);
    EXPECT_FLOAT_EQ(back.findAnimation("attack")->duration, 0.5f);
    EXPECT_EQ(back.skins.size(), 4u);
}

TEST(SkeletonFormats, LoadScaleMultipliesLengthsOnly)
{
    const std::string text = readText(skeltest::fixture("tiny.json"));
    SkeletonData one = readSkeletonJson(text, "tiny.json", 1.0f);
    SkeletonData two = readSkeletonJson(text, "tiny.json", 2.0f);
    EXPECT_FLOAT_EQ(two.bones[1].x, 2 * one.bones[1].x);
    EXPECT_FLOAT_EQ(two.bones[1].length, 2 * one.bones[1].length);
    EXPECT_FLOAT_EQ(two.skins[0].entries[0].attachment.width, 2 * one.skins[0].entries[0].attachment.width);
    // A vertex at 20 in the file, doubled: the scale reaches attachment shapes as well as bones
    // and sizes.
    EXPECT_FLOAT_EQ(two.skins[0].entries[1].attachment.vertices[2].x, 40.0f);
    const auto& attack = *two.findAnimation("attack");
    // Angles are not lengths, so the scale must leave them alone; a scaled rotation would read 180
    // here.
    EXPECT_FLOAT_EQ(attack.bones[0].values[1], 90.0f);  // rotation unchanged
    EXPECT_FLOAT_EQ(attack.bones[1].values[2], 40.0f);  // translation doubled
}

TEST(SkeletonFormats, MalformedJsonNamesFileAndReason)
{
    struct Case {
        const char* what;
        const char* text;
        const char* expected;
    };
    // Each text breaks one rule and is otherwise as small as possible, so the reason found is the
    // one meant. Three vertex numbers cannot form x, y pairs; the key times 1 then 0.5 run
    // backwards; 1e60 is valid JSON and fits a double but not a float.
    const Case cases[] = {
        {"not JSON", "{\"bones\": [", "malformed JSON"},
        {"no bones", "{}", "bones"},
        {"unknown parent", R"({"bones":[{"name":"root"},{"name":"a","parent":"zz"}]})", "unknown bone zz"},
        {"wrong type", R"({"bones":[{"name":"root","x":"left"}]})", "expected a number"},
        {"duplicate bone", R"({"bones":[{"name":"root"},{"name":"root","parent":"root"}]})", "duplicate name"},
        {"slot on unknown bone", R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"b"}]})", "unknown bone b"},
        {"skin for unknown slot", R"({"bones":[{"name":"root"}],"skins":[{"name":"default","attachments":{"s":{}}}]})",
         "unknown slot s"},
        {"odd vertices",
         R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],
            "skins":[{"name":"default","attachments":{"s":{"b":{"type":"boundingbox","vertices":[1,2,3]}}}}]})",
         "odd number"},
        {"bad colour", R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","color":"red"}]})", "colour"},
        {"unsorted keys",
         R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"rotate":[{"time":1},{"time":0.5}]}}}}})",
         "not sorted"},
        {"unknown curve",
         R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"rotate":[{"time":0,"curve":"bezier"}]}}}}})",
         "unknown curve"},
        {"unknown timeline",
         R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"shear":[{"time":0}]}}}}})",
         "unknown bone timeline"},
        {"newer format", R"({"skeleton":{"format":2},"bones":[{"name":"root"}]})", "unsupported format"},
        {"number too large", R"({"bones":[{"name":"root","x":1e60}]})", "out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error = errorOf([&] { readSkeletonJson(c.text, "broken.json"); });
        EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
        // Only a fragment of the message is searched for, so its wording may change around it.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(SkeletonFormats, EveryTruncationOfABinaryIsAnError)
{
    const auto bytes = writeSkeletonBinary(*skeltest::tiny());
    // Tries each proper prefix, from no bytes up to one short of the whole. No cut may pass for a
    // complete file, even one that falls exactly between two records.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        std::string error = errorOf([&] { readSkeletonBinary(cut, "cut.skel"); });
        // An ASSERT, so the first bad prefix ends the test instead of reporting each one after it.
        ASSERT_NE(error.find("cut.skel"), std::string::npos) << "prefix " << n << ": " << error;
    }
}

TEST(SkeletonFormats, CorruptBinaryHeadersAndCountsAreErrors)
{
    const auto good = writeSkeletonBinary(*skeltest::tiny());
    struct Case {
        const char* what;
        // Edits a copy of the valid bytes in place, so each case starts from the same good file.
        std::function<void(std::vector<std::uint8_t>&)> corrupt;
        const char* expected;
    };
    const Case cases[] = {
        {"magic", [](auto& b) { b[0] = 'X'; }, "bad magic"},
        {"version", [](auto& b) { b[4] = 9; }, "unsupported version 9"},
        {"trailing bytes", [](auto& b) { b.push_back(0); }, "after the last animation"},
        // the bone count follows the header and the 4-character name "tiny"
        {"huge bone count",
         [](auto& b) {
             // Makes the count 0x7fffffff, stored low byte first. The offsets 14 to 17 hold only
             // for this header and a four-character name, so a change to either moves them. The
             // expected message shows that the count is checked against the size of the file.
             b[14] = 0xff;
             b[15] = 0xff;
             b[16] = 0xff;
             b[17] = 0x7f;
         },
         "exceeds the file"},
        {"json given as binary",
         [](auto& b) {
             b.assign({'{', '}', ' ', ' ', ' ', ' ', ' ', ' '});
         },
         "bad magic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = good;
        c.corrupt(bytes);
        std::string error = errorOf([&] { readSkeletonBinary(bytes, "bad.skel"); });
        EXPECT_NE(error.find("bad.skel"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(SkeletonFormats, AtlasListsPagesAndRegions)
{
    Atlas atlas = Atlas::parse(
        "# art\natlas 1\npage hero.png 256 128\nregion sword 0 0 64 32\n"
        "region shield 64 0 32 64 rotated\n",
        "anims/hero.atlas");
    // The line starting with # is a comment and counts as neither page nor region.
    ASSERT_EQ(atlas.pages().size(), 1u);
    // The folder is the file name up to and including its last slash.
    EXPECT_EQ(atlas.folder(), "anims/");
    ASSERT_EQ(atlas.findRegion("shield"), 1);
    const auto& shield = atlas.regions()[1];
    EXPECT_TRUE(shield.rotated);
    // The page is 256 x 128 and the region starts at x 64, so u0 is 64 / 256 = 0.25. Being
    // rotated, its 32 x 64 takes up 64 x 32 on the page: u1 is 128 / 256 = 0.5 and v1 is 32 / 128
    // = 0.25.
    EXPECT_FLOAT_EQ(shield.u0, 0.25f);
    EXPECT_FLOAT_EQ(shield.u1, 0.5f);  // rotated: 64 texels wide on the page
    EXPECT_FLOAT_EQ(shield.v1, 0.25f);
    // An unknown name gives -1 rather than an error, so callers have to test for it before
    // indexing regions().
    EXPECT_EQ(atlas.findRegion("bow"), -1);
    // A header with nothing after it is a valid, empty atlas, unlike the empty text in the next
    // test, which lacks the header.
    EXPECT_TRUE(Atlas::parse("atlas 1\n", "empty.atlas").regions().empty());
}

TEST(SkeletonFormats, MalformedAtlasNamesLine)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"", "missing the header"},
        {"page a.png 10 10\n", "line 1: expected the header"},
        {"atlas 2\n", "unsupported atlas version"},
        {"atlas 1\nregion r 0 0 1 1\n", "line 2: region before any page"},
        {"atlas 1\npage a.png 10 10\nregion r 5 5 10 10\n", "lies outside its page"},
        {"atlas 1\npage a.png ten 10\n", "positive sizes"},
        {"atlas 1\npage a.png 10 10\nregion r 0 0 1 1\nregion r 1 1 1 1\n", "duplicate region"},
        {"atlas 1\nimage a.png\n", "unknown entry"},
    };
    for (const auto& c : cases) {
        // These cases have no label, so the atlas text itself identifies a failing one.
        SCOPED_TRACE(c.text);
        std::string error = errorOf([&] { Atlas::parse(c.text, "bad.atlas"); });
        EXPECT_NE(error.find("bad.atlas"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}
