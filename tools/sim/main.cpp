// vellmoor-sim: plays one battle of the shipped game without a window, the
// hero driven by a bot through the battle's own controls, and prints how it
// went. See the README's "Simulator" section for the options.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/app/HeadlessBoot.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/GameLayer.h"
#include "game/play/BattleRun.h"
#include "game/play/BattleSetup.h"
#include "game/play/Campaign.h"
#include "game/play/ScratchFolder.h"
#include "tools/sim/BattleTrace.h"
#include "tools/sim/SimOptions.h"

namespace {

using vellmoor::GameLayer;

// Exit statuses.
constexpr int ExitOutcome = 0;
// Covers a replay that cannot be read, a scratch folder that cannot be made, a failed boot, a
// battle that does not open, a recording that cannot be saved and an exception from a run.
constexpr int ExitError = 1;
constexpr int ExitUsage = 2;
// Ranks above the check of the expected outcome: a battle expected to be won that runs out of time
// exits with 3, not 4.
constexpr int ExitTimeout = 3;
// Shared by a replay whose summary differs from its recording, an outcome other than the expected
// one and a campaign that did not finish.
constexpr int ExitMismatch = 4;

// The run's options: the bot's battle, or the battle and inputs of a replay.
vellmoor::BattleRun::Options runOptionsOf(const vellmoor::sim::SimOptions& o)
{
    vellmoor::BattleRun::Options runOptions;
    runOptions.dt = o.dt;
    runOptions.selection = o.battle;
    // The bot never needs Space or Enter: its battles allow them no more
    // than a player's on the desktop, and their recordings say so alike. A
    // replay brings the allowance it was recorded with.
    runOptions.debugKeys = false;
    if (o.replay) {
        runOptions.replay = o.replay;
        runOptions.dt = o.replay->dt;
        runOptions.selection = o.replay->selection;
        runOptions.debugKeys = o.replay->debugKeys;
    }
    runOptions.bot = !o.replay;
    runOptions.seed = *runOptions.selection.seed;
    runOptions.record = !o.record.empty();
    return runOptions;
}

// Stages the battle and plays it; error is set when it could not start.
vellmoor::BattleSummary play(const vellmoor::sim::SimOptions& o, std::string& error)
{
    using namespace vellmoor;
    engine::Director& director = engine::Director::getInstance();
    BattleRun::Options runOptions = runOptionsOf(o);
    BattleScreens::current().debugKeys = runOptions.debugKeys;
    engine::RefPtr<GameLayer> battle = openBattle(runOptions.selection, error);
    if (!battle) return {};

    BattleRun run(battle, std::move(runOptions));
    std::optional<sim::BattleTrace> trace;
    if (o.trace) trace.emplace(battle->getModel());
    const unsigned long long maxFrames = o.maxFrames();
    while (run.getFramesRun() < maxFrames && !run.isOver()) {
        run.beforeFrame();
        director.mainLoop(run.getDt());
        run.afterFrame();
        if (trace) trace->afterFrame(run.getSummary().seconds);
    }
    run.finish();
    if (trace) trace->printHpLost();
    const BattleSummary summary = run.getSummary();
    if (!o.record.empty()) {
        Replay recording = run.getRecording();
        if (!run.isOver()) recording.summary.clear();
        if (!saveReplay(o.record, recording, error)) return summary;
    }
    return summary;
}

// --campaign: the game played through its screens; the exit status.
int playCampaign(const vellmoor::sim::SimOptions& o)
{
    vellmoor::Campaign::Options c;
    c.difficulty = o.battle.difficulty.value_or(0);
    c.hero = o.battle.hero.value_or(vellmoor::PlayerType::Swordman);
    c.seed = *o.battle.seed;
    c.dt = o.dtGiven ? o.dt : 0.05f;
    c.zones = o.zones;
    c.stages = o.stages;
    c.maxAttempts = o.attempts;
    c.maxBattleSeconds = o.maxSeconds;
    c.trace = o.trace;
    try {
        vellmoor::Campaign campaign(c);
        const vellmoor::Campaign::Report report = campaign.play();
        std::printf("%s%s\n", vellmoor::Campaign::formatTable(report).c_str(),
                    vellmoor::Campaign::formatJson(report, c).c_str());
        return report.finished ? ExitOutcome : ExitMismatch;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vellmoor-sim: %s\n", e.what());
        return ExitError;
    }
}

// One battle, its summary printed; the exit status.
int playBattle(const vellmoor::sim::SimOptions& o)
{
    std::string error;
    vellmoor::BattleSummary r;
    try {
        r = play(o, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty()) {
        std::fprintf(stderr, "vellmoor-sim: %s\n", error.c_str());
        return ExitError;
    }
    std::printf("%s\n", vellmoor::formatSummary(r, o.json).c_str());
    if (o.replay && !o.replay->summary.empty() && r.outcome != "timeout" &&
        vellmoor::formatSummary(r, false) != o.replay->summary) {
        std::fprintf(stderr, "vellmoor-sim: the replay ended otherwise than its recording (%s)\n",
                     o.replay->summary.c_str());
        return ExitMismatch;
    }
    if (r.outcome == "timeout") return ExitTimeout;
    if (o.expect != "any" && o.expect != r.outcome) {
        std::fprintf(stderr, "vellmoor-sim: expected %s, the battle was %s\n", o.expect.c_str(), r.outcome.c_str());
        return ExitMismatch;
    }
    return ExitOutcome;
}

// Boots the game headless on a scratch store and plays what was asked.
int bootAndPlay(const vellmoor::sim::SimOptions& o, const std::string& scratch)
{
    vellmoor::HeadlessOptions options;
    options.writablePath = scratch;
    options.storePath = scratch + "/UserDefault.sqlite";
    options.seed = o.replay ? *o.replay->selection.seed : *o.battle.seed;
    options.fixedTime = 1767268800.0;  // the simulator's calendar does not move
    int status = ExitOutcome;
    {
        vellmoor::HeadlessBootResult boot = vellmoor::bootHeadless(o.content, options);
        if (!boot) {
            std::fprintf(stderr, "%s\n", vellmoor::formatStartupError(boot.error).c_str());
            status = ExitError;
        } else {
            status = o.campaign ? playCampaign(o) : playBattle(o);
        }
        vellmoor::BattleScreens::reset();
        engine::Director::getInstance().reset();
    }
    engine::KeyValueStore::shared().close();
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::optional<vellmoor::sim::SimOptions> parsed = vellmoor::sim::parseOptions(args, error);
    if (!parsed) {
        std::fprintf(stderr, "vellmoor-sim: %s\n%s", error.c_str(), vellmoor::sim::usageText().c_str());
        return ExitUsage;
    }
    vellmoor::sim::SimOptions o = *parsed;
    if (o.help) {
        std::printf("%s", vellmoor::sim::usageText().c_str());
        return ExitOutcome;
    }
    if (!o.replayPath.empty()) {
        o.replay = vellmoor::loadReplay(o.replayPath, error);
        if (!o.replay) {
            std::fprintf(stderr, "vellmoor-sim: %s\n", error.c_str());
            return ExitError;
        }
    }
    std::error_code absoluteError;
    const std::filesystem::path root = std::filesystem::absolute(o.content, absoluteError);
    if (!absoluteError) o.content = root.lexically_normal().string();

    // A scratch folder for the run's store, removed at exit.
    const std::string scratch = vellmoor::makeScratchFolder("vellmoor-sim");
    if (scratch.empty()) {
        std::fprintf(stderr, "vellmoor-sim: cannot create a scratch folder\n");
        return ExitError;
    }
    const int status = bootAndPlay(o, scratch);
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return status;
}
