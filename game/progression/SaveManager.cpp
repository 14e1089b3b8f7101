/*
 * Keeps the player's progress in a key-value store behind typed getters and setters. The key
 * decides the path: a shared key has a name in getGlobalName and goes straight to the store, while
 * a per-hero key goes to the text records of the hero chosen with loadData. A change to one record
 * rewrites the hero's whole entry at once through saveData. Until loadData has run there are no
 * records, so per-hero getters give a fallback or an empty result and per-hero setters do nothing.
 * transaction groups writes and also puts the records in memory back on a rollback.
 */
#include "game/progression/SaveManager.h"

#include <algorithm>
#include <cstring>

#include "engine/store/KeyValueStore.h"
#include "game/services/DecimalText.h"
#include "game/services/SoundUtils.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

// The bounds repeat the numbers of PlayerGem and LoginDay in SaveKey. A shared key added after 34
// needs the upper bound raised and its name appended in enum order.
constexpr int _firstGlobalKey = 19;
constexpr int _lastGlobalKey = 34;

// Store names of the global keys 19 to 34.
constexpr const char* _globalNames[] = {
    "player_gem",
    "player_gold",
    "unlocked_players",
    "player_costumes",
    "unlocked_allies",
    "purchased_items",
    "main_quest",
    "daily_quest",
    "daily_reward_received",
    SoundUtils::_soundOnKey,
    SoundUtils::_musicOnKey,
    "shop_sale_percent",
    "online_reward",
    "free_spin_slot",
    "ads_spin_slot",
    Utils::_loginDayKey,
};
static_assert(sizeof(_globalNames) / sizeof(_globalNames[0]) == _lastGlobalKey - _firstGlobalKey + 1);

// Indexed by the number of PlayerType. Stored records are found by these names, so renaming one
// makes loadData treat that hero as new and start from defaults.
constexpr const char* _playerEntryNames[] = {"sm_data", "warrius_data", "mage_data", "bd_data", "archer_data"};
static_assert(sizeof(_playerEntryNames) / sizeof(_playerEntryNames[0]) == PlayerTypeCount);

constexpr SaveKey _zoneStarKeys[] = {SaveKey::Zone1Stars, SaveKey::Zone2Stars, SaveKey::Zone3Stars,
                                     SaveKey::Zone4Stars};
constexpr SaveKey _zoneRewardKeys[] = {SaveKey::Zone1StarRewards, SaveKey::Zone2StarRewards, SaveKey::Zone3StarRewards,
                                       SaveKey::Zone4StarRewards};
constexpr unsigned _zoneCount = 4;

std::string repeatedZeros(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += i == 0 ? "0" : ",0";
    }
    return text;
}

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

}  // namespace

std::unique_ptr<SaveManager> SaveManager::_instance;

std::string SaveManager::SaveData::text() const
{
    const auto end = std::find(value.begin(), value.end(), '\0');
    return std::string(value.begin(), end);
}

void SaveManager::SaveData::setText(const std::string& text)
{
    // The whole buffer is cleared first because saveData writes all 64 bytes; otherwise the tail
    // of a longer old text would go to disk behind the new one.
    value.fill('\0');
    // One byte stays free for the NUL that readers such as getInt rely on. The cut takes no notice
    // of commas, so a long list can end in the middle of a number.
    const std::size_t length = std::min(text.size(), _textSize - 1);
    std::copy_n(text.begin(), length, value.begin());
}

SaveManager& SaveManager::getInstance()
{
    if (!_instance) {
        _instance.reset(new SaveManager());
        _instance->checkFirstLaunch();
    }
    return *_instance;
}

void SaveManager::reset() { _instance.reset(); }

SaveManager::SaveManager() = default;

void SaveManager::checkFirstLaunch()
{
    // The marker and the defaults go to disk in one commit, so a kill during
    // the first launch leaves either all of them or none (and the next launch
    // starts over). A store whose marker came without some of its defaults
    // (written by an older build, one value at a time) gets the missing ones.
    if (store().getBoolForKey("first_launch", false)) {
        transaction([this] {
            writeFirstLaunchDefaults(true);
            store().setBoolForKey("RATE_QUIT_ON", true);
        });
        return;
    }
    transaction([this] {
        store().setBoolForKey("first_launch", true);
        writeFirstLaunchDefaults(false);
    });
}

void SaveManager::writeFirstLaunchDefaults(bool onlyMissing)
{
    // With onlyMissing false the store is not asked and each default is written. The keys tested
    // must be shared ones: a per-hero key has no name here, and no hero is loaded yet.
    const auto missing = [onlyMissing](SaveKey key) { return !onlyMissing || !store().hasKey(getGlobalName(key)); };
    // addInt appends to what is stored, so an empty store ends up with "0"; the guard keeps later
    // launches from appending another 0 each time.
    if (missing(SaveKey::UnlockedPlayers)) addInt(SaveKey::UnlockedPlayers, 0, "");
    if (missing(SaveKey::PlayerCostumes)) setIntVec(SaveKey::PlayerCostumes, {0, 0, 0, 0, 0});
    if (missing(SaveKey::DailyRewardReceived)) setString(SaveKey::DailyRewardReceived, "0");
    if (missing(SaveKey::SoundOn)) setBool(SaveKey::SoundOn, true);
    if (missing(SaveKey::MusicOn)) setBool(SaveKey::MusicOn, true);
    if (missing(SaveKey::ShopSalePercent)) setInt(SaveKey::ShopSalePercent, 0);
    if (missing(SaveKey::OnlineReward)) setInt(SaveKey::OnlineReward, 0);
}

bool SaveManager::transaction(const std::function<void()>& writes)
{
    // The current hero's records change in memory as they are written; a
    // transaction that does not commit puts them back as they were stored.
    const std::vector<SaveData> records = _records;
    // The hero is kept along with the records, since the writes may call loadData, as a costume
    // grant for another hero does. Restoring only the records would later save them under the
    // wrong hero's entry.
    const PlayerType player = _currentPlayer;
    bool committed = false;
    try {
        committed = store().transaction(writes);
    } catch (...) {
        _records = records;
        _currentPlayer = player;
        throw;
    }
    // While an outer transaction is still open, nothing is put back at this level: the outer call
    // holds its own older copy and restores from that if the whole is rolled back.
    if (!committed && !store().inTransaction()) {
        _records = records;
        _currentPlayer = player;
    }
    return committed;
}

// PlayerGold (20) becomes index 1 and gives "player_gold". The nullptr for numbers outside 19 to
// 34 is what sends the getters and setters to the per-hero records.
const char* SaveManager::getGlobalName(SaveKey key)
{
    const int value = static_cast<int>(key);
    if (value < _firstGlobalKey || value > _lastGlobalKey) {
        return nullptr;
    }
    return _globalNames[value - _firstGlobalKey];
}

const char* SaveManager::getPlayerEntryName(PlayerType player)
{
    const int value = static_cast<int>(player);
    if (value < 0 || value >= PlayerTypeCount) {
        return nullptr;
    }
    return _playerEntryNames[value];
}

// These texts also fix how many elements a new hero's lists have. The longest, 30 zeros with 29
// commas, takes 59 characters and so fits the 63 a record can hold.
std::string SaveManager::getDefaultText(SaveKey key)
{
    switch (key) {
        case SaveKey::Exp: return "0";
        case SaveKey::Level: return "1";
        case SaveKey::UnlockedCostumes: return "0";
        case SaveKey::SkillLevels: return "0,0,1,1,1,1,1,1,1,1,1,1,1,1";
        case SaveKey::SkillPoints: return "1,1,1,1,1";
        case SaveKey::PowerUps: return "0,0,0,0,0";
        case SaveKey::SelectedAlly: return "-1";
        case SaveKey::AllyLevels: return "1,1,1";
        case SaveKey::TrialCostumes: return "0,0,0";
        case SaveKey::UnlockedZones: return "0,0,0";
        case SaveKey::UnlockedStages: return "0,-1,-1";
        case SaveKey::Zone1Stars:
        case SaveKey::Zone2Stars:
        case SaveKey::Zone3Stars:
        case SaveKey::Zone4Stars: return repeatedZeros(30);
        case SaveKey::Zone1StarRewards:
        case SaveKey::Zone2StarRewards:
        case SaveKey::Zone3StarRewards:
        case SaveKey::Zone4StarRewards: return repeatedZeros(9);
        default: return "";
    }
}

