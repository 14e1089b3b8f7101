/*
 * Checks loading, lookup, removal and failure of sprite sheets in the shared frame cache. Every
 * test works on that one instance, and the exact frame counts hold only if it is empty when a test
 * starts. The cache tracks frames by name and also which sheets are loaded, so the tests check
 * both after each change.
 */
#include <gtest/gtest.h>

#include "engine/base/ContentError.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/engine/textures/MediaTestSupport.h"

using engine::SpriteFrameCache;

class SpriteFrameCacheTest : public vtest::MediaTest {};

TEST_F(SpriteFrameCacheTest, ReadsFramesWithTheirRectsOffsetsAndSizes)
{
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    cache.addSpriteFramesWithFile("sheets/ui.plist");
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("sheets/ui.plist"));
    ASSERT_EQ(cache.frameCount(), 2u);

    engine::SpriteFrame* button = cache.getSpriteFrameByName("btn-blue");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getRect(), engine::BoxRect(0, 0, 32, 16));
    EXPECT_EQ(button->getOriginalSize(), engine::Size(32, 16));
    ASSERT_NE(button->getTexture(), nullptr);
    // The frame refers to the whole 64 texel wide sheet, not to a cut-out; its rectangle selects
    // the part. Both frames of the sheet share this texture object.
    EXPECT_EQ(button->getTexture()->width(), 64);

    engine::SpriteFrame* gem = cache.getSpriteFrameByName("ic-gem.png");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->getRect(), engine::BoxRect(32, 0, 10, 12));
    EXPECT_EQ(gem->getOffset(), engine::Vector2(1, -2));
    // The rectangle covers only 10x12 texels of a 14x16 picture; the offset places that part
    // within the full size.
    EXPECT_EQ(gem->getOriginalSize(), engine::Size(14, 16));
    EXPECT_EQ(gem->getTexture(), button->getTexture());
    // Names must match exactly, extension included.
    EXPECT_EQ(cache.getSpriteFrameByName("ic-gem"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovesBySheetKeepingNamesALaterSheetTookOver)
{
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    cache.addSpriteFramesWithFile("sheets/ui.plist");
    // A counted reference, so the frame outlives its removal from the cache below.
    engine::RefPtr<engine::SpriteFrame> held = cache.getSpriteFrameByName("ic-gem.png");
    cache.addSpriteFramesWithFile("sheets/other.plist");
    // Both sheets define this name, and the one loaded later wins.
    EXPECT_EQ(cache.getSpriteFrameByName("btn-blue")->getRect(), engine::BoxRect(0, 16, 16, 16));

    cache.removeSpriteFramesFromFile("sheets/ui.plist");
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("sheets/ui.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("ic-gem.png"), nullptr);
    ASSERT_NE(cache.getSpriteFrameByName("btn-blue"), nullptr);  // belongs to other.plist now
    EXPECT_NE(cache.getSpriteFrameByName("ic-other"), nullptr);
    EXPECT_EQ(held->getRect().width, 10);  // holders keep their frame

    cache.removeAll();
    // Clearing also forgets which sheets were loaded. Otherwise the next load could be taken for a
    // repeat and add nothing.
    EXPECT_EQ(cache.frameCount(), 0u);
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("sheets/other.plist"));
    cache.addSpriteFramesWithFile("sheets/ui.plist");  // loads again after removal
    EXPECT_EQ(cache.frameCount(), 2u);
}

TEST_F(SpriteFrameCacheTest, BrokenSheetsThrowNamingFileAndKeyAndAddNothing)
{
    struct Case {
        const char* sheet;
        const char* key;
    };
    const Case cases[] = {
        {"sheets/bad-rect.plist", "frames/broken/frame"},
        {"sheets/outside.plist", "frames/too-wide/frame"},
        {"sheets/missing-image.plist", "metadata/textureFileName"},
        {"sheets/no-metadata.plist", "metadata"},
        {"sheets/absent.plist", ""},
    };
    // Each sheet must throw a ContentError that carries the file and the path of the key at fault.
    // Reaching the line after the load is itself a failure.
    for (const Case& c : cases) {
        try {
            SpriteFrameCache::shared().addSpriteFramesWithFile(c.sheet);
            ADD_FAILURE() << c.sheet << " loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), c.sheet);
            EXPECT_EQ(e.key(), c.key) << e.what();
        }
        EXPECT_FALSE(SpriteFrameCache::shared().isSpriteFramesWithFileLoaded(c.sheet)) << c.sheet;
    }
    // Checked after all the cases, so a sheet that fails partway may not leave any frames behind.
    EXPECT_EQ(SpriteFrameCache::shared().frameCount(), 0u);
}
