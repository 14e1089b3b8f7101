#pragma once

#include <string>

#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "tests/support/TestEngine.h"

namespace vtest {

// A headless engine on the media fixtures, with the texture and sprite-frame
// caches emptied before and after each test.
class MediaTest : public HeadlessEngineTest {
protected:
    std::string resourceRoot() const override { return fixturesDir("media"); }
    void SetUp() override
    {
        HeadlessEngineTest::SetUp();
        engine::TextureCache::shared().waitForPendingLoads();
        engine::TextureCache::shared().removeAllTextures();
        engine::SpriteFrameCache::shared().removeAll();
    }
    void TearDown() override
    {
        engine::TextureCache::shared().waitForPendingLoads();
        engine::SpriteFrameCache::shared().removeAll();
        engine::TextureCache::shared().removeAllTextures();
        HeadlessEngineTest::TearDown();
    }
};

}  // namespace vtest
