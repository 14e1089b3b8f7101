#pragma once

#include <string>

namespace engine {

// Something the player must be told about their saved progress, as the
// key-value store reports it (KeyValueStore::takeNotices).
struct StoreNotice {
    enum class Kind {
        // The disk refused a write (full, read-only, failing): what was
        // written stays in memory and is saved when the disk takes it again.
        CannotSave,
        // The store file could not be read and was set aside; the store
        // started empty. `detail` is where the old file was kept ("" when it
        // could not be kept).
        DamagedSetAside,
        // The store file cannot be opened at all (a read-only folder, a
        // folder where the file should be); `detail` says why. Nothing is
        // saved until it can be opened.
        CannotOpen,
    };

    Kind kind = Kind::CannotSave;
    std::string detail;
};

}  // namespace engine
