/*
 * Checks the stats of heroes, allies and enemies, from the single record that keeps its values as
 * text up to the manager that loads the plist files. The level tables are first built from small
 * maps without an engine; the manager tests then run on the fixture files. The manager is one
 * shared instance that reads its files only once, so it is reset around each test and again before
 * each load that should fail. Lookups return references into the loaded tables, which is why some
 * checks compare addresses.
 */
#include "game/common/StatsManager.h"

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

TEST(StatsTest, TypedReads)
{
    Stats stats;
    // Values are kept as text and converted when read. "12abc" gives its leading number 12 and
    // "ghost" gives 0; the default is used only when the key is absent.
    stats.addValue("hp", "12abc");
    stats.addValue("spd", "120.5");
    stats.addValue("name", "ghost");
    EXPECT_EQ(stats.getInt("hp", -1), 12);
    EXPECT_EQ(stats.getInt("name", -1), 0);
    EXPECT_EQ(stats.getInt("absent", -1), -1);
    EXPECT_FLOAT_EQ(stats.getFloat("spd", 0.0f), 120.5f);
    EXPECT_FLOAT_EQ(stats.getFloat("absent", 2.0f), 2.0f);
    EXPECT_EQ(stats.getString("name"), "ghost");
    EXPECT_EQ(stats.getString("absent"), "");
    // Adding a key that exists replaces its value.
    stats.addValue("hp", "40");
    EXPECT_EQ(stats.getInt("hp", -1), 40);
}

TEST(StatsTableTest, GrowthAndExperiencePerLevel)
{
    const PropertyMap base = {{"hp", PropertyValue(100)}, {"atk", PropertyValue(57)}, {"def", PropertyValue(3)}};
    // hp, atk and def are percentages of the base value, added once per level and not compounded.
    // At level 11 atk is 57 + 10 x 2.85 = 85.5, rounded to 86; compounding 5% ten times would give
    // about 93.
    const PropertyMap levelUp = {{"hp", PropertyValue(10)},       {"atk", PropertyValue(5)},
                                 {"def", PropertyValue(0)},       {"addParam", PropertyValue(100)},
                                 {"mulParam", PropertyValue(50)}, {"powParam", PropertyValue(1.5)}};
    const std::vector<Stats> table = StatsManager::buildLevelTable(base, "b", levelUp, "l");
    // One entry for each level from 1 to 100, so level n sits at index n - 1.
    ASSERT_EQ(table.size(), 100u);
    struct Case {
        int level;
        int hp;
        int atk;
        int exp;
    };
    // atk 57 + 5% x 57 per step: 59.85 -> 60 at level 2, 62.7 -> 63 at level 3;
    // exp 100 + (i x 50) x i^1.5: 382.8 at level 3, 15911.4 at level 11.
    const Case cases[] = {{1, 100, 57, 100}, {2, 110, 60, 150}, {3, 120, 63, 383}, {11, 200, 86, 15911}};
    for (const Case& c : cases) {
        const Stats& stats = table[static_cast<std::size_t>(c.level - 1)];
        EXPECT_EQ(stats.getInt("hp", -1), c.hp) << c.level;
        EXPECT_EQ(stats.getInt("atk", -1), c.atk) << c.level;
        EXPECT_EQ(stats.getInt("def", -1), 3) << c.level;
        EXPECT_EQ(stats.getInt("exp", -1), c.exp) << c.level;
        // Neither input map has this key: the table builder adds it to each level itself.
        EXPECT_EQ(stats.getString("spd"), "350");
        // hp, atk, def, exp and spd. The three experience parameters must not leak into the
        // finished stats.
        EXPECT_EQ(stats.getValues().size(), 5u);
    }
}

TEST(StatsTableTest, LevelOneExperienceIgnoresANegativeExponent)
{
    const PropertyMap base = {{"hp", PropertyValue(1)}, {"atk", PropertyValue(1)}, {"def", PropertyValue(1)}};
    const PropertyMap levelUp = {{"hp", PropertyValue(0)},       {"atk", PropertyValue(0)},
                                 {"def", PropertyValue(0)},      {"addParam", PropertyValue(7)},
                                 {"mulParam", PropertyValue(3)}, {"powParam", PropertyValue(-1.0)}};
    const std::vector<Stats> table = StatsManager::buildLevelTable(base, "b", levelUp, "l");
    // At level 1 the step count is 0, and 0 to the power of -1 is infinite; multiplied by 0 it
    // would give no number at all. Level 1 therefore has to be just addParam.
    EXPECT_EQ(table[0].getInt("exp", -1), 7);
    EXPECT_EQ(table[1].getInt("exp", -1), 10);  // 7 + 3 x 1^-1
}

