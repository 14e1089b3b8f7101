#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace engine {

// The player's persistent key-value store: one SQLite file (WAL journal,
// synchronous FULL), every set committed before it returns, or, inside
// transaction(), together with the other writes of the transaction. Values are kept
// as text or bytes; typed getters convert ("42" reads as the int 42). A file
// that cannot be read as a database is moved aside with a ".corrupt" suffix
// and the store starts empty.
//
// What a key holds (or that it holds nothing) is remembered after its first
// read, so reading it again costs no SQL; a write or delete through the store
// forgets the key, a transaction that does not commit, reopening and recovery
// forget everything. Writes made to the file by anything else are not seen.
class KeyValueStore {
public:
    static KeyValueStore& shared();
    ~KeyValueStore();

    // Opens (creating) the store file; the default, used when get/set come
    // before any open, is <writable path>/UserDefault.sqlite.
    void open(const std::string& filePath);
    void close();
    bool isOpen() const;
    const std::string& filePath() const;

    bool getBoolForKey(const std::string& key, bool def = false);
    int getIntegerForKey(const std::string& key, int def = 0);
    float getFloatForKey(const std::string& key, float def = 0.0f);
    double getDoubleForKey(const std::string& key, double def = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& def = "");
    std::vector<std::uint8_t> getDataForKey(const std::string& key, const std::vector<std::uint8_t>& def = {});

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void setDataForKey(const std::string& key, const std::vector<std::uint8_t>& value);
    void deleteValueForKey(const std::string& key);
    bool hasKey(const std::string& key);

    // Runs `writes` as one all-or-nothing commit: every value set or deleted
    // inside is on disk together when it returns true, and none of them when
    // it returns false (a failed write) or when the process dies before the
    // end. Reads inside see the pending values. A transaction begun inside
    // another joins it (the outer one commits). An exception from `writes`
    // rolls everything back and is passed on.
    bool transaction(const std::function<void()>& writes);
    bool inTransaction() const { return _transactionDepth > 0; }

private:
    struct Entry {
        std::string bytes;
        bool isBlob = false;
        bool isNull = false;
    };

    // An SQLite result code; SQLITE_OK when _db is open on the path.
    int connect(const std::string& path);
    void ensureOpen();
    // Moves a damaged file aside and reopens an empty store in its place.
    void recover();
    bool readFromFile(const std::string& key, Entry& entry);
    // The remembered entry of key, read from the file the first time; null
    // when the key holds nothing.
    const Entry* cached(const std::string& key);
    void forget(const std::string& key);
    void forgetAll();
    void write(const std::string& key, const std::string& bytes, bool asBlob);

    // Runs one statement without results; an SQLite result code.
    int execute(const char* sql);
    // Notes a failed statement: inside a transaction it dooms the
    // transaction (recovered after the rollback), outside it a damaged file
    // is recovered at once. True when the caller should try again.
    bool failed(int code);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Remembered {
        Entry entry;
        bool found = false;
    };
    std::unordered_map<std::string, Remembered, NameHash, std::equal_to<>> _cache;

    sqlite3* _db = nullptr;
    std::string _filePath;
    int _transactionDepth = 0;
    bool _transactionFailed = false;
    bool _transactionCorrupt = false;
};

}  // namespace engine
