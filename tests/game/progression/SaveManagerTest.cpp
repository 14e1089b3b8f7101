/*
 * Checks how saved values reach the key-value store and come back from it. Global values each have
 * a named entry of their own, while the values of one hero share a single block of 19 records, 68
 * bytes each, under an entry such as "sm_data". The tests go through the typed getters and
 * setters, and also read or plant raw entries in the store to pin down the stored format. Per-hero
 * keys work only after loadData() has chosen a hero. A restart drops the manager and reopens the
 * store, which shows what was really persisted.
 */
#include "game/progression/SaveManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <stdexcept>

#include "engine/store/KeyValueStore.h"
#include "tests/support/TestEngine.h"

namespace vellmoor {
namespace {

using Bytes = SaveManager::Bytes;

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

// A stored record set: records laid end to end, key little-endian, text padded with NULs.
void appendRecord(Bytes& bytes, std::int32_t key, const std::string& text)
{
    // The unsigned copy keeps the bit pattern of negative keys: -5 becomes 0xFFFFFFFB and is
    // stored as FB FF FF FF.
    const auto raw = static_cast<std::uint32_t>(key);
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>((raw >> shift) & 0xFFu));
    }
    // The zeroed buffer supplies the padding. Text of 64 bytes or more fills it completely and
    // leaves no NUL, which the damaged-record test uses on purpose.
    std::uint8_t value[SaveManager::_textSize] = {};
    std::memcpy(value, text.data(), std::min(text.size(), sizeof value));
    bytes.insert(bytes.end(), value, value + sizeof value);
}

// Builds a complete set in key order. Key 1 is the level, so a test can recognise the loaded set
// by a level that differs from the default 1.
Bytes recordSet(const std::string& levelText)
{
    Bytes bytes;
    for (int key = 0; key < SaveKeyPerHeroCount; ++key) {
        appendRecord(bytes, key, key == 1 ? levelText : SaveManager::getDefaultText(static_cast<SaveKey>(key)));
    }
    return bytes;
}

class SaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine must exist before the first getInstance(), because creating the manager
        // already reads and writes the store.
        _engine.emplace(vtest::fixturesDir("game-services/root"));
        SaveManager::reset();
    }
    void TearDown() override
    {
        SaveManager::reset();
        _engine.reset();
    }
    // The process ends and the game starts again on the same store.
    SaveManager& restart()
    {
        // The manager is dropped before the store reopens, so the new instance knows only what was
        // stored. References taken before this call belong to the old instance; use the returned
        // one.
        SaveManager::reset();
        _engine->reopenStore();
        return SaveManager::getInstance();
    }

    std::optional<vtest::HeadlessEngine> _engine;
};

// Creating the manager is enough to write the first-launch entries. The fallbacks passed here,
// such as -1 and "?", mostly differ from the expected values, so a missing entry cannot pass as a
// written one. Gold, gems and allies stay absent and read as the caller's fallback, and no hero
// block is written either.
TEST_F(SaveManagerTest, FreshInstallationWritesTheFirstLaunchValues)
{
    SaveManager& save = SaveManager::getInstance();
    EXPECT_TRUE(store().getBoolForKey("first_launch", false));
    EXPECT_EQ(store().getStringForKey("unlocked_players", "?"), "0");
    EXPECT_EQ(store().getStringForKey("player_costumes", "?"), "0,0,0,0,0");
    EXPECT_EQ(store().getStringForKey("daily_reward_received", "?"), "0");
    EXPECT_EQ(save.getInt(SaveKey::DailyRewardReceived, -1), 0);
    EXPECT_TRUE(save.getBool(SaveKey::SoundOn, false));
    EXPECT_TRUE(save.getBool(SaveKey::MusicOn, false));
    EXPECT_EQ(save.getInt(SaveKey::ShopSalePercent, -1), 0);
    EXPECT_EQ(save.getInt(SaveKey::OnlineReward, -1), 0);
    EXPECT_EQ(save.getInt(SaveKey::PlayerGold, 0), 0);
    EXPECT_EQ(save.getInt(SaveKey::PlayerGem, 0), 0);
    EXPECT_FALSE(store().hasKey("player_gold"));
    EXPECT_FALSE(store().hasKey("unlocked_allies"));
    EXPECT_TRUE(save.getIntSet(SaveKey::UnlockedAllies, "").empty());
    EXPECT_EQ(save.getIntSet(SaveKey::UnlockedPlayers, ""), (std::set<int>{0}));
    EXPECT_FALSE(store().hasKey("RATE_QUIT_ON"));
    for (const char* entry : {"sm_data", "warrius_data", "mage_data", "bd_data", "archer_data"}) {
        EXPECT_FALSE(store().hasKey(entry)) << entry;
    }
}

