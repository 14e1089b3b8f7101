/*
 * Exercises a key-value store kept in a SQLite file: typed reads and writes, transactions, files
 * it cannot use, and disks or other stores that refuse it. Most tests use the shared store, reopen
 * it to prove that a value reached the file, and look at the file through a separate SQLite
 * connection to see what is committed. A spy file system counts syncs and imitates a full disk; it
 * has to be in place before the store opens a file and must outlive that connection. Notices pile
 * up until taken, so tests drain them before a step whose own notices they count.
 */
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/io/FileUtils.h"
#include "tests/support/TestEngine.h"

using engine::KeyValueStore;
namespace fs = std::filesystem;

namespace {

// Reads in binary so the bytes can be compared exactly. A file that cannot be opened gives an
// empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes a raw text value the way another writer (an older build, a tool)
// would have left it in the file.
void putRawText(const std::string& dbPath, const std::string& key, const std::string& value)
{
    sqlite3* db = nullptr;
    // A failed assertion here returns from this helper only; the calling test goes on with the
    // failure recorded.
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // Preparing fails if the table does not exist yet, so the store must have created it before
    // this helper is called.
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO data(key, value) VALUES(?1, ?2);", -1, &statement, nullptr),
        SQLITE_OK);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // Binding as text makes the stored type text even for digits. The length -1 means up to the
    // first zero byte, so this helper cannot store a value with zero bytes inside.
    sqlite3_bind_text(statement, 2, value.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

}  // namespace

class KeyValueStoreTest : public vtest::HeadlessEngineTest {
protected:
    std::string resourceRoot() const override { return vtest::fixturesDir("io/root"); }
    KeyValueStore& store() { return KeyValueStore::shared(); }
};

TEST_F(KeyValueStoreTest, MissingKeysGiveTheDefaults)
{
    EXPECT_FALSE(store().hasKey("nothing"));
    // The defaults differ from what an empty value of each type would be, so a reader that ignored
    // its default would be noticed.
    EXPECT_TRUE(store().getBoolForKey("nothing", true));
    EXPECT_EQ(store().getIntegerForKey("nothing", -1), -1);
    EXPECT_EQ(store().getFloatForKey("nothing", 2.5f), 2.5f);
    EXPECT_EQ(store().getDoubleForKey("nothing", 0.25), 0.25);
    EXPECT_EQ(store().getStringForKey("nothing", "dflt"), "dflt");
    EXPECT_EQ(store().getDataForKey("nothing", {1, 2}), (std::vector<std::uint8_t>{1, 2}));
}

TEST_F(KeyValueStoreTest, TypedValuesSurviveAReopen)
{
    // Zero bytes at the start, in the middle and at the end would cut the value short if it ever
    // passed through a C string.
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 0, 255, 128, 0};
    store().setBoolForKey("KEY_TUTORIAL_FINISHED", true);
    store().setBoolForKey("off", false);
    store().setIntegerForKey("player_gold", 9999999);
    store().setIntegerForKey("lowest", INT_MIN);
    store().setFloatForKey("volume", 0.3f);
    // The sum is not the double nearest to 0.3, so a text form with too few digits would come back
    // as a different number.
    store().setDoubleForKey("precise", 0.1 + 0.2);
    store().setStringForKey("START_ONLINE_GIFT_TIME", "1767268800");
    store().setStringForKey("unicode", "Épée — 剣");
    store().setDataForKey("sm_data", bytes);

    // Dropping the connection and what the store remembers forces the reads below to come from the
    // file.
    engine().reopenStore();

    EXPECT_TRUE(store().getBoolForKey("KEY_TUTORIAL_FINISHED"));
    // The default is the opposite of the stored value, so a lost key cannot pass for a stored
    // false.
    EXPECT_FALSE(store().getBoolForKey("off", true));
    EXPECT_EQ(store().getIntegerForKey("player_gold"), 9999999);
    EXPECT_EQ(store().getIntegerForKey("lowest"), INT_MIN);
    EXPECT_EQ(store().getFloatForKey("volume"), 0.3f);
    EXPECT_EQ(store().getDoubleForKey("precise"), 0.1 + 0.2);
    EXPECT_EQ(store().getStringForKey("START_ONLINE_GIFT_TIME"), "1767268800");
    EXPECT_EQ(store().getStringForKey("unicode"), "Épée — 剣");
    EXPECT_EQ(store().getDataForKey("sm_data"), bytes);
}

TEST_F(KeyValueStoreTest, NumbersAreReadFromText)
{
    // One text is read as three types. The default -7 marks a text that does not parse as a
    // number; for the boolean the default is true, so only a text that really reads as false gives
    // false.
    struct Case {
        std::string text;
        int asInt;      // with default -7
        bool asBool;    // with default true
        float asFloat;  // with default -7
    };
    // Spaces around a number are ignored, a fraction is cut off (3.75 gives 3) and a value too
    // large for an int stops at INT_MAX. The words true and false count as 1 and 0 for integers
    // but not for floats. Trailing letters, as in 12abc, spoil the whole text instead of giving
    // 12.
    const Case cases[] = {
        {"42", 42, true, 42.0f},  {" 42 ", 42, true, 42.0f},  {"-3", -3, true, -3.0f},
        {"0", 0, false, 0.0f},    {"3.75", 3, true, 3.75f},   {"99999999999", INT_MAX, true, 99999999999.0f},
        {"true", 1, true, -7.0f}, {"false", 0, false, -7.0f}, {"abc", -7, true, -7.0f},
        {"", -7, true, -7.0f},    {"12abc", -7, true, -7.0f},
    };
    for (const Case& c : cases) {
        store().setStringForKey("k", c.text);
        EXPECT_EQ(store().getIntegerForKey("k", -7), c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(store().getBoolForKey("k", true), c.asBool) << '"' << c.text << '"';
        EXPECT_EQ(store().getFloatForKey("k", -7.0f), c.asFloat) << '"' << c.text << '"';
    }
    // And the other way round: a stored number reads as its text.
    store().setIntegerForKey("n", 42);
    EXPECT_EQ(store().getStringForKey("n"), "42");
}

TEST_F(KeyValueStoreTest, TextWrittenByAnotherWriterReadsAsInteger)
{
    store().setIntegerForKey("seed", 1);  // makes sure the table exists
    putRawText(engine().storePath(), "KEY_RATE_ME", "42");
    // This key has not been read before, so the store has no remembered answer and must go to the
    // file.
    EXPECT_EQ(store().getIntegerForKey("KEY_RATE_ME", -1), 42);
}

TEST_F(KeyValueStoreTest, BytesRoundTripIncludingEmpty)
{
    store().setDataForKey("empty", {});
    // An empty value is still a value: the key exists, and the default {9} must not be returned
    // for it.
    EXPECT_TRUE(store().hasKey("empty"));
    EXPECT_TRUE(store().getDataForKey("empty", {9}).empty());

    std::vector<std::uint8_t> all;
    for (int i = 0; i < 1292; ++i) {
        // The cast wraps modulo 256, and since 7 shares no factor with 256, the 1292 entries run
        // through all 256 byte values.
        all.push_back(static_cast<std::uint8_t>(i * 7));
    }
    store().setDataForKey("mage_data", all);
    EXPECT_EQ(store().getDataForKey("mage_data"), all);
    // Bytes are not text: typed text readers give their defaults.
    EXPECT_EQ(store().getStringForKey("mage_data", "d"), "d");
    EXPECT_EQ(store().getIntegerForKey("mage_data", -1), -1);
    // Text reads as its bytes.
    store().setStringForKey("s", "ab");
    EXPECT_EQ(store().getDataForKey("s"), (std::vector<std::uint8_t>{'a', 'b'}));
}

TEST_F(KeyValueStoreTest, DeleteAndOverwrite)
{
    store().setIntegerForKey("a", 1);
    // The second write replaces the type as well as the value, and no trace of the integer may
    // remain.
    store().setStringForKey("a", "two");
    EXPECT_EQ(store().getStringForKey("a"), "two");
    store().deleteValueForKey("a");
    EXPECT_FALSE(store().hasKey("a"));
    EXPECT_EQ(store().getIntegerForKey("a", 5), 5);
    // Deleting a key that was never there must do no harm.
    store().deleteValueForKey("never-there");
    // After reopening, the answer comes from the file, which shows that the deletion was written
    // and not just remembered.
    engine().reopenStore();
    EXPECT_FALSE(store().hasKey("a"));
}

TEST_F(KeyValueStoreTest, EverySetIsCommittedAtOnce)
{
    store().setIntegerForKey("player_gem", 17);
    // A second connection sees the value while the store stays open: nothing
    // waits in a batch that a crash could lose.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(engine().storePath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM data WHERE key = 'player_gem';", -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 17);
    sqlite3_finalize(statement);
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode;", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // WAL mode is recorded in the database file itself, so this fresh connection reports the mode
    // the store chose.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(KeyValueStoreTest, DefaultFileIsInTheWritablePath)
{
    store().close();
    EXPECT_FALSE(store().isOpen());
    // Nothing opens the store here: the write itself must open the default file.
    store().setIntegerForKey("x", 3);
    EXPECT_TRUE(store().isOpen());
    EXPECT_EQ(store().filePath(), engine().tempDir() + "/UserDefault.sqlite");
    EXPECT_TRUE(fs::exists(engine().tempDir() + "/UserDefault.sqlite"));
}

TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty)
{
    // A whole database cut short, as a torn copy would leave it.
    store().setStringForKey("before", std::string(20000, 'x'));
    for (int i = 0; i < 50; ++i) {
        store().setIntegerForKey(std::to_string(i), i);
    }
    // When its last connection closes, SQLite copies the WAL into the database file. Read before
    // that, the file could lack the rows just written.
    store().close();
    const std::string whole = readFile(engine().storePath());
    ASSERT_GT(whole.size(), 8192u);

    struct Case {
        const char* label;
        std::string bytes;
    };
    // The first case has no SQLite header, the second nothing but the 100-byte header. The third
    // keeps the header and the full length but holds zeros after it, so looking at the header or
    // the size alone would not reveal the damage.
    const Case cases[] = {
        {"garbage", std::string("this is not a database at all, just text\n", 41) + std::string(5000, '\x5a')},
        {"header only", whole.substr(0, 100)},
        {"torn", whole.substr(0, 100) + std::string(whole.size() - 100, '\x00')},
    };
    for (const Case& c : cases) {
        const std::string path = engine().tempDir() + "/" + c.label + ".sqlite";
        // The temporary stream is destroyed at the end of this statement, so the bytes are in the
        // file before the store opens it.
        std::ofstream(path, std::ios::binary) << c.bytes;
        // Discards earlier notices, so that the single one expected below can only come from this
        // open.
        store().takeNotices();
        EXPECT_EQ(store().open(path), KeyValueStore::OpenResult::OpenedAfterDamage) << c.label;
        EXPECT_TRUE(store().isOpen()) << c.label;
        // The player is told where the old file was kept.
        const std::vector<engine::StoreNotice> told = store().takeNotices();
        ASSERT_EQ(told.size(), 1u) << c.label;
        EXPECT_EQ(told[0].kind, engine::StoreNotice::Kind::DamagedSetAside) << c.label;
        EXPECT_EQ(told[0].detail, path + ".corrupt") << c.label;
        EXPECT_FALSE(store().hasKey("before")) << c.label;
        store().setIntegerForKey("after", 1);
        EXPECT_EQ(store().getIntegerForKey("after"), 1) << c.label;
        // The damaged file is kept byte for byte under its new name, not repaired or shortened.
        EXPECT_EQ(readFile(path + ".corrupt"), c.bytes) << c.label;
        store().close();
        // A second open shows that the replacement is a sound database that keeps its values.
        store().open(path);
        EXPECT_EQ(store().getIntegerForKey("after"), 1) << c.label;
    }
}

namespace {

// What another process opening the file now would read under that key.
std::optional<std::string> readFromOutside(const std::string& dbPath, const std::string& key)
{
    // Opens its own connection, so it sees committed values only. The result is empty when there
    // is no such row, and also when the file or the table cannot be read.
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    // Read-only, so that looking at the file cannot create it or change it.
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM data WHERE key = ?1;", -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                // The text belongs to the statement, so it is copied into the string before the
                // statement is finalised.
                value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
        }
        // Finalising a null statement does nothing, so a failed prepare needs no branch of its
        // own. The close below is also due after a failed open, which can still leave a handle.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

}  // namespace

TEST_F(KeyValueStoreTest, TransactionCommitsAllItsWritesTogether)
{
    store().setIntegerForKey("player_gold", 100);
    store().setStringForKey("old", "x");
    const bool committed = store().transaction([&] {
        // Reads the committed 100 and writes 60, which later reads in this transaction must
        // already see.
        store().setIntegerForKey("player_gold", store().getIntegerForKey("player_gold") - 40);
        store().setStringForKey("purchased_items", "7");
        store().deleteValueForKey("old");
        // Pending values are visible here and nowhere else until the commit.
        EXPECT_EQ(store().getIntegerForKey("player_gold"), 60);
        EXPECT_FALSE(store().hasKey("old"));
        EXPECT_TRUE(store().inTransaction());
        // The outside connection still reads the last committed state: 100, and no purchased
        // items.
        EXPECT_EQ(readFromOutside(engine().storePath(), "player_gold"), "100");
        EXPECT_EQ(readFromOutside(engine().storePath(), "purchased_items"), std::nullopt);
    });
    EXPECT_TRUE(committed);
    EXPECT_FALSE(store().inTransaction());
    EXPECT_EQ(readFromOutside(engine().storePath(), "player_gold"), "60");

    // Up to here the store could answer from memory; after the reopen all three changes must come
    // from the file.
    engine().reopenStore();
    EXPECT_EQ(store().getIntegerForKey("player_gold"), 60);
    EXPECT_EQ(store().getStringForKey("purchased_items"), "7");
    EXPECT_FALSE(store().hasKey("old"));
}

TEST_F(KeyValueStoreTest, FailedTransactionLeavesTheStoreAsItWas)
{
    store().setIntegerForKey("player_gold", 100);
    struct Case {
        const char* label;
        bool throwInner;
        bool catchInner;
    };
    // An exception that leaves the transaction, and one that a nested
    // transaction raised but its caller swallowed: neither may commit.
    const Case cases[] = {{"thrown out", true, false}, {"swallowed inside", true, true}};
    for (const Case& c : cases) {
        // Stays true when the exception leaves the transaction, because nothing is assigned then.
        // That is why the check below counts it only in the swallowed case.
        bool committed = true;
        const auto writes = [&] {
            store().setIntegerForKey("player_gold", 0);
            store().setStringForKey("purchased_items", "7");
            try {
                // The nested call has no commit of its own. Its failure dooms the outer
                // transaction too, even when the exception goes no further than the handler below.
                store().transaction([&] {
                    store().setIntegerForKey("player_gem", 5);
                    if (c.throwInner) throw std::runtime_error("refused");
                });
            } catch (const std::runtime_error&) {
                // Rethrowing lets the exception leave the outer transaction as well, which is the
                // first of the two cases.
                if (!c.catchInner) throw;
            }
        };
        if (c.catchInner) {
            committed = store().transaction(writes);
        } else {
            EXPECT_THROW(store().transaction(writes), std::runtime_error) << c.label;
        }
        EXPECT_FALSE(committed && c.catchInner) << c.label;
        EXPECT_FALSE(store().inTransaction()) << c.label;
        // Reopening makes sure that the old values are in the file and not just restored in
        // memory.
        engine().reopenStore();
        EXPECT_EQ(store().getIntegerForKey("player_gold"), 100) << c.label;
        EXPECT_FALSE(store().hasKey("purchased_items")) << c.label;
        EXPECT_FALSE(store().hasKey("player_gem")) << c.label;
    }
    // The store is usable again afterwards.
    EXPECT_TRUE(store().transaction([&] { store().setIntegerForKey("player_gem", 3); }));
    EXPECT_EQ(store().getIntegerForKey("player_gem"), 3);
}

TEST_F(KeyValueStoreTest, ReadsAreRememberedUntilTheStoreWritesOrRollsBack)
{
    store().setIntegerForKey("player_gold", 1);
    EXPECT_EQ(store().getIntegerForKey("player_gold"), 1);
    // Asking for a missing key is remembered too, as the outside write to this key shows further
    // down.
    EXPECT_FALSE(store().hasKey("absent"));
    // Another writer's changes are not seen while the store remembers the keys.
    putRawText(engine().storePath(), "player_gold", "2");
    putRawText(engine().storePath(), "absent", "here");
    EXPECT_EQ(store().getIntegerForKey("player_gold"), 1);
    EXPECT_FALSE(store().hasKey("absent"));
    // A write through the store is read back at once, whatever was remembered.
    store().setIntegerForKey("player_gold", 3);
    EXPECT_EQ(store().getIntegerForKey("player_gold"), 3);
    // The remembered value follows the write in every type: the integer 3 also reads as text.
    EXPECT_EQ(store().getStringForKey("player_gold"), "3");
    store().deleteValueForKey("player_gold");
    EXPECT_FALSE(store().hasKey("player_gold"));
    // Values read inside a transaction that rolls back are forgotten with it.
    store().setIntegerForKey("player_gold", 5);
    EXPECT_THROW(store().transaction([&] {
        store().setIntegerForKey("player_gold", 6);
        EXPECT_EQ(store().getIntegerForKey("player_gold"), 6);
        throw std::runtime_error("refused");
    }),
                 std::runtime_error);
    // The 6 was both written and read inside the failed transaction, so remembering it past the
    // rollback would give the wrong answer here.
    EXPECT_EQ(store().getIntegerForKey("player_gold"), 5);
    // Reopening forgets everything.
    engine().reopenStore();
    EXPECT_EQ(store().getStringForKey("absent"), "here");
}

TEST_F(KeyValueStoreTest, DatabaseOfAnotherLayoutIsMovedAsideLikeADamagedOne)
{
    // With a misnamed column there is no value to write to. Without a unique key, a replacing
    // insert adds a second row beside the old one. The trigger empties the table after each
    // insert, and a view without triggers of its own takes no inserts.
    struct Case {
        const char* label;
        const char* schema;
    };
    // Each is a sound database, but writes would fail or vanish in it.
    const Case cases[] = {
        {"other column", "CREATE TABLE data(key TEXT PRIMARY KEY NOT NULL, vilue);"},
        {"no unique key", "CREATE TABLE data(key TEXT, value);"},
        {"trigger",
         "CREATE TABLE data(key TEXT PRIMARY KEY NOT NULL, value);"
         "CREATE TRIGGER forget AFTER INSERT ON data BEGIN DELETE FROM data; END;"},
        {"view", "CREATE TABLE other(a); CREATE VIEW data AS SELECT a AS key, a AS value FROM other;"},
    };
    for (const Case& c : cases) {
        const std::string path = engine().tempDir() + "/" + c.label + ".sqlite";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.schema, nullptr, nullptr, nullptr), SQLITE_OK) << c.label;
        // The raw connection is closed first, so the store meets the file with no other user.
        sqlite3_close(db);
        store().open(path);
        EXPECT_TRUE(fs::exists(path + ".corrupt")) << c.label;
        store().setIntegerForKey("player_gold", 7);
        // Saves through a transaction as well as a single write, since both must work in the
        // replacement file.
        EXPECT_TRUE(store().transaction([&] { store().setStringForKey("unlocked_players", "0"); })) << c.label;
        store().close();
        store().open(path);
        EXPECT_EQ(store().getIntegerForKey("player_gold"), 7) << c.label;
        EXPECT_EQ(store().getStringForKey("unlocked_players"), "0") << c.label;
        EXPECT_FALSE(fs::exists(path + ".corrupt.corrupt")) << c.label;
        store().close();
    }
}