std::string SaveManager::formatIntList(const std::vector<int>& values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += std::to_string(values[i]);
    }
    return text;
}

// In "1,-2,3" the pieces start at 0, 2 and 5; then start is 7, past the size of 6, and the loop
// ends. An empty piece between two commas still adds an element, so those after it keep their
// positions.
std::vector<int> SaveManager::parseIntList(const std::string& text)
{
    std::vector<int> values;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            comma = text.size();
        }
        values.push_back(leadingInt(std::string_view(text).substr(start, comma - start)));
        start = comma + 1;
    }
    return values;
}

// --- the current hero's records ---

void SaveManager::loadData(PlayerType player)
{
    // The hero alone is not enough to tell that a set is loaded: _currentPlayer starts as
    // Swordman, and only the empty _records shows that nothing has been read.
    if (player == _currentPlayer && !_records.empty()) {
        return;
    }
    const char* entry = getPlayerEntryName(player);
    if (entry == nullptr) {
        return;
    }
    // The old set can be dropped without saving because setRecordText has already stored each
    // change. It must be emptied here since initSpecificData appends to it.
    _records.clear();
    _currentPlayer = player;
    if (!store().hasKey(entry)) {
        initSpecificData();
        return;
    }
    const Bytes bytes = store().getDataForKey(entry);
    // A full set is 19 * 68 = 1292 bytes. The division rounds down, so 1292 to 1359 bytes pass and
    // the surplus is ignored. This test is what keeps readRecords, which reads 19 records
    // unconditionally, inside the buffer.
    if (bytes.size() / _recordSize != static_cast<std::size_t>(SaveKeyPerHeroCount)) {
        store().deleteValueForKey(entry);
        initSpecificData();
        return;
    }
    readRecords(bytes);
}

void SaveManager::readRecords(const Bytes& bytes)
{
    // Stored data is untrusted: each key 0 to 18 takes the first record that
    // carries it, every text is NUL-terminated within its 64 bytes, records
    // with any other key are dropped and a key no record carries gets its
    // default, so the set always holds the 19 keys once each.
    initSpecificData();
    std::array<bool, SaveKeyPerHeroCount> taken{};
    for (int i = 0; i < SaveKeyPerHeroCount; ++i) {
        const std::uint8_t* record = bytes.data() + static_cast<std::size_t>(i) * _recordSize;
        // Built byte by byte, the key does not depend on the machine's byte order: 05 00 00 00 is
        // 5, and four FF bytes become -1, which the range test drops.
        const std::uint32_t raw = static_cast<std::uint32_t>(record[0]) | (static_cast<std::uint32_t>(record[1]) << 8) |
                                  (static_cast<std::uint32_t>(record[2]) << 16) |
                                  (static_cast<std::uint32_t>(record[3]) << 24);
        const auto key = static_cast<std::int32_t>(raw);
        if (key < 0 || key >= SaveKeyPerHeroCount || taken[static_cast<std::size_t>(key)]) {
            continue;
        }
        taken[static_cast<std::size_t>(key)] = true;
        SaveData& target = _records[static_cast<std::size_t>(key)];
        std::memcpy(target.value.data(), record + 4, _textSize);
        target.value[_textSize - 1] = '\0';
    }
}

void SaveManager::initSpecificData()
{
    // Records are appended in rising key order, which readRecords counts on when it uses a key as
    // an index.
    for (int key = 0; key < SaveKeyPerHeroCount; ++key) {
        SaveData record;
        record.key = key;
        record.setText(getDefaultText(static_cast<SaveKey>(key)));
        _records.push_back(record);
    }
}