// Values changed in the first run must not be overwritten with defaults in the second: the
// unlocked list starts as "0", becomes "0,3", and stays so.
TEST_F(SaveManagerTest, SecondRunOnlySetsRateQuit)
{
    SaveManager::getInstance().setBool(SaveKey::SoundOn, false);
    SaveManager::getInstance().addInt(SaveKey::UnlockedPlayers, 3, "");
    SaveManager::getInstance().setInt(SaveKey::OnlineReward, 4);

    SaveManager& save = restart();
    EXPECT_TRUE(store().getBoolForKey("RATE_QUIT_ON", false));
    EXPECT_FALSE(save.getBool(SaveKey::SoundOn, true));
    EXPECT_EQ(save.getString(SaveKey::UnlockedPlayers, ""), "0,3");
    EXPECT_EQ(save.getInt(SaveKey::OnlineReward, 0), 4);
    EXPECT_EQ(save.getString(SaveKey::PlayerCostumes, ""), "0,0,0,0,0");
}

TEST_F(SaveManagerTest, MarkerWithoutSomeDefaultsGetsTheMissingOnesAndKeepsTheRest)
{
    // What a kill during a first launch of an older build, which wrote the
    // marker first and each default in its own commit, leaves behind.
    SaveManager::getInstance().setBool(SaveKey::SoundOn, false);
    SaveManager::getInstance().addInt(SaveKey::UnlockedPlayers, 2, "");
    // The first_launch marker stays in the store, so the next start has to notice each missing
    // entry by itself instead of trusting the marker.
    for (const char* name : {"music_on", "daily_reward_received", "shop_sale_percent", "player_costumes"}) {
        store().deleteValueForKey(name);
    }

    SaveManager& save = restart();
    EXPECT_TRUE(save.getBool(SaveKey::MusicOn, false));
    EXPECT_EQ(store().getStringForKey("daily_reward_received", "?"), "0");
    EXPECT_EQ(store().getStringForKey("shop_sale_percent", "?"), "0");
    EXPECT_EQ(store().getStringForKey("player_costumes", "?"), "0,0,0,0,0");
    EXPECT_FALSE(save.getBool(SaveKey::SoundOn, true));
    EXPECT_EQ(save.getString(SaveKey::UnlockedPlayers, ""), "0,2");
    EXPECT_TRUE(store().getBoolForKey("RATE_QUIT_ON", false));

    // The list had grown to "0,2"; once its entry is gone, the next start can only restore the
    // default "0".
    store().deleteValueForKey("unlocked_players");
    restart();
    EXPECT_EQ(store().getStringForKey("unlocked_players", "?"), "0");
}

