// Boots the game headless on the content folder: the real start-up sequence
// reads every table through the game's own managers, so a packaging error any
// of them would stop the game on is a problem here too.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "game/app/HeadlessBoot.h"
#include "game/battle/StageManager.h"
#include "game/services/SkeletonManager.h"
#include "tools/content/checker/Check.h"
#include "tools/content/checker/EconomyChecks.h"

namespace content {
namespace {

// A fresh folder for the boot's store and user data.
std::filesystem::path makeScratchDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vellmoor-content-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) return {};
    return buffer.data();
}

// "<file>: <key>: <reason>" back into its parts.
Problem splitStartupError(const std::string& error)
{
    const std::size_t first = error.find(": ");
    if (first == std::string::npos) return {"-", "start-up", error};
    const std::size_t second = error.find(": ", first + 2);
    if (second == std::string::npos) return {error.substr(0, first), "", error.substr(first + 2)};
    return {error.substr(0, first), error.substr(first + 2, second - first - 2), error.substr(second + 2)};
}

void checkStartup(const CheckContext& context, Report& report)
{
    const std::filesystem::path scratch = makeScratchDir();
    if (scratch.empty()) {
        report.problem("-", "start-up", "cannot create a scratch folder");
        return;
    }
    vellmoor::HeadlessOptions options;
    options.writablePath = scratch.string();
    options.storePath = (scratch / "UserDefault.sqlite").string();
    options.fixedTime = 1767268800.0;
    {
        vellmoor::HeadlessBootResult boot = vellmoor::bootHeadless(context.root.string(), options);
        if (boot) {
            report.note("start-up: the game started on this content (" +
                        std::to_string(vellmoor::StageManager::getInstance().getZoneCount()) + " zones, " +
                        std::to_string(vellmoor::SkeletonManager::getInstance().paramCount()) + " skeletons)");
            checkLoadedEconomy(report);
        } else {
            Problem problem = splitStartupError(boot.error);
            problem.what = "start-up stops: " + problem.what;
            report.problem(problem.file, problem.key, problem.what);
        }
    }
    engine::KeyValueStore::shared().close();
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

}  // namespace

// Named to run after the checks of the single files.
VELLMOOR_CONTENT_CHECK("whole game start-up", checkStartup);

}  // namespace content
