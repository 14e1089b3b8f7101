// The store file itself: any bytes as the database file open as a store
// (a damaged one is moved aside and the store starts empty), which then
// takes and keeps a value.
#include <filesystem>
#include <fstream>

#include <sqlite3.h>

#include "engine/store/KeyValueStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every input opens, checks and closes a database: SQLite's own memory
    // statistics and its per-connection memory pools only cost time here
    // (and the pools would hide its allocations from the address checker).
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 0, 0);
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    const std::string path = fuzz::scratchFolder() + "/UserDefault.sqlite";
    std::error_code error;
    for (const char* suffix : {"", "-wal", "-shm", ".corrupt", ".corrupt-wal", ".corrupt-shm"}) {
        fs::remove(path + suffix, error);
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.open(path);
    store.getIntegerForKey("player_gold");
    store.getDataForKey("sm_data");
    store.transaction([&] {
        store.setIntegerForKey("player_gold", 7);
        store.setStringForKey("unlocked_players", "0");
    });
    if (store.getIntegerForKey("player_gold") != 7) __builtin_trap();
    store.close();
    return 0;
}
