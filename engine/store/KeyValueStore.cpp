#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/base/NumberText.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* _defaultFileName = "UserDefault.sqlite";
constexpr std::size_t _maxNotices = 8;

std::string trim(const std::string& text)
{
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return {};
    }
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool parseDouble(const std::string& raw, double& out)
{
    const std::string text = trim(raw);
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

bool parseInteger(const std::string& raw, std::int64_t& out)
{
    const std::string text = trim(raw);
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size()) {
        out = value;
        return true;
    }
    double real = 0.0;
    if (!parseDouble(text, real) || !std::isfinite(real)) {
        return false;
    }
    out = real >= 9.2e18 ? INT64_MAX : real <= -9.2e18 ? INT64_MIN : static_cast<std::int64_t>(real);
    return true;
}

template <typename T>
std::string shortestText(T value)
{
    char buffer[64];
    const auto result = numberToChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A file that is a database but not one of ours (another table layout, a
// trigger or view that would change what is written) is as unusable as a
// damaged one: SQLITE_CORRUPT for it, so it is moved aside like one.
int checkSchema(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db,
                                  "SELECT count(*), sum(type = 'table' AND name = 'data' AND sql = "
                                  "'CREATE TABLE data(key TEXT PRIMARY KEY NOT NULL, value)') "
                                  "FROM sqlite_master WHERE NOT (type = 'index' AND "
                                  "name = 'sqlite_autoindex_data_1' AND tbl_name = 'data' AND sql IS NULL);",
                                  -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const bool ours = sqlite3_column_int(statement, 0) == 1 && sqlite3_column_int(statement, 1) == 1;
            code = ours ? SQLITE_OK : SQLITE_CORRUPT;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

bool isEmptyOrMissing(const std::string& path)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? !fs::exists(path, error) : size == 0;
}

// The database file itself to disk: its first page says the store keeps a
// WAL, without which a later open would drop the WAL and what it holds.
int syncMainFile(sqlite3* db)
{
    sqlite3_file* file = nullptr;
    const int code = sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    if (code != SQLITE_OK || file == nullptr || file->pMethods == nullptr) {
        return code == SQLITE_OK ? SQLITE_IOERR_FSYNC : code;
    }
    return file->pMethods->xSync(file, SQLITE_SYNC_FULL);
}

bool isCorruption(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Moves a damaged file aside; where it was kept, or "" when it could only be
// removed.
std::string moveAside(const std::string& path)
{
    std::error_code error;
    std::string kept = path + ".corrupt";
    fs::rename(path, kept, error);
    if (error) {
        kept.clear();
        fs::remove(path, error);
    }
    // A journal left beside a broken file belongs to it, not to the new store.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = path + suffix;
        if (fs::exists(side, error)) {
            fs::rename(side, path + ".corrupt" + suffix, error);
            if (error) {
                fs::remove(side, error);
            }
        }
    }
    return kept;
}

// Why a file cannot serve as the store, for the player.
std::string whyUnusable(const std::string& path, int code)
{
    std::error_code error;
    if (fs::is_directory(path, error)) {
        return path + ": a folder is where the file should be";
    }
    return path + ": " + sqlite3_errstr(code);
}

}  // namespace

KeyValueStore& KeyValueStore::shared()
{
    static KeyValueStore instance;
    return instance;
}

KeyValueStore::~KeyValueStore() { close(); }

int KeyValueStore::connect(const std::string& path)
{
    const bool fresh = path != ":memory:" && isEmptyOrMissing(path);
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    int code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_extended_result_codes(db, 1);
        if (fresh) {
            // A new file holds nothing to lose yet: the switch to WAL and the
            // table are written without a sync each (the switch alone goes
            // through a rollback journal: four syncs, the table three more),
            // then the file is synchronised once. What a damaged new file
            // would cost is the empty store it held; once the first commit
            // returns, its WAL frames (the table's among them) are on disk.
            code = sqlite3_exec(db,
                                "PRAGMA synchronous=OFF;"
                                "PRAGMA journal_mode=WAL;"
                                "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY NOT NULL, value);",
                                nullptr, nullptr, nullptr);
            if (code == SQLITE_OK) {
                code = syncMainFile(db);
            }
        }
        // Reading the schema and checking the pages finds a file that is not a
        // database or is damaged before the game relies on it.
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=FULL;"
            "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY NOT NULL, value);";
        if (code == SQLITE_OK) {
            code = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
        }
        if (code == SQLITE_OK) {
            code = checkSchema(db);
        }
        if (code == SQLITE_OK) {
            sqlite3_stmt* check = nullptr;
            // The full check, not the quick one: a key index that lacks rows
            // of the table passes the quick check, and writes into such a file
            // fail half-way through a save or leave a key twice.
            code = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1);", -1, &check, nullptr);
            if (code == SQLITE_OK) {
                code = sqlite3_step(check);
                if (code == SQLITE_ROW) {
                    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
                    code = verdict != nullptr && std::string_view(verdict) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
                }
            }
            sqlite3_finalize(check);
        }
    }
    if (code != SQLITE_OK) {
        sqlite3_close_v2(db);
        return code;
    }
    _db = db;
    return SQLITE_OK;
}

