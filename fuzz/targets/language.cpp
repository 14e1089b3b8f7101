// Language files: the fuzzed file is the English base and the chosen
// language layered over it; lookups fall back and never crash.
#include <filesystem>
#include <fstream>

#include "engine/io/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/ui/LanguageManager.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Bad files are the point here: their log lines would only slow the run.
    platform::setLogSink([](const std::string&) {});
    const std::string root = fuzz::scratchFolder() + "/content";
    std::filesystem::create_directories(root + "/language");
    // The French file is the English one: one write per input serves both.
    std::ofstream(root + "/language/language_en.json");
    std::filesystem::create_symlink("language_en.json", root + "/language/language_fr.json");
    engine::FileUtils::shared().setResourceRoot(root);
    engine::FileUtils::shared().setSearchPaths({"language"});
    engine::KeyValueStore::shared().open(":memory:");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string file = fuzz::scratchFolder() + "/content/language/language_en.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::KeyValueStore::shared().setIntegerForKey(vellmoor::LanguageManager::_storeKey, 11);
    vellmoor::LanguageManager::reset();
    vellmoor::LanguageManager& language = vellmoor::LanguageManager::getInstance();
    language.load();
    for (const char* key : {"key_button_on", "", "key_lang_fr", "a"}) language.getString(key);
    vellmoor::LanguageManager::reset();
    return 0;
}
