/*
 * Loads skeletons through the engine's file search and checks the shared cache, the errors for
 * absent files and regions, and the path from atlas region to drawn quad. The cache is one object
 * for the whole process, so the fixture empties it around each test. SkeletonLoader joins a
 * skeleton with its atlas, the cache keeps the results by file and scale, and SkeletonNode draws
 * them, asking a provider for the texture of a page. That provider is also shared by all nodes and
 * has to be reset by the test that sets it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/base/ContentError.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

class SkeletonLoaderTest : public vtest::HeadlessEngineTest {
protected:
    // The base set-up comes first because engine() is used right after it. Clearing the cache then
    // makes each test load its files afresh.
    void SetUp() override
    {
        HeadlessEngineTest::SetUp();
        engine().useGameSearchPaths();
        SkeletonCache::shared().clear();
    }
    // Undoes SetUp in reverse, emptying the cache while the engine is still up.
    void TearDown() override
    {
        SkeletonCache::shared().clear();
        HeadlessEngineTest::TearDown();
    }
};

}  // namespace

TEST_F(SkeletonLoaderTest, CacheParsesOncePerFileAndScale)
{
    // The same files at the same scale give the same object. Another scale needs its own entry,
    // since lengths are multiplied at load time.
    auto a = SkeletonCache::shared().get("swordman.skel", "swordman.atlas", 1.0f);
    auto b = SkeletonCache::shared().get("swordman.skel", "swordman.atlas", 1.0f);
    auto big = SkeletonCache::shared().get("swordman.skel", "swordman.atlas", 2.0f);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), big.get());
    EXPECT_FLOAT_EQ(big->bones[1].y, 2 * a->bones[1].y);
    // The cache is asked by skeleton name alone here, although the file was loaded at two scales.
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
        // Both files are absent and the error names the atlas, so the atlas is looked for first.
        // The second block passes no atlas to get the skeleton's own error.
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

// One skeleton fails in two ways: its atlas lacks a region it uses, or it uses regions and gets no
// atlas at all.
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

// Two threads fill the cache at once with different names, so a lost entry or a data race would
// come from the cache's own bookkeeping. An exception in the worker would end the process.
TEST_F(SkeletonLoaderTest, WorkerPreloadsWhileTheMainThreadLoadsOthers)
{
    const std::vector<std::string> preload = {"rat", "bee", "demon", "lich", "worm"};
    std::thread worker([&] {
        for (const auto& n : preload) SkeletonCache::shared().get(n + ".skel", n + ".atlas");
    });
    for (const char* n : {"swordman", "archer", "ghost"}) {
        SkeletonCache::shared().get(std::string(n) + ".skel", std::string(n) + ".atlas");
    }
    // The join must precede the checks, which expect the worker to have finished.
    worker.join();
    for (const auto& n : preload) EXPECT_TRUE(SkeletonCache::shared().contains(n + ".skel")) << n;
}

TEST_F(SkeletonLoaderTest, RegionsDrawWithTheirPageTexture)
{
    // "gem" names a region the atlas lacks; drop it to get a loadable skeleton.
    std::string text = skeltest::readText(skeltest::fixture("paged.json"));
    // The count 6 includes both quotes. Only the first match is replaced, and a fixture without it
    // makes replace throw.
    text.replace(text.find("\"ruby\""), 6, "\"gem\"");
    auto atlas = SkeletonLoader::loadAtlas(skeltest::fixture("paged.atlas"));
    auto data = std::make_shared<SkeletonData>(readSkeletonJson(text, "paged.json"));
    // The loader resolves region paths against the atlas; load the file the way content is.
    const std::string path = engine().tempDir() + "/paged.json";
    {
        // The inner scope closes the stream, so the text is on disk before load reads it.
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    auto loaded = SkeletonLoader::load(path, atlas);
    // Just a recognisable value to compare; it points at no texture and must never be
    // dereferenced.
    const Texture2D* page = reinterpret_cast<const Texture2D*>(0x1000);
    int asked = -1;
    // The lambda refers to locals of this test, so it must be removed before they go out of scope.
    SkeletonNode::setPageTextureProvider([&](const Atlas&, int p) {
        asked = p;
        return page;
    });
    auto node = SkeletonNode::create(loaded);
    RecordingRenderer recorder;
    node->visit(recorder, AffineTransform::identity(), 255, ColorRGB::white());
    SkeletonNode::setPageTextureProvider(nullptr);
    const auto quads = recorder.quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(quads[0].texture, page);
    EXPECT_EQ(quads[0].textureRect, BoxRect(0, 0, 16, 32));
    EXPECT_EQ(quads[1].textureRect, BoxRect(16, 0, 8, 8));
    // Resolving regions must not affect the comparison: data was read without the atlas.
    EXPECT_TRUE(data->sameModel(*loaded));
}
