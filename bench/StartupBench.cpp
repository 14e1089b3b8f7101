#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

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

#ifdef VELLMOOR_SIM_PATH
extern "C" char** environ;

// From process start to the first battle frame: the simulator started as a
// new process on a fresh save (a first launch), booting the shipped content,
// opening zone 1 stage 1 and running its first frame, then exiting (status
// 3: the run stopped at its time limit).
void BM_ProcessStartToFirstFrame(benchmark::State& state)
{
    const std::string sim = VELLMOOR_SIM_PATH;
    const std::string content = std::string(VELLMOOR_SOURCE_DIR) + "/content";
    std::vector<std::string> args = {sim, "--content", content, "--max-seconds", "0.001"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, sim.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("the simulator could not be started");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 3)) {
            state.SkipWithError("the simulator failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace
