// vellmoor-sim: plays one battle of the shipped game without a window, the
// hero driven by a bot through the battle's own controls, and prints how it
// went. See the README's "Simulator" section for the options.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
#include "game/play/BattleBot.h"
#include "game/play/BattleSetup.h"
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

struct Result {
    std::string outcome = "timeout";
    double seconds = 0.0;
    unsigned long long frames = 0;
    int kills = 0;
    int exp = 0;
    int gold = 0;
    int stars = 0;
    int heroHp = 0;
    int heroMaxHp = 0;
};

// Stages the battle and plays it; error is set when it could not start.
Result play(const vellmoor::sim::SimOptions& o, std::string& error)
{
    using namespace vellmoor;
    Result result;
    bool over = false;
    BattleScreens& screens = BattleScreens::current();
    screens.openResult = [&](int exp, int gold, int stars) {
        over = true;
        result.exp = exp;
        result.gold = gold;
        result.stars = stars;
    };
    screens.leave = [&](BattleExit) { over = true; };
    screens.openDialog = [&](const std::string&, BattleExit, BattleExit) { over = true; };
    // The player declines the save-me offer: the defeat follows.
    screens.openSaveMe = [](bool, bool) {};

    engine::Director& director = engine::Director::getInstance();
    const StageManager& stages = StageManager::getInstance();
    engine::RefPtr<GameLayer> battle = openBattle(o.battle, error);
    if (!battle) return result;

    director.mainLoop(o.dt);  // the battle screen comes on
    ++result.frames;
    result.seconds += o.dt;
    BattleBot bot(*o.battle.seed);
    int waves = battle->getWavesStarted();
    int kills = 0;
    std::string bossState;
    int allyKills = 0;
    bool allyGone = battle->getAlly() == nullptr;
    const unsigned long long maxFrames = o.maxFrames();
    for (; result.frames < maxFrames && !over; ++result.frames) {
        bot.step(*battle, o.dt);
        director.mainLoop(o.dt);
        result.seconds += o.dt;
        if (o.trace) {
            if (battle->getWavesStarted() != waves) {
                waves = battle->getWavesStarted();
                std::printf("trace t=%.2f wave %d (fight point %d, wave %d)\n", result.seconds, waves,
                            stages.getFightPointIndex() + 1, stages.getWaveIndex() + 1);
            }
            // The state a boss has entered, by name.
            for (const engine::RefPtr<engine::Node>& node : battle->getEnemyLayer()->getChildren()) {
                const auto* enemy = dynamic_cast<const Enemy*>(node.get());
                if (enemy == nullptr || !enemy->isBoss) continue;
                const char* name = stateName(enemy->getStateMachine().getCurrentState());
                if (name != nullptr && bossState != name) {
                    bossState = name;
                    std::printf("trace t=%.2f boss %s (attack %d, hp %d/%d)\n", result.seconds, name,
                                enemy->getCurrentAttack(), enemy->hp, enemy->maxHp);
                }
                break;
            }
            if (battle->getKillCount() != kills) {
                kills = battle->getKillCount();
                std::printf("trace t=%.2f kill %d (alive %d): %s\n", result.seconds, kills, battle->getAliveEnemies(),
                            battle->describeKill(battle->getLastKill()).c_str());
            }
            if (battle->getAllyKills() != allyKills) {
                allyKills = battle->getAllyKills();
                std::printf("trace t=%.2f ally kill %d (alive %d): %s\n", result.seconds, allyKills,
                            battle->getAliveEnemies(), battle->describeKill(battle->getLastAllyKill()).c_str());
            }
            if (!allyGone && battle->getAlly() == nullptr) {
                allyGone = true;
                std::printf("trace t=%.2f the ally has fallen and left the battle\n", result.seconds);
            }
        }
    }
    if (over) {
        result.outcome = battle->getOutcome() == GameLayer::Outcome::Won ? "won" : "lost";
    }
    result.kills = battle->getKillCount();
    if (!over) {
        result.exp = battle->getExpEarned();
        result.gold = battle->getGoldEarned();
    }
    result.heroHp = battle->getHero()->hp;
    result.heroMaxHp = battle->getHero()->maxHp;
    bot.releaseAll();
    return result;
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
    options.seed = *o.battle.seed;
    options.fixedTime = 1767268800.0;  // the simulator's calendar does not move
    int status = ExitOutcome;
    {
        vellmoor::HeadlessBootResult boot = vellmoor::bootHeadless(o.content, options);
        if (!boot) {
            std::fprintf(stderr, "%s\n", vellmoor::formatStartupError(boot.error).c_str());
            status = ExitError;
        } else {
            Result r;
            try {
                r = play(o, error);
            } catch (const std::exception& e) {
                error = e.what();
            }
            if (!error.empty()) {
                std::fprintf(stderr, "vellmoor-sim: %s\n", error.c_str());
                status = ExitError;
            } else {
                if (o.json) {
                    std::printf("{\"outcome\":\"%s\",\"seconds\":%.2f,\"frames\":%llu,\"kills\":%d,\"exp\":%d,"
                                "\"gold\":%d,\"stars\":%d,\"heroHp\":%d,\"heroMaxHp\":%d}\n",
                                r.outcome.c_str(), r.seconds, r.frames, r.kills, r.exp, r.gold, r.stars, r.heroHp,
                                r.heroMaxHp);
                } else {
                    std::printf("outcome %s, %.2f s, %llu frames, %d kills, %d exp, %d gold, %d stars, hero hp %d/%d\n",
                                r.outcome.c_str(), r.seconds, r.frames, r.kills, r.exp, r.gold, r.stars, r.heroHp,
                                r.heroMaxHp);
                }
                if (r.outcome == "timeout") {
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
