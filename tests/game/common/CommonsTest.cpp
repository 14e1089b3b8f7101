/*
 * Checks the loading of the tuning constants from configs/commons.plist, and the name tables and
 * enum hash, which need no load. The fixture starts the engine on a folder of known files; tests
 * that need a changed file take the fixture map, alter it, write it to a root of their own and
 * load again. The constants are static and shared, and a bad file is reported by a ContentError
 * that carries the file and the key. The missing-key test therefore loads good values first and
 * checks that they survive each failure.
 */
#include "game/common/Commons.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/ContentError.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "tests/support/TestEngine.h"

namespace vellmoor {
namespace {

// The missing-key test removes these one at a time, so a constant that is added to the load but
// not to this list goes untested there.
const char* const _keys[] = {"AttackedMove",    "BlockMove",          "FallMove",          "EvadeMove",
                             "AttackJumpStart", "AttackJumpEnd",      "WaitForNextAttack", "CollectibleDropRate",
                             "EnemyExpParam1",  "EnemyExpParam2",     "EnemyGoldParam1",   "EnemyGoldParam2",
                             "AttackMove",      "TimeScaleNormalAtk", "TimeScaleSkill",    "TimeScaleDash"};

class CommonsTest : public vtest::HeadlessEngineTest {
protected:
    std::string resourceRoot() const override { return vtest::fixturesDir("game-services/root"); }

    // Writes a commons file into a fresh resource root of its own and boots on it.
    void useCommons(const engine::PropertyMap& map)
    {
        // The copy lives in the engine's temporary directory, so the fixture files stay as they
        // are for the other tests.
        const std::string root = engine().tempDir() + "/content";
        std::filesystem::create_directories(root + "/configs");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(root + "/configs/commons.plist") << engine::writePropertyList(map);
        engine::FileUtils::shared().setResourceRoot(root);
        // The relative path is the same under both roots, so without the purge a read could be
        // answered with the content cached earlier.
        engine::FileUtils::shared().purgeCache();
    }

    // Reads from whatever root is current. Call it before useCommons to get the fixture values.
    engine::PropertyMap fixtureMap() { return engine::FileUtils::shared().readPropertyMap("configs/commons.plist"); }
};

TEST_F(CommonsTest, LoadsEveryConstant)
{
    Commons::load();
    EXPECT_EQ(Commons::tuning().AttackedMove, 120);
    EXPECT_EQ(Commons::tuning().BlockMove, 80);
    EXPECT_EQ(Commons::tuning().FallMove, 200);
    EXPECT_EQ(Commons::tuning().EvadeMove, 300);
    EXPECT_FLOAT_EQ(Commons::tuning().AttackJumpStart, 0.1f);
    EXPECT_FLOAT_EQ(Commons::tuning().AttackJumpEnd, 0.6f);
    EXPECT_FLOAT_EQ(Commons::tuning().WaitForNextAttack, 0.45f);
    EXPECT_EQ(Commons::tuning().CollectibleDropRate, 30);
    EXPECT_FLOAT_EQ(Commons::tuning().EnemyExpParam1, 0.8f);
    EXPECT_FLOAT_EQ(Commons::tuning().EnemyExpParam2, 2.5f);
    EXPECT_FLOAT_EQ(Commons::tuning().EnemyGoldParam1, 0.7f);
    EXPECT_FLOAT_EQ(Commons::tuning().EnemyGoldParam2, 1.5f);
    EXPECT_EQ(Commons::tuning().AttackMove, 150);
    EXPECT_FLOAT_EQ(Commons::tuning().TimeScaleNormalAtk, 1.2f);
    EXPECT_FLOAT_EQ(Commons::tuning().TimeScaleSkill, 1.1f);
    EXPECT_FLOAT_EQ(Commons::tuning().TimeScaleDash, 1.3f);
}

TEST_F(CommonsTest, AFloatKeyMayHoldAWholeNumber)
{
    engine::PropertyMap map = fixtureMap();
    // A whole number in place of the fixture's 1.3 has to arrive as 2.0.
    map["TimeScaleDash"] = engine::PropertyValue(2);
    useCommons(map);
    Commons::load();
    EXPECT_FLOAT_EQ(Commons::tuning().TimeScaleDash, 2.0f);
}

TEST_F(CommonsTest, EachMissingKeyStopsTheLoadNamingFileAndKey)
{
    const engine::PropertyMap good = fixtureMap();
    // This load supplies the values that have to outlive the failures in the loop.
    Commons::load();
    for (const char* key : _keys) {
        // Each round starts from the full map, so exactly one key is missing.
        engine::PropertyMap map = good;
        map.erase(key);
        useCommons(map);
        try {
            Commons::load();
            // ADD_FAILURE records the failure without leaving the test, so the remaining keys are
            // still tried.
            ADD_FAILURE() << "no error without " << key;
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.file(), "configs/commons.plist");
            EXPECT_EQ(error.key(), key);
            EXPECT_NE(std::string(error.what()).find(key), std::string::npos);
        }
        // A failed load changes nothing.
        EXPECT_EQ(Commons::tuning().AttackedMove, 120);
        // The written map differs from the fixture only by the missing key, so these two checks
        // would show a load that first clears the constants or fills a gap with a default.
        EXPECT_FLOAT_EQ(Commons::tuning().TimeScaleDash, 1.3f);
    }
}

TEST_F(CommonsTest, MistypedKeysStopTheLoad)
{
    struct Case {
        const char* key;
        engine::PropertyValue value;
    };
    // Conversion works in one direction only. A whole number may serve a float key, but 30.5 is
    // refused for an integer key instead of being cut to 30, and the text "120" is not parsed.
    const Case cases[] = {
        {"AttackedMove", engine::PropertyValue("120")},
        {"CollectibleDropRate", engine::PropertyValue(30.5)},
        {"AttackMove", engine::PropertyValue(true)},
        {"TimeScaleSkill", engine::PropertyValue("fast")},
        {"EnemyExpParam1", engine::PropertyValue(engine::PropertyMap{})},
    };
    const engine::PropertyMap good = fixtureMap();
    for (const Case& c : cases) {
        engine::PropertyMap map = good;
        map[c.key] = c.value;
        useCommons(map);
        try {
            Commons::load();
            ADD_FAILURE() << "no error for " << c.key;
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.file(), "configs/commons.plist");
            EXPECT_EQ(error.key(), c.key);
        }
    }
}