bool KeyValueStore::lockFile(const std::string& path)
{
    if (path == ":memory:") {
        return true;
    }
    // Without a lock file (a read-only folder) opening the store itself fails
    // and says why.
    const int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    _lockFd = fd;
    return true;
}

void KeyValueStore::unlockFile()
{
    if (_lockFd >= 0) {
        ::close(_lockFd);
        _lockFd = -1;
    }
}

void KeyValueStore::notify(StoreNotice::Kind kind, const std::string& detail)
{
    // Nobody may be taking them (a tool opening store after store): the
    // newest few are enough to tell.
    if (_notices.size() >= _maxNotices) {
        _notices.erase(_notices.begin());
    }
    _notices.push_back(StoreNotice{kind, detail});
}

bool KeyValueStore::connectOrRecover(bool& recovered)
{
    int code = connect(_filePath);
    if (code == SQLITE_OK) {
        return true;
    }
    // A file we cannot read as a database is kept for inspection beside a
    // fresh, empty store: the player starts over (and is told) rather than
    // crashing.
    if (isCorruption(code)) {
        notify(StoreNotice::Kind::DamagedSetAside, moveAside(_filePath));
        recovered = true;
        code = connect(_filePath);
        if (code == SQLITE_OK) {
            return true;
        }
    }
    notify(StoreNotice::Kind::CannotOpen, whyUnusable(_filePath, code));
    return false;
}

KeyValueStore::OpenResult KeyValueStore::open(const std::string& filePath)
{
    close();
    _filePath = filePath;
    _failing = false;
    if (filePath != ":memory:") {
        std::error_code error;
        const fs::path parent = fs::path(filePath).parent_path();
        if (!parent.empty()) {
            fs::create_directories(parent, error);
        }
    }
    if (!lockFile(filePath)) {
        _unusable = true;
        _failing = true;
        notify(StoreNotice::Kind::CannotOpen, filePath + ": in use by another running copy of the game");
        return OpenResult::Locked;
    }
    bool recovered = false;
    if (!connectOrRecover(recovered)) {
        // What is written is kept in memory (and the player told): nothing
        // is saved until the file can be opened.
        _unusable = true;
        _failing = true;
        return OpenResult::Unusable;
    }
    return recovered ? OpenResult::OpenedAfterDamage : OpenResult::Opened;
}