namespace {

// The default file system of SQLite with every sync counted, by the kind of
// file synchronised (the database itself or its WAL), and every write refused
// as a full disk refuses it while `full` is set.
class FileSystemSpy {
public:
    // Copies the default file system and replaces only its open function, so everything else, such
    // as deleting files, behaves as before. Being registered as the default, it serves connections
    // opened from now on that name no file system; files already open keep their own methods.
    FileSystemSpy()
    {
        // The file callbacks receive only the file, not the spy, so they reach the counters
        // through this static pointer. Hence only one spy may exist at a time.
        _self = this;
        _real = sqlite3_vfs_find(nullptr);
        _vfs = *_real;
        _vfs.zName = "vellmoor-file-system-spy";
        // SQLite allocates this many bytes for each file: the wrapper first, then room for the
        // real file object right behind it.
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
        _vfs.xOpen = &open;
        sqlite3_vfs_register(&_vfs, 1);
    }
    // The real file system becomes the default again before the spy is removed. Connections opened
    // through the spy must be closed by then, because their callbacks use the static pointer
    // cleared here.
    ~FileSystemSpy()
    {
        sqlite3_vfs_register(_real, 1);
        sqlite3_vfs_unregister(&_vfs);
        _self = nullptr;
    }
    int mainSyncs = 0;
    int walSyncs = 0;
    // Counts syncs of files that are neither the database nor its WAL, such as a rollback journal.
    int otherSyncs = 0;
    bool full = false;

private:
    // The base has to come first: SQLite hands out a pointer to it, which the callbacks cast back
    // to this struct.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        // The open flag naming the file's type, or 0 for a type the mask in open leaves out.
        int kind;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
    {
        auto* file = reinterpret_cast<File*>(f);
        // The real file object lives directly behind the wrapper, in the extra space requested
        // through szOsFile.
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->kind = flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL);
        const int code = _self->_real->xOpen(_self->_real, name, file->real, flags, outFlags);
        // SQLite closes a file whenever its method table is set, even after a failed open. Leaving
        // it null when the real one is null prevents a close call on a file that never opened.
        f->pMethods = file->real->pMethods != nullptr ? &_methods : nullptr;
        return code;
    }
    static int sync(sqlite3_file* f, int flags)
    {
        const int kind = reinterpret_cast<File*>(f)->kind;
        // Counted before forwarding, so a sync that fails is counted too.
        ++(kind == SQLITE_OPEN_MAIN_DB ? _self->mainSyncs
           : kind == SQLITE_OPEN_WAL   ? _self->walSyncs
                                       : _self->otherSyncs);
        return real(f)->pMethods->xSync(real(f), flags);
    }
    static int write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o)
    {
        // A refused write never reaches the real file, which therefore keeps its content. Only
        // writes are refused: reads, syncs and truncation still go through, so the old values stay
        // readable.
        return _self->full ? SQLITE_FULL : real(f)->pMethods->xWrite(real(f), p, n, o);
    }

    static inline FileSystemSpy* _self = nullptr;
    static const sqlite3_io_methods _methods;
    sqlite3_vfs* _real = nullptr;
    sqlite3_vfs _vfs{};
};

