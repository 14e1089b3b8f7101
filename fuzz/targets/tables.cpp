// Stage and table files, each through the manager that reads it: the game
// boots headless once on the shipped content; then the first byte of an input
// picks one of those files (in name order) and the rest replaces it, and that
// manager alone reads its tables again. It either loads or stops with a
// ContentError naming the file; anything else is a fault. The shipped file is
// then put back. A manager's load reads its own files only and starts from
// nothing, so what an input left in one manager changes no other's reading.
//
// With VELLMOOR_FUZZ_SEEDS=DIR, the initialisation first writes one seed per
// file into DIR (its index byte, then the file).
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "game/actors/enemies/Enemy.h"
#include "game/app/HeadlessBoot.h"
#include "game/battle/StageManager.h"
#include "game/common/Commons.h"
#include "game/common/Difficulty.h"
#include "game/common/StatsManager.h"
#include "game/progression/CostumeManager.h"
#include "game/progression/DailyRewardManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/progression/QuestManager.h"
#include "game/progression/ShopManager.h"
#include "game/progression/SkillManager.h"
#include "game/screens/InfoManager.h"
#include "game/services/SkeletonManager.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;

// reload reads the file at this path (under content/) as the game does.
struct Reader {
    const char* prefix;  // the files whose path starts so
    std::function<void(const std::string& path)> reload;
};

const std::vector<Reader>& readers()
{
    using namespace vellmoor;
    static const std::vector<Reader> list = {
        {"configs/commons.plist", [](const std::string&) { Commons::load(); }},
        {"configs/difficulty.plist", [](const std::string&) { Difficulty::load(); }},
        // A stage as the zone reader takes it: an empty stage file is the
        // default stage, the try and tutorial stages are read as they are
        // (the other files of the zones are read once, not per input).
        {"configs/zones/zones.plist",
         [](const std::string&) {
             StageManager::getInstance().clear();
             StageManager::getInstance().load();
         }},
        {"configs/zones/",
         [](const std::string& path) {
             const engine::PropertyMap content = engine::FileUtils::shared().readPropertyMap(path);
             const bool numbered = path != StageManager::_tryStageFile && path != StageManager::_tutorialFile;
             Stage stage;
             if (numbered && content.empty()) {
                 StageManager::getDefaultStage(stage);
             } else {
                 StageManager::getStage(stage, content, path);
             }
         }},
        {"stats/",
         [](const std::string&) {
             StatsManager::reset();
             StatsManager::getInstance().load();
         }},
        {"configs/costumes.plist",
         [](const std::string&) {
             CostumeManager::reset();
             CostumeManager::getInstance().load();
         }},
        {"configs/skills.plist",
         [](const std::string&) {
             SkillManager::reset();
             SkillManager::getInstance().load();
         }},
        {"configs/shop-items.plist",
         [](const std::string&) {
             ShopManager::reset();
             ShopManager::getInstance().load();
         }},
        {"configs/achievement.plist",
         [](const std::string&) {
             QuestManager::reset();
             QuestManager::getInstance().load();
         }},
        {"configs/daily-quests.plist",
         [](const std::string&) {
             QuestManager::reset();
             QuestManager::getInstance().load();
         }},
        {"configs/powerup-items.plist",
         [](const std::string&) {
             PowerUpManager::reset();
             PowerUpManager::getInstance().load();
         }},
        {"configs/daily-reward.plist",
         [](const std::string&) {
             DailyRewardManager::reset();
             DailyRewardManager::getInstance().load();
         }},
        {"configs/slot-reward.plist",
         [](const std::string&) {
             DailyRewardManager::reset();
             DailyRewardManager::getInstance().load();
         }},
        {"info/",
         [](const std::string&) {
             InfoManager::reset();
             InfoManager::getInstance().load();
         }},
        {"configs/skel-param.plist",
         [](const std::string&) {
             SkeletonManager::getInstance().reset();
             SkeletonManager::getInstance().loadData();
         }},
        {"enemies.plist",
         [](const std::string&) {
             Enemy::resetSharedTables();
             Enemy::getConfigs();
             Enemy::getSoundTable();
         }},
    };
    return list;
}

struct File {
    std::string path;
    const Reader* reader;
};

std::vector<File>& files()
{
    static std::vector<File> list;
    return list;
}

void reload(const File& file)
{
    engine::Random::shared().seed(1);
    file.reader->reload(file.path);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Bad files are the point here: their log lines would only slow the run.
    platform::setLogSink([](const std::string&) {});
    const fs::path content = fs::path(VELLMOOR_SOURCE_DIR) / "content";
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".plist") continue;
        const std::string path = fs::relative(entry.path(), content).generic_string();
        for (const Reader& reader : readers()) {
            if (path.rfind(reader.prefix, 0) == 0) {
                files().push_back({path, &reader});
                break;
            }
        }
    }
    std::sort(files().begin(), files().end(), [](const File& a, const File& b) { return a.path < b.path; });
    if (files().size() > 256) files().resize(256);
    std::vector<std::string> paths;
    for (const File& file : files()) paths.push_back(file.path);
    fuzz::writeIndexedSeeds(paths);
    vellmoor::HeadlessOptions options;
    options.storePath = ":memory:";
    options.writablePath = fuzz::scratchFolder();
    options.fixedTime = 1767268800.0;
    static vellmoor::HeadlessBootResult boot = vellmoor::bootHeadless(fuzz::ContentOverlay::shared().root(), options);
    if (!boot || files().empty()) __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const File& file = files()[data[0] % files().size()];
    fuzz::withReplacedFile(file.path, data + 1, size - 1, [&file] { reload(file); });
    return 0;
}
