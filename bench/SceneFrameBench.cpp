#include <benchmark/benchmark.h>

#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace {

class Ticker : public engine::Node {
public:
    static engine::RefPtr<Ticker> create()
    {
        engine::RefPtr<Ticker> node(new Ticker());
        node->init();
        return node;
    }
    void update(float dt) override { _elapsed += dt; }

private:
    float _elapsed = 0.0f;
};

// One frame of a scene of N nodes (1,000; and 160, a full battle's enemy
// count) in groups of 50, each node with a per-frame update, a repeating timer
// and a looping move; every fourth node also draws a coloured rectangle.
void BM_SceneFrame(benchmark::State& state)
{
    using namespace engine;
    Director& director = Director::getInstance();
    director.reset();
    auto scene = Scene::create();
    director.runWithScene(scene);
    int fired = 0;
    const int total = static_cast<int>(state.range(0));
    for (int g = 0; g * 50 < total; ++g) {
        auto group = Node::create();
        scene->addChild(group, g % 3);
        for (int i = 0; i < 50 && g * 50 + i < total; ++i) {
            RefPtr<Node> node;
            if (i % 4 == 0) {
                node = LayerColor::create(ColorRGBA(200, 100, 50), 10, 10);
            } else {
                node = Ticker::create();
            }
            node->setPosition(static_cast<float>(i * 20), static_cast<float>(g * 30));
            group->addChild(node, i % 5);
            node->scheduleUpdate();
            node->schedule([&fired](float) { ++fired; }, 0.1f + 0.01f * static_cast<float>(i % 7), "tick");
            node->runAction(RepeatForever::create(
                Sequence::create({MoveBy::create(0.5f, Vector2(10, 0)), MoveBy::create(0.5f, Vector2(-10, 0))})));
        }
    }
    for (auto _ : state) director.mainLoop(1.0f / 60.0f);
    benchmark::DoNotOptimize(fired);
    scene.reset();
    director.reset();
}
BENCHMARK(BM_SceneFrame)->Arg(1000)->Arg(160)->Unit(benchmark::kMicrosecond);

}  // namespace