// Entries are matched by position, so their order must follow SQLite's struct. Version 3 promises
// the shared-memory functions, which WAL mode normally needs, and the fetch functions for
// memory-mapped reads. All of them forward to the real file's table, so that table must offer
// version 3 as well.
const sqlite3_io_methods FileSystemSpy::_methods = {
    3,
    [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
    [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), p, n, o); },
    &FileSystemSpy::write,
    [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); },
    &FileSystemSpy::sync,
    [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); },
    [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); },
    [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); },
    [](sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); },
    [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
    [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
    [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
    [](sqlite3_file* f, int pg, int sz, int extend, void volatile** p) {
        return real(f)->pMethods->xShmMap(real(f), pg, sz, extend, p);
    },
    [](sqlite3_file* f, int o, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), o, n, flags); },
    [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
    [](sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); },
    [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); },
    [](sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); },
};

}  // namespace

TEST_F(KeyValueStoreTest, ANewStoreIsSetUpWithOneSyncAndKeepsWhatItCommits)
{
    const std::string path = engine().tempDir() + "/fresh.sqlite";
    // Has to exist before the open below, or the new file would be opened without being counted.
    auto syncs = std::make_unique<FileSystemSpy>();
    store().open(path);
    // The WAL switch and the table: the file once, nothing else.
    EXPECT_EQ(syncs->mainSyncs, 1);
    EXPECT_EQ(syncs->walSyncs, 0);
    EXPECT_EQ(syncs->otherSyncs, 0);
    // The first commit has its WAL, the table's frames with it, on disk when it returns.
    store().setIntegerForKey("player_gem", 17);
    EXPECT_EQ(syncs->walSyncs, 1);
    EXPECT_TRUE(store().transaction([&] {
        store().setStringForKey("name", "hero");
        store().setBoolForKey("first_launch", true);
    }));
    // Two writes in one transaction cost a single sync, so the count goes from 1 to 2.
    EXPECT_EQ(syncs->walSyncs, 2);
    // Commits go to the WAL only, so the database file has still been synced just once, at setup.
    EXPECT_EQ(syncs->mainSyncs, 1);

    // Read back by another connection while the store is open, in WAL mode,
    // with the one table of the store.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT (SELECT value FROM data WHERE key = 'player_gem'), "
                                 "(SELECT count(*) FROM sqlite_master WHERE type = 'table');",
                                 -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 17);
    // Counts the tables in the schema, so a leftover helper table from the setup would be noticed.
    EXPECT_EQ(sqlite3_column_int(statement, 1), 1);
    sqlite3_finalize(statement);
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode;", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);

    // Opening it again writes nothing and so syncs nothing.
    store().close();
    // The old spy must be gone before the next is made. Plain assignment would build the new one
    // first, on top of the old, and the old one's destructor would then clear the static pointer
    // the new one needs.
    syncs.reset();
    syncs = std::make_unique<FileSystemSpy>();
    store().open(path);
    EXPECT_EQ(syncs->mainSyncs + syncs->walSyncs + syncs->otherSyncs, 0);
    EXPECT_EQ(store().getIntegerForKey("player_gem"), 17);
    EXPECT_EQ(store().getStringForKey("name"), "hero");
    // The store closes its file while the spy still exists; after that the spy can go, and the
    // shared store returns to the engine's file through the real file system.
    store().close();
    syncs.reset();
    store().open(engine().storePath());
}