void KeyValueStore::close()
{
    if (_db != nullptr && _transactionDepth == 0) {
        flush();
    }
    forgetAll();
    _unsaved.clear();
    if (_db != nullptr) {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
    unlockFile();
    _unusable = false;
}

bool KeyValueStore::isOpen() const { return _db != nullptr; }

const std::string& KeyValueStore::filePath() const { return _filePath; }

std::string KeyValueStore::defaultFilePath() { return FileUtils::shared().getWritablePath() + _defaultFileName; }

void KeyValueStore::ensureOpen()
{
    if (_db == nullptr && !_unusable) {
        open(defaultFilePath());
    }
}

void KeyValueStore::recover()
{
    forgetAll();
    if (_db != nullptr) {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
    if (_filePath.empty() || _filePath == ":memory:") {
        connect(":memory:");
        return;
    }
    notify(StoreNotice::Kind::DamagedSetAside, moveAside(_filePath));
    const int code = connect(_filePath);
    if (code != SQLITE_OK) {
        _unusable = true;
        notify(StoreNotice::Kind::CannotOpen, whyUnusable(_filePath, code));
    }
}

int KeyValueStore::execute(const char* sql)
{
    return _db == nullptr ? SQLITE_MISUSE : sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
}

void KeyValueStore::committed() const
{
    if (_commitObserver) _commitObserver();
}

int KeyValueStore::commitUnsaved()
{
    if (_db == nullptr) {
        return SQLITE_CANTOPEN;
    }
    // IMMEDIATE takes the write lock now, so no write inside can fail for
    // want of it half-way.
    int code = execute("BEGIN IMMEDIATE;");
    if (code != SQLITE_OK) {
        return code;
    }
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* remove = nullptr;
    code = sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO data(key, value) VALUES(?1, ?2);", -1, &insert, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_prepare_v2(_db, "DELETE FROM data WHERE key = ?1;", -1, &remove, nullptr);
    }
    for (auto it = _unsaved.begin(); code == SQLITE_OK && it != _unsaved.end(); ++it) {
        const std::string& key = it->first;
        const Entry& entry = it->second.entry;
        sqlite3_stmt* statement = it->second.deleted ? remove : insert;
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (!it->second.deleted) {
            if (entry.isBlob) {
                // An empty blob is still a blob, not NULL.
                sqlite3_bind_blob(statement, 2, entry.bytes.empty() ? "" : entry.bytes.data(),
                                  static_cast<int>(entry.bytes.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_text(statement, 2, entry.bytes.data(), static_cast<int>(entry.bytes.size()),
                                  SQLITE_TRANSIENT);
            }
        }
        code = sqlite3_step(statement);
        code = code == SQLITE_DONE ? SQLITE_OK : code;
    }
    sqlite3_finalize(insert);
    sqlite3_finalize(remove);
    if (code == SQLITE_OK) {
        code = execute("COMMIT;");
        if (code == SQLITE_OK) committed();
    }
    if (code != SQLITE_OK && !sqlite3_get_autocommit(_db)) {
        execute("ROLLBACK;");
    }
    return code;
}

bool KeyValueStore::flush()
{
    if (_unsaved.empty()) {
        return true;
    }
    ensureOpen();
    int code = commitUnsaved();
    if (code != SQLITE_OK && isCorruption(code)) {
        recover();
        code = commitUnsaved();
    }
    if (code != SQLITE_OK) {
        if (!_failing) {
            _failing = true;
            notify(StoreNotice::Kind::CannotSave,
                   (_db == nullptr ? _filePath + ": not open" : _filePath + ": " + sqlite3_errstr(code)));
        }
        return false;
    }
    // On disk now: remembered as read, so reading them costs no SQL.
    for (auto& [key, pending] : _unsaved) {
        Remembered& remembered = _cache[key];
        remembered.found = !pending.deleted;
        remembered.entry = std::move(pending.entry);
    }
    _unsaved.clear();
    _failing = false;
    return true;
}

bool KeyValueStore::retryUnsaved()
{
    if (_transactionDepth > 0) {
        return false;
    }
    if (_db == nullptr && _unusable && !_filePath.empty() && _filePath != ":memory:") {
        // The file could not be opened: try it again (the other copy of the
        // game closed, a folder made writable, space freed).
        bool recovered = false;
        const std::size_t told = _notices.size();
        if ((_lockFd >= 0 || lockFile(_filePath)) && _lockFd >= 0 && connectOrRecover(recovered)) {
            // What was read while the file could not be opened was nothing.
            forgetAll();
            _unusable = false;
        } else {
            // Already told: a retry that fails again says nothing new.
            _notices.resize(told);
        }
    }
    return flush();
}

std::vector<StoreNotice> KeyValueStore::takeNotices()
{
    std::vector<StoreNotice> taken;
    taken.swap(_notices);
    return taken;
}

bool KeyValueStore::transaction(const std::function<void()>& writes)
{
    if (_transactionDepth > 0) {
        ++_transactionDepth;
        try {
            writes();
        } catch (...) {
            --_transactionDepth;
            _transactionDoomed = true;
            throw;
        }
        --_transactionDepth;
        return !_transactionDoomed;
    }
    ensureOpen();
    _beforeTransaction = _unsaved;
    _transactionDepth = 1;
    _transactionDoomed = false;
    try {
        writes();
    } catch (...) {
        _transactionDepth = 0;
        _unsaved = std::move(_beforeTransaction);
        _beforeTransaction.clear();
        throw;
    }
    _transactionDepth = 0;
    if (_transactionDoomed) {
        _transactionDoomed = false;
        _unsaved = std::move(_beforeTransaction);
        _beforeTransaction.clear();
        return false;
    }
    _beforeTransaction.clear();
    flush();
    return true;
}

const KeyValueStore::Entry* KeyValueStore::cached(const std::string& key)
{
    const auto pending = _unsaved.find(key);
    if (pending != _unsaved.end()) {
        return pending->second.deleted ? nullptr : &pending->second.entry;
    }
    auto found = _cache.find(key);
    if (found == _cache.end()) {
        Remembered remembered;
        remembered.found = readFromFile(key, remembered.entry);
        found = _cache.emplace(key, std::move(remembered)).first;
    }
    return found->second.found ? &found->second.entry : nullptr;
}

void KeyValueStore::forgetAll() { _cache.clear(); }

bool KeyValueStore::readFromFile(const std::string& key, Entry& entry)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        ensureOpen();
        if (_db == nullptr) {
            return false;
        }
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(_db, "SELECT value FROM data WHERE key = ?1;", -1, &statement, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            code = sqlite3_step(statement);
        }
        if (code == SQLITE_ROW) {
            const int type = sqlite3_column_type(statement, 0);
            entry.isBlob = type == SQLITE_BLOB;
            entry.isNull = type == SQLITE_NULL;
            const void* bytes = type == SQLITE_BLOB ? sqlite3_column_blob(statement, 0)
                                                    : static_cast<const void*>(sqlite3_column_text(statement, 0));
            const int size = sqlite3_column_bytes(statement, 0);
            entry.bytes.assign(static_cast<const char*>(bytes), static_cast<std::size_t>(bytes != nullptr ? size : 0));
            sqlite3_finalize(statement);
            return !entry.isNull;
        }
        sqlite3_finalize(statement);
        // A damaged file is set aside (outside a transaction: inside, the
        // connection stays for its commit) and read again, empty.
        if (code == SQLITE_DONE || !isCorruption(code) || _transactionDepth > 0) {
            return false;
        }
        recover();
    }
    return false;
}

bool KeyValueStore::write(const std::string& key, Pending pending)
{
    _unsaved[key] = std::move(pending);
    return _transactionDepth > 0 || flush();
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool def)
{
    const Entry* found = cached(key);
    if (found == nullptr || found->isBlob) {
        return def;
    }
    const std::string text = lower(trim(found->bytes));
    if (text == "true" || text == "yes") {
        return true;
    }
    if (text == "false" || text == "no") {
        return false;
    }
    double number = 0.0;
    if (parseDouble(text, number)) {
        return number != 0.0;
    }
    return def;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int def)
{
    const Entry* found = cached(key);
    if (found == nullptr || found->isBlob) {
        return def;
    }
    const std::string text = lower(trim(found->bytes));
    if (text == "true") {
        return 1;
    }
    if (text == "false") {
        return 0;
    }
    std::int64_t value = 0;
    if (!parseInteger(text, value)) {
        return def;
    }
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

float KeyValueStore::getFloatForKey(const std::string& key, float def)
{
    const Entry* found = cached(key);
    if (found == nullptr || found->isBlob) {
        return def;
    }
    const std::string text = trim(found->bytes);
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size()) {
        return def;
    }
    return value;
}

double KeyValueStore::getDoubleForKey(const std::string& key, double def)
{
    const Entry* found = cached(key);
    double value = 0.0;
    if (found == nullptr || found->isBlob || !parseDouble(found->bytes, value)) {
        return def;
    }
    return value;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& def)
{
    const Entry* found = cached(key);
    if (found == nullptr || found->isBlob) {
        return def;
    }
    return found->bytes;
}

std::vector<std::uint8_t> KeyValueStore::getDataForKey(const std::string& key, const std::vector<std::uint8_t>& def)
{
    const Entry* found = cached(key);
    if (found == nullptr) {
        return def;
    }
    return std::vector<std::uint8_t>(found->bytes.begin(), found->bytes.end());
}

namespace {

// A value to store as text or bytes.
template <typename Pending>
Pending valueOf(std::string bytes, bool asBlob)
{
    Pending pending;
    pending.entry.bytes = std::move(bytes);
    pending.entry.isBlob = asBlob;
    return pending;
}

}  // namespace

bool KeyValueStore::setBoolForKey(const std::string& key, bool value)
{
    return write(key, valueOf<Pending>(value ? "true" : "false", false));
}

bool KeyValueStore::setIntegerForKey(const std::string& key, int value)
{
    return write(key, valueOf<Pending>(std::to_string(value), false));
}

bool KeyValueStore::setFloatForKey(const std::string& key, float value)
{
    return write(key, valueOf<Pending>(shortestText(value), false));
}

bool KeyValueStore::setDoubleForKey(const std::string& key, double value)
{
    return write(key, valueOf<Pending>(shortestText(value), false));
}

bool KeyValueStore::setStringForKey(const std::string& key, const std::string& value)
{
    return write(key, valueOf<Pending>(value, false));
}

bool KeyValueStore::setDataForKey(const std::string& key, const std::vector<std::uint8_t>& value)
{
    return write(key, valueOf<Pending>(std::string(value.begin(), value.end()), true));
}

bool KeyValueStore::deleteValueForKey(const std::string& key)
{
    Pending pending;
    pending.deleted = true;
    return write(key, std::move(pending));
}

// The row read here stays cached, so a getter called next needs no second query.
bool KeyValueStore::hasKey(const std::string& key) { return cached(key) != nullptr; }

}  // namespace engine