TEST_F(CommonsTest, MissingFileNamesTheFile)
{
    // useCommons is not called here, so the temporary directory has no configs folder to find the
    // file in.
    engine::FileUtils::shared().setResourceRoot(engine().tempDir());
    try {
        Commons::load();
        FAIL() << "no error without the file";
    } catch (const engine::ContentError& error) {
        EXPECT_EQ(error.file(), "configs/commons.plist");
    }
}

TEST(CommonsNames, NameTables)
{
    const std::pair<PlayerType, const char*> players[] = {{PlayerType::Swordman, "swordman"},
                                                          {PlayerType::Warrius, "warrius"},
                                                          {PlayerType::Mage, "mage"},
                                                          {PlayerType::BladeDancer, "blade-dancer"},
                                                          {PlayerType::Archer, "archer"}};
    for (const auto& [type, name] : players) {
        EXPECT_EQ(Commons::getPlayerName(type), name);
    }
    EXPECT_EQ(Commons::getAllyName(AllyType::Archer), "ally-archer");
    EXPECT_EQ(Commons::getAllyName(AllyType::Mage), "ally-mage");
    EXPECT_EQ(Commons::getAllyName(AllyType::Tanker), "ally-tanker");
    // 5 is one past Archer, the last hero at 4, and -1 lies before the first ally. Both have to
    // give an empty name instead of reading outside the table.
    EXPECT_EQ(Commons::getPlayerName(static_cast<PlayerType>(5)), "");
    EXPECT_EQ(Commons::getAllyName(static_cast<AllyType>(-1)), "");
}

TEST(CommonsNames, EnumClassHashUsesTheIntegerValue)
{
    // The literals also pin the enum values themselves: inserting an entry before Archer or
    // SpiderQueen would break this test.
    EXPECT_EQ(EnumClassHash{}(PlayerType::Archer), 4u);
    EXPECT_EQ(EnumClassHash{}(EnemyType::SpiderQueen), 22u);
}

}  // namespace
}  // namespace vellmoor