// Gold is a global entry, while level and costumes live in the hero block. A failed transaction
// has to undo both kinds, including the hero records held in memory.
TEST_F(SaveManagerTest, TransactionThatDoesNotCommitPutsTheHeroRecordsBack)
{
    SaveManager& save = SaveManager::getInstance();
    save.loadData(PlayerType::Mage);
    save.setInt(SaveKey::Level, 4);
    save.setInt(SaveKey::PlayerGold, 500);
    // The exception must come out of transaction() after the undo, so a caller can tell a refused
    // change from a committed one.
    EXPECT_THROW(save.transaction([&] {
        save.setInt(SaveKey::PlayerGold, 100);
        save.setInt(SaveKey::Level, 5);
        save.addInt(SaveKey::UnlockedCostumes, 2, "");
        throw std::runtime_error("purchase refused");
    }),
                 std::runtime_error);
    EXPECT_EQ(save.getInt(SaveKey::Level, 0), 4);
    // Inside the callback the list had become "0,2"; the default "0" shows that the append was
    // undone too.
    EXPECT_EQ(save.getString(SaveKey::UnlockedCostumes, ""), "0");
    EXPECT_EQ(save.getInt(SaveKey::PlayerGold, 0), 500);

    EXPECT_TRUE(save.transaction([&] {
        save.setInt(SaveKey::PlayerGold, 100);
        save.setInt(SaveKey::Level, 5);
    }));
    // Reading after a restart proves that the committed values reached the store and not just the
    // manager's memory.
    SaveManager& again = restart();
    again.loadData(PlayerType::Mage);
    EXPECT_EQ(again.getInt(SaveKey::Level, 0), 5);
    EXPECT_EQ(again.getInt(SaveKey::PlayerGold, 0), 100);
}

// The ceiling of 9999999 applies to gold and gems alone. The sale percent row shows that other
// keys pass unchanged, and the -3 row that a negative balance is kept.
TEST_F(SaveManagerTest, BalancesAreCappedAboveButNotBelow)
{
    SaveManager& save = SaveManager::getInstance();
    struct Case {
        SaveKey key;
        int value;
        int stored;
    };
    const Case cases[] = {
        {SaveKey::PlayerGold, 12000000, 9999999},
        {SaveKey::PlayerGold, 9999999, 9999999},
        {SaveKey::PlayerGold, 500, 500},
        {SaveKey::PlayerGem, 10000000, 9999999},
        {SaveKey::PlayerGem, -3, -3},
        {SaveKey::ShopSalePercent, 12000000, 12000000},
    };
    for (const Case& c : cases) {
        save.setInt(c.key, c.value);
        EXPECT_EQ(save.getInt(c.key, 0), c.stored) << static_cast<int>(c.key) << " " << c.value;
        // The store is checked as well, because the cap has to be applied when writing, not only
        // when reading.
        EXPECT_EQ(store().getIntegerForKey(SaveManager::getGlobalName(c.key), 0), c.stored);
    }
}

// With no hero chosen there are no records to read or change. The list getter ignores its default
// text "1,2" here and returns an empty list, and the writes are dropped without creating a hero
// block.
TEST_F(SaveManagerTest, PerHeroKeysBeforeAnyLoadReadDefaultsAndIgnoreWrites)
{
    SaveManager& save = SaveManager::getInstance();
    EXPECT_EQ(save.getValueFromKey(SaveKey::Level), nullptr);
    EXPECT_EQ(save.getInt(SaveKey::Level, 0), 0);
    EXPECT_TRUE(save.getIntVec(SaveKey::SkillLevels, "1,2").empty());
    EXPECT_TRUE(save.getData(SaveKey::Exp).empty());
    save.setInt(SaveKey::Level, 5);
    save.addInt(SaveKey::UnlockedCostumes, 2, "");
    EXPECT_EQ(save.getInt(SaveKey::Level, 0), 0);
    EXPECT_FALSE(store().hasKey("sm_data"));
}

