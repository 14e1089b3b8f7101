/*
 * Exercises the shared texture cache: loading by name, lookup, removal, loading in the background
 * and size-only textures. Pointer comparisons show whether a call gave back the cached texture or
 * made a new one. A background load takes two steps here: waitForPendingLoads lets the loading
 * finish, and the next Director::mainLoop runs the callbacks. What gets loaded also depends on the
 * director's renderer, since without one that draws, a texture has a size but no pixels.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/textures/TextureCache.h"
#include "tests/engine/textures/MediaTestSupport.h"

using engine::Texture2D;
using engine::TextureCache;

class TextureCacheTest : public vtest::MediaTest {};

TEST_F(TextureCacheTest, LoadsOnceAndKeysByFullPath)
{
    TextureCache& cache = TextureCache::shared();
    Texture2D* texture = cache.addImage("bar-20x10.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 20);
    EXPECT_EQ(texture->height(), 10);
    EXPECT_EQ(texture->path(), engine::FileUtils::shared().fullPathForFilename("bar-20x10.png"));
    EXPECT_EQ(cache.addImage("bar-20x10.png"), texture);
    EXPECT_EQ(cache.getTextureForKey("bar-20x10.png"), texture);
    // The short name and the full path lead to the same entry, so one file cannot end up in the
    // cache twice under both.
    EXPECT_EQ(cache.getTextureForKey(texture->path()), texture);
    EXPECT_EQ(cache.textureCount(), 1u);
}

TEST_F(TextureCacheTest, MissingOrBrokenImagesGiveNull)
{
    TextureCache& cache = TextureCache::shared();
    for (const char* name : {"absent.png", "corrupt.png", "not-an-image.png", ""}) {
        EXPECT_EQ(cache.addImage(name), nullptr) << name;
    }
    EXPECT_EQ(cache.textureCount(), 0u);
}

TEST_F(TextureCacheTest, RemovingKeepsTexturesAliveForTheirHolders)
{
    TextureCache& cache = TextureCache::shared();
    // The RefPtr holds its own reference, so the texture outlives its removal from the cache.
    engine::RefPtr<Texture2D> held = cache.addImage("bar-20x10.png");
    cache.addImage("red-blue-4x2.png");
    cache.removeTexture(held.get());
    EXPECT_EQ(cache.getTextureForKey("bar-20x10.png"), nullptr);
    EXPECT_EQ(held->width(), 20);
    cache.removeTextureForKey("red-blue-4x2.png");
    EXPECT_EQ(cache.textureCount(), 0u);

    Texture2D* again = cache.addImage("bar-20x10.png");
    // The old texture is still alive through held, so the file was loaded again as a second
    // texture with an id of its own.
    EXPECT_NE(again->id(), held->id());
    cache.removeAllTextures();
    EXPECT_EQ(cache.textureCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadsCompleteOnTheMainThreadInRequestOrder)
{
    TextureCache& cache = TextureCache::shared();
    engine::Texture2D* cached = cache.addImage("red-blue-4x2.png");
    struct Done {
        std::string name;
        Texture2D* texture;
        unsigned long long frame;
        std::thread::id thread;
    };
    std::vector<Done> done;
    engine::Director& director = engine::Director::getInstance();
    for (const char* name : {"bar-20x10.png", "absent.png", "red-blue-4x2.png", "corrupt.png", "sheets/ui-sheet.png"}) {
        // The callback keeps references to done and director, so both must still exist when
        // mainLoop runs it. Failed loads call back too, with a null texture.
        cache.addImageAsync(name, [&done, &director, name = std::string(name)](Texture2D* texture) {
            done.push_back({name, texture, director.getTotalFrames(), std::this_thread::get_id()});
        });
    }
    EXPECT_TRUE(done.empty());  // never before a frame
    cache.waitForPendingLoads();
    EXPECT_TRUE(done.empty());
    // Callbacks see the same frame number as this one, so they run before the frame counter moves
    // on.
    const unsigned long long before = director.getTotalFrames();
    director.mainLoop(1.0f / 60.0f);

    ASSERT_EQ(done.size(), 5u);
    const std::vector<std::string> order = {"bar-20x10.png", "absent.png", "red-blue-4x2.png", "corrupt.png",
                                            "sheets/ui-sheet.png"};
    for (std::size_t i = 0; i < done.size(); ++i) {
        EXPECT_EQ(done[i].name, order[i]);
        EXPECT_EQ(done[i].frame, before) << "completes inside the frame that follows";
        EXPECT_EQ(done[i].thread, std::this_thread::get_id());
    }
    ASSERT_NE(done[0].texture, nullptr);
    EXPECT_EQ(done[0].texture->getContentSize(), engine::Size(20, 10));
    EXPECT_EQ(cache.getTextureForKey("bar-20x10.png"), done[0].texture);
    EXPECT_EQ(done[1].texture, nullptr);
    // This image was cached before the request. Its callback still waits for its turn, third, and
    // gets the existing texture.
    EXPECT_EQ(done[2].texture, cached);
    EXPECT_EQ(done[3].texture, nullptr);
    ASSERT_NE(done[4].texture, nullptr);
    EXPECT_EQ(done[4].texture->width(), 64);
}

TEST_F(TextureCacheTest, AsyncLoadOfAnImageLoadedMeanwhileGivesTheCachedOne)
{
    TextureCache& cache = TextureCache::shared();
    Texture2D* result = nullptr;
    cache.addImageAsync("bar-20x10.png", [&result](Texture2D* texture) { result = texture; });
    cache.waitForPendingLoads();
    // The background load is finished but not yet delivered, so this call makes the texture first.
    // The delivery then has to find it in the cache and not add a second one.
    Texture2D* direct = cache.addImage("bar-20x10.png");
    engine::Director::getInstance().mainLoop(1.0f / 60.0f);
    EXPECT_EQ(result, direct);
    EXPECT_EQ(cache.textureCount(), 1u);
}

TEST_F(TextureCacheTest, RunsThatDrawNothingGetSizesWithoutPixelsUntilARendererDraws)
{
    TextureCache& cache = TextureCache::shared();
    engine::Director& director = engine::Director::getInstance();
    // The size-only path depends on this precondition; with a drawing renderer the pixels would be
    // decoded at once.
    ASSERT_FALSE(director.getRenderer().drawsAnything());
    Texture2D* sized = cache.addImage("bar-20x10.png");
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->width(), 20);
    EXPECT_EQ(sized->height(), 10);
    EXPECT_FALSE(sized->hasPixels());
    EXPECT_EQ(cache.addImage("bar-20x10.png"), sized);

    engine::RecordingRenderer drawing;
    director.setRenderer(&drawing);
    Texture2D* decoded = cache.addImage("bar-20x10.png");
    ASSERT_NE(decoded, nullptr);
    EXPECT_TRUE(decoded->hasPixels());
    // Four bytes a pixel: 20 x 10 x 4 = 800.
    EXPECT_EQ(decoded->pixels().size(), 20u * 10u * 4u);
    EXPECT_EQ(cache.textureCount(), 1u);
    // The director holds a plain pointer to the local renderer, so it is taken out before the test
    // ends.
    director.setRenderer(nullptr);
    // Once decoded, the pixels serve every later caller.
    EXPECT_EQ(cache.addImage("bar-20x10.png"), decoded);
}
