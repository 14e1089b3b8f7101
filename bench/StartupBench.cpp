#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/director/Director.h"
#include "engine/store/KeyValueStore.h"
#include "game/app/HeadlessBoot.h"
#include "game/battle/StageManager.h"

namespace {

// The cold start on the shipped content: a fresh director, store and game
// tables, then the application's whole start-up sequence (every table read),
// plus the campaign the battle needs.
void BM_ColdStart(benchmark::State& state)
{
    const std::string dir = (std::filesystem::temp_directory_path() / "vellmoor-bench-startup").string();
    const std::string content = std::string(VELLMOOR_SOURCE_DIR) + "/content";
    std::error_code ignored;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir, ignored);
        std::filesystem::create_directories(dir, ignored);
        vellmoor::HeadlessOptions options;
        options.writablePath = dir;
        options.storePath = dir + "/UserDefault.sqlite";
        options.fixedTime = 1767268800.0;
        state.ResumeTiming();
        vellmoor::HeadlessBootResult boot = vellmoor::bootHeadless(content, options);
        if (boot) vellmoor::StageManager::getInstance().load();
        state.PauseTiming();
        if (!boot) {
            state.SkipWithError(boot.error.c_str());
            break;
        }
        boot.app.reset();
        engine::Director::getInstance().reset();
        engine::KeyValueStore::shared().close();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond);

}  // namespace
