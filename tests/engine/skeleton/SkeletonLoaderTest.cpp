#include <gtest/gtest.h>

#include <thread>

#include "engine/base/ContentError.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

class SkeletonLoaderTest : public vtest::HeadlessEngineTest {
protected:
    void SetUp() override
    {
        HeadlessEngineTest::SetUp();
        engine().useGameSearchPaths();
        SkeletonCache::shared().clear();
    }
    void TearDown() override
    {
        SkeletonCache::shared().clear();
        HeadlessEngineTest::TearDown();
    }
};

}  // namespace

TEST_F(SkeletonLoaderTest, CacheParsesOncePerFileAndScale)
{
    auto a = SkeletonCache::shared().get("swordman.skel", "swordman.atlas", 1.0f);
    auto b = SkeletonCache::shared().get("swordman.skel", "swordman.atlas", 1.0f);
    auto big = SkeletonCache::shared().get("swordman.skel", "swordman.atlas", 2.0f);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), big.get());
    EXPECT_FLOAT_EQ(big->bones[1].y, 2 * a->bones[1].y);
    EXPECT_TRUE(SkeletonCache::shared().contains("swordman.skel"));
    SkeletonCache::shared().remove("swordman.skel");
    EXPECT_FALSE(SkeletonCache::shared().contains("swordman.skel"));
    EXPECT_NE(a->findAnimation("attack1"), nullptr);  // holders keep their data
}

TEST_F(SkeletonLoaderTest, NodesFromBothEncodingsMatch)
{
    auto binary = SkeletonNode::createWithFile("mage.skel", "mage.atlas");
    auto json = SkeletonNode::createWithFile("mage.json", "mage.atlas");
    ASSERT_TRUE(binary && json);
    EXPECT_TRUE(binary->getData().sameModel(json->getData()));
    EXPECT_NE(binary->setAnimation(0, "dash", false), nullptr);
}

TEST_F(SkeletonLoaderTest, MissingFilesNameTheFile)
{
    try {
        SkeletonCache::shared().get("nobody.skel", "nobody.atlas");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "nobody.atlas");
    }
    try {
        SkeletonLoader::load("nobody.skel", "");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "nobody.skel");
        EXPECT_NE(std::string(e.what()).find("file not found"), std::string::npos);
    }
}

TEST_F(SkeletonLoaderTest, RegionsResolveAgainstTheAtlas)
{
    const std::string json = skeltest::fixture("paged.json");
    const std::string atlas = skeltest::fixture("paged.atlas");
    try {
        SkeletonLoader::load(json, atlas);
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("region ruby is not in the atlas"), std::string::npos) << e.what();
    }
    try {
        SkeletonLoader::load(json, "");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("needs an atlas"), std::string::npos) << e.what();
    }
    auto regions = SkeletonLoader::loadAtlas(atlas);
    EXPECT_EQ(regions->findRegion("blade"), 0);
}

TEST_F(SkeletonLoaderTest, WorkerPreloadsWhileTheMainThreadLoadsOthers)
{
    const std::vector<std::string> preload = {"rat", "bee", "demon", "lich", "worm"};
    std::thread worker([&] {
        for (const auto& n : preload) SkeletonCache::shared().get(n + ".skel", n + ".atlas");
    });
    for (const char* n : {"swordman", "archer", "ghost"}) SkeletonCache::shared().get(std::string(n) + ".skel", "");
    worker.join();
    for (const auto& n : preload) EXPECT_TRUE(SkeletonCache::shared().contains(n + ".skel")) << n;
}
