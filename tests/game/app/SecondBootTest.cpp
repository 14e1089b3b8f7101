#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/director/Director.h"
#include "game/actors/enemies/Enemy.h"
#include "game/app/HeadlessBoot.h"
#include "game/battle/StageManager.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

// A content folder made of the shipped one with the files of an overlay
// fixture in place of theirs (every other file is a link to the shipped one).
std::string overlaidContent(const std::string& overlay, const std::string& target)
{
    const fs::path content = vtest::contentRoot();
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(content)) {
        const fs::path relative = fs::relative(entry.path(), content);
        const fs::path made = fs::path(target) / relative;
        if (entry.is_directory()) {
            fs::create_directories(made);
        } else if (fs::exists(fs::path(overlay) / relative)) {
            fs::copy_file(fs::path(overlay) / relative, made);
        } else {
            fs::create_symlink(entry.path(), made);
        }
    }
    return target;
}

class SecondBootTest : public vtest::HeadlessEngineTest {
protected:
    vellmoor::HeadlessOptions options() const
    {
        vellmoor::HeadlessOptions result;
        result.fixedTime = vtest::HeadlessEngine::_defaultTime;
        return result;
    }
};

// The overlay has 3 enemy configurations and 2 zones; the shipped content more.
TEST_F(SecondBootTest, TheSecondContentFolderIsReadAfresh)
{
    const std::string second =
        overlaidContent(vtest::fixturesDir("game-app/second-boot"), engine().tempDir() + "/second");
    {
        auto first = vellmoor::bootHeadless(vtest::contentRoot(), options());
        ASSERT_TRUE(first) << first.error;
        ASSERT_NE(vellmoor::Enemy::getConfigs().size(), 3u);
        ASSERT_NE(vellmoor::StageManager::getInstance().getZoneCount(), 2);
    }
    auto boot = vellmoor::bootHeadless(second, options());
    ASSERT_TRUE(boot) << boot.error;
    EXPECT_EQ(vellmoor::Enemy::getConfigs().size(), 3u);
    EXPECT_EQ(vellmoor::StageManager::getInstance().getZoneCount(), 2);
    engine::Director::getInstance().reset();
}

}  // namespace
