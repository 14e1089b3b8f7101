/*
 * Checks that sizes, positions, scales and edge names outside their limits stop the scene
 * descriptions from loading, with an error that names the element and the key. Each case is
 * written as a small scenes.plist into the engine's temporary directory and loaded by a freshly
 * reset UIManager. A last file holding the limits themselves must load, which shows that the
 * bounds are inclusive. The font atlas is then asked directly for sizes it must refuse.
 */
#include "game/ui/UILimits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "engine/base/ContentError.h"
#include "engine/io/FileUtils.h"
#include "engine/text/FontAliases.h"
#include "engine/text/FontAtlas.h"
#include "game/ui/UIManager.h"
#include "tests/support/TestEngine.h"

namespace vellmoor {
namespace {

std::string sceneFile(const std::string& elementKeys)
{
    // The first element is valid in each case and the tested keys go into the second, so an error
    // has to point at elements[1] and not just at the scene.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array><dict>"
           "<key>name</key><string>Menu</string><key>elements</key><array>"
           "<dict><key>type</key><integer>1</integer><key>name</key><string>ok</string></dict>"
           "<dict><key>type</key><integer>3</integer>" +
           elementKeys + "</dict></array></dict></array></plist>\n";
}

TEST(UILimitsTest, SizesBeyondWhatCanBeDrawnAreRefusedWithTheFileAndKey)
{
    vtest::HeadlessEngine engine;
    engine::FileUtils::shared().setResourceRoot(engine.tempDir());
    struct Case {
        std::string keys;
        const char* key;
        const char* reason;
    };
    const Case cases[] = {
        {"<key>fontSize</key><integer>2922752</integer>", "fontSize", "2922752 is outside 1..256"},
        {"<key>fontSize</key><integer>0</integer>", "fontSize", "0 is outside 1..256"},
        {"<key>textSize</key><real>300.5</real>", "textSize", "300.5 is outside 1..256"},
        {"<key>size</key><string>100000,20</string>", "size", "\"100000,20\": 100000 is outside 0..8192"},
        {"<key>size</key><string>20,-4</string>", "size", "\"20,-4\": -4 is outside 0..8192"},
        {"<key>pos</key><string>0,1e9</string>", "pos", "is outside -65536..65536"},
        {"<key>scaleY</key><real>1e6</real>", "scaleY", "1000000 is outside -64..64"},
        {"<key>zoomScale</key><real>-100</real>", "zoomScale", "-100 is outside -64..64"},
        {"<key>edge</key><string>top</string>", "edge", "is not \"left\", \"right\" or \"wide\""},
        {"<key>edge</key><integer>1</integer>", "edge", "is not \"left\""},
    };
    for (const Case& c : cases) {
        std::ofstream(engine.tempDir() + "/scenes.plist", std::ios::trunc) << sceneFile(c.keys);
        // The same path is rewritten for each case, so the cached file has to go, and the manager
        // has to be reset because load() does nothing more once scenes are loaded.
        engine::FileUtils::shared().purgeCache();
        UIManager::reset();
        try {
            UIManager::getInstance().load();
            ADD_FAILURE() << c.keys << " loaded";
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.file(), "scenes.plist [0] Menu.elements[1]") << c.keys;
            EXPECT_EQ(error.key(), c.key) << c.keys;
            // The reason is searched for as a part of the message, so a case may give just the
            // stable piece of it, as "pos" does without the printed number.
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
        // A refused load leaves no scenes behind, not even the valid first element's.
        EXPECT_TRUE(UIManager::getInstance().getScenes().empty());
    }
    // The largest allowed values load.
    std::ofstream(engine.tempDir() + "/scenes.plist", std::ios::trunc) << sceneFile(
        "<key>fontSize</key><integer>256</integer><key>size</key><string>8192,8192</string>"
        "<key>scale</key><real>-64</real><key>pos</key><string>-65536,65536</string>");
    engine::FileUtils::shared().purgeCache();
    UIManager::reset();
    UIManager::getInstance().load();
    ASSERT_EQ(UIManager::getInstance().getScenes().size(), 1u);
    UIManager::reset();
}

TEST(UILimitsTest, FontsAreNotRasterisedBeyondTheirLimit)
{
    vtest::HeadlessEngine engine;
    const std::string font = engine::FontAliases::shared().resolveOrDefault("Arial");
    ASSERT_FALSE(font.empty());
    EXPECT_TRUE(engine::FontAtlas::get(font, 40.0f, 1));
    // Infinity and NaN need their own checks: NaN compares false with both bounds, so a test
    // written as "too small or too large" would let it pass.
    EXPECT_FALSE(engine::FontAtlas::get(font, 2922752.0f, 0));
    EXPECT_FALSE(engine::FontAtlas::get(font, std::numeric_limits<float>::infinity(), 0));
    EXPECT_FALSE(engine::FontAtlas::get(font, std::numeric_limits<float>::quiet_NaN(), 0));
    // The third argument has a limit too: here the size is the 40 that worked above and the
    // request still fails.
    EXPECT_FALSE(engine::FontAtlas::get(font, 40.0f, 100000));
    engine::FontAtlas::purgeCache();
}

}  // namespace
}  // namespace vellmoor
