#include <benchmark/benchmark.h>

#include <time.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/floor/FloorBattle.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/store/KeyValueStore.h"
#include "engine/textures/TextureCache.h"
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
#include "game/play/BattleBot.h"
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

// While it lives, skeletons draw their regions with their atlas pages'
// textures, found through the texture cache as the desktop build finds them
// and remembered per page (so that finding them costs the frame nothing).
class PageTextures {
public:
    PageTextures()
    {
        engine::SkeletonNode::setPageTextureProvider([this](const engine::Atlas& atlas,
                                                            int page) -> const engine::Texture2D* {
            auto found = _pages.find({&atlas, page});
            if (found != _pages.end()) return found->second.get();
            engine::Texture2D* texture = nullptr;
            if (page >= 0 && static_cast<std::size_t>(page) < atlas.pages().size())
                texture = engine::TextureCache::shared().addImage(atlas.folder() +
                                                                  atlas.pages()[static_cast<std::size_t>(page)].file);
            return _pages.emplace(std::make_pair(&atlas, page), engine::RefPtr<engine::Texture2D>(texture))
                .first->second.get();
        });
    }
    ~PageTextures() { engine::SkeletonNode::setPageTextureProvider({}); }
    PageTextures(const PageTextures&) = delete;
    PageTextures& operator=(const PageTextures&) = delete;

private:
    std::map<std::pair<const engine::Atlas*, int>, engine::RefPtr<engine::Texture2D>> _pages;
};

// Enemies on the field: live Enemy nodes of the enemy layer (the layer also
// holds damage numbers and drops).
int enemiesOnField(vellmoor::GameLayer& battle)
{
    int count = 0;
    for (const auto& child : battle.getModel().getEnemyLayer()->getChildren()) {
        const auto* enemy = dynamic_cast<const vellmoor::Enemy*>(child.get());
        if (enemy != nullptr && !enemy->isDead()) ++count;
    }
    return count;
}

// The floor's kinds for the battle's actors: the same skeleton data, skin and
// slots, and an idle, a walk and an attack animation of each.
struct FloorCast {
    bench::FloorKind hero;
    std::vector<bench::FloorKind> enemies;
    std::vector<const bench::FloorKind*> enemyKinds() const
    {
        std::vector<const bench::FloorKind*> out;
        for (const auto& kind : enemies) out.push_back(&kind);
        return out;
    }
};

bench::FloorKind floorKind(vellmoor::BaseGameObject& actor)
{
    engine::SkeletonNode* node = actor.getSkeleton();
    const auto& data = node->getSkeleton().getDataPtr();
    const std::string attack = data->findAnimation("attack1") != nullptr ? "attack1" : "attack";
    return bench::FloorKind::make(data, node->getSkinName(), "idle", "move", attack);
}

// This thread's processor time in microseconds: unlike the elapsed time, it
// leaves out the time other processes of a loaded machine hold the core.
double threadMicros()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