void SaveManager::saveData()
{
    const char* entry = getPlayerEntryName(_currentPlayer);
    // An empty set is not written: before the first loadData the current hero is just the starting
    // value, and saving would replace that hero's stored records with nothing.
    if (entry == nullptr || _records.empty()) {
        return;
    }
    Bytes bytes;
    bytes.reserve(_records.size() * _recordSize);
    for (const SaveData& record : _records) {
        const auto raw = static_cast<std::uint32_t>(record.key);
        bytes.push_back(static_cast<std::uint8_t>(raw & 0xFFu));
        bytes.push_back(static_cast<std::uint8_t>((raw >> 8) & 0xFFu));
        bytes.push_back(static_cast<std::uint8_t>((raw >> 16) & 0xFFu));
        bytes.push_back(static_cast<std::uint8_t>((raw >> 24) & 0xFFu));
        bytes.insert(bytes.end(), record.value.begin(), record.value.end());
    }
    store().setDataForKey(entry, bytes);
}

// The pointer leads into _records, so it must not be kept across loadData or a rolled-back
// transaction. A shared key finds no record.
SaveManager::SaveData* SaveManager::findRecord(SaveKey key)
{
    const auto found = std::find_if(_records.begin(), _records.end(),
                                    [key](const SaveData& r) { return r.key == static_cast<std::int32_t>(key); });
    return found == _records.end() ? nullptr : &*found;
}

const SaveManager::SaveData* SaveManager::findRecord(SaveKey key) const
{
    const auto found = std::find_if(_records.begin(), _records.end(),
                                    [key](const SaveData& r) { return r.key == static_cast<std::int32_t>(key); });
    return found == _records.end() ? nullptr : &*found;
}

const char* SaveManager::getValueFromKey(SaveKey key) const
{
    const SaveData* record = findRecord(key);
    return record == nullptr ? nullptr : record->value.data();
}

bool SaveManager::setRecordText(SaveKey key, const std::string& text)
{
    SaveData* record = findRecord(key);
    if (record == nullptr) {
        return false;
    }
    record->setText(text);
    saveData();
    return true;
}

// --- getters ---

int SaveManager::getInt(SaveKey key, int def)
{
    if (const char* name = getGlobalName(key)) {
        return store().getIntegerForKey(name, def);
    }
    const SaveData* record = findRecord(key);
    // def counts only when there is no record. A loaded hero has all 19, so a new hero's Level
    // reads as 1 from its default text, whatever def says.
    return record == nullptr ? def : leadingInt(record->value.data());
}

bool SaveManager::getBool(SaveKey key, bool def)
{
    if (const char* name = getGlobalName(key)) {
        return store().getBoolForKey(name, def);
    }
    const SaveData* record = findRecord(key);
    if (record == nullptr) {
        return def;
    }
    const std::string text = record->text();
    if (text == "true") return true;
    if (text == "false") return false;
    return def;
}

float SaveManager::getFloat(SaveKey key, float def)
{
    if (const char* name = getGlobalName(key)) {
        return store().getFloatForKey(name, def);
    }
    const SaveData* record = findRecord(key);
    return record == nullptr ? def : static_cast<float>(leadingNumber(record->value.data()));
}

std::string SaveManager::getString(SaveKey key, const std::string& def)
{
    if (const char* name = getGlobalName(key)) {
        return store().getStringForKey(name, def);
    }
    const SaveData* record = findRecord(key);
    return record == nullptr ? def : record->text();
}

SaveManager::Bytes SaveManager::getData(SaveKey key)
{
    if (const char* name = getGlobalName(key)) {
        return store().getDataForKey(name);
    }
    const SaveData* record = findRecord(key);
    if (record == nullptr) {
        return {};
    }
    return Bytes(record->value.begin(), record->value.end());
}

