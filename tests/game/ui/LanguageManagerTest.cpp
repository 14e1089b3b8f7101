/*
 * Checks how the game picks a language, layers its texts and remembers the choice. A number in the
 * store wins over the device's code; without one, the code is searched for in the language file
 * names and a hit is stored. A lookup tries the chosen language, then English, and finally gives
 * back the key. The manager, the store and the log sink are shared, so their state has to be
 * prepared before load(), which does nothing on a manager that is already loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/JsonDocument.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Label.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/UIManager.h"
#include "platform/log/Log.h"
#include "tests/game/ui/UiTestSupport.h"

namespace {

using vellmoor::GameLanguage;
using vellmoor::LanguageManager;

constexpr const char* _key = LanguageManager::_storeKey;

class LanguageManagerTest : public vtest::UiTest {
protected:
    void TearDown() override
    {
        // The sink captures this fixture, so it must be removed before the fixture is destroyed; a
        // later log line would otherwise write into a dead vector.
        platform::setLogSink(nullptr);
        UiTest::TearDown();
    }
    static engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }
    static LanguageManager& texts() { return LanguageManager::getInstance(); }
    void captureLog()
    {
        platform::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    std::vector<std::string> logLines;
};

TEST_F(LanguageManagerTest, FirstStartGuessesFromTheDeviceCodeBySubstringOfTheFileName)
{
    struct Case {
        const char* code;
        int language;
        bool stored;
    };
    // The first table entry whose file name contains the code wins, and its index is stored. "so"
    // hits entry 0 through ".json". Without a hit the language is English, 1, and nothing is
    // stored. The empty code needs its own handling, since an empty string is contained in every
    // name.
    const Case cases[] = {
        {"ru", 8, true},                    // "language_ru.json"
        {"ja", 1, false},                   // the Japanese file is named with "jp"
        {"zh", 1, false}, {"gu", 0, true},  // inside "language_", common to all: the first entry
        {"so", 0, true},  {"fr", 11, true}, {"xx", 1, false}, {"", 1, false},  // a device that names no language
    };
    for (const Case& c : cases) {
        // Both steps make each case a first start: a loaded manager would ignore load(), and the
        // number stored by the case before would win over the new code.
        vtest::resetUi();
        store().deleteValueForKey(_key);
        loadTexts(c.code);
        EXPECT_EQ(texts().getLanguage(), c.language) << c.code;
        EXPECT_EQ(store().hasKey(_key), c.stored) << c.code;
        if (c.stored) {
            EXPECT_EQ(store().getIntegerForKey(_key, -1), c.language) << c.code;
        }
    }
}

TEST_F(LanguageManagerTest, RussianLayerFallsBackToEnglishAndThenToTheKey)
{
    loadTexts("ru");
    EXPECT_EQ(texts().getString("key_button_on"), "Вкл");
    EXPECT_EQ(texts().getString("key_only_english"), "Only in English");
    EXPECT_EQ(texts().getString("key_missing_everywhere"), "key_missing_everywhere");
    EXPECT_EQ(texts().getString(""), "");
    // A member that is not a text is not a text.
    EXPECT_EQ(texts().getString("key_number"), "key_number");
}

TEST_F(LanguageManagerTest, StoredChoiceWinsOverTheDeviceAndIsNotGuessedAgain)
{
    // 0 is the index of German, so the stored choice and the device's "ru" disagree and the result
    // shows which one counts.
    store().setIntegerForKey(_key, 0);
    loadTexts("ru");
    EXPECT_EQ(texts().getLanguage(), vellmoor::LanguageDe);
    EXPECT_EQ(texts().getString("key_title"), "Titel");
    EXPECT_EQ(texts().getCurrentLanguage(), vellmoor::LanguageDe);
}

TEST_F(LanguageManagerTest, StoredValueOutsideTheTableMeansEnglish)
{
    // The table has the indices 0 to 13. A value outside it still counts as a stored choice, so
    // the device's "ru" is not guessed either.
    store().setIntegerForKey(_key, 99);
    loadTexts("ru");
    EXPECT_EQ(texts().getLanguage(), vellmoor::LanguageEn);
    EXPECT_EQ(texts().getCurrentLanguage(), vellmoor::LanguageEn);
    EXPECT_EQ(texts().getString("key_title"), "Title");
}

TEST_F(LanguageManagerTest, BrokenLanguageLayerFallsThroughToEnglishWithoutALogLine)
{
    captureLog();
    loadTexts("fr");
    // The language stays French although its file gives no texts; only the lookups move on to
    // English.
    EXPECT_EQ(texts().getLanguage(), vellmoor::LanguageFr);
    EXPECT_EQ(texts().getString("key_button_on"), "On");
    EXPECT_TRUE(logLines.empty());
}

TEST_F(LanguageManagerTest, EnglishFileThatDoesNotParseLogsOneLineAndEveryLookupGivesItsKey)
{
    engine::FileUtils::shared().setResourceRoot(vtest::fixturesDir("ui-framework/broken-language"));
    captureLog();
    // Asks for German, so that a missing German text can be blamed on the English file alone.
    store().setIntegerForKey(_key, 0);
    vellmoor::AppUtils::setDeviceServices(std::make_shared<platform::NullDeviceServices>("de"));
    texts().load();
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "Language file parsing error!");
    // The German file exists and parses, but no layer is loaded.
    EXPECT_EQ(texts().getString("key_title"), "key_title");
}

TEST_F(LanguageManagerTest, LoadTwiceDoesNothing)
{
    loadTexts("ru");
    // Deleting the key makes a second load visible: if it ran, it would guess from "ru" and store
    // 8 again.
    store().deleteValueForKey(_key);
    texts().load();
    EXPECT_FALSE(store().hasKey(_key));
    EXPECT_EQ(texts().getString("key_button_on"), "Вкл");
}

TEST_F(LanguageManagerTest, SetLanguageStoresItAndRebuildsTheSceneTexts)
{
    loadTexts("en");
    engine::RefPtr<engine::Node> before = engine::Node::create();
    vellmoor::UIManager::getInstance().loadScene("Skipping", before.get());
    EXPECT_EQ(before->getChildByName<engine::Label>("label")->getString(), "Title");

    // The change must also reach scenes that were loaded before: if the description of "Skipping"
    // were kept with its English texts filled in, the second loadScene would still give "Title".
    texts().setLanguage(vellmoor::LanguageDe);
    EXPECT_EQ(texts().getCurrentLanguage(), vellmoor::LanguageDe);
    EXPECT_EQ(store().getIntegerForKey(_key, -1), 0);
    engine::RefPtr<engine::Node> after = engine::Node::create();
    vellmoor::UIManager::getInstance().loadScene("Skipping", after.get());
    EXPECT_EQ(after->getChildByName<engine::Label>("label")->getString(), "Titel");
    // Screens built before keep their texts.
    EXPECT_EQ(before->getChildByName<engine::Label>("label")->getString(), "Title");

    texts().setLanguage(vellmoor::LanguageEn);
    EXPECT_EQ(texts().getString("key_title"), "Title");
    // 14 is the first value past the table. The language is English after the call, as it was
    // before.
    texts().setLanguage(static_cast<GameLanguage>(14));
    EXPECT_EQ(texts().getCurrentLanguage(), vellmoor::LanguageEn);
}

TEST_F(LanguageManagerTest, TableHasFourteenLanguagesWithTheirNameKeys)
{
    EXPECT_EQ(texts().getLanguageCount(), 14);
    EXPECT_EQ(texts().getCurrentLanguage(), vellmoor::LanguageEn);  // nothing stored
    // The name keys say "kr" and "vn" where the enum says Ko and Vi, so a key cannot be built from
    // the enum name and has to come from the table.
    EXPECT_EQ(texts().getLanguageName(vellmoor::LanguageKo), "key_lang_kr");
    EXPECT_EQ(texts().getLanguageName(vellmoor::LanguageVi), "key_lang_vn");
    EXPECT_EQ(texts().getLanguageName(vellmoor::LanguageTw), "key_lang_tw");
    EXPECT_EQ(LanguageManager::getLanguageTable().at(vellmoor::LanguageJp).first, "language_jp.json");
}

TEST(ShippedLanguageFilesTest, EveryFileParsesAndEnglishNamesEveryLanguage)
{
    // This test has no fixture, so it brings its own engine, and the search paths must be set
    // before the first file is read.
    vtest::HeadlessEngine engine;
    engine.useGameSearchPaths();
    for (const auto& [language, entry] : LanguageManager::getLanguageTable()) {
        const std::string text = engine::FileUtils::shared().getStringFromFile(entry.first);
        engine::JsonValue document;
        engine::JsonParseError error;
        EXPECT_FALSE(text.empty()) << entry.first;
        EXPECT_TRUE(engine::parseJson(text, document, error) && document.IsObject()) << entry.first << error.reason;
    }
    // Drops whatever an earlier test loaded; load() would otherwise leave it in place.
    vtest::resetUi();
    LanguageManager::getInstance().load();
    for (const auto& [language, entry] : LanguageManager::getLanguageTable()) {
        // A lookup that finds no text returns its key, so a result equal to the key means the
        // language has no name.
        EXPECT_NE(LanguageManager::getInstance().getString(entry.second), entry.second) << entry.second;
    }
    vtest::resetUi();
}

}  // namespace