TEST_F(KeyValueStoreTest, KeyIndexMissingRowsIsFoundAtOpen)
{
    // Sound pages, but the key index is empty while the table holds two rows:
    // only a full check sees it.
    const std::string path = engine().tempDir() + "/stale-index.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Fills a table that has no key, then adds a unique index whose condition is never true, so it
    // holds no rows. Editing the schema table turns this index into the automatic one of a primary
    // key and declares that key on the table. A lookup by key through the index would then miss
    // both rows.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE data(key TEXT NOT NULL, value);"
                           "INSERT INTO data VALUES('player_gold', '12'), ('sm_data', 'x');"
                           "CREATE UNIQUE INDEX empty ON data(key) WHERE 0;"
                           "PRAGMA writable_schema=ON;"
                           "UPDATE sqlite_master SET name = 'sqlite_autoindex_data_1', sql = NULL WHERE name = 'empty';"
                           "UPDATE sqlite_master SET sql = 'CREATE TABLE data(key TEXT PRIMARY KEY NOT NULL, value)' "
                           "WHERE name = 'data';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    store().open(path);
    EXPECT_TRUE(fs::exists(path + ".corrupt"));
    // The default 0 instead of 12 shows that the store starts empty and takes over no rows from
    // the file it set aside.
    EXPECT_EQ(store().getIntegerForKey("player_gold"), 0);
    EXPECT_TRUE(store().transaction([&] {
        store().setIntegerForKey("player_gold", 7);
        store().setStringForKey("unlocked_players", "0");
    }));
    store().close();
    store().open(path);
    EXPECT_EQ(store().getIntegerForKey("player_gold"), 7);
    EXPECT_EQ(store().getStringForKey("unlocked_players"), "0");
    store().close();
}

