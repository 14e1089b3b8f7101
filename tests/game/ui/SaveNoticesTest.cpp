/*
 * Boots the whole game headless on its shipped content and checks what the player is told when the
 * save is damaged or cannot be written. A test prepares the store path before it calls bootOn(),
 * since the state of that path decides which notice comes up. Frames are then run by hand, and the
 * open dialogs are read from the layer stack as plain texts.
 */
#include "game/ui/SaveNotices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/director/Director.h"
#include "engine/store/KeyValueStore.h"
#include "engine/textures/TextureCache.h"
#include "game/app/HeadlessBoot.h"
#include "game/ui/DialogLayer.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/LayerManager.h"
#include "tests/support/TestEngine.h"

namespace vellmoor {
namespace {

namespace fs = std::filesystem;

// The game booted headless on the shipped content with its store at a place
// each test prepares.
class SaveNoticesTest : public vtest::HeadlessEngineTest {
protected:
    void TearDown() override
    {
        // Pending texture loads must finish before the game is taken down, and the game goes
        // before the engine it runs on.
        engine::TextureCache::shared().waitForPendingLoads();
        boot.reset();
        HeadlessEngineTest::TearDown();
    }
    void bootOn(const std::string& storePath)
    {
        HeadlessOptions options;
        options.storePath = storePath;
        options.writablePath = engine().tempDir() + "/";
        options.fixedTime = vtest::HeadlessEngine::_defaultTime;
        // Kept in the fixture so that the booted game outlives this helper and stays up until
        // TearDown.
        boot.emplace(bootHeadless(vtest::contentRoot(), options));
        ASSERT_TRUE(*boot) << boot->error;
    }
    static void seconds(float s)
    {
        // Runs whole frames of 1/60 s until the time is reached: 1.0 gives about 60 frames, 0
        // gives none.
        for (float t = 0.0f; t < s; t += 1.0f / 60.0f) engine::Director::getInstance().mainLoop(1.0f / 60.0f);
    }
    // The texts of the dialogs on the stack, bottom first.
    static std::vector<std::string> dialogs()
    {
        std::vector<std::string> texts;
        for (BaseLayer* layer : LayerManager::getInstance().getLayers()) {
            // Other layers are skipped, so screens the game opened itself do not count.
            if (auto* dialog = dynamic_cast<DialogLayer*>(layer)) texts.push_back(dialog->getText());
        }
        return texts;
    }

    std::optional<HeadlessBootResult> boot;
};

TEST_F(SaveNoticesTest, ADamagedSaveIsToldWithWhereTheOldOneWasKept)
{
    const std::string path = engine().tempDir() + "/damaged.sqlite";
    // A run of 'x' has no valid SQLite header, so the store cannot read the file, keeps it under a
    // new name and starts empty.
    std::ofstream(path, std::ios::binary) << std::string(4096, 'x');
    bootOn(path);
    seconds(1.0f);
    const std::string expected =
        "Your saved progress could not be read and the game starts afresh. The old save "
        "was kept as " +
        path + ".corrupt.";
    EXPECT_EQ(dialogs(), std::vector<std::string>{expected});
    EXPECT_TRUE(fs::exists(path + ".corrupt"));
    // Told once.
    seconds(2.0f);
    EXPECT_EQ(dialogs().size(), 1u);
}

TEST_F(SaveNoticesTest, ProgressThatCannotBeSavedIsToldOnceAndSavedWhenItCan)
{
    // A folder where the store file should be.
    const std::string path = engine().tempDir() + "/blocked.sqlite";
    fs::create_directories(path);
    bootOn(path);
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.setIntegerForKey("player_gold", 300);
    seconds(1.0f);
    // A second change that cannot be saved must not bring a second dialog. The new value is still
    // served from memory.
    store.setIntegerForKey("player_gold", 310);
    seconds(1.0f);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0], LanguageManager::getInstance().getString("key_notice_cannot_save"));
    EXPECT_EQ(store.getIntegerForKey("player_gold"), 310);
    EXPECT_TRUE(store.hasUnsaved());
    // The way clears; within a few seconds the game saves on its own.
    fs::remove(path);
    // No value is set here, so the save has to come from the game's own retry; one extra second
    // leaves room for it.
    seconds(SaveNotices::_retrySeconds + 1.0f);
    EXPECT_FALSE(store.hasUnsaved());
    EXPECT_EQ(dialogs().size(), 1u);
    // Reopening makes the value come from the file and not from memory.
    store.close();
    store.open(path);
    EXPECT_EQ(store.getIntegerForKey("player_gold"), 310);
}

TEST_F(SaveNoticesTest, TheTextsAreInThePlayersLanguage)
{
    bootOn(engine().tempDir() + "/fine.sqlite");
    const engine::StoreNotice cannotSave{engine::StoreNotice::Kind::CannotSave, "x: database or disk is full"};
    const engine::StoreNotice setAside{engine::StoreNotice::Kind::DamagedSetAside, "/data/UserDefault.sqlite.corrupt"};
    // With no path to name, the text must not show its raw "%s".
    const engine::StoreNotice lost{engine::StoreNotice::Kind::DamagedSetAside, ""};
    LanguageManager::getInstance().setLanguage(LanguageFr);
    // rfind from position 0 is a test for a prefix: it returns 0 only when the text begins with
    // these words.
    EXPECT_EQ(SaveNotices::textFor(cannotSave).rfind("Votre progression ne peut pas être sauvegardée", 0), 0u);
    EXPECT_NE(SaveNotices::textFor(setAside).find("conservée sous /data/UserDefault.sqlite.corrupt."),
              std::string::npos);
    EXPECT_EQ(SaveNotices::textFor(lost).find("%s"), std::string::npos);
    LanguageManager::getInstance().setLanguage(LanguageJp);
    EXPECT_EQ(SaveNotices::textFor(cannotSave).rfind("現在、進行状況を保存できません", 0), 0u);
}

}  // namespace
}  // namespace vellmoor
