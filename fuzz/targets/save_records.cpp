// Stored hero records: any bytes under a hero's entry load (or are replaced
// by the defaults) and every per-hero value reads and writes safely.
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/progression/SaveManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::KeyValueStore::shared().open(":memory:");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using vellmoor::SaveKey;
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.setDataForKey("mage_data", std::vector<std::uint8_t>(data, data + size));
    vellmoor::SaveManager::reset();
    vellmoor::SaveManager& save = vellmoor::SaveManager::getInstance();
    save.loadData(vellmoor::PlayerType::Mage);
    for (int key = 0; key < vellmoor::SaveKeyPerHeroCount; ++key) {
        const auto k = static_cast<SaveKey>(key);
        save.getInt(k, 0);
        save.getBool(k, false);
        save.getFloat(k, 0.0f);
        save.getString(k, "");
        save.getData(k);
        save.getIntSet(k, "");
        if (save.getValueFromKey(k) == nullptr) __builtin_trap();
    }
    for (unsigned zone = 0; zone < 4; ++zone) {
        save.getZoneStars(zone);
        save.getStarRewards(zone);
    }
    save.addInt(SaveKey::UnlockedCostumes, 3, "");
    // A stored level may be any int: step it without overflowing.
    const int level = save.getInt(SaveKey::Level, 1);
    save.setInt(SaveKey::Level, level < 100 ? level + 1 : 1);
    // What was written back is a whole record set.
    if (store.getDataForKey("mage_data").size() != vellmoor::SaveManager::_recordSetSize) __builtin_trap();
    vellmoor::SaveManager::reset();
    return 0;
}
