#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/store/KeyValueStore.h"
#include "game/actors/player/Archer.h"
#include "game/actors/player/Mage.h"
#include "game/actors/player/PlayerState.h"
#include "game/actors/player/Swordman.h"
#include "game/app/HeadlessBoot.h"
#include "game/battle/BattleActors.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/GameLayer.h"
#include "game/battle/Stage.h"
#include "game/battle/StageManager.h"
#include "game/battle/Wave.h"
#include "game/progression/SaveManager.h"
#include "game/ui/LayerManager.h"

namespace {

// The shipped game booted headless on a scratch store, for the battle benchmarks.
class BattleBench {
public:
    BattleBench()
    {
        _dir = (std::filesystem::temp_directory_path() / "vellmoor-bench-battle").string();
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
        std::filesystem::create_directories(_dir, ignored);
        vellmoor::HeadlessOptions options;
        options.writablePath = _dir;
        options.storePath = _dir + "/UserDefault.sqlite";
        options.fixedTime = 1767268800.0;
        _boot = vellmoor::bootHeadless(std::string(VELLMOOR_SOURCE_DIR) + "/content", options);
        if (_boot) vellmoor::StageManager::getInstance().load();
    }
    ~BattleBench()
    {
        _boot.app.reset();
        engine::Director::getInstance().reset();
        engine::KeyValueStore::shared().close();
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }
    bool ok() const { return static_cast<bool>(_boot); }
    const std::string& error() const { return _boot.error; }

private:
    std::string _dir;
    vellmoor::HeadlessBootResult _boot;
};

// Enemies on the field: live Enemy nodes of the enemy layer (the layer also
// holds damage numbers and drops).
int enemiesOnField(vellmoor::GameLayer& battle)
{
    int count = 0;
    for (const auto& child : battle.getEnemyLayer()->getChildren()) {
        const auto* enemy = dynamic_cast<const vellmoor::Enemy*>(child.get());
        if (enemy != nullptr && !enemy->dead) ++count;
    }
    return count;
}

// One battle frame of the first stage with N enemies fighting the hero, as
// the director runs it (wholeFrame) or as the scheduler runs it (every
// timer, action, skeleton animation and the battle's own update, without the
// audio step and the end-of-frame releases). Animations play, so enemies and
// the hero attack, hits land, sounds start and damage numbers rise. The hero
// is kept alive and the field full, so the count holds for the whole
// measurement. Counters: enemies on the field at the end, heap allocations
// per frame and the number of frames that allocated at all, the median and
// 99th-percentile frame in microseconds.
//
// With shots, the hero shoots with an ally beside it that fights and is hit
// too: the archer with the tanker looses its ring of nineteen arrows every 40
// frames (so some forty arrows are in flight); the mage with the ally mage
// takes turns, every 40 frames, at its five bolts, skill 3's lightning and
// skill 4's circles; the swordman with the ally archer starts its special
// (spectral swords) every 150 frames. Counter: shots (bullets and effects) in
// flight.
//
// The step alone (wholeFrame false) is measured and counted alone; the audio
// step and the end-of-frame release follow it outside the measurement, as
// the frame runs them, so that what the step lets go of comes free for the
// next one as in play.
enum class Shots { None, Archer, Mage, Swordman };

void runBattle(benchmark::State& state, bool wholeFrame, Shots shots = Shots::None)
{
    using namespace vellmoor;
    BattleBench bench;
    if (!bench.ok()) {
        state.SkipWithError(bench.error().c_str());
        return;
    }
    StageManager& stages = StageManager::getInstance();
    stages.setCurrentZoneIndex(0);
    stages.setCurrentStageIndex(0);
    stages.setCurrentDiffIndex(0);
    PlayerType heroType = PlayerType::Swordman;
    int allyType = -1;
    int period = 40;
    std::vector<PlayerAttackType> attacks;
    switch (shots) {
        case Shots::None: break;
        case Shots::Archer:
            heroType = PlayerType::Archer;
            allyType = static_cast<int>(AllyType::Tanker);
            attacks = {PlayerAttackType::Skill2};
            break;
        case Shots::Mage:
            heroType = PlayerType::Mage;
            allyType = static_cast<int>(AllyType::Mage);
            attacks = {PlayerAttackType::Attack5, PlayerAttackType::Skill3, PlayerAttackType::Skill4};
            break;
        case Shots::Swordman:
            allyType = static_cast<int>(AllyType::Archer);
            period = 150;
            attacks = {PlayerAttackType::Special};
            break;
    }
    SaveManager::getInstance().loadData(heroType);
    SaveManager::getInstance().setInt(SaveKey::SelectedAlly, allyType);
    engine::RefPtr<GameLayer> battle = GameLayer::create();
    LayerManager::getInstance().setLayer(battle.get(), nullptr);
    engine::Director& director = engine::Director::getInstance();
    director.mainLoop(1.0f / 60.0f);

    const int count = static_cast<int>(state.range(0));
    static const EnemyType kinds[] = {EnemyType::Ghost, EnemyType::SkeletonMelee, EnemyType::SkeletonArcher,
                                      EnemyType::BoneCrawler};
    Player* hero = battle->getHero();
    int made = 0;
    auto fill = [&] {
        while (enemiesOnField(*battle) < count) {
            const int i = made++;
            engine::RefPtr<Enemy> enemy = Enemy::create(kinds[i % 4], 0, 0, false);
            if (!enemy) return false;
            enemy->spawnSide = -1;
            enemy->setPositionX(100.0f + static_cast<float>((i * 37) % 1100));
            enemy->targets.push_back(hero);
            if (Ally* ally = battle->getAlly()) enemy->targets.push_back(ally);
            enemy->mainTarget = hero;
            enemy->hp = enemy->maxHp = 1000000;
            battle->addSummonedEnemy(enemy.get(), nullptr);
        }
        return true;
    };
    if (!fill()) {
        state.SkipWithError("an enemy could not be made");
        return;
    }
    auto inFlight = [hero] {
        std::size_t n = 0;
        if (auto* archer = dynamic_cast<const Archer*>(hero)) n += archer->getBullets().getShots().size();
        if (auto* mage = dynamic_cast<const Mage*>(hero)) {
            n += mage->getBullets().getShots().size() + mage->getEffects().getShots().size();
        }
        if (auto* swordman = dynamic_cast<const Swordman*>(hero)) n += swordman->getEffects().getShots().size();
        return n;
    };
    int frames = 0;
    auto frame = [&] {
        hero->hp = hero->maxHp;
        if (Ally* ally = battle->getAlly()) ally->hp = ally->maxHp;
        if (!attacks.empty() && frames % period == 0) {
            const PlayerAttackType t = attacks[static_cast<std::size_t>(frames / period) % attacks.size()];
            PlayerState::beginAttack(hero, static_cast<int>(t));
        }
        ++frames;
        if (wholeFrame) {
            director.mainLoop(1.0f / 60.0f);
        } else {
            director.getScheduler().update(1.0f / 60.0f);
        }
    };
    // What the frame runs after the step (see above).
    auto finishStep = [&] {
        if (wholeFrame) return;
        engine::AudioEngine::shared().update(1.0f / 60.0f);
        director.releaseDeferred();
    };
    // The kinds the stage's own waves bring fight for a while too, so that
    // their skeletons are read and their sounds played before the
    // measurement; then they die and the field is back to N.
    std::vector<engine::RefPtr<Enemy>> guests;
    std::vector<bool> seen(EnemyTypeCount, false);
    for (const auto& fightPoint : stages.getCurrentStage().fightPoints) {
        for (const Wave& wave : fightPoint) {
            for (const EnemyParam& param : wave.enemies) {
                const auto kind = static_cast<std::size_t>(param.type);
                if (kind >= seen.size() || seen[kind]) continue;
                seen[kind] = true;
                engine::RefPtr<Enemy> guest = Enemy::create(param.type, 0, param.statsIndex, false);
                if (!guest) continue;
                guest->spawnSide = -1;
                guest->setPositionX(hero->getPositionX() + 60.0f);
                guest->targets.push_back(hero);
                guest->mainTarget = hero;
                guest->hp = guest->maxHp = 1000000;
                battle->addSummonedEnemy(guest.get(), nullptr);
                guests.push_back(guest);
            }
        }
    }
    // Everyone on the field and acting for a minute of play: every kind of
    // sound and label made, and every pool at the size the fight needs.
    for (int i = 0; i < 3600; ++i) {
        if (i == 1800) {
            for (auto& guest : guests) guest->die();
        }
        frame();
        finishStep();
        fill();
    }
    guests.clear();
    std::vector<double> micros;
    micros.reserve(1 << 20);
    std::uint64_t allocations = 0;
    // Frames that allocated at all: those in which the stage brought a new
    // wave (new actors are made) or moved to its next fight point.
    std::uint64_t allocatingFrames = 0;
    // VELLMOOR_BENCH_TRACE_ALLOCATIONS=1: the call stack of every allocation
    // made inside a measured frame, on standard error; each run of the
    // measurement begins with a "==== measured run" line.
    const bool traceAllocations = std::getenv("VELLMOOR_BENCH_TRACE_ALLOCATIONS") != nullptr;
    if (traceAllocations) std::fputs("==== measured run\n", stderr);
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        bench::traceAllocations(traceAllocations);
        frame();
        bench::traceAllocations(false);
        const auto t1 = std::chrono::steady_clock::now();
        const std::uint64_t made = bench::allocationCount() - before;
        allocations += made;
        if (made != 0) ++allocatingFrames;
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        state.PauseTiming();
        finishStep();
        fill();
        state.ResumeTiming();
    }
    state.counters["enemies"] = static_cast<double>(enemiesOnField(*battle));
    if (shots != Shots::None) state.counters["shots"] = static_cast<double>(inFlight());
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["alloc_frames"] = static_cast<double>(allocatingFrames);
    if (!micros.empty()) {
        std::sort(micros.begin(), micros.end());
        const double median = micros[micros.size() / 2];
        const double p99 = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
        state.counters["median_us"] = median;
        state.counters["p99_us"] = p99;
        state.counters["p99_x"] = median > 0.0 ? p99 / median : 0.0;
    }
    battle = nullptr;
}
void BM_BattleFrame(benchmark::State& state) { runBattle(state, true); }
BENCHMARK(BM_BattleFrame)->Arg(0)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

// The same with shots in flight and an ally fighting beside the hero.
void BM_BattleFrameWithAllyAndShots(benchmark::State& state) { runBattle(state, true, Shots::Archer); }
BENCHMARK(BM_BattleFrameWithAllyAndShots)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);
void BM_BattleFrameMageShots(benchmark::State& state) { runBattle(state, true, Shots::Mage); }
BENCHMARK(BM_BattleFrameMageShots)->Arg(40)->Unit(benchmark::kMicrosecond);
void BM_BattleFrameSwordmanSpecial(benchmark::State& state) { runBattle(state, true, Shots::Swordman); }
BENCHMARK(BM_BattleFrameSwordmanSpecial)->Arg(40)->Unit(benchmark::kMicrosecond);

// The scheduler's step alone: the battle's update with the engine's skeleton
// animation, actions and timers; the audio step and the end-of-frame release
// run after it, unmeasured and uncounted.
void BM_BattleStep(benchmark::State& state) { runBattle(state, false); }
BENCHMARK(BM_BattleStep)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

}  // namespace
