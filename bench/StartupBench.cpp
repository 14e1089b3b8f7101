#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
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

// Runs a program to its end: its elapsed milliseconds, or a negative number
// when it could not be started or did not exit with one of the statuses.
double runProgram(std::vector<std::string> args, const posix_spawn_file_actions_t& actions, int okStatus,
                  int otherOkStatus)
{
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return -1.0;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto t1 = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != okStatus && WEXITSTATUS(status) != otherOkStatus)) return -1.0;
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

double median(std::vector<double> v)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// From process start to the first battle frame: the simulator started as a
// new process on a fresh save (a first launch), booting the shipped content,
// opening zone 1 stage 1 and running its first frame, then exiting (status
// 3: the run stopped at its time limit). Beside it, run for run, the bare
// process (bench/bare: a new store opened and the content index read, then
// exit): counters median_ms (the simulator's median run), bare_ms (the bare
// process's) and start_x (their ratio).
void BM_ProcessStartToFirstFrame(benchmark::State& state)
{
    const std::string content = std::string(VELLMOOR_SOURCE_DIR) + "/content";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<double> sim, bare;
    for (auto _ : state) {
        const double ms =
            runProgram({VELLMOOR_SIM_PATH, "--content", content, "--max-seconds", "0.001"}, actions, 0, 3);
        if (ms < 0.0) {
            state.SkipWithError("the simulator failed");
            break;
        }
        sim.push_back(ms);
        state.PauseTiming();
#ifdef VELLMOOR_BARE_PATH
        const double bareMs = runProgram({VELLMOOR_BARE_PATH, "--content", content}, actions, 0, 0);
        if (bareMs < 0.0) {
            state.ResumeTiming();
            state.SkipWithError("the bare process failed");
            break;
        }
        bare.push_back(bareMs);
#endif
        state.ResumeTiming();
    }
    posix_spawn_file_actions_destroy(&actions);
    const double simMedian = median(sim), bareMedian = median(bare);
    state.counters["median_ms"] = simMedian;
    state.counters["bare_ms"] = bareMedian;
    state.counters["start_x"] = bareMedian > 0.0 ? simMedian / bareMedian : 0.0;
}
BENCHMARK(BM_ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace
