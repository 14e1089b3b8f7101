/*
 * Keeps a battle stocked with enemies and gathers frame timings until it can print one summary
 * line. The first calls of afterFrame are only counted as warm-up; after them timesSteps turns
 * true until afterBatch has delivered enough batches. Later calls of afterFrame store the drawn
 * frames' times, and the last of these prints the line and sets the done flag, after which further
 * times are ignored.
 */
#include "frontends/web/WebBench.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>

#include "game/actors/enemies/Enemy.h"
#include "game/actors/player/Player.h"
#include "game/battle/GameLayer.h"

namespace web {

namespace {

// clang-format off
EM_JS(void, pageBench, (const char* line), {
    Module.vellmoorBench = UTF8ToString(line);
});
// clang-format on

double percentile(std::vector<double> values, double p)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

int enemiesOnField(vellmoor::GameLayer& battle)
{
    int count = 0;
    for (const auto& child : battle.getModel().getEnemyLayer()->getChildren()) {
        // The layer may hold children that are not enemies, and enemies with no health left;
        // neither counts, so beforeFrame replaces the fallen.
        const auto* enemy = dynamic_cast<const vellmoor::Enemy*>(child.get());
        if (enemy != nullptr && enemy->getHp() > 0) ++count;
    }
    return count;
}

}  // namespace

WebBench::WebBench(engine::RefPtr<vellmoor::GameLayer> battle, int enemies)
    : _battle(std::move(battle)), _enemies(enemies)
{
    _steps.reserve(_timedFrames);
    _wholeFrames.reserve(_timedFrames);
}

void WebBench::beforeFrame()
{
    using vellmoor::Enemy;
    using vellmoor::EnemyType;
    static const EnemyType kinds[] = {EnemyType::Ghost, EnemyType::SkeletonMelee, EnemyType::SkeletonArcher,
                                      EnemyType::BoneCrawler};
    vellmoor::Player* hero = _battle->getModel().getHero();
    // The hero kept alive, as the native benchmark keeps it.
    if (hero != nullptr) hero->healFully();
    while (hero != nullptr && enemiesOnField(*_battle) < _enemies) {
        const int i = _made++;
        engine::RefPtr<Enemy> enemy = Enemy::create(kinds[i % 4], 0, 0, false);
        // Leaving here when creation fails keeps the loop from retrying without end, as the count
        // would not rise.
        if (!enemy) return;
        enemy->setSpawnSide(-1);
        // Spreads the spawns over x from 100 to 1199: enemy 0 stands at 100, enemy 1 at 137, and
        // enemy 30 wraps round to 110.
        enemy->setPositionX(100.0f + static_cast<float>((i * 37) % 1100));
        enemy->addTarget(hero);
        enemy->setMainTarget(hero);
        enemy->setFullHp(1000000);
        _battle->getModel().addSummonedEnemy(enemy.get(), nullptr);
    }
}

// Stores the average of one frame, so a batch of 25 ms counts as 2.5 ms and the percentiles are
// taken over batch averages.
void WebBench::afterBatch(double ms) { _batches.push_back(ms / _framesPerBatch); }

void WebBench::afterFrame(double stepMs, double glMs, double frameMs)
{
    if (_done) return;
    if (_frames < _warmupFrames) {
        ++_frames;
        return;
    }
    _steps.push_back(stepMs);
    _gameSteps.push_back(stepMs - glMs);
    _glCalls.push_back(glMs);
    _wholeFrames.push_back(frameMs);
    if (static_cast<int>(_steps.size()) < _timedFrames) return;
    _done = true;
    char line[448];
    std::snprintf(line, sizeof line,
                  "bench: %d enemies, %d frames: wasm step (draw commands recorded) median %.3f ms, p99 %.3f ms; "
                  "drawn through WebGL: step median %.2f ms, p99 %.2f ms (its WebGL calls median %.2f ms), whole "
                  "frame median %.2f ms, p99 %.2f ms",
                  enemiesOnField(*_battle), _timedFrames, percentile(_batches, 0.5), percentile(_batches, 0.99),
                  percentile(_steps, 0.5), percentile(_steps, 0.99), percentile(_glCalls, 0.5),
                  percentile(_wholeFrames, 0.5), percentile(_wholeFrames, 0.99));
    std::printf("%s\n", line);
    std::fflush(stdout);
    pageBench(line);
}

}  // namespace web