TEST_F(KeyValueStoreTest, AFolderInTheWayIsToldAndNothingIsLost)
{
    const std::string folder = engine().tempDir() + "/a-folder";
    fs::create_directories(folder);
    store().takeNotices();
    // Unlike a damaged file, a folder is not moved aside: the store stays closed and keeps its
    // values in memory.
    EXPECT_EQ(store().open(folder), KeyValueStore::OpenResult::Unusable);
    EXPECT_FALSE(store().isOpen());
    const std::vector<engine::StoreNotice> told = store().takeNotices();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, engine::StoreNotice::Kind::CannotOpen);
    EXPECT_EQ(told[0].detail, folder + ": a folder is where the file should be");
    // The run goes on: what is written is read back, and nothing is told twice.
    EXPECT_FALSE(store().setIntegerForKey("player_gold", 40));
    // The transaction may report success, since its writes take effect in memory, but then the
    // store must also say that something is still unsaved.
    EXPECT_FALSE(store().transaction([&] { store().setIntegerForKey("player_gem", 2); }) && !store().hasUnsaved());
    EXPECT_EQ(store().getIntegerForKey("player_gold"), 40);
    EXPECT_EQ(store().getIntegerForKey("player_gem"), 2);
    // The folder is still there, so the retry fails, and it must not add a second notice for the
    // same trouble.
    EXPECT_FALSE(store().retryUnsaved());
    EXPECT_TRUE(store().takeNotices().empty());
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(fs::exists(folder + ".corrupt"));
    // Once the folder is gone the next try saves everything.
    fs::remove(folder);
    // The retry opens the file by itself before saving, so no separate open call is needed.
    EXPECT_TRUE(store().retryUnsaved());
    EXPECT_TRUE(store().isOpen());
    EXPECT_FALSE(store().hasUnsaved());
    store().close();
    // The path that named a folder now names the database file, and both values must be read from
    // it.
    store().open(folder);
    EXPECT_EQ(store().getIntegerForKey("player_gold"), 40);
    EXPECT_EQ(store().getIntegerForKey("player_gem"), 2);
}

