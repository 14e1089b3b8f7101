#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/store/StoreNotice.h"

struct sqlite3;

namespace engine {

// The player's persistent key-value store: one SQLite file (WAL journal,
// synchronous FULL), every set committed before it returns, or, inside
// transaction(), together with the other writes of the transaction. Values are kept
// as text or bytes; typed getters convert ("42" reads as the int 42). A file
// that cannot be read as a database is moved aside with a ".corrupt" suffix
// and the store starts empty.
//
// One running program holds a store file at a time: open() takes a lock on
// "<file>.lock" and refuses a file another program holds.
//
// A write the disk refuses (full, read-only, failing) is never dropped: it
// stays in memory, reads see it, and it is saved, with everything else not yet
// saved and in one commit, by the next write that the disk takes or by
// retryUnsaved(). Such a failure, a damaged file set aside and a file that
// cannot be opened are each told once through takeNotices().
//
// What a key holds (or that it holds nothing) is remembered after its first
// read, so reading it again costs no SQL; reopening and recovery forget
// everything. Writes made to the file by anything else are not seen.
class KeyValueStore {
public:
    enum class OpenResult {
        Opened,
        // Opened on a fresh file after the old one was set aside as damaged.
        OpenedAfterDamage,
        // Another running program holds the file; nothing was opened.
        Locked,
        // The file cannot be opened (see the CannotOpen notice); the store
        // keeps what is written in memory and saves nothing.
        Unusable,
    };

    static KeyValueStore& shared();
    KeyValueStore() = default;
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens (creating) the store file; the default, used when get/set come
    // before any open, is defaultFilePath().
    OpenResult open(const std::string& filePath);
    // <writable path>/UserDefault.sqlite.
    static std::string defaultFilePath();
    // Saves what is not saved yet (one last try), then closes the file and
    // gives up its lock.
    void close();
    // True when a store file is open (false when locked or unusable).
    bool isOpen() const;
    const std::string& filePath() const;

    bool getBoolForKey(const std::string& key, bool def = false);
    int getIntegerForKey(const std::string& key, int def = 0);
    float getFloatForKey(const std::string& key, float def = 0.0f);
    double getDoubleForKey(const std::string& key, double def = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& def = "");
    std::vector<std::uint8_t> getDataForKey(const std::string& key, const std::vector<std::uint8_t>& def = {});

    // Each is true when the value (and whatever else was waiting) is on
    // disk, false when the disk refused it and it waits in memory; inside a
    // transaction, true (its end saves it).
    bool setBoolForKey(const std::string& key, bool value);
    bool setIntegerForKey(const std::string& key, int value);
    bool setFloatForKey(const std::string& key, float value);
    bool setDoubleForKey(const std::string& key, double value);
    bool setStringForKey(const std::string& key, const std::string& value);
    bool setDataForKey(const std::string& key, const std::vector<std::uint8_t>& value);
    bool deleteValueForKey(const std::string& key);
    bool hasKey(const std::string& key);

    // Runs `writes` as one all-or-nothing commit: every value set or deleted
    // inside is on disk together when it ends, and none of them when the
    // process dies before the end. Reads inside see the pending values. A
    // transaction begun inside another joins it (the outer one commits). An
    // exception from `writes` rolls everything back and is passed on; one
    // raised by a nested transaction and swallowed inside rolls everything
    // back too (false). True when the writes took effect: on disk, or, when
    // the disk refused them, waiting in memory as one group (hasUnsaved()).
    bool transaction(const std::function<void()>& writes);
    bool inTransaction() const { return _transactionDepth > 0; }

    // True while writes wait in memory for the disk.
    bool hasUnsaved() const { return !_unsaved.empty(); }
    // Tries again to save what waits (opening the file again first when it
    // could not be opened); true when nothing waits any more.
    bool retryUnsaved();
    // What the player must be told since the last call, oldest first.
    std::vector<StoreNotice> takeNotices();
    // The same, left to be taken.
    const std::vector<StoreNotice>& peekNotices() const { return _notices; }

    // Called after every commit has reached the file: where the file lives
    // in memory (the browser build) the observer copies it to lasting storage.
    void setCommitObserver(std::function<void()> observer) { _commitObserver = std::move(observer); }

private:
    struct Entry {
        std::string bytes;
        bool isBlob = false;
        bool isNull = false;
    };
    // A write not yet on disk: the value, or none for a deletion.
    struct Pending {
        Entry entry;
        bool deleted = false;
    };

    // An SQLite result code; SQLITE_OK when _db is open on the path.
    int connect(const std::string& path);
    // Opens the file at _filePath (recovering a damaged one); false when it
    // cannot be opened.
    bool connectOrRecover(bool& recovered);
    void ensureOpen();
    // Moves a damaged file aside and reopens an empty store in its place.
    void recover();
    bool lockFile(const std::string& path);
    void unlockFile();
    bool readFromFile(const std::string& key, Entry& entry);
    // The entry of key: a write waiting for the disk, else the remembered
    // one, read from the file the first time; null when the key holds nothing.
    const Entry* cached(const std::string& key);
    void forgetAll();
    bool write(const std::string& key, Pending pending);
    // Writes everything waiting in one commit; true when nothing waits.
    bool flush();
    // One commit of everything waiting; an SQLite result code.
    int commitUnsaved();
    void notify(StoreNotice::Kind kind, const std::string& detail);
    void committed() const;

    // Runs one statement without results; an SQLite result code.
    int execute(const char* sql);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Remembered {
        Entry entry;
        bool found = false;
    };
    std::unordered_map<std::string, Remembered, NameHash, std::equal_to<>> _cache;
    // Ordered, so a commit writes them in one order every time.
    std::map<std::string, Pending> _unsaved;
    std::map<std::string, Pending> _beforeTransaction;

    sqlite3* _db = nullptr;
    std::string _filePath;
    int _lockFd = -1;
    // open() or a later retry has tried _filePath and it cannot be used.
    bool _unusable = false;
    // The last save failed (told once until a save succeeds again).
    bool _failing = false;
    std::vector<StoreNotice> _notices;
    std::function<void()> _commitObserver;
    int _transactionDepth = 0;
    bool _transactionDoomed = false;
};

}  // namespace engine
