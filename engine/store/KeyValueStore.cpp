#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/io/FileUtils.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* _defaultFileName = "UserDefault.sqlite";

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
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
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

void moveAside(const std::string& path)
{
    std::error_code error;
    fs::rename(path, path + ".corrupt", error);
    if (error) {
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
    if (path != ":memory:") {
        std::error_code error;
        const fs::path parent = fs::path(path).parent_path();
        if (!parent.empty()) {
            fs::create_directories(parent, error);
        }
    }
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

void KeyValueStore::open(const std::string& filePath)
{
    close();
    _filePath = filePath;
    const int code = connect(filePath);
    if (code == SQLITE_OK) {
        return;
    }
    // A file we cannot read as a database is kept for inspection beside a
    // fresh, empty store: the player starts over rather than crashing.
    if (isCorruption(code)) {
        moveAside(filePath);
        if (connect(filePath) == SQLITE_OK) {
            return;
        }
    }
    // The file cannot be opened at all (no permission, a folder in the way):
    // keep the run going on a store in memory.
    connect(":memory:");
}

void KeyValueStore::close()
{
    forgetAll();
    if (_db != nullptr) {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

bool KeyValueStore::isOpen() const { return _db != nullptr; }

const std::string& KeyValueStore::filePath() const { return _filePath; }

void KeyValueStore::ensureOpen()
{
    if (_db == nullptr) {
        open(FileUtils::shared().getWritablePath() + _defaultFileName);
    }
}

void KeyValueStore::recover()
{
    forgetAll();
    const std::string path = _filePath;
    close();
    if (!path.empty() && path != ":memory:") {
        moveAside(path);
    }
    open(path.empty() ? std::string(":memory:") : path);
}

int KeyValueStore::execute(const char* sql)
{
    return _db == nullptr ? SQLITE_MISUSE : sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
}

bool KeyValueStore::failed(int code)
{
    if (_transactionDepth > 0) {
        // Recovering now would close the connection under the transaction;
        // the rollback comes first, at its end.
        _transactionFailed = true;
        _transactionCorrupt = _transactionCorrupt || isCorruption(code);
        return false;
    }
    if (!isCorruption(code)) {
        return false;
    }
    recover();
    return true;
}

bool KeyValueStore::transaction(const std::function<void()>& writes)
{
    if (_transactionDepth > 0) {
        ++_transactionDepth;
        try {
            writes();
        } catch (...) {
            --_transactionDepth;
            _transactionFailed = true;
            throw;
        }
        --_transactionDepth;
        return !_transactionFailed;
    }
    int code = SQLITE_OK;
    for (int attempt = 0; attempt < 2; ++attempt) {
        ensureOpen();
        // IMMEDIATE takes the write lock now, so no write inside can fail for
        // want of it half-way.
        code = execute("BEGIN IMMEDIATE;");
        if (code == SQLITE_OK || !isCorruption(code)) {
            break;
        }
        recover();
    }
    if (code != SQLITE_OK) {
        return false;
    }
    _transactionDepth = 1;
    _transactionFailed = false;
    _transactionCorrupt = false;
    try {
        writes();
    } catch (...) {
        _transactionDepth = 0;
        execute("ROLLBACK;");
        forgetAll();
        if (_transactionCorrupt) {
            recover();
        }
        throw;
    }
    _transactionDepth = 0;
    if (!_transactionFailed) {
        code = execute("COMMIT;");
        if (code == SQLITE_OK) {
            return true;
        }
        _transactionCorrupt = isCorruption(code);
    }
    execute("ROLLBACK;");
    forgetAll();
    if (_transactionCorrupt) {
        recover();
    }
    return false;
}

const KeyValueStore::Entry* KeyValueStore::cached(const std::string& key)
{
    auto found = _cache.find(key);
    if (found == _cache.end()) {
        Remembered remembered;
        remembered.found = readFromFile(key, remembered.entry);
        found = _cache.emplace(key, std::move(remembered)).first;
    }
    return found->second.found ? &found->second.entry : nullptr;
}

void KeyValueStore::forget(const std::string& key)
{
    const auto found = _cache.find(key);
    if (found != _cache.end()) {
        _cache.erase(found);
    }
}

void KeyValueStore::forgetAll() { _cache.clear(); }

bool KeyValueStore::readFromFile(const std::string& key, Entry& entry)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        ensureOpen();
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
        if (code == SQLITE_DONE || !failed(code)) {
            return false;
        }
    }
    return false;
}

void KeyValueStore::write(const std::string& key, const std::string& bytes, bool asBlob)
{
    forget(key);
    for (int attempt = 0; attempt < 2; ++attempt) {
        ensureOpen();
        sqlite3_stmt* statement = nullptr;
        int code =
            sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO data(key, value) VALUES(?1, ?2);", -1, &statement, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (asBlob) {
                // An empty blob is still a blob, not NULL.
                sqlite3_bind_blob(statement, 2, bytes.empty() ? "" : bytes.data(), static_cast<int>(bytes.size()),
                                  SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_text(statement, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            }
            code = sqlite3_step(statement);
        }
        sqlite3_finalize(statement);
        if (code == SQLITE_DONE || !failed(code)) {
            return;
        }
    }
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

void KeyValueStore::setBoolForKey(const std::string& key, bool value) { write(key, value ? "true" : "false", false); }

void KeyValueStore::setIntegerForKey(const std::string& key, int value) { write(key, std::to_string(value), false); }

void KeyValueStore::setFloatForKey(const std::string& key, float value) { write(key, shortestText(value), false); }

void KeyValueStore::setDoubleForKey(const std::string& key, double value) { write(key, shortestText(value), false); }

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) { write(key, value, false); }

void KeyValueStore::setDataForKey(const std::string& key, const std::vector<std::uint8_t>& value)
{
    write(key, std::string(value.begin(), value.end()), true);
}

void KeyValueStore::deleteValueForKey(const std::string& key)
{
    forget(key);
    for (int attempt = 0; attempt < 2; ++attempt) {
        ensureOpen();
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(_db, "DELETE FROM data WHERE key = ?1;", -1, &statement, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            code = sqlite3_step(statement);
        }
        sqlite3_finalize(statement);
        if (code == SQLITE_DONE || !failed(code)) {
            return;
        }
    }
}

bool KeyValueStore::hasKey(const std::string& key) { return cached(key) != nullptr; }

}  // namespace engine