TEST_F(KeyValueStoreTest, ASecondStoreOnTheSameFileIsRefusedUntilTheFirstCloses)
{
    store().setIntegerForKey("player_gold", 5);
    store().setIntegerForKey("player_gem", 8);
    // A separate instance in the same process is enough to meet the lock.
    KeyValueStore second;
    EXPECT_EQ(second.open(engine().storePath()), KeyValueStore::OpenResult::Locked);
    EXPECT_FALSE(second.isOpen());
    const std::vector<engine::StoreNotice> told = second.takeNotices();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].detail, engine().storePath() + ": in use by another running copy of the game");
    // It reads nothing of the file and writes nothing to it.
    EXPECT_EQ(second.getIntegerForKey("player_gold", -1), -1);
    EXPECT_EQ(second.getIntegerForKey("player_gem", -1), -1);
    // The refused 9 is kept in memory by the second store and waits there, while the first store
    // goes on reading 5.
    EXPECT_FALSE(second.setIntegerForKey("player_gold", 9));
    EXPECT_EQ(store().getIntegerForKey("player_gold"), 5);
    EXPECT_FALSE(second.retryUnsaved());
    // The first one closes: the second takes the file and saves what waited.
    store().close();
    // Works only after the close above. The waiting 9 then replaces the 5 that the first store had
    // saved.
    EXPECT_TRUE(second.retryUnsaved());
    // What it could not read before, it reads now.
    EXPECT_EQ(second.getIntegerForKey("player_gem", -1), 8);
    // The roles are now reversed: the second store has to let go of the file before the first can
    // open it again.
    second.close();
    store().open(engine().storePath());
    EXPECT_EQ(store().getIntegerForKey("player_gold"), 9);
}

TEST_F(KeyValueStoreTest, WritesTheDiskRefusesAreKeptToldOnceAndSavedLater)
{
    store().setIntegerForKey("player_gold", 100);
    store().setStringForKey("purchased_items", "1");
    // The store opened again through a disk that fills up on demand.
    auto disk = std::make_unique<FileSystemSpy>();
    // The file has to be opened anew after the spy is registered, because a connection keeps the
    // file system it was opened with.
    engine().reopenStore();
    store().takeNotices();
    // Set only after the reopen, so that the open itself is not disturbed.
    disk->full = true;
    // A refused write is reported and read back as written, never as the old value.
    EXPECT_FALSE(store().setIntegerForKey("player_gold", 60));
    EXPECT_EQ(store().getIntegerForKey("player_gold"), 60);
    // A refused deletion also counts as done for later reads, although the row is still in the
    // file.
    EXPECT_FALSE(store().deleteValueForKey("purchased_items"));
    EXPECT_FALSE(store().hasKey("purchased_items"));
    // A transaction takes effect and waits as one group.
    EXPECT_TRUE(store().transaction([&] {
        store().setIntegerForKey("player_gem", 7);
        store().setStringForKey("unlocked_players", "0,2");
    }));
    EXPECT_TRUE(store().hasUnsaved());
    EXPECT_EQ(store().getIntegerForKey("player_gem"), 7);
    // The disk is still full, so the retry fails and everything goes on waiting.
    EXPECT_FALSE(store().retryUnsaved());
    std::vector<engine::StoreNotice> told = store().takeNotices();
    // Two refused writes, a waiting transaction and a failed retry together give one notice.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, engine::StoreNotice::Kind::CannotSave);
    // Looks for one word only, so the rest of the message may change freely.
    EXPECT_NE(told[0].detail.find("full"), std::string::npos) << told[0].detail;
    EXPECT_EQ(readFromOutside(engine().storePath(), "player_gold"), "100");
    EXPECT_EQ(readFromOutside(engine().storePath(), "player_gem"), std::nullopt);

    // The disk takes writes again: the next write saves everything that waited.
    disk->full = false;
    // Writing an unrelated key also carries out what was waiting: the gold, the transaction's
    // values and the deletion.
    EXPECT_TRUE(store().setIntegerForKey("ads_spin_slot", 1));
    EXPECT_FALSE(store().hasUnsaved());
    EXPECT_EQ(readFromOutside(engine().storePath(), "player_gold"), "60");
    EXPECT_EQ(readFromOutside(engine().storePath(), "player_gem"), "7");
    EXPECT_EQ(readFromOutside(engine().storePath(), "purchased_items"), std::nullopt);
    // A later failure is told again.
    disk->full = true;
    // The successful save in between ended the first trouble, so this refusal earns a new notice.
    EXPECT_FALSE(store().setIntegerForKey("player_gold", 61));
    told = store().takeNotices();
    EXPECT_EQ(told.size(), 1u);
    disk->full = false;
    EXPECT_TRUE(store().retryUnsaved());
    // The store is closed before the spy is destroyed, and the reopen then reads the file through
    // the real file system.
    store().close();
    disk.reset();
    engine().reopenStore();
    EXPECT_EQ(store().getIntegerForKey("player_gold"), 61);
    EXPECT_EQ(store().getStringForKey("unlocked_players"), "0,2");
    EXPECT_FALSE(store().hasKey("purchased_items"));
}

