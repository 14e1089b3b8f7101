// vellmoor-bare-start --content DIR: the bare process the start-up is
// measured against (BM_ProcessStartToFirstFrame). It does only what any start
// of the game must: opens a new store in a scratch folder, as the
// simulator's first launch does, and reads the content index (the one walk
// of the content root through which the engine resolves file names); then
// it exits. Status 0, or 1 when the store or the content cannot be read.
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/store/KeyValueStore.h"

int main(int argc, char** argv)
{
    std::string content = "content";
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--content") == 0) content = argv[i + 1];
    std::string pattern = (std::filesystem::temp_directory_path() / "vellmoor-bare-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        std::fprintf(stderr, "vellmoor-bare-start: cannot create a scratch folder\n");
        return 1;
    }
    const std::string scratch = buffer.data();
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.open(scratch + "/UserDefault.sqlite");
    const bool opened = store.isOpen();
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setResourceRoot(content);
    // The first lookup reads the index.
    const bool found = files.isDirectoryExist("configs");
    store.close();
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    if (!opened || !found) {
        std::fprintf(stderr, "vellmoor-bare-start: %s\n", opened ? "no content there" : "the store cannot be opened");
        return 1;
    }
    return 0;
}
