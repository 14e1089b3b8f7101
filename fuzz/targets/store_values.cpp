// Store values: any bytes stored as text or as data under the game's keys
// read through every typed getter and every save value without harm.
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/progression/SaveManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::KeyValueStore::shared().open(":memory:");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    const std::string text(reinterpret_cast<const char*>(data), size);
    vellmoor::SaveManager::reset();
    vellmoor::SaveManager& save = vellmoor::SaveManager::getInstance();
    for (int asData = 0; asData < 2; ++asData) {
        for (int key = 19; key <= 34; ++key) {
            const auto k = static_cast<vellmoor::SaveKey>(key);
            const char* name = vellmoor::SaveManager::getGlobalName(k);
            if (asData) {
                store.setDataForKey(name, std::vector<std::uint8_t>(data, data + size));
            } else {
                store.setStringForKey(name, text);
            }
            store.getBoolForKey(name);
            store.getIntegerForKey(name);
            store.getFloatForKey(name);
            store.getDoubleForKey(name);
            store.getStringForKey(name);
            store.getDataForKey(name);
            save.getInt(k, 0);
            save.getIntVec(k, "");
            save.getIntSet(k, "");
            save.addInt(k, 1, "");
        }
    }
    vellmoor::SaveManager::reset();
    return 0;
}