TEST_F(KeyValueStoreTest, OnASmallFileSystemEverySaveReportedIsKept)
{
    // A real full disk: a file system of 256 KB, half of it taken by a file
    // that is deleted later to make room. Mounting one needs root.
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    const std::string small = engine().tempDir() + "/small";
    fs::create_directories(small);
    // Root alone may not be enough, for instance in a container, so a refused mount skips the test
    // instead of failing it.
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=256k") != 0) GTEST_SKIP() << "tmpfs cannot be mounted here";
    // Cleans up on every way out, including a failed assertion. It is declared after the mount
    // succeeded, so it never unmounts a folder that was not mounted.
    struct Unmount {
        std::string path;
        ~Unmount()
        {
            // The store's file lies on the mounted file system, so it is closed before the
            // unmount.
            KeyValueStore::shared().close();
            ::umount2(path.c_str(), MNT_DETACH);
        }
    } unmount{small};
    std::ofstream(small + "/filler", std::ios::binary) << std::string(128 * 1024, 'f');
    const std::string path = small + "/UserDefault.sqlite";
    ASSERT_EQ(store().open(path), KeyValueStore::OpenResult::Opened);
    store().takeNotices();

    // Saves until the disk is full, and a few more.
    std::map<std::string, std::string> written;
    int saved = 0;
    int refused = 0;
    // Stops after 20 refusals. The limit of 5000 only guards against an endless run: at over 300
    // bytes each, that would be about 1.5 MB, far more than the 256 KB available.
    for (int i = 0; i < 5000 && refused < 20; ++i) {
        const std::string key = "quest_" + std::to_string(i);
        const std::string value = std::to_string(i) + std::string(300, 'q');
        // Recorded before the outcome is known, because refused values must be kept and read back
        // just like saved ones.
        written[key] = value;
        (store().setStringForKey(key, value) ? saved : refused) += 1;
    }
    ASSERT_GT(saved, 0);
    ASSERT_EQ(refused, 20);
    // Checked while the disk is still full: saved values come back, and so do the 20 that are
    // waiting.
    for (const auto& [key, value] : written) ASSERT_EQ(store().getStringForKey(key), value) << key;
    const std::vector<engine::StoreNotice> told = store().takeNotices();
    // One notice covers all 20 refusals, as they belong to the same trouble.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, engine::StoreNotice::Kind::CannotSave);

    // Room again: everything that waited is saved, and is there after a reopen.
    fs::remove(small + "/filler");
    EXPECT_TRUE(store().retryUnsaved());
    store().close();
    ASSERT_EQ(store().open(path), KeyValueStore::OpenResult::Opened);
    for (const auto& [key, value] : written) EXPECT_EQ(store().getStringForKey(key), value) << key;
}

TEST_F(KeyValueStoreTest, CommitObserverHearsEveryCommitOnce)
{
    int commits = 0;
    // The callback holds a reference to a local counter, so it must be removed before this test
    // returns.
    store().setCommitObserver([&commits] { ++commits; });
    store().setIntegerForKey("gold", 5);
    EXPECT_EQ(commits, 1);
    store().deleteValueForKey("gold");
    EXPECT_EQ(commits, 2);
    // A transaction is one commit, however many writes it holds; one that
    // fails commits nothing.
    EXPECT_TRUE(store().transaction([this] {
        store().setIntegerForKey("gold", 1);
        store().setIntegerForKey("gems", 2);
        // The nested transaction joins the outer one and is not announced separately, so the count
        // goes from 2 to 3 and not to 4.
        EXPECT_TRUE(store().transaction([this] { store().setIntegerForKey("stars", 3); }));
    }));
    EXPECT_EQ(commits, 3);
    EXPECT_THROW(store().transaction([this] {
        store().setIntegerForKey("gold", 9);
        throw std::runtime_error("no");
    }),
                 std::runtime_error);
    EXPECT_EQ(commits, 3);
    // The 9 was rolled back, so the value of the last announced commit remains.
    EXPECT_EQ(store().getIntegerForKey("gold"), 1);
    // An empty callback ends the observation; the shared store lives on, but the counter does not.
    store().setCommitObserver({});
}
