#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/common/GameTypes.h"
#include "game/progression/SaveKey.h"

namespace vellmoor {

// The player's progress between runs. Keys 0 to 18 are kept per hero as one
// byte entry of the key-value store holding 19 records of 68 bytes (a 32-bit
// little-endian key and 64 bytes of NUL-terminated text); only the set of the
// current hero is in memory. Keys 19 to 34 are separate named store entries.
class SaveManager {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::size_t _textSize = 64;
    static constexpr std::size_t _recordSize = 4 + _textSize;
    static constexpr std::size_t _recordSetSize = _recordSize * SaveKeyPerHeroCount;
    static constexpr int _balanceLimit = 9999999;

    // One per-hero record.
    struct SaveData {
        std::int32_t key = 0;
        std::array<char, _textSize> value{};

        std::string text() const;
        // Replaces the text, cut to 63 characters.
        void setText(const std::string& text);
    };

    // The first call in a process runs the first-launch check.
    static SaveManager& getInstance();
    // Drops the singleton, so the next getInstance starts afresh on the
    // current store and runs the first-launch check again. For tests and tools.
    static void reset();

    // Makes the record set of that hero current.
    void loadData(PlayerType player);
    // Appends the 19 default records to the (empty) current set.
    void initSpecificData();
    // Writes the current record set to the store.
    void saveData();

    PlayerType getCurrentPlayer() const { return _currentPlayer; }
    // The text buffer of the current hero's record with that key, or nullptr.
    const char* getValueFromKey(SaveKey key) const;

    int getInt(SaveKey key, int def);
    bool getBool(SaveKey key, bool def);
    float getFloat(SaveKey key, float def);
    std::string getString(SaveKey key, const std::string& def);
    Bytes getData(SaveKey key);
    std::vector<int> getIntVec(SaveKey key, const std::string& defaultText);
    std::set<int> getIntSet(SaveKey key, const std::string& defaultText);
    // Zones 0 to 3; any other zone gives an empty list.
    std::vector<int> getZoneStars(unsigned zone);
    std::vector<int> getStarRewards(unsigned zone);

    // Gems and gold are lowered to 9999999 first.
    void setInt(SaveKey key, int value);
    void setBool(SaveKey key, bool value);
    void setFloat(SaveKey key, float value);
    void setString(SaveKey key, const std::string& value);
    void setData(SaveKey key, const Bytes& value);
    void setIntVec(SaveKey key, const std::vector<int>& values);
    // Zones 0 to 3; any other zone is ignored.
    void setZoneStars(unsigned zone, const std::vector<int>& values);
    void setStarRewards(unsigned zone, const std::vector<int>& values);
    // Appends one number to a list (duplicates allowed).
    void addInt(SaveKey key, int value, const std::string& defaultText);

    // Runs `writes` (any gets and sets of this manager or the store) as one
    // all-or-nothing commit: a reward, a purchase or a battle result is on
    // disk whole or not at all. False when the writes were rolled back (a
    // nested transaction's exception swallowed inside): the current hero's
    // records in memory are then put back as they were. Writes the disk
    // refuses still take effect and wait in memory to be saved together
    // (KeyValueStore), so the game plays on with them.
    bool transaction(const std::function<void()>& writes);

    // List text: "1,-2,3"; parsing splits at ',' (no element after a trailing
    // comma) and reads each piece by its leading digits.
    static std::string formatIntList(const std::vector<int>& values);
    static std::vector<int> parseIntList(const std::string& text);
    // The store entry name of a global key, or nullptr for a per-hero key.
    static const char* getGlobalName(SaveKey key);
    // The store entry name of a hero's record set ("sm_data", ...), or nullptr.
    static const char* getPlayerEntryName(PlayerType player);
    // The default text of a per-hero key.
    static std::string getDefaultText(SaveKey key);

    SaveManager(const SaveManager&) = delete;
    SaveManager& operator=(const SaveManager&) = delete;
    ~SaveManager() = default;

private:
    SaveManager();
    void checkFirstLaunch();
    // The values a fresh installation starts with; with onlyMissing, only
    // those absent from the store.
    void writeFirstLaunchDefaults(bool onlyMissing);

    SaveData* findRecord(SaveKey key);
    const SaveData* findRecord(SaveKey key) const;
    // Replaces a per-hero record's text and rewrites the set; false when the
    // current set has no such record.
    bool setRecordText(SaveKey key, const std::string& text);
    // Takes the records of a stored set; keys missing or damaged in it get
    // their defaults.
    void readRecords(const Bytes& bytes);

    static std::unique_ptr<SaveManager> _instance;

    std::vector<SaveData> _records;
    PlayerType _currentPlayer = PlayerType::Swordman;
};

}  // namespace vellmoor
