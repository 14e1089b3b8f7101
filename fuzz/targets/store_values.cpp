// Store values: any bytes stored as text or as data under one of the game's
// keys (the first byte picks the key and the kind) read through every typed
// getter and the save data's own reads and list updates without harm.
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/progression/SaveManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::KeyValueStore::shared().open(":memory:");
    vellmoor::SaveManager::getInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    const auto key = static_cast<vellmoor::SaveKey>(19 + data[0] % 16);
    const bool asData = (data[0] & 0x80) != 0;
    const char* name = vellmoor::SaveManager::getGlobalName(key);
    if (asData) {
        store.setDataForKey(name, std::vector<std::uint8_t>(data + 1, data + size));
    } else {
        store.setStringForKey(name, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    }
    store.getBoolForKey(name);
    store.getIntegerForKey(name);
    store.getFloatForKey(name);
    store.getDoubleForKey(name);
    store.getStringForKey(name);
    store.getDataForKey(name);
    vellmoor::SaveManager& save = vellmoor::SaveManager::getInstance();
    save.getInt(key, 0);
    save.getBool(key, false);
    save.getFloat(key, 0.0f);
    save.getIntSet(key, "");
    save.addInt(key, 1, "");
    save.getIntVec(key, "");
    return 0;
}
