/*
 * Checks the difficulty factors loaded from configs/difficulty.plist and the arithmetic that
 * applies them. The file holds an array of groups, of which hard and insane each use one; easy and
 * unknown indexes have no group and leave a value unchanged. Results are rounded to the nearest
 * whole number and capped at the largest int. The groups are static, so each test loads them
 * first, and the error test relies on a failed load leaving both as they were.
 */
#include "game/common/Difficulty.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/ContentError.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "tests/support/TestEngine.h"

namespace vellmoor {
namespace {

using engine::PropertyMap;
using engine::PropertyValue;
using engine::PropertyVector;

class DifficultyTest : public vtest::HeadlessEngineTest {
protected:
    std::string resourceRoot() const override { return vtest::fixturesDir("game-services/root"); }

    // Takes a PropertyValue instead of a map, so a test can also write a file whose root has the
    // wrong type.
    void useDifficulty(const PropertyValue& value)
    {
        const std::string root = engine().tempDir() + "/content";
        std::filesystem::create_directories(root + "/configs");
        // The error test writes to the same path several times. Truncating keeps the rest of a
        // longer, earlier file from trailing behind the new one.
        std::ofstream(root + "/configs/difficulty.plist", std::ios::trunc) << engine::writePropertyList(value);
        engine::FileUtils::shared().setResourceRoot(root);
        // The path stays the same from case to case, so content cached from the last one has to be
        // dropped.
        engine::FileUtils::shared().purgeCache();
    }
};

TEST_F(DifficultyTest, LoadsBothGroups)
{
    Difficulty::load();
    EXPECT_EQ(Difficulty::hard().Exp, 2);
    EXPECT_EQ(Difficulty::hard().Gold, 2);
    // This one is added, not multiplied: a limit of 4 becomes 5 on hard and 6 on insane.
    EXPECT_EQ(Difficulty::hard().MaxEnemy, 1);
    EXPECT_FLOAT_EQ(Difficulty::hard().TotalPoint, 1.5f);
    EXPECT_FLOAT_EQ(Difficulty::hard().DefenseHp, 1.25f);
    EXPECT_FLOAT_EQ(Difficulty::hard().Hp, 1.5f);
    EXPECT_FLOAT_EQ(Difficulty::hard().Atk, 1.2f);
    EXPECT_FLOAT_EQ(Difficulty::hard().Point, 1.5f);
    EXPECT_EQ(Difficulty::insane().Exp, 3);
    EXPECT_EQ(Difficulty::insane().Gold, 4);
    EXPECT_EQ(Difficulty::insane().MaxEnemy, 2);
    EXPECT_FLOAT_EQ(Difficulty::insane().TotalPoint, 2.0f);
    EXPECT_FLOAT_EQ(Difficulty::insane().Hp, 2.25f);
    EXPECT_FLOAT_EQ(Difficulty::insane().Point, 2.5f);
}

TEST_F(DifficultyTest, ArithmeticPerDifficulty)
{
    Difficulty::load();
    using Apply = int (*)(int, int);
    struct Case {
        const char* what;
        // The apply functions share one signature, value and difficulty index, so a single loop
        // can run them all.
        Apply apply;
        int value;
        int easy;
        int hard;
        int insane;
    };
    // Halves go up, not to the even neighbour: 2 x 1.25 = 2.5 has to give 3, where rounding to
    // even would give 2. Below the half it goes down, as 12 x 1.2 = 14.4 gives 14.
    const Case cases[] = {
        {"total points", Difficulty::applyTotalPoint, 7, 7, 11, 14},  // 10.5 rounds up
        {"exp", Difficulty::applyExp, 35, 35, 70, 105},
        {"gold", Difficulty::applyGold, 35, 35, 70, 140},
        {"max enemy", Difficulty::applyMaxEnemy, 4, 4, 5, 6},
        {"tower hp", Difficulty::applyDefenseHp, 1000, 1000, 1250, 1500},
        {"tower hp half", Difficulty::applyDefenseHp, 2, 2, 3, 3},  // 2.5 -> 3
        {"hp", Difficulty::applyHp, 301, 301, 452, 677},            // 451.5 -> 452, 677.25 -> 677
        {"atk", Difficulty::applyAtk, 12, 12, 14, 21},              // 14.4, 21
        {"point", Difficulty::applyPoint, 3, 3, 5, 8},              // 4.5 -> 5, 7.5 -> 8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.apply(c.value, Difficulty::_easyIndex), c.easy) << c.what;
        EXPECT_EQ(c.apply(c.value, Difficulty::_hardIndex), c.hard) << c.what;
        EXPECT_EQ(c.apply(c.value, Difficulty::_insaneIndex), c.insane) << c.what;
        // 7 is no difficulty, so the value has to come back untouched.
        EXPECT_EQ(c.apply(c.value, 7), c.value) << c.what;
    }
}

TEST_F(DifficultyTest, OnlyHardAndInsaneHaveAGroup)
{
    Difficulty::load();
    // Compares addresses: the group returned must be the loaded one itself, not a copy.
    EXPECT_EQ(Difficulty::groupOf(Difficulty::_hardIndex), &Difficulty::hard());
    EXPECT_EQ(Difficulty::groupOf(Difficulty::_insaneIndex), &Difficulty::insane());
    for (int index : {Difficulty::_easyIndex, -1, 3}) EXPECT_EQ(Difficulty::groupOf(index), nullptr) << index;
}

TEST_F(DifficultyTest, HugeValuesStayDefined)
{
    Difficulty::load();
    // 2000000000 x 3 = 6000000000 does not fit into an int, so the result stops at 2147483647.
    EXPECT_EQ(Difficulty::applyExp(2000000000, Difficulty::_insaneIndex), 2147483647);
    EXPECT_EQ(Difficulty::applyHp(2000000000, Difficulty::_insaneIndex), 2147483647);
    // Even adding 1 would overflow here, which is undefined for a signed int in C++, so the sum
    // has to be limited as well.
    EXPECT_EQ(Difficulty::applyMaxEnemy(2147483647, Difficulty::_hardIndex), 2147483647);
}

TEST_F(DifficultyTest, PackagingErrorsNameFileAndKey)
{
    Difficulty::load();
    const PropertyMap good = {{"Exp", PropertyValue(2)},         {"Gold", PropertyValue(2)},
                              {"MaxEnemy", PropertyValue(1)},    {"TotalPoint", PropertyValue(1.5)},
                              {"DefenseHp", PropertyValue(1.5)}, {"Hp", PropertyValue(1.5)},
                              {"Atk", PropertyValue(1.5)},       {"Point", PropertyValue(1.5)}};
    PropertyMap noPoint = good;
    noPoint.erase("Point");
    PropertyMap textExp = good;
    textExp["Exp"] = PropertyValue("2");
    struct Case {
        PropertyValue value;
        // Empty when the fault lies with the file as a whole, such as too few groups or a root
        // that is not an array. An entry that is no dictionary is named by its index.
        std::string key;
    };
    const Case cases[] = {
        {PropertyValue(PropertyVector{good}), ""},
        {PropertyValue(PropertyVector{good, noPoint}), "Point"},
        {PropertyValue(PropertyVector{textExp, good}), "Exp"},
        {PropertyValue(PropertyVector{good, PropertyValue(1)}), "[1]"},
        {PropertyValue(good), ""},
    };
    for (const Case& c : cases) {
        useDifficulty(c.value);
        try {
            Difficulty::load();
            ADD_FAILURE() << "no error for key " << c.key;
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.file(), "configs/difficulty.plist");
            EXPECT_EQ(error.key(), c.key);
        }
        EXPECT_EQ(Difficulty::hard().Exp, 2);  // a failed load changes nothing
        // The fixture has 2.5 here and the groups written above have 1.5, so a load that stored a
        // group before it failed would show.
        EXPECT_FLOAT_EQ(Difficulty::insane().Point, 2.5f);
    }
}

}  // namespace
}  // namespace vellmoor
