/*
 * Checks the stage data from file to play: reading zones and stages, refusing bad values with the
 * file and key named, stepping through fight points and waves, and scaling rewards by difficulty.
 * Some tests start an engine on a content folder and call load(), while others hand the manager
 * stages built in memory or pass property maps straight to the readers. In play the order is
 * setNextFightPoint(), then getNextWave() until it returns null. The selection and both indices
 * live in one shared manager, which the fixture clears around its tests. The number pair test at
 * the end needs neither manager nor engine.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>

#include "engine/base/ContentError.h"
#include "engine/core/Random.h"
#include "game/battle/NumberPair.h"
#include "game/battle/StageManager.h"
#include "game/common/Difficulty.h"
#include "platform/log/Log.h"
#include "tests/support/TestEngine.h"

namespace {

using vellmoor::EnemyParam;
using vellmoor::EnemyType;
using vellmoor::Stage;
using vellmoor::StageManager;
using vellmoor::Wave;
using vellmoor::Zone;

// No engine is started here by default, as several tests work on data in memory alone. Those that
// read files call boot() first.
class StageManagerTest : public ::testing::Test {
protected:
    void SetUp() override { StageManager::getInstance().clear(); }
    void TearDown() override
    {
        StageManager::getInstance().clear();
        // For a test that never called boot() the optional is empty and this does nothing.
        _engine.reset();
    }
    void boot(const std::string& root)
    {
        // The root decides which content tree is read. A second call in one test destroys the
        // former engine before building the new one.
        _engine.emplace(root);
        _engine->useGameSearchPaths();
    }
    StageManager& manager() { return StageManager::getInstance(); }

    // One zone with a stage of fight points holding these numbers of waves
    // (wave k of fight point f has max enemy 10 f + k).
    void useStage(std::initializer_list<int> waves)
    {
        Stage stage;
        // The size is set before waves are added, so that each index f has a fight point to go
        // into. For {3, 2} the waves get max enemy 0, 1, 2 and then 10, 11, which lets a test tell
        // from the number alone which wave it was given.
        stage.setFightPointSize(static_cast<int>(waves.size()));
        int f = 0;
        for (int count : waves) {
            for (int k = 0; k < count; ++k) {
                Wave wave;
                wave.maxEnemy = 10 * f + k;
                wave.notice = "key_" + std::to_string(f) + "_" + std::to_string(k);
                stage.addWave(f, wave);
            }
            ++f;
        }
        Zone zone;
        zone.name = "z";
        zone.stages = {stage};
        manager().setZones({zone});
        // Puts both indices at -1, before the first fight point, so a test has to call
        // setNextFightPoint() before it gets a wave.
        manager().reset();
    }

    std::optional<vtest::HeadlessEngine> _engine;
};

TEST_F(StageManagerTest, TheCampaignLoadsOnce)
{
    boot(vtest::fixturesDir("game-enemies/campaign"));
    manager().load();
    ASSERT_EQ(manager().getZoneCount(), 1);
    const Zone& zone = manager().getZones()[0];
    EXPECT_EQ(zone.name, "testzone");
    EXPECT_EQ(zone.getStageCount(), 3);
    EXPECT_EQ(zone.stages[0].exp, 100);
    EXPECT_EQ(zone.stages[0].getFightPointCount(), 2);
    EXPECT_EQ(manager().getTutorialStage().getTotalWave(), 1);
    // A second load leaves the zones read as they are.
    std::vector<Zone> changed = manager().getZones();
    // The new name is a marker: if the second load read the files again, it would turn back into
    // "testzone".
    changed[0].name = "changed";
    manager().setZones(changed);
    manager().load();
    EXPECT_EQ(manager().getZones()[0].name, "changed");
}

TEST_F(StageManagerTest, StageFilesFillTheRecordsAndAMissingOrEmptyOneGivesTheDefault)
{
    boot(vtest::fixturesDir("game-enemies/campaign"));
    manager().load();
    ASSERT_EQ(manager().getZoneCount(), 1);
    const Zone& zone = manager().getZones()[0];
    ASSERT_EQ(zone.getStageCount(), 3);
    const Stage& first = zone.stages[0];
    EXPECT_EQ(first.getType(), vellmoor::StageType::Defense);
    EXPECT_EQ(first.defenseHp, 3000);
    EXPECT_EQ(first.bossIndex, -1);
    EXPECT_FLOAT_EQ(first.bossScale, 1.0f);
    EXPECT_EQ(first.getWaveCount(0), 3);
    EXPECT_EQ(first.getWaveCount(1), 1);
    // The stage has fight points 0 and 1. An index past either end counts as no waves instead of
    // reading outside the list.
    EXPECT_EQ(first.getWaveCount(2), 0);
    EXPECT_EQ(first.getWaveCount(-1), 0);
    EXPECT_EQ(first.getTotalWave(), 4);
    const Wave& wave = first.fightPoints[0][0];
    EXPECT_EQ(wave.notice, "key_first");
    EXPECT_EQ(wave.enemies, (std::vector<EnemyParam>{{EnemyType::BoneCrawler, 0}, {EnemyType::Demon, 1}}));
    EXPECT_EQ(first.fightPoints[0][2].enemies, (std::vector<EnemyParam>{{EnemyType::Rat, 2}}));
    EXPECT_EQ(first.fightPoints[0][1].notice, "");

    // Stage 2 has no file and stage 3 an empty one. Both get the same playable default of one
    // fight point with one wave, so a zone keeps its three stages.
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        const Stage& fallback = zone.stages[static_cast<std::size_t>(index)];
        EXPECT_EQ(fallback.getType(), vellmoor::StageType::Normal);
        EXPECT_EQ(fallback.exp, 0);
        ASSERT_EQ(fallback.getFightPointCount(), 1);
        ASSERT_EQ(fallback.getWaveCount(0), 1);
        const Wave& only = fallback.fightPoints[0][0];
        EXPECT_EQ(only.maxEnemy, 5);
        EXPECT_EQ(only.totalPoint, 10);
        EXPECT_EQ(only.enemies, std::vector<EnemyParam>(10, EnemyParam{EnemyType::BoneCrawler, 0}));
    }
    EXPECT_EQ(manager().getTutorialStage().bossStatsIndex, 4);
    EXPECT_FLOAT_EQ(manager().getTutorialStage().bossScale, 1.5f);
}

// A normal stage of one fight point with two sound waves; `spoil` changes it.
engine::PropertyMap soundStage()
{
    engine::PropertyMap wave;
    wave["maxEnemy"] = 3;
    wave["totalPoint"] = 10;
    wave["enemies"] = "0:0";
    engine::PropertyMap stage;
    stage["type"] = 0;
    // The nesting is fight points, then waves, then the keys of a wave. The explicit value wraps
    // the wave list as a single element, which makes this one fight point with two waves.
    stage["fightPoints"] = engine::PropertyVector{engine::PropertyValue(engine::PropertyVector{wave, wave})};
    return stage;
}

TEST_F(StageManagerTest, StageNumbersTheCheckerRefusesStopTheLoaderOnTheSameKey)
{
    // Larger than 2147483647, the greatest 32-bit integer, so it has to be held in 64 bits to
    // reach the range check at all.
    const std::int64_t huge = 99999999999;
    struct Case {
        std::string key;  // of the second wave when it starts with "wave.", else of the stage
        engine::PropertyValue value;
        std::string where;
        std::string reason;
    };
    // Each row breaks one key and gives the place and the reason the error must carry. Zero and
    // negative max enemy share a reason, since neither lets an enemy appear.
    const std::vector<Case> cases = {
        {"wave.maxEnemy", "three", "fightPoints[0][1].maxEnemy", "must be an integer, is string"},
        {"wave.maxEnemy", -1, "fightPoints[0][1].maxEnemy", "no enemy may ever be alive: the wave never spawns"},
        {"wave.maxEnemy", 0, "fightPoints[0][1].maxEnemy", "no enemy may ever be alive: the wave never spawns"},
        {"wave.totalPoint", huge, "fightPoints[0][1].totalPoint",
         "99999999999 does not fit the game's 32-bit integers"},
        {"wave.totalPoint", 2.5, "fightPoints[0][1].totalPoint", "must be an integer, is real"},
        {"wave.totalPoint", 0, "fightPoints[0][1].totalPoint", "the wave spends no points"},
        {"gold", huge, "gold", "99999999999 does not fit the game's 32-bit integers"},
        {"exp", "100", "exp", "must be an integer, is string"},
        {"type", 7, "type", "7 is not a stage type (0-3)"},
        {"bossScale", "big", "bossScale", "must be a number, is string"},
    };
    // Only a label for the messages: getStage() is handed the map directly and this test starts no
    // engine to read files with.
    const std::string file = "configs/zones/z/stage-1.plist";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // A fresh map for each case, so the changed key is its only fault.
        engine::PropertyMap spoilt = soundStage();
        if (c.key.rfind("wave.", 0) == 0) {
            // The prefix "wave." is five characters long, so "wave.maxEnemy" becomes "maxEnemy".
            // The second wave is changed while the first stays sound, which shows that the
            // reported path fightPoints[0][1] carries the real wave index.
            spoilt["fightPoints"].asVector()[0].asVector()[1].asMap()[c.key.substr(5)] = c.value;
        } else {
            spoilt[c.key] = c.value;
        }
        Stage stage;
        try {
            StageManager::getStage(stage, spoilt, file);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.file(), file);
            EXPECT_EQ(error.key(), c.where);
            // The whole message is file, key and reason joined by ": ", as in
            // "configs/zones/z/stage-1.plist: exp: must be an integer, is string".
            EXPECT_EQ(std::string(error.what()), file + ": " + c.where + ": " + c.reason);
        }
    }
    // A wave without the two numbers spawns nobody: refused as the checker does.
    engine::PropertyMap bare = soundStage();
    bare["fightPoints"].asVector()[0].asVector()[0].asMap().erase("maxEnemy");
    Stage stage;
    EXPECT_THROW(StageManager::getStage(stage, bare, file), engine::ContentError);
    // The sound stage loads.
    StageManager::getStage(stage, soundStage(), file);
    // The stage object is the one used for the refused map above. Two waves in total show that
    // nothing from that attempt is counted.
    EXPECT_EQ(stage.getTotalWave(), 2);
    EXPECT_EQ(stage.fightPoints[0][1].maxEnemy, 3);
}

TEST_F(StageManagerTest, AMissingStageFileGivesTheDefaultStageAndTheLogSaysSo)
{
    std::vector<std::string> lines;
    // Set before the load so that its messages are caught. The sink writes into a local list and
    // must not outlive it.
    platform::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    boot(vtest::fixturesDir("game-enemies/campaign"));
    manager().load();
    // Taken out before the first ASSERT, which leaves the test at once on failure and would
    // otherwise leave a sink that refers to a destroyed list.
    platform::setLogSink({});
    ASSERT_EQ(manager().getZoneCount(), 1);
    // The comparison is exact, so the lines must come in stage order and nothing else may be
    // logged.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"configs/zones/testzone/stage-2.plist: not found: the default stage is played",
                                        "configs/zones/testzone/stage-3.plist: empty: the default stage is played"}));
}

TEST_F(StageManagerTest, PackagingErrorsNameTheFileAndKey)
{
    engine::PropertyMap noType;
    noType["fightPoints"] = engine::PropertyVector();
    Stage stage;
    try {
        StageManager::getStage(stage, noType, "stage-x.plist");
        FAIL() << "no error";
    } catch (const engine::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("stage-x.plist"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("type"), std::string::npos);
    }
    // Numbers beyond int are refused before any cast.
    for (const char* bad :
         {"3", "3:", "x:1", "23:0", "3:0:1", "100000000000:0", "-1:0", "3:-1", "3:100000000000", "-21474836480:0"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Wave::parseEnemies(bad, "f"), engine::ContentError);
    }
    // Empty text is an empty list of enemies, not an error.
    EXPECT_EQ(Wave::parseEnemies("", "f").size(), 0u);
    // A zone names how many stage files it has: never more than the save data keeps.
    for (const int count : {-1, 11, 2147483647}) {
        engine::PropertyMap zone;
        zone["name"] = "tundra";
        zone["sounds"] = engine::PropertyVector{engine::PropertyValue("zone-1")};
        zone["numStage"] = count;
        zone["layers"] = engine::PropertyVector();
        zone["colors"] = engine::PropertyVector();
        zone["animObject"] = engine::PropertyVector();
        try {
            StageManager::readZone(zone, "zones.plist");
            ADD_FAILURE() << count << " stages accepted";
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.key(), "numStage");
        }
    }
    // The try stage and the tutorial are required.
    boot(vtest::contentRoot() + "/stats");
    EXPECT_THROW(manager().load(), engine::ContentError);
    // A failed load leaves no zones behind, so the manager does not look half loaded.
    EXPECT_EQ(manager().getZoneCount(), 0);
}

TEST_F(StageManagerTest, AFightPointOfThreeWavesStepsInOrder)
{
    useStage({3, 2});
    EXPECT_EQ(manager().getNextWave(), nullptr);  // before the first fight point
    EXPECT_FALSE(manager().isLastWaveOfFp());
    ASSERT_TRUE(manager().setNextFightPoint());
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(manager().isLastWaveOfFp());
        // getNextWave() steps the index first and then returns that wave, so the notice read
        // afterwards belongs to the wave just returned.
        const Wave* wave = manager().getNextWave();
        ASSERT_NE(wave, nullptr);
        EXPECT_EQ(wave->maxEnemy, k);
        EXPECT_EQ(manager().getCurrentNotice(), "key_0_" + std::to_string(k));
    }
    EXPECT_TRUE(manager().isLastWaveOfFp());
    EXPECT_FALSE(manager().isLastWave());  // the last wave of an earlier fight point
    // Past the last wave the result is null and the index stays at 2, so asking again does not run
    // it further.
    EXPECT_EQ(manager().getNextWave(), nullptr);
    EXPECT_EQ(manager().getWaveIndex(), 2);

    ASSERT_TRUE(manager().setNextFightPoint());
    // A new fight point starts before its first wave again, which is why the next call gives wave
    // 0, with max enemy 10 x 1 + 0.
    EXPECT_EQ(manager().getWaveIndex(), -1);
    EXPECT_EQ(manager().getNextWave()->maxEnemy, 10);
    EXPECT_EQ(manager().getNextWave()->maxEnemy, 11);
    EXPECT_TRUE(manager().isLastWave());
    // The last fight point: refused, the wave index stays.
    EXPECT_FALSE(manager().setNextFightPoint());
    EXPECT_EQ(manager().getFightPointIndex(), 1);
    EXPECT_EQ(manager().getWaveIndex(), 1);

    // Moves the area away from its starting values, so that the checks after reset() show it was
    // really put back to 0 and 1600.
    manager().setFightArea(1600.0f, 3200.0f);
    manager().reset();
    EXPECT_EQ(manager().getFightPointIndex(), -1);
    EXPECT_EQ(manager().getWaveIndex(), -1);
    EXPECT_FLOAT_EQ(manager().getFightAreaLeft(), 0.0f);
    EXPECT_FLOAT_EQ(manager().getFightAreaRight(), 1600.0f);
}

TEST_F(StageManagerTest, SelectionSettersRefuseIndicesOutOfRange)
{
    // One zone of three stages.
    boot(vtest::fixturesDir("game-enemies/campaign"));
    manager().load();
    EXPECT_FALSE(manager().setCurrentZoneIndex(1));
    EXPECT_FALSE(manager().setCurrentZoneIndex(-1));
    EXPECT_TRUE(manager().setCurrentZoneIndex(0));
    // The zone in use is also the last, so there is no next one. As with the other setters, a
    // refusal returns false and keeps the old index.
    EXPECT_FALSE(manager().setNextZone());
    EXPECT_EQ(manager().getCurrentZoneIndex(), 0);
    EXPECT_TRUE(manager().setCurrentStageIndex(2));
    EXPECT_FALSE(manager().setNextStage());
    EXPECT_FALSE(manager().setCurrentStageIndex(3));
    EXPECT_EQ(manager().getCurrentStageIndex(), 2);
    // There are three difficulties, 0 to 2.
    EXPECT_FALSE(manager().setCurrentDiffIndex(3));
    EXPECT_TRUE(manager().setCurrentDiffIndex(2));
    EXPECT_EQ(manager().getCurrentDiffIndex(), 2);
    // Addresses are compared, since getCurrentStage() returns a reference to the stored stage and
    // not a copy.
    EXPECT_EQ(&manager().getCurrentStage(), &manager().getZones()[0].stages[2]);
    // Try mode wins over tutorial mode.
    manager().setTutorialMode(true);
    EXPECT_EQ(&manager().getCurrentStage(), &manager().getTutorialStage());
    // Tutorial mode is still on at this point, so the result shows which of the two is looked at
    // first.
    manager().setTryMode(true);
    EXPECT_EQ(&manager().getCurrentStage(), &manager().getTryStage());
}

TEST_F(StageManagerTest, RewardsAndWavesFollowTheDifficulty)
{
    boot(vtest::contentRoot());
    // The factors have to be loaded before a getter uses them, and the engine must be up to find
    // their file.
    vellmoor::Difficulty::load();
    manager().load();
    const Stage& stage = manager().getCurrentStage();
    const Wave& wave = stage.fightPoints[0][0];
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        SCOPED_TRACE(difficulty);
        manager().setCurrentDiffIndex(difficulty);
        // The field keeps the value from the stage file, while the getter scales it by the
        // difficulty now selected in the manager. The same stage object therefore answers
        // differently after setCurrentDiffIndex().
        EXPECT_EQ(stage.getExp(), vellmoor::Difficulty::applyExp(stage.exp, difficulty));
        EXPECT_EQ(stage.getGold(), vellmoor::Difficulty::applyGold(stage.gold, difficulty));
        EXPECT_EQ(stage.getDefenseHp(), vellmoor::Difficulty::applyDefenseHp(stage.defenseHp, difficulty));
        EXPECT_EQ(wave.getMaxEnemy(), vellmoor::Difficulty::applyMaxEnemy(wave.maxEnemy, difficulty));
        EXPECT_EQ(wave.getTotalPoint(), vellmoor::Difficulty::applyTotalPoint(wave.totalPoint, difficulty));
    }
    manager().setCurrentDiffIndex(1);
    // Works the product out by hand for index 1, the hard difficulty, so one check does not rely
    // on applyExp() itself.
    EXPECT_EQ(stage.getExp(), stage.exp * vellmoor::Difficulty::hard().Exp);
}

TEST_F(StageManagerTest, TheMusicIsOneOfTheZonesNames)
{
    Zone zone;
    zone.sounds = {"a.mp3", "b.mp3"};
    std::set<std::string> picked;
    // The pick is random. If both names are equally likely, the chance that 50 draws miss one of
    // them is 2 x 0.5^50, too small to matter.
    for (int i = 0; i < 50; ++i) picked.insert(zone.getSound());
    EXPECT_EQ(picked, (std::set<std::string>{"a.mp3", "b.mp3"}));
    // A zone without names gives an empty string instead of picking from an empty list.
    EXPECT_EQ(Zone().getSound(), "");
}

TEST(NumberPairTest, TwoNumbersJoinedByAnyOneCharacter)
{
    using vellmoor::NumberPair;
    // A minus can be a sign or the joining character: "2-4" is 2 and 4, "-1:5" starts with a sign,
    // and "100,-40" has one after the comma. "1.5,2" fails only because integers are asked for,
    // and "1::2" because two characters stand between the numbers.
    const struct {
        const char* text;
        bool integers;
        bool ok;
        double first;
        double second;
    } cases[] = {
        {"3:0", true, true, 3, 0},          {"2-4", true, true, 2, 4},
        {"-1:5", true, true, -1, 5},        {"100,-40", true, true, 100, -40},
        {"1.5,2.5", false, true, 1.5, 2.5}, {"1.5,2", true, false, 0, 0},
        {"7", true, false, 0, 0},           {"", true, false, 0, 0},
        {"a:b", false, false, 0, 0},        {"1::2", true, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto pair = NumberPair::parse(c.text, c.integers);
        // An ASSERT, so that a pair that is missing against expectation ends the test before it is
        // dereferenced below.
        ASSERT_EQ(pair.has_value(), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(pair->first, c.first);
            EXPECT_DOUBLE_EQ(pair->second, c.second);
        }
    }
}

}  // namespace