// Frame times in microseconds: median and 99th percentile.
struct FrameTimes {
    std::vector<double> micros;
    FrameTimes() { micros.reserve(1 << 20); }
    void add(double us)
    {
        if (micros.size() < micros.capacity()) micros.push_back(us);
    }
    void add(std::chrono::steady_clock::time_point t0, std::chrono::steady_clock::time_point t1)
    {
        add(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    double percentile(int p)
    {
        if (micros.empty()) return 0.0;
        std::sort(micros.begin(), micros.end());
        return micros[std::min(micros.size() - 1, micros.size() * static_cast<std::size_t>(p) / 100)];
    }
};

// One battle frame of the first stage with N enemies fighting the hero, as
// the director runs it: the scheduler (every timer, action, skeleton
// animation and the battle's own update), the audio step, and (drawn) the
// walk of the scene building every draw command into a RecordingRenderer, as
// a backend would be given the frame; or as the scheduler alone runs it
// (step). Animations play, so enemies and the hero attack, hits land, sounds
// start and damage numbers rise. With the bot, the hero is played by the
// simulator's bot (it walks to the nearest enemy, attacks, uses its skills
// and special, jumps and dashes); its thinking and key presses come before
// each frame, outside the measurement. The hero is kept alive and the field
// full, so the count holds for the whole measurement.
//
// Counters: enemies on the field at the end, heap allocations per frame and
// the number of frames that allocated at all, the median and 99th-percentile
// frame in microseconds (and cpu_p99_x: the 99th percentile over the median
// of the frame's processor time, which a loaded machine leaves alone), quads
// and batches per drawn frame; and the floor
// (bench/floor) run beside it, frame for frame, over the same skeleton data
// with as many fighters: floor_us its median frame and floor_x the engine's
// median over the floor's (the drawn frames against the floor with its
// quads built).
//
// With shots, the hero shoots with an ally beside it that fights and is hit
// too: the archer with the tanker looses its ring of nineteen arrows every 40
// frames (so some forty arrows are in flight); the mage with the ally mage
// takes turns, every 40 frames, at its five bolts, skill 3's lightning and
// skill 4's circles; the swordman with the ally archer starts its special
// (spectral swords) every 150 frames. Counter: shots (bullets and effects) in
// flight.
//
// The step alone is measured and counted alone; the audio step and the
// end-of-frame release follow it outside the measurement, as the frame runs
// them, so that what the step lets go of comes free for the next one as in
// play.
enum class Shots { None, Archer, Mage, Swordman };
enum class Run { Drawn, Headless, Step };

void runBattle(benchmark::State& state, Run run, bool bot, Shots shots = Shots::None)
{
    using namespace vellmoor;
    engine::RecordingRenderer recorder;
    recorder.setKeepOnlyLastFrame(true);
    BattleBench bench;
    if (!bench.ok()) {
        state.SkipWithError(bench.error().c_str());
        return;
    }
    PageTextures pageTextures;
    engine::Director& director = engine::Director::getInstance();
    const bool drawn = run == Run::Drawn;
    if (drawn) director.setRenderer(&recorder);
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
    director.mainLoop(1.0f / 60.0f);

    const int count = static_cast<int>(state.range(0));
    static const EnemyType kinds[] = {EnemyType::Ghost, EnemyType::SkeletonMelee, EnemyType::SkeletonArcher,
                                      EnemyType::BoneCrawler};
    Player* hero = battle->getModel().getHero();
    FloorCast cast;
    cast.hero = floorKind(*hero);
    int made = 0;
    auto fill = [&] {
        while (enemiesOnField(*battle) < count) {
            const int i = made++;
            engine::RefPtr<Enemy> enemy = Enemy::create(kinds[i % 4], 0, 0, false);
            if (!enemy) return false;
            if (cast.enemies.size() < 4) cast.enemies.push_back(floorKind(*enemy));
            enemy->setSpawnSide(-1);
            enemy->setPositionX(100.0f + static_cast<float>((i * 37) % 1100));
            enemy->addTarget(hero);
            if (Ally* ally = battle->getModel().getAlly()) enemy->addTarget(ally);
            enemy->setMainTarget(hero);
            enemy->setFullHp(1000000);
            battle->getModel().addSummonedEnemy(enemy.get(), nullptr);
        }
        return true;
    };
    if (!fill()) {
        state.SkipWithError("an enemy could not be made");
        return;
    }
    // The kinds the floor plays: made once (a field of none still has them).
    while (cast.enemies.size() < 4) {
        engine::RefPtr<Enemy> enemy = Enemy::create(kinds[cast.enemies.size()], 0, 0, false);
        if (!enemy) break;
        cast.enemies.push_back(floorKind(*enemy));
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
    constexpr float dt = 1.0f / 60.0f;
    BattleBot player(1);
    int frames = 0;
    // Before each frame (unmeasured): the hero kept alive, the bot's presses
    // or the benchmark's attacks.
    auto prepare = [&] {
        hero->healFully();
        if (Ally* ally = battle->getModel().getAlly()) ally->healFully();
        if (!attacks.empty() && frames % period == 0) {
            const PlayerAttackType t = attacks[static_cast<std::size_t>(frames / period) % attacks.size()];
            PlayerState::beginAttack(hero, static_cast<int>(t));
        }
        if (bot) player.step(battle->getModel(), battle->getControls(), dt);
        ++frames;
    };
    auto frame = [&] {
        if (run == Run::Step) {
            director.getScheduler().update(dt);
        } else {
            director.mainLoop(dt);
        }
    };
    // What the frame runs after the step (see above).
    auto finishStep = [&] {
        if (run != Run::Step) return;
        engine::AudioEngine::shared().update(dt);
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
                guest->setSpawnSide(-1);
                guest->setPositionX(hero->getPositionX() + 60.0f);
                guest->addTarget(hero);
                guest->setMainTarget(hero);
                guest->setFullHp(1000000);
                battle->getModel().addSummonedEnemy(guest.get(), nullptr);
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
        prepare();
        frame();
        finishStep();
        fill();
    }
    guests.clear();
    // The floor with as many fighters as the field holds now.
    const bool floorQuads = drawn;
    bench::FloorBattle floor(cast.hero, cast.enemyKinds(), enemiesOnField(*battle));
    for (int i = 0; i < 600; ++i) floorQuads ? floor.frameWithQuads(dt) : floor.frame(dt);
    FrameTimes engineTimes, engineCpu, floorTimes;
    std::uint64_t allocations = 0;
    // Frames that allocated at all: those in which the stage brought a new
    // wave (new actors are made) or moved to its next fight point.
    std::uint64_t allocatingFrames = 0;
    double quads = 0.0, batches = 0.0;
    // VELLMOOR_BENCH_TRACE_ALLOCATIONS=1: the call stack of every allocation
    // made inside a measured frame, on standard error; each run of the
    // measurement begins with a "==== measured run" line.
    const bool traceAllocations = std::getenv("VELLMOOR_BENCH_TRACE_ALLOCATIONS") != nullptr;
    if (traceAllocations) std::fputs("==== measured run\n", stderr);
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        const std::uint64_t before = bench::allocationCount();
        const double c0 = threadMicros();
        const auto t0 = std::chrono::steady_clock::now();
        bench::traceAllocations(traceAllocations);
        frame();
        bench::traceAllocations(false);
        const auto t1 = std::chrono::steady_clock::now();
        engineCpu.add(threadMicros() - c0);
        const std::uint64_t allocated = bench::allocationCount() - before;
        allocations += allocated;
        if (allocated != 0) ++allocatingFrames;
        engineTimes.add(t0, t1);
        state.PauseTiming();
        quads += static_cast<double>(recorder.frameQuads());
        batches += static_cast<double>(recorder.frameBatches());
        finishStep();
        fill();
        const auto f0 = std::chrono::steady_clock::now();
        floorQuads ? floor.frameWithQuads(dt) : floor.frame(dt);
        const auto f1 = std::chrono::steady_clock::now();
        floorTimes.add(f0, f1);
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["enemies"] = static_cast<double>(enemiesOnField(*battle));
    if (shots != Shots::None) state.counters["shots"] = static_cast<double>(inFlight());
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["alloc_frames"] = static_cast<double>(allocatingFrames);
    if (drawn && iterations > 0.0) {
        state.counters["quads"] = quads / iterations;
        state.counters["batches"] = batches / iterations;
    }
    const double median = engineTimes.percentile(50);
    const double p99 = engineTimes.percentile(99);
    const double floorMedian = floorTimes.percentile(50);
    state.counters["median_us"] = median;
    state.counters["p99_us"] = p99;
    state.counters["p99_x"] = median > 0.0 ? p99 / median : 0.0;
    const double cpuMedian = engineCpu.percentile(50);
    state.counters["cpu_p99_x"] = cpuMedian > 0.0 ? engineCpu.percentile(99) / cpuMedian : 0.0;
    state.counters["floor_us"] = floorMedian;
    state.counters["floor_x"] = floorMedian > 0.0 ? median / floorMedian : 0.0;
    battle = nullptr;
}

// The steady-state battle: drawn, the bot playing the hero.
void BM_BattleFrame(benchmark::State& state) { runBattle(state, Run::Drawn, true); }
BENCHMARK(BM_BattleFrame)->Arg(0)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);
// The same without drawing (what the simulator runs).
void BM_BattleFrameHeadless(benchmark::State& state) { runBattle(state, Run::Headless, true); }
BENCHMARK(BM_BattleFrameHeadless)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

// Drawn, with shots in flight and an ally fighting beside the hero.
void BM_BattleFrameWithAllyAndShots(benchmark::State& state) { runBattle(state, Run::Drawn, false, Shots::Archer); }
BENCHMARK(BM_BattleFrameWithAllyAndShots)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);
void BM_BattleFrameMageShots(benchmark::State& state) { runBattle(state, Run::Drawn, false, Shots::Mage); }
BENCHMARK(BM_BattleFrameMageShots)->Arg(40)->Unit(benchmark::kMicrosecond);
void BM_BattleFrameSwordmanSpecial(benchmark::State& state) { runBattle(state, Run::Drawn, false, Shots::Swordman); }
BENCHMARK(BM_BattleFrameSwordmanSpecial)->Arg(40)->Unit(benchmark::kMicrosecond);

// The scheduler's step alone, the bot playing: the battle's update with the
// engine's skeleton animation, actions and timers; the audio step and the
// end-of-frame release run after it, unmeasured and uncounted.
void BM_BattleStep(benchmark::State& state) { runBattle(state, Run::Step, true); }
BENCHMARK(BM_BattleStep)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

// The floor alone over the shipped skeletons: the hero and N enemies of the
// four kinds, without and with the quads built. Counter: quads per frame.
void runFloor(benchmark::State& state, bool quads)
{
    using namespace vellmoor;
    BattleBench bench;
    if (!bench.ok()) {
        state.SkipWithError(bench.error().c_str());
        return;
    }
    SaveManager::getInstance().loadData(PlayerType::Swordman);
    engine::RefPtr<Player> hero = Player::createWithType(PlayerType::Swordman);
    if (!hero) {
        state.SkipWithError("no hero");
        return;
    }
    FloorCast cast;
    cast.hero = floorKind(*hero);
    for (EnemyType kind :
         {EnemyType::Ghost, EnemyType::SkeletonMelee, EnemyType::SkeletonArcher, EnemyType::BoneCrawler}) {
        engine::RefPtr<Enemy> enemy = Enemy::create(kind, 0, 0, false);
        if (enemy) cast.enemies.push_back(floorKind(*enemy));
    }
    bench::FloorBattle floor(cast.hero, cast.enemyKinds(), static_cast<int>(state.range(0)));
    constexpr float dt = 1.0f / 60.0f;
    for (int i = 0; i < 600; ++i) quads ? floor.frameWithQuads(dt) : floor.frame(dt);
    FrameTimes times;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        quads ? floor.frameWithQuads(dt) : floor.frame(dt);
        const auto t1 = std::chrono::steady_clock::now();
        times.add(t0, t1);
    }
    state.counters["quads"] = static_cast<double>(floor.quads());
    state.counters["median_us"] = times.percentile(50);
    state.counters["p99_us"] = times.percentile(99);
}
void BM_BattleFloor(benchmark::State& state) { runFloor(state, false); }
BENCHMARK(BM_BattleFloor)->Arg(43)->Arg(163)->Unit(benchmark::kMicrosecond);
void BM_BattleFloorQuads(benchmark::State& state) { runFloor(state, true); }
BENCHMARK(BM_BattleFloorQuads)->Arg(43)->Arg(163)->Unit(benchmark::kMicrosecond);

}  // namespace
