#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/store/KeyValueStore.h"
#include "game/app/HeadlessBoot.h"
#include "game/battle/BattleActors.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/GameLayer.h"
#include "game/battle/StageManager.h"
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

// One battle frame of the first stage with N enemies fighting the hero: the
// whole frame (scheduler, every actor's step, the hit settling of every pair,
// the display) as the director runs it. The hero is kept alive and the
// field full, so the count holds for the whole measurement.
void runBattle(benchmark::State& state, bool wholeFrame)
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
    SaveManager::getInstance().loadData(PlayerType::Swordman);
    engine::RefPtr<GameLayer> battle = GameLayer::create();
    LayerManager::getInstance().setLayer(battle.get(), nullptr);
    engine::Director& director = engine::Director::getInstance();
    director.mainLoop(1.0f / 60.0f);

    const int count = static_cast<int>(state.range(0));
    static const EnemyType kinds[] = {EnemyType::Ghost, EnemyType::SkeletonMelee, EnemyType::SkeletonArcher,
                                      EnemyType::BoneCrawler};
    Player* hero = battle->getHero();
    auto fill = [&] {
        while (static_cast<int>(battle->getEnemyLayer()->getChildrenCount()) < count) {
            const int i = static_cast<int>(battle->getEnemyLayer()->getChildrenCount());
            engine::RefPtr<Enemy> enemy = Enemy::create(kinds[i % 4], 0, 0, false);
            if (!enemy) return false;
            enemy->spawnSide = -1;
            enemy->setPositionX(100.0f + static_cast<float>((i * 37) % 1100));
            enemy->targets.push_back(hero);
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
    for (int i = 0; i < 120; ++i) director.mainLoop(1.0f / 60.0f);  // everyone on the field and acting
    for (auto _ : state) {
        hero->hp = hero->maxHp;
        if (wholeFrame) {
            director.mainLoop(1.0f / 60.0f);
        } else {
            battle->update(1.0f / 60.0f);
        }
        state.PauseTiming();
        fill();
        state.ResumeTiming();
    }
    state.counters["enemies"] = static_cast<double>(battle->getEnemyLayer()->getChildrenCount());
    battle = nullptr;
}
void BM_BattleFrame(benchmark::State& state) { runBattle(state, true); }
BENCHMARK(BM_BattleFrame)->Arg(0)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

// The battle's own step alone (GameLayer::update: every actor's state and
// boxes, the hit settling of every pair, kills, the display), without the
// engine's skeleton animation, actions, timers and drawing walk.
void BM_BattleStep(benchmark::State& state) { runBattle(state, false); }
BENCHMARK(BM_BattleStep)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

}  // namespace