std::vector<int> SaveManager::getIntVec(SaveKey key, const std::string& defaultText)
{
    if (const char* name = getGlobalName(key)) {
        return parseIntList(store().getStringForKey(name, defaultText));
    }
    const SaveData* record = findRecord(key);
    return record == nullptr ? std::vector<int>{} : parseIntList(record->text());
}

std::set<int> SaveManager::getIntSet(SaveKey key, const std::string& defaultText)
{
    // The set merges the duplicates that addInt can leave in a list.
    const std::vector<int> values = getIntVec(key, defaultText);
    return std::set<int>(values.begin(), values.end());
}

std::vector<int> SaveManager::getZoneStars(unsigned zone)
{
    return zone < _zoneCount ? getIntVec(_zoneStarKeys[zone], "") : std::vector<int>{};
}

std::vector<int> SaveManager::getStarRewards(unsigned zone)
{
    return zone < _zoneCount ? getIntVec(_zoneRewardKeys[zone], "") : std::vector<int>{};
}

// --- setters ---

void SaveManager::setInt(SaveKey key, int value)
{
    // The limit works upwards only: 10000000 is stored as 9999999, while a negative value passes
    // unchanged.
    if ((key == SaveKey::PlayerGem || key == SaveKey::PlayerGold) && value > _balanceLimit) {
        value = _balanceLimit;
    }
    if (const char* name = getGlobalName(key)) {
        store().setIntegerForKey(name, value);
        return;
    }
    setRecordText(key, std::to_string(value));
}

void SaveManager::setBool(SaveKey key, bool value)
{
    if (const char* name = getGlobalName(key)) {
        store().setBoolForKey(name, value);
        return;
    }
    setRecordText(key, value ? "true" : "false");
}

void SaveManager::setFloat(SaveKey key, float value)
{
    if (const char* name = getGlobalName(key)) {
        store().setFloatForKey(name, value);
        return;
    }
    setRecordText(key, formatFloat(value));
}

void SaveManager::setString(SaveKey key, const std::string& value)
{
    if (const char* name = getGlobalName(key)) {
        store().setStringForKey(name, value);
        return;
    }
    setRecordText(key, value);
}

void SaveManager::setData(SaveKey key, const Bytes& value)
{
    if (const char* name = getGlobalName(key)) {
        store().setDataForKey(name, value);
        return;
    }
    // A record holds text, so the bytes from the first zero on are left out; a shared key passes
    // the whole vector to the store.
    const auto end = std::find(value.begin(), value.end(), std::uint8_t{0});
    setRecordText(key, std::string(value.begin(), end));
}

void SaveManager::setIntVec(SaveKey key, const std::vector<int>& values)
{
    // A per-hero list has 63 characters to fit in, which 32 one-digit numbers and their 31 commas
    // use up exactly. Shared lists are not cut here.
    const std::string text = formatIntList(values);
    if (const char* name = getGlobalName(key)) {
        store().setStringForKey(name, text);
        return;
    }
    setRecordText(key, text);
}

void SaveManager::setZoneStars(unsigned zone, const std::vector<int>& values)
{
    if (zone < _zoneCount) {
        setIntVec(_zoneStarKeys[zone], values);
    }
}

void SaveManager::setStarRewards(unsigned zone, const std::vector<int>& values)
{
    if (zone < _zoneCount) {
        setIntVec(_zoneRewardKeys[zone], values);
    }
}

void SaveManager::addInt(SaveKey key, int value, const std::string& defaultText)
{
    const char* name = getGlobalName(key);
    std::string text;
    if (name != nullptr) {
        text = store().getStringForKey(name, defaultText);
    } else {
        const SaveData* record = findRecord(key);
        if (record == nullptr) {
            return;
        }
        text = record->text();
    }
    // The text is extended without being parsed, so earlier elements stay as written: "0" plus 3
    // gives "0,3", and an empty text gives "3" with no leading comma.
    text += text.empty() ? std::to_string(value) : "," + std::to_string(value);
    if (name != nullptr) {
        store().setStringForKey(name, text);
    } else {
        setRecordText(key, text);
    }
}

}  // namespace vellmoor