TEST_F(SaveManagerTest, LoadOnFreshInstallationGivesDefaultsAndStoresOnFirstWrite)
{
    SaveManager& save = SaveManager::getInstance();
    save.loadData(PlayerType::Mage);
    EXPECT_EQ(save.getCurrentPlayer(), PlayerType::Mage);
    // The level comes from the built-in defaults, not from the fallback 0 passed in.
    EXPECT_EQ(save.getInt(SaveKey::Level, 0), 1);
    EXPECT_EQ(save.getIntVec(SaveKey::SkillLevels, ""), (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(save.getIntVec(SaveKey::UnlockedStages, ""), (std::vector<int>{0, -1, -1}));
    EXPECT_EQ(save.getInt(SaveKey::SelectedAlly, 0), -1);
    EXPECT_EQ(save.getZoneStars(3), std::vector<int>(30, 0));
    EXPECT_EQ(save.getStarRewards(0), std::vector<int>(9, 0));
    // Loading alone stores nothing. The first write below stores the whole set, not just the
    // changed record.
    EXPECT_FALSE(store().hasKey("mage_data"));

    save.setInt(SaveKey::Exp, 40);
    const Bytes stored = store().getDataForKey("mage_data");
    // 19 records of a 4-byte key and 64 bytes of text: 19 * 68 = 1292.
    ASSERT_EQ(stored.size(), 1292u);
    // Record 0 is key 0 with the text "40"; record 1 starts at byte 68 with key 1.
    EXPECT_EQ(stored[0], 0u);
    EXPECT_EQ(stored[4], '4');
    EXPECT_EQ(stored[5], '0');
    EXPECT_EQ(stored[6], 0u);
    EXPECT_EQ(stored[68], 1u);
    EXPECT_EQ(stored[72], '1');
    // The last record starts at byte 68 * 18 = 1224 and carries key 18.
    EXPECT_EQ(stored[68 * 18], 18u);
}

// Switching heroes must neither leak values into the next hero nor lose those of the previous one:
// the swordman still reads level 1 after the archer was set to 42.
TEST_F(SaveManagerTest, RecordSetsSurviveARestartAndStayPerHero)
{
    SaveManager& save = SaveManager::getInstance();
    save.loadData(PlayerType::Archer);
    save.setInt(SaveKey::Level, 42);
    save.setIntVec(SaveKey::AllyLevels, {3, 1, 7});
    save.loadData(PlayerType::Swordman);
    EXPECT_EQ(save.getInt(SaveKey::Level, 0), 1);

    SaveManager& again = restart();
    again.loadData(PlayerType::Archer);
    EXPECT_EQ(again.getInt(SaveKey::Level, 0), 42);
    EXPECT_EQ(again.getIntVec(SaveKey::AllyLevels, ""), (std::vector<int>{3, 1, 7}));
}

// 1300 bytes hold 19 whole records and 8 bytes over, so the set is accepted and the remainder
// ignored. The next write drops the extra bytes.
TEST_F(SaveManagerTest, StoredSetOfWholeRecordCountLoadsItsFirstNineteenRecords)
{
    Bytes bytes = recordSet("37");
    bytes.resize(1300, 0xEE);  // 8 trailing bytes of junk
    store().setDataForKey("sm_data", bytes);

    SaveManager& save = SaveManager::getInstance();
    save.loadData(PlayerType::Swordman);
    EXPECT_EQ(save.getInt(SaveKey::Level, 0), 37);
    EXPECT_EQ(store().getDataForKey("sm_data").size(), 1300u);  // untouched until a write
    save.setInt(SaveKey::Exp, 5);
    EXPECT_EQ(store().getDataForKey("sm_data").size(), 1292u);
}

TEST_F(SaveManagerTest, StoredSetOfWrongLengthIsDeletedAndDefaultsAreUsed)
{
    // None of these lengths holds exactly 19 whole records: 1291 bytes hold 18, 1360 hold 20, 68
    // hold one and 0 none.
    for (const std::size_t length : {std::size_t{1291}, std::size_t{0}, std::size_t{1360}, std::size_t{68}}) {
        // Without a fresh manager, the swordman would still be the current hero on the second pass
        // and loadData() would keep his records instead of reading the store.
        SaveManager::reset();
        Bytes bytes = recordSet("37");
        bytes.resize(length, 0);
        store().setDataForKey("sm_data", bytes);
        store().setIntegerForKey("player_gold", 1234);

        SaveManager& save = SaveManager::getInstance();
        save.loadData(PlayerType::Swordman);
        EXPECT_EQ(save.getInt(SaveKey::Level, 0), 1) << length;
        EXPECT_FALSE(store().hasKey("sm_data")) << length;
        EXPECT_EQ(save.getInt(SaveKey::PlayerGold, 0), 1234) << length;  // nothing else is touched
    }
}

// The five odd records and the 14 from the loop add up to 19, so the length check passes and the
// repair has to happen record by record.
TEST_F(SaveManagerTest, DamagedRecordsOfTheRightLengthAreMendedKeyByKey)
{
    Bytes bytes;
    appendRecord(bytes, 1, "12");             // level
    appendRecord(bytes, 1, "99");             // a second level: the first wins
    appendRecord(bytes, 0x7FFFFFFF, "junk");  // no such key
    appendRecord(bytes, -5, "junk");
    appendRecord(bytes, 6, std::string(64, '7'));  // text without its NUL
    for (int key = 7; key < 21; ++key) {           // 14 more: 7..18 and two unknown keys
        appendRecord(bytes, key, key == 9 ? "2,1,0" : "x");
    }
    ASSERT_EQ(bytes.size(), 1292u);
    store().setDataForKey("bd_data", bytes);

    SaveManager& save = SaveManager::getInstance();
    save.loadData(PlayerType::BladeDancer);
    EXPECT_EQ(save.getInt(SaveKey::Level, 0), 12);
    // The last byte of the text field is reserved for the NUL, so 64 characters without one are
    // read as 63.
    EXPECT_EQ(save.getString(SaveKey::SelectedAlly, ""), std::string(63, '7'));
    EXPECT_EQ(save.getIntVec(SaveKey::UnlockedZones, ""), (std::vector<int>{2, 1, 0}));
    // Keys no record carried get their defaults, and can be written.
    EXPECT_EQ(save.getInt(SaveKey::Exp, -1), 0);
    EXPECT_EQ(save.getIntVec(SaveKey::SkillPoints, ""), (std::vector<int>{1, 1, 1, 1, 1}));
    save.setInt(SaveKey::Exp, 9);
    EXPECT_EQ(save.getInt(SaveKey::Exp, -1), 9);
    // Duplicates and unknown keys do not survive the rewrite as extra records: the set is again
    // exactly 19 long.
    EXPECT_EQ(store().getDataForKey("bd_data").size(), 1292u);
}

// Exp serves as a scratch field, since every record holds plain text. Numbers are read from the
// leading part, so "-7abc" gives -7, and text without a number gives 0, not the fallback 99. For a
// bool whose fallback is true, only "false" changes the answer; "1" and the empty text leave it as
// it is.
TEST_F(SaveManagerTest, ReadingAPerHeroValue)
{
    SaveManager& save = SaveManager::getInstance();
    save.loadData(PlayerType::Swordman);
    struct Case {
        std::string text;
        int asInt;
        float asFloat;
        int asBoolWithDefaultTrue;  // 1 true, 0 false
    };
    const Case cases[] = {
        {"42", 42, 42.0f, 1},  {"-7abc", -7, -7.0f, 1}, {"abc", 0, 0.0f, 1}, {"true", 0, 0.0f, 1},
        {"false", 0, 0.0f, 0}, {"1", 1, 1.0f, 1},       {"2.5", 2, 2.5f, 1}, {"", 0, 0.0f, 1},
    };
    for (const Case& c : cases) {
        save.setString(SaveKey::Exp, c.text);
        EXPECT_EQ(save.getInt(SaveKey::Exp, 99), c.asInt) << c.text;
        EXPECT_FLOAT_EQ(save.getFloat(SaveKey::Exp, 99.0f), c.asFloat) << c.text;
        EXPECT_EQ(save.getBool(SaveKey::Exp, true), c.asBoolWithDefaultTrue == 1) << c.text;
        EXPECT_EQ(save.getString(SaveKey::Exp, "?"), c.text);
    }
    save.setString(SaveKey::Exp, "1");
    // "1" does not count as true: the fallback decides, here false and in the table true.
    EXPECT_FALSE(save.getBool(SaveKey::Exp, false));
}

// Each setter turns its value into text first, so the stored form limits what can be read back.
TEST_F(SaveManagerTest, WritingAPerHeroValue)
{
    SaveManager& save = SaveManager::getInstance();
    save.loadData(PlayerType::Warrius);
    save.setBool(SaveKey::Exp, true);
    EXPECT_STREQ(save.getValueFromKey(SaveKey::Exp), "true");
    save.setFloat(SaveKey::Exp, 0.5f);
    EXPECT_STREQ(save.getValueFromKey(SaveKey::Exp), "0.5");
    save.setFloat(SaveKey::Exp, 12345678.0f);
    // Floats keep six significant digits, so 12345678 comes back as 12345700.
    EXPECT_STREQ(save.getValueFromKey(SaveKey::Exp), "1.23457e+07");
    save.setData(SaveKey::Exp, Bytes{'a', 'b', 0, 'c'});
    // The text view ends at the first NUL, although 'c' is stored behind it; getData() returns the
    // full 64-byte field, padding included.
    EXPECT_STREQ(save.getValueFromKey(SaveKey::Exp), "ab");
    const Bytes data = save.getData(SaveKey::Exp);
    ASSERT_EQ(data.size(), 64u);
    EXPECT_EQ(data[0], 'a');
    EXPECT_EQ(data[2], 0u);

    save.setString(SaveKey::Exp, std::string(100, 'z'));
    EXPECT_EQ(save.getString(SaveKey::Exp, ""), std::string(63, 'z'));
}

// The value is appended to the list text without looking for it first, so adding 2 twice gives
// "0,2,2". Only the set getter removes the repetition.
TEST_F(SaveManagerTest, AddIntAppendsToListsWithDuplicates)
{
    SaveManager& save = SaveManager::getInstance();
    save.addInt(SaveKey::UnlockedAllies, 2, "");
    EXPECT_EQ(store().getStringForKey("unlocked_allies", "?"), "2");
    store().setStringForKey("unlocked_allies", "0");
    save.addInt(SaveKey::UnlockedAllies, 2, "");
    EXPECT_EQ(store().getStringForKey("unlocked_allies", "?"), "0,2");
    save.addInt(SaveKey::UnlockedAllies, 2, "");
    EXPECT_EQ(store().getStringForKey("unlocked_allies", "?"), "0,2,2");
    EXPECT_EQ(save.getIntSet(SaveKey::UnlockedAllies, ""), (std::set<int>{0, 2}));

    // The default text stands in for an absent global list.
    save.addInt(SaveKey::PurchasedItems, 5, "1");
    EXPECT_EQ(store().getStringForKey("purchased_items", "?"), "1,5");

    save.loadData(PlayerType::Swordman);
    save.addInt(SaveKey::UnlockedCostumes, 3, "");
    // A hero's list begins with its default "0", so the empty default text passed to addInt() does
    // not matter here.
    EXPECT_EQ(save.getIntSet(SaveKey::UnlockedCostumes, ""), (std::set<int>{0, 3}));
}

// An empty part before a comma counts as 0, but nothing is added after a final comma: "1,2," has
// two values and "," has one. Each part is read up to its first non-digit, with an optional sign,
// and a number too large for int stops at 2147483647.
TEST_F(SaveManagerTest, ListTextParsing)
{
    struct Case {
        std::string text;
        std::vector<int> values;
    };
    const Case cases[] = {
        {"", {}},
        {",3", {0, 3}},
        {"1,2,", {1, 2}},
        {"0,-1,-1", {0, -1, -1}},
        {"4,x,5", {4, 0, 5}},
        {"7a,+8", {7, 8}},
        {",", {0}},
        {"99999999999", {2147483647}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveManager::parseIntList(c.text), c.values) << c.text;
    }
    EXPECT_EQ(SaveManager::formatIntList({0, -1, -1}), "0,-1,-1");
    EXPECT_EQ(SaveManager::formatIntList({}), "");

    SaveManager& save = SaveManager::getInstance();
    store().setStringForKey("unlocked_allies", ",3");
    EXPECT_EQ(save.getIntSet(SaveKey::UnlockedAllies, ""), (std::set<int>{0, 3}));
    // Global list default text is used only when the entry is absent.
    EXPECT_EQ(save.getIntVec(SaveKey::PurchasedItems, "4,5"), (std::vector<int>{4, 5}));
}

// Zone arguments count from 0 while the key names count from 1, so zone 1 is stored under
// Zone2Stars. The 30 entries are three groups of ten stages, and index 13 is group 1, stage 3.
TEST_F(SaveManagerTest, ZoneStarsAddressTheirZoneKeys)
{
    SaveManager& save = SaveManager::getInstance();
    save.loadData(PlayerType::Swordman);
    std::vector<int> stars(30, 0);
    stars[13] = 3;  // hard, stage index 3
    save.setZoneStars(1, stars);
    EXPECT_EQ(save.getIntVec(SaveKey::Zone2Stars, "")[1 * 10 + 3], 3);
    save.setStarRewards(3, {1, 0, 0, 0, 0, 0, 0, 0, 1});
    EXPECT_EQ(save.getString(SaveKey::Zone4StarRewards, ""), "1,0,0,0,0,0,0,0,1");
    EXPECT_EQ(save.getStarRewards(3), save.getIntVec(SaveKey::Zone4StarRewards, ""));
    // The neighbouring zone must keep its default, which would fail if the index were off by one.
    EXPECT_EQ(save.getString(SaveKey::Zone1Stars, ""), SaveManager::getDefaultText(SaveKey::Zone1Stars));

    // Zones beyond the fourth change nothing.
    save.setZoneStars(4, {1});
    save.setStarRewards(7, {1});
    EXPECT_TRUE(save.getZoneStars(4).empty());
    EXPECT_TRUE(save.getStarRewards(9).empty());
}

TEST_F(SaveManagerTest, LoadingTheCurrentHeroAgainKeepsItsRecords)
{
    SaveManager& save = SaveManager::getInstance();
    save.loadData(PlayerType::Swordman);
    save.setInt(SaveKey::Level, 8);
    // With the stored block gone, reading it again would give the default level 1. Level 8 shows
    // that a repeated load keeps the records in memory.
    store().deleteValueForKey("sm_data");
    save.loadData(PlayerType::Swordman);
    EXPECT_EQ(save.getInt(SaveKey::Level, 0), 8);
}

// Out-of-range enum values can arise from casts. An unknown key reads as the caller's fallback and
// ignores writes, and an unknown hero leaves the current hero and records in place.
TEST_F(SaveManagerTest, UnknownKeysAndHeroesAreHarmless)
{
    SaveManager& save = SaveManager::getInstance();
    save.loadData(PlayerType::Swordman);
    const auto unknown = static_cast<SaveKey>(77);
    EXPECT_EQ(save.getInt(unknown, 5), 5);
    save.setInt(unknown, 3);
    EXPECT_EQ(save.getInt(unknown, 5), 5);
    save.loadData(static_cast<PlayerType>(9));
    EXPECT_EQ(save.getCurrentPlayer(), PlayerType::Swordman);
    EXPECT_EQ(save.getInt(SaveKey::Level, 0), 1);
}

// Global byte data is stored as it is: the zeros inside neither end it nor is it padded to 64
// bytes, unlike a hero record.
TEST_F(SaveManagerTest, GlobalByteDataRoundTrips)
{
    SaveManager& save = SaveManager::getInstance();
    const Bytes quest = {1, 0, 2, 0, 0, 255};
    save.setData(SaveKey::MainQuest, quest);
    EXPECT_EQ(save.getData(SaveKey::MainQuest), quest);
    EXPECT_TRUE(save.getData(SaveKey::DailyQuest).empty());
}

}  // namespace
}  // namespace vellmoor
