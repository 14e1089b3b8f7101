// vellmoor-sim: plays one battle of the shipped game without a window, the
// hero driven by a bot through the battle's own controls, and prints how it
// went. See the README's "Simulator" section for the options.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/actors/bosses/NamedState.h"
#include "game/actors/enemies/Enemy.h"
#include "game/actors/player/Player.h"
#include "game/app/HeadlessBoot.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/GameLayer.h"
#include "game/battle/StageManager.h"
#include "game/play/BattleRun.h"
#include "game/play/BattleSetup.h"
#include "game/play/Campaign.h"
#include "tools/sim/SimOptions.h"

namespace {

using vellmoor::GameLayer;

// Exit statuses.
constexpr int ExitOutcome = 0;
constexpr int ExitError = 1;
constexpr int ExitUsage = 2;
constexpr int ExitTimeout = 3;
constexpr int ExitMismatch = 4;

// A scratch folder for the run's store, removed at exit.
std::string makeScratchDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vellmoor-sim-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) return {};
    return buffer.data();
}

// Stages the battle and plays it; error is set when it could not start.
vellmoor::BattleSummary play(const vellmoor::sim::SimOptions& o, std::string& error)
{
    using namespace vellmoor;
    engine::Director& director = engine::Director::getInstance();
    const StageManager& stages = StageManager::getInstance();
    BattleRun::Options runOptions;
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
    BattleScreens::current().debugKeys = runOptions.debugKeys;
    engine::RefPtr<GameLayer> battle = openBattle(runOptions.selection, error);
    if (!battle) return {};

    BattleRun run(battle, std::move(runOptions));
    const BattleModel& model = battle->getModel();
    int waves = model.getWavesStarted();
    int kills = 0;
    std::string bossState;
    int allyKills = 0;
    std::size_t printedKills = 0;
    bool allyGone = model.getAlly() == nullptr;
    // What the hero lost, by the kind of enemy that last hit it.
    std::map<std::string, long> taken;
    std::map<std::uint64_t, std::string> kindOf;
    int heroHp = model.getHero() ? model.getHero()->hp : 0;
    const unsigned long long maxFrames = o.maxFrames();
    while (run.getFramesRun() < maxFrames && !run.isOver()) {
        run.beforeFrame();
        director.mainLoop(run.getDt());
        run.afterFrame();
        if (o.trace) {
            const double seconds = run.getSummary().seconds;
            if (model.getWavesStarted() != waves) {
                waves = model.getWavesStarted();
                std::printf("trace t=%.2f wave %d (fight point %d, wave %d)\n", seconds, waves,
                            stages.getFightPointIndex() + 1, stages.getWaveIndex() + 1);
            }
            // The state a boss has entered, by name.
            for (const engine::RefPtr<engine::Node>& node : model.getEnemyLayer()->getChildren()) {
                const auto* enemy = dynamic_cast<const Enemy*>(node.get());
                if (enemy == nullptr || !enemy->isBoss) continue;
                const char* name = stateName(enemy->getStateMachine().getCurrentState());
                if (name != nullptr && bossState != name) {
                    bossState = name;
                    std::printf("trace t=%.2f boss %s (attack %d, hp %d/%d)\n", seconds, name,
                                enemy->getCurrentAttack(), enemy->hp, enemy->maxHp);
                }
                break;
            }
            // Every kill since the last frame, however many fell in it.
            const std::vector<BattleModel::Kill>& allKills = model.getKills();
            for (; printedKills < allKills.size(); ++printedKills) {
                const BattleModel::Kill& kill = allKills[printedKills];
                if (kill.byAlly) {
                    std::printf("trace t=%.2f ally kill %d (alive %d): %s\n", seconds, ++allyKills,
                                model.getAliveEnemies(), model.describeKill(kill).c_str());
                } else {
                    std::printf("trace t=%.2f kill %d (alive %d): %s\n", seconds, ++kills, model.getAliveEnemies(),
                                model.describeKill(kill).c_str());
                }
            }
            for (const engine::RefPtr<engine::Node>& node : model.getEnemyLayer()->getChildren()) {
                if (const auto* enemy = dynamic_cast<const Enemy*>(node.get())) {
                    kindOf.emplace(enemy->getSerial(), getEnemyName(enemy->getType()) +
                                                           (enemy->isBoss ? std::string(" (boss)") : std::string()));
                }
            }
            if (const Player* hero = model.getHero()) {
                if (hero->hp < heroHp) {
                    const auto found = kindOf.find(hero->getLastHitTaken().serial);
                    const std::string who = found != kindOf.end() ? found->second : std::string("other");
                    taken[who + " attack " + std::to_string(hero->getLastHitTaken().attack)] += heroHp - hero->hp;
                }
                heroHp = hero->hp;
            }
            if (!allyGone && model.getAlly() == nullptr) {
                allyGone = true;
                std::printf("trace t=%.2f the ally has fallen and left the battle\n", seconds);
            }
        }
    }
    run.finish();
    for (const auto& [who, hp] : taken) std::printf("trace hero hp lost to %s: %ld\n", who.c_str(), hp);
    const BattleSummary summary = run.getSummary();
    if (!o.record.empty()) {
        Replay recording = run.getRecording();
        if (!run.isOver()) recording.summary.clear();
        if (!saveReplay(o.record, recording, error)) return summary;
    }
    return summary;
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

    const std::string scratch = makeScratchDir();
    if (scratch.empty()) {
        std::fprintf(stderr, "vellmoor-sim: cannot create a scratch folder\n");
        return ExitError;
    }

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
            if (o.campaign) {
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
                    if (!report.finished) status = ExitMismatch;
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "vellmoor-sim: %s\n", e.what());
                    status = ExitError;
                }
                vellmoor::BattleScreens::reset();
                engine::Director::getInstance().reset();
                boot.app.reset();
                engine::KeyValueStore::shared().close();
                std::error_code ignoredError;
                std::filesystem::remove_all(scratch, ignoredError);
                return status;
            }
            vellmoor::BattleSummary r;
            try {
                r = play(o, error);
            } catch (const std::exception& e) {
                error = e.what();
            }
            if (!error.empty()) {
                std::fprintf(stderr, "vellmoor-sim: %s\n", error.c_str());
                status = ExitError;
            } else {
                std::printf("%s\n", vellmoor::formatSummary(r, o.json).c_str());
                if (o.replay && !o.replay->summary.empty() && r.outcome != "timeout" &&
                    vellmoor::formatSummary(r, false) != o.replay->summary) {
                    std::fprintf(stderr, "vellmoor-sim: the replay ended otherwise than its recording (%s)\n",
                                 o.replay->summary.c_str());
                    status = ExitMismatch;
                } else if (r.outcome == "timeout") {
                    status = ExitTimeout;
                } else if (o.expect != "any" && o.expect != r.outcome) {
                    std::fprintf(stderr, "vellmoor-sim: expected %s, the battle was %s\n", o.expect.c_str(),
                                 r.outcome.c_str());
                    status = ExitMismatch;
                }
            }
        }
        vellmoor::BattleScreens::reset();
        engine::Director::getInstance().reset();
    }
    engine::KeyValueStore::shared().close();
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return status;
}