class StatsManagerTest : public vtest::HeadlessEngineTest {
protected:
    std::string resourceRoot() const override { return vtest::fixturesDir("game-services/root"); }
    void SetUp() override
    {
        vtest::HeadlessEngineTest::SetUp();
        // The manager outlives the single test, so tables loaded by an earlier one have to go
        // before this one starts.
        StatsManager::reset();
    }
    void TearDown() override
    {
        StatsManager::reset();
        vtest::HeadlessEngineTest::TearDown();
    }

    // A copy of the fixture content with one file replaced (or removed when value is none).
    void useContentWith(const std::string& file, const PropertyValue& value)
    {
        namespace fs = std::filesystem;
        const std::string root = engine().tempDir() + "/content";
        // Without an overwrite option fs::copy fails on files that already exist, and a file
        // changed or removed by the previous case must not carry over.
        fs::remove_all(root);
        fs::copy(resourceRoot(), root, fs::copy_options::recursive);
        // A null value asks for the file to be deleted, which is how a case describes a missing
        // file.
        if (value.isNull()) {
            fs::remove(root + "/" + file);
        } else {
            std::ofstream(root + "/" + file, std::ios::trunc) << engine::writePropertyList(value);
        }
        engine::FileUtils::shared().setResourceRoot(root);
        // The replaced file keeps its relative path, so a cached copy of the old content would
        // hide the change.
        engine::FileUtils::shared().purgeCache();
    }

    void expectLoadError(const std::string& file, const std::string& key)
    {
        // A manager that is already loaded returns from load() without reading, so no error could
        // appear without this reset.
        StatsManager::reset();
        try {
            StatsManager::getInstance().load();
            ADD_FAILURE() << "no error for " << file << " " << key;
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.file(), file);
            EXPECT_EQ(error.key(), key);
        }
        EXPECT_FALSE(StatsManager::getInstance().isLoaded());
        // After a failed load a lookup has to give an empty record, so no half-built table becomes
        // visible.
        EXPECT_TRUE(StatsManager::getInstance().getPlayerStats(PlayerType::Swordman, 1).empty());
    }
};

TEST_F(StatsManagerTest, HeroTablesFromTheFixtureFiles)
{
    StatsManager& stats = StatsManager::getInstance();
    stats.load();
    EXPECT_EQ(stats.getPlayerStats(PlayerType::Swordman, 1).getInt("hp", 0), 100);
    EXPECT_EQ(stats.getPlayerStats(PlayerType::Swordman, 2).getInt("hp", 0), 110);
    EXPECT_EQ(stats.getPlayerStats(PlayerType::Swordman, 11).getInt("hp", 0), 200);
    EXPECT_EQ(stats.getPlayerStats(PlayerType::Swordman, 1).getInt("exp", 0), 100);
    EXPECT_EQ(stats.getPlayerStats(PlayerType::Swordman, 2).getInt("exp", 0), 150);
    EXPECT_EQ(stats.getPlayerStats(PlayerType::Warrius, 1).getInt("hp", 0), 150);
    EXPECT_EQ(stats.getPlayerStats(PlayerType::Archer, 1).getInt("atk", 0), 28);
    // For heroes a level outside 1 to 100 gives the top entry, even when it is 0 or negative.
    const Stats& top = stats.getPlayerStats(PlayerType::Mage, 100);
    for (const int level : {0, 101, 250, -3}) {
        // Comparing addresses proves that it is the same table entry and not just one with equal
        // values.
        EXPECT_EQ(&stats.getPlayerStats(PlayerType::Mage, level), &top) << level;
    }
    EXPECT_EQ(stats.getAllyStats(AllyType::Tanker, 1).getInt("hp", 0), 200);
    // 200 plus 8% of 200 is 216.
    EXPECT_EQ(stats.getAllyStats(AllyType::Tanker, 2).getInt("hp", 0), 216);
    // The default is -1, so a result of 0 shows that the key is there for allies, with no
    // experience in it.
    EXPECT_EQ(stats.getAllyStats(AllyType::Archer, 5).getInt("exp", -1), 0);
    EXPECT_EQ(&stats.getAllyStats(AllyType::Mage, 400), &stats.getAllyStats(AllyType::Mage, 100));
    // Unlike heroes, allies are clamped at both ends: level 0 gives level 1 and level 400 gives
    // level 100.
    EXPECT_EQ(&stats.getAllyStats(AllyType::Mage, 0), &stats.getAllyStats(AllyType::Mage, 1));
}

TEST_F(StatsManagerTest, EnemyVariants)
{
    StatsManager& stats = StatsManager::getInstance();
    stats.load();
    EXPECT_EQ(stats.getEnemyVariantCount(EnemyType::SkeletonMelee), 2u);
    EXPECT_EQ(stats.getEnemyStats(EnemyType::SkeletonMelee, 0).getInt("hp", 0), 300);
    EXPECT_EQ(stats.getEnemyStats(EnemyType::SkeletonMelee, 1).getInt("hp", 0), 600);
    // The fixture has two variants of this kind, so index 5 is past the end and falls back to the
    // first.
    EXPECT_EQ(stats.getEnemyStats(EnemyType::SkeletonMelee, 5).getInt("hp", 0), 300);
    const Stats& first = stats.getEnemyStats(EnemyType::SkeletonMelee, 0);
    // These two keys describe the file entry itself and are taken out of the stats.
    EXPECT_FALSE(first.hasKey("name"));
    EXPECT_FALSE(first.hasKey("type"));
    EXPECT_EQ(first.getString("spd"), "120.5");
    EXPECT_EQ(first.getString("idleBeforeAttack"), "1.5");
    EXPECT_EQ(stats.getEnemyStats(EnemyType::SpiderQueen, 0).getString("boss"), "true");
    // A kind that has no entry in the file and a number that is no kind both give an empty record,
    // not an error.
    EXPECT_TRUE(stats.getEnemyStats(EnemyType::Ghost, 0).empty());
    EXPECT_TRUE(stats.getEnemyStats(static_cast<EnemyType>(40), 0).empty());
}

TEST_F(StatsManagerTest, LoadReadsOnce)
{
    StatsManager& stats = StatsManager::getInstance();
    stats.load();
    // The empty PropertyValue deletes the file, so a second read would end in an error.
    useContentWith("stats/enemies.plist", PropertyValue());
    stats.load();  // already loaded: the missing file is never looked at
    EXPECT_EQ(stats.getEnemyStats(EnemyType::SkeletonMelee, 1).getInt("hp", 0), 600);
}

TEST_F(StatsManagerTest, PackagingErrorsNameFileAndKey)
{
    const PropertyMap base = {{"hp", PropertyValue(1)}, {"atk", PropertyValue(1)}, {"def", PropertyValue(1)}};
    PropertyMap noAtk = base;
    noAtk.erase("atk");
    // One entry per hero is needed, five in all. The gap sits in the third, so the check has to go
    // beyond the first entry.
    const PropertyVector fiveWithGap = {base, base, noAtk, base, base};
    const PropertyVector four = {base, base, base, base};
    // Complete except for powParam.
    const PropertyMap levelUp = {{"hp", PropertyValue(1)},
                                 {"atk", PropertyValue(1)},
                                 {"def", PropertyValue(1)},
                                 {"addParam", PropertyValue(1)},
                                 {"mulParam", PropertyValue(1)}};
    // The highest value shown for a boss is SpiderQueen at 22; 23 has to be refused as a type.
    const PropertyVector badType = {PropertyMap{{"type", PropertyValue(23)}, {"hp", PropertyValue(1)}}};
    const PropertyVector noType = {PropertyMap{{"hp", PropertyValue(1)}}};
    const PropertyVector notDict = {PropertyValue(3)};

    struct Case {
        std::string file;
        PropertyValue value;
        std::string key;
    };
    // The key is empty when the file is missing, has too few entries or has the wrong kind of
    // root. An entry that is no dictionary is named by its index, as in "[0]".
    const Case cases[] = {
        {"stats/character-bases.plist", PropertyValue(fiveWithGap), "atk"},
        {"stats/character-bases.plist", PropertyValue(four), ""},
        {"stats/character-bases.plist", PropertyValue(base), ""},
        {"stats/character-level-ups.plist", PropertyValue(levelUp), "powParam"},
        {"stats/ally-level-ups.plist", PropertyValue(), ""},
        {"stats/enemies.plist", PropertyValue(badType), "type"},
        {"stats/enemies.plist", PropertyValue(noType), "type"},
        {"stats/enemies.plist", PropertyValue(notDict), "[0]"},
    };
    for (const Case& c : cases) {
        // Each case starts from a full copy of the fixture, so the named file is the only one that
        // can cause the error.
        useContentWith(c.file, c.value);
        expectLoadError(c.file, c.key);
    }
}

}  // namespace
}  // namespace vellmoor
