/*
 * Exercises the skeleton manager on small resource roots that the tests write themselves. A
 * parameter table comes from skel-param.plist, nodes are made from it, and lists of files can be
 * preloaded by a worker. The usual order is to write skeletons, atlases and parameters, boot the
 * engine on the root, call loadData, and then ask for nodes or preloads. The manager is a shared
 * instance, so the fixture resets it on both sides of a test. Worker progress reaches a test only
 * when a frame runs, so waiting for the worker is followed by a turn of the main loop.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/ContentError.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scheduler/Scheduler.h"
#include "game/services/SkeletonManager.h"
#include "tests/game/services/SkeletonTestRoot.h"
#include "tests/support/TestEngine.h"

namespace {

using vellmoor::SkeletonManager;
using vtest::skelParam;

// SetUp does not boot the engine, because each test has to write its files into _root first and
// then call boot() itself.
class SkeletonManagerTest : public ::testing::Test {
protected:
    void SetUp() override { SkeletonManager::getInstance().reset(); }
    void TearDown() override
    {
        // This must come before _engine.reset(): once the engine is gone dropLeftoverReports
        // returns early, and the queued reports would not be dropped here.
        dropLeftoverReports();
        SkeletonManager::getInstance().reset();
        _engine.reset();
    }

    // Waits for the loadList worker and drops, unrun, every report it left
    // for the main thread: they capture this fixture and must never reach a
    // later test. A report that threw ends its frame's batch early and the
    // scheduler keeps the rest of that batch; one more frame with a no-op
    // queued hands them back to the queue, where they are dropped.
    void dropLeftoverReports()
    {
        // The worker has to be finished before anything is cleared, or it could queue another
        // report behind the clear.
        manager().waitForWorker();
        if (!_engine) return;
        engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
        // The first clear keeps the update below from running reports that are still queued. The
        // second removes those which the update hands back.
        scheduler.clearQueuedFunctions();
        scheduler.performFunctionInMainThread([] {});
        scheduler.update(0.0f);
        scheduler.clearQueuedFunctions();
    }

    // Boots the engine on the root once its files are written.
    void boot()
    {
        // emplace destroys the engine of an earlier call before building the next, so a test may
        // rewrite its files and boot again, as the skin count loop does.
        _engine.emplace(_root.path());
        _engine->useGameSearchPaths();
    }
    SkeletonManager& manager() { return SkeletonManager::getInstance(); }

    // Runs frames until the loadList worker's reports have all arrived.
    void finishLoading()
    {
        // Waiting first means every report is already queued when the frame starts, so a single
        // frame delivers them all.
        manager().waitForWorker();
        engine::Director::getInstance().mainLoop(1.0f / 60.0f);
    }

    // Declared before _engine, so the folder is removed after the engine that reads from it is
    // gone.
    vtest::SkeletonTestRoot _root;
    std::optional<vtest::HeadlessEngine> _engine;
};

TEST_F(SkeletonManagerTest, SkinNumberPicksItsSkinAndPastTheEndTheLast)
{
    _root.addSkeleton("hero");
    _root.addAtlas("hero");
    _root.addSkeleton("bare");
    _root.addAtlas("bare");
    // The empty atlas name and the negative scale leave those keys out, so hero's entry holds just
    // its name and numSkin 3. The entry of bare has no numSkin at all.
    _root.writeParams(skelParam("hero", "", -1.0f, 3) + skelParam("bare"));
    boot();
    manager().loadData();

    const SkeletonManager::SkeletonParam* hero = manager().findParam("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->skins, (std::vector<std::string>{"skin_1", "skin_2", "skin_3"}));

    struct Case {
        const char* name;
        int skinIndex;
        const char* skin;
    };
    const Case cases[] = {
        {"hero", 0, "skin_1"}, {"hero", 1, "skin_2"},  {"hero", 2, "skin_3"},
        {"hero", 7, "skin_3"}, {"hero", -1, "skin_3"},  // a negative number reads as a huge one
        {"bare", 0, ""},       {"bare", 5, ""},         // no skins listed: no skin is set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.skinIndex));
        engine::RefPtr<engine::SkeletonNode> node = manager().newSkeleton(c.name, c.skinIndex);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->getSkinName(), c.skin);
        // A new node comes back without a parent and with nothing current at index 0, so attaching
        // it and starting an animation are left to the caller.
        EXPECT_EQ(node->getParent(), nullptr);
        EXPECT_EQ(node->getCurrent(0), nullptr);
    }
}

TEST_F(SkeletonManagerTest, EntryDefaultsToItsOwnAtlasAndScaleOne)
{
    _root.addSkeleton("hero");
    _root.addAtlas("hero");
    _root.addSkeleton("big");
    _root.addAtlas("shared");
    // A numSkin of 0 is still written, since skelParam leaves out only negative counts. The entry
    // of hero carries nothing but its name, so its atlas and scale must come from the defaults.
    _root.writeParams(skelParam("hero") + skelParam("big", "shared", 2.0f, 0));
    boot();
    manager().loadData();

    const SkeletonManager::SkeletonParam* hero = manager().findParam("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->atlasName, "hero");
    EXPECT_EQ(hero->scale, 1.0f);
    EXPECT_TRUE(hero->skins.empty());

    // The scale reaches the loader: the body box of "big" is twice that of "hero".
    auto small = manager().newSkeleton("hero", 0);
    auto big = manager().newSkeleton("big", 0);
    ASSERT_TRUE(small && big);
    engine::BoxRect smallBox, bigBox;
    // The slot is dereferenced unchecked, so the skeleton must have a body_box. The default
    // "dummy" source of addSkeleton has one, while "plain" does not.
    ASSERT_TRUE(small->getBoundingRect(*small->findSlot("body_box"), smallBox));
    ASSERT_TRUE(big->getBoundingRect(*big->findSlot("body_box"), bigBox));
    // Scale 2 doubles position and size alike: x 10 becomes 20, width 40 becomes 80 and height 100
    // becomes 200.
    EXPECT_EQ(smallBox, engine::BoxRect(10, 0, 40, 100));
    EXPECT_EQ(bigBox, engine::BoxRect(20, 0, 80, 200));
}

TEST_F(SkeletonManagerTest, TwoEntriesOfOneNameLastAtlasAndScaleWinSkinsConcatenate)
{
    _root.addSkeleton("hero");
    _root.addAtlas("first");
    _root.addAtlas("second");
    // The second entry replaces atlas and scale but appends its skins: skin_1 and skin_2 from the
    // first, then skin_1 again. Index 2 therefore lands on the skin_1 that the second entry added.
    _root.writeParams(skelParam("hero", "first", 3.0f, 2) + skelParam("hero", "second", 0.5f, 1));
    boot();
    manager().loadData();

    EXPECT_EQ(manager().paramCount(), 1u);
    const SkeletonManager::SkeletonParam* hero = manager().findParam("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->atlasName, "second");
    EXPECT_EQ(hero->scale, 0.5f);
    EXPECT_EQ(hero->skins, (std::vector<std::string>{"skin_1", "skin_2", "skin_1"}));
    auto node = manager().newSkeleton("hero", 2);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getSkinName(), "skin_1");
}

TEST_F(SkeletonManagerTest, SecondLoadDataReadsNothing)
{
    _root.addSkeleton("hero");
    _root.addAtlas("hero");
    _root.writeParams(skelParam("hero"));
    boot();
    manager().loadData();
    // A second read would show up as two names and the atlas "other". The file cache is purged as
    // well, so that stale file contents cannot be the reason for an unchanged table.
    _root.writeParams(skelParam("hero", "other") + skelParam("villain"));
    engine::FileUtils::shared().purgeCache();
    manager().loadData();
    EXPECT_EQ(manager().paramCount(), 1u);
    EXPECT_EQ(manager().findParam("hero")->atlasName, "hero");
}

TEST_F(SkeletonManagerTest, EntryWithoutNameIsAPackagingErrorAndLeavesTheTableEmpty)
{
    // An empty name makes skelParam omit the key. The faulty entry is the second, and the error
    // key counts from zero, hence "[1].name". The valid hero entry before it must not stay in the
    // table either.
    _root.writeParams(skelParam("hero") + skelParam("", "atlas", 1.0f, 1));
    boot();
    try {
        manager().loadData();
        // FAIL returns from the test body, so a missing exception also skips the count check at
        // the end.
        FAIL() << "no error";
    } catch (const engine::ContentError& error) {
        EXPECT_EQ(error.file(), "skel-param.plist");
        EXPECT_EQ(error.key(), "[1].name");
    }
    EXPECT_EQ(manager().paramCount(), 0u);
}

TEST_F(SkeletonManagerTest, SkinCountOutsideItsRangeIsAPackagingError)
{
    // Two billion skins used to be made as names, one by one, until memory ran out.
    for (const long long count : {-1LL, SkeletonManager::_maxSkins + 1LL, 2147483647LL}) {
        SCOPED_TRACE(count);
        // The villain entry is spelled out by hand because skelParam would leave out a count of -1
        // instead of writing it.
        _root.writeParams(skelParam("hero") +
                          "<dict><key>name</key><string>villain</string><key>numSkin</key><integer>" +
                          std::to_string(count) + "</integer></dict>\n");
        boot();
        try {
            // The test body does not reset the manager between passes, yet each pass expects a
            // fresh error, so a load that failed must not count as a table already loaded.
            manager().loadData();
            FAIL() << "no error";
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.file(), "skel-param.plist");
            EXPECT_EQ(error.key(), "[1].numSkin");
        }
        EXPECT_EQ(manager().paramCount(), 0u);
    }
}

TEST_F(SkeletonManagerTest, UnknownNameMakesNoNode)
{
    // No skeleton or atlas file is written here: loadData needs the table alone. An unknown name
    // gives an empty pointer, not an exception.
    _root.writeParams(skelParam("hero"));
    boot();
    manager().loadData();
    EXPECT_FALSE(manager().newSkeleton("villain", 0));
}

TEST_F(SkeletonManagerTest, FileFormMakesTheSameModelFromJsonAndBinary)
{
    _root.addSkeleton("portal");
    _root.addAtlas("portal");
    boot();  // no parameter table at all
    // This overload takes the atlas and scale directly, so it works without loadData. The last
    // argument picks the .json file when true and the .skel file when false; addSkeleton derives
    // both from one source, so the models must match.
    auto fromJson = manager().newSkeleton("portal", "portal", 1.0f, true);
    auto fromBinary = manager().newSkeleton("portal", "portal", 1.0f, false);
    ASSERT_TRUE(fromJson && fromBinary);
    EXPECT_TRUE(fromJson->getData().sameModel(fromBinary->getData()));
    // A missing file throws here, whereas a name missing from the table only yields an empty
    // pointer.
    EXPECT_THROW(manager().newSkeleton("missing", "portal", 1.0f, false), engine::ContentError);
}

// Starts each test with a loaded table of four names. Three share one atlas and delta has its own,
// which lets the tests tell skeleton data and atlases apart when they are loaded or released.
class SkeletonLoadListTest : public SkeletonManagerTest {
protected:
    void SetUp() override
    {
        SkeletonManagerTest::SetUp();
        for (const char* name : {"alpha", "beta", "gamma"}) _root.addSkeleton(name);
        _root.addAtlas("shared");
        _root.addSkeleton("delta");
        _root.addAtlas("delta");
        // The order of these entries matters: progress is counted in table order, not in the order
        // of the list passed to loadList.
        _root.writeParams(skelParam("alpha", "shared") + skelParam("beta", "shared") + skelParam("gamma", "shared") +
                          skelParam("delta"));
        boot();
        manager().loadData();
    }

    // Every report and the thread it arrived on.
    std::vector<float> _reports;
    std::vector<std::thread::id> _threads;
    // The callback appends to both vectors without a lock, which is sound only while reports
    // arrive on the main thread. Equal indices in _reports and _threads belong to the same report.
    SkeletonManager::Progress recorder()
    {
        return [this](float value) {
            _reports.push_back(value);
            _threads.push_back(std::this_thread::get_id());
        };
    }
};

TEST_F(SkeletonLoadListTest, ReportsEachNewlyLoadedNameThenOneOnTheMainThread)
{
    // Listed out of table order, with a file the table does not know and a repeat.
    manager().loadList({"gamma.skel", "unknown.skel", "alpha.skel", "beta.skel", "alpha.skel"}, recorder());
    manager().waitForWorker();
    EXPECT_TRUE(_reports.empty()) << "reports arrive through the main thread's queue";
    engine::Director::getInstance().mainLoop(1.0f / 60.0f);

    // Five list items shrink to three names, as the unknown file is ignored and the repeated alpha
    // counts once. Name k of n reports k/n - 0.01, giving about 0.323, 0.657 and 0.99, and the
    // exact 1.0 follows as a separate last report.
    ASSERT_EQ(_reports.size(), 4u);
    EXPECT_FLOAT_EQ(_reports[0], 1.0f / 3.0f - 0.01f);
    EXPECT_FLOAT_EQ(_reports[1], 2.0f / 3.0f - 0.01f);
    EXPECT_FLOAT_EQ(_reports[2], 1.0f - 0.01f);
    EXPECT_EQ(_reports[3], 1.0f);
    for (const auto& id : _threads) EXPECT_EQ(id, std::this_thread::get_id());
    for (const char* name : {"alpha", "beta", "gamma"}) EXPECT_TRUE(manager().isDataCached(name)) << name;
    EXPECT_FALSE(manager().isDataCached("delta"));
    EXPECT_TRUE(manager().isAtlasLoaded("shared"));
    EXPECT_FALSE(manager().isAtlasLoaded("delta"));
}

TEST_F(SkeletonLoadListTest, CachedNamesAreSkippedButStillCount)
{
    manager().loadList({"beta.skel", "gamma.skel"}, nullptr);
    finishLoading();

    // alpha is new (k = 1), beta and gamma are cached: no 0.99 before the 1.0.
    manager().loadList({"alpha.skel", "beta.skel", "gamma.skel"}, recorder());
    finishLoading();
    ASSERT_EQ(_reports.size(), 2u);
    EXPECT_FLOAT_EQ(_reports[0], 1.0f / 3.0f - 0.01f);
    EXPECT_EQ(_reports[1], 1.0f);

    // recorder() appends to the same vectors each time, so the reports of the previous list must
    // go first.
    _reports.clear();
    manager().loadList({"alpha.skel", "gamma.skel", "delta.skel"}, recorder());
    finishLoading();
    ASSERT_EQ(_reports.size(), 2u);
    EXPECT_FLOAT_EQ(_reports[0], 1.0f - 0.01f);  // delta is the 3rd of the table's order
    EXPECT_EQ(_reports[1], 1.0f);
}

TEST_F(SkeletonLoadListTest, NothingToLoadReportsOnlyOne)
{
    // alpha is in the table, but only its .skel name matches, so both items drop out. The closing
    // 1.0 is still sent, so a caller waiting for it is not left hanging.
    manager().loadList({"unknown.skel", "alpha.json"}, recorder());
    finishLoading();
    EXPECT_EQ(_reports, std::vector<float>{1.0f});
}

TEST_F(SkeletonLoadListTest, PreloadedDataIsSharedAndUnloadListReleasesIt)
{
    manager().loadList({"alpha.skel", "beta.skel"}, nullptr);
    finishLoading();
    auto first = manager().newSkeleton("alpha", 0);
    auto second = manager().newSkeleton("alpha", 0);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(&first->getData(), &second->getData());

    // delta was never loaded, and naming it here does no harm. The shared atlas stays loaded while
    // beta, which also uses it, is still cached.
    manager().unloadList({"alpha.skel", "delta.skel"});
    EXPECT_FALSE(manager().isDataCached("alpha"));
    EXPECT_TRUE(manager().isDataCached("beta"));
    EXPECT_TRUE(manager().isAtlasLoaded("shared"));
    // Nodes made before keep their data; new ones still work.
    EXPECT_TRUE(first->findSlot("body_box"));
    EXPECT_TRUE(manager().newSkeleton("alpha", 0));
}

TEST_F(SkeletonLoadListTest, MissingSkeletonFileStopsWithAPackagingErrorOnTheMainThread)
{
    // The file is removed after loadData has run, which does not look at skeleton files, so the
    // gap is first noticed by the worker.
    std::filesystem::remove(_root.path() + "/anims/beta.skel");
    manager().loadList({"alpha.skel", "beta.skel"}, recorder());
    manager().waitForWorker();
    try {
        // The worker's error is thrown from the main loop and not from waitForWorker, so this is
        // the call that has to sit inside the try.
        engine::Director::getInstance().mainLoop(1.0f / 60.0f);
        FAIL() << "no error";
    } catch (const engine::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("beta.skel"), std::string::npos) << error.what();
    }
    // alpha is the first of two names, so it reports 1/2 - 0.01 = 0.49. After the error no 1.0
    // follows, while the data loaded before it stays cached.
    EXPECT_EQ(_reports, std::vector<float>{0.5f - 0.01f});
    EXPECT_TRUE(manager().isDataCached("alpha"));
    EXPECT_FALSE(manager().isDataCached("beta"));
}

}  // namespace
