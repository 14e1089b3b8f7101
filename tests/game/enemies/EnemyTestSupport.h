#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "game/actors/AttackInfo.h"
#include "game/actors/Character.h"
#include "game/actors/CharacterBaseState.h"
#include "game/actors/MessageDispatcher.h"
#include "game/actors/enemies/Enemy.h"
#include "game/actors/enemies/EnemyBattleContext.h"
#include "game/actors/enemies/EnemyStates.h"
#include "game/battle/StageManager.h"
#include "game/common/Commons.h"
#include "game/common/Difficulty.h"
#include "game/common/StatsManager.h"
#include "game/progression/SaveManager.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"
#include "tests/game/actors/StatsPatch.h"
#include "tests/support/TestEngine.h"

namespace vtest {

// A battlefield object whose body box the test sets (it never measures one).
class BoxTarget : public vellmoor::BaseGameObject {
public:
    static engine::RefPtr<BoxTarget> create()
    {
        engine::RefPtr<BoxTarget> target(new BoxTarget());
        if (!target->init()) throw std::runtime_error("no target skeleton");
        return target;
    }
    std::string getSkeletonName() const override { return "collectible"; }
    void update(float) override {}
    // The node at (x, y) with a body of 40 x 100 centred on it.
    void placeAt(float x, float y = 0.0f)
    {
        setPosition(x, y);
        _bodyBox = engine::BoxRect(-20.0f, 0.0f, 40.0f, 100.0f);
        _bodyMeasured = true;
    }

private:
    BoxTarget() = default;
};

// An attacker whose damage and attack flags the test sets.
class TestAttacker : public vellmoor::Character {
public:
    static engine::RefPtr<TestAttacker> create(const std::string& skeleton = "swordman")
    {
        engine::RefPtr<TestAttacker> actor(new TestAttacker(skeleton));
        if (!actor->init()) throw std::runtime_error("no attacker skeleton");
        return actor;
    }
    std::string getSkeletonName() const override { return _skeletonName; }
    bool initialize() override
    {
        setFullHp(100000);
        return true;
    }
    int getDamage(int, int) override { return raw; }
    bool isBlockableAttacking() const override { return blockable; }
    bool isFallAttacking() const override { return fall; }
    bool isHurtAttacking() const override { return hurt; }
    int raw = 100;
    bool blockable = false;
    bool fall = false;
    bool hurt = false;

private:
    explicit TestAttacker(std::string skeleton) : _skeletonName(std::move(skeleton)) {}
    std::string _skeletonName;
};

// The hero stand-in: takes every hit at full damage. (Named apart from the
// actor tests' TakeHitsState: both live in one test program.)
class HeroTakesHitsState : public vellmoor::CharacterBaseState {
public:
    static HeroTakesHitsState* getInstance()
    {
        static HeroTakesHitsState instance;
        return &instance;
    }
    const std::string& getAnim() const override
    {
        static const std::string name = "idle";
        return name;
    }
    bool isLoop() const override { return true; }
    void onStart(vellmoor::Character*) override {}
    void onEnd(vellmoor::Character*) override {}
    void onUpdate(vellmoor::Character*, float) override {}
    bool onAttacked(vellmoor::Character* self, vellmoor::Character* attacker, int attack, int hit) override
    {
        self->attacked(attacker, attack, hit, 1.0f);
        return true;
    }
};

// The battle as the enemies see it: the fight area and the summoned enemies.
class TestBattleContext : public vellmoor::EnemyBattleContext {
public:
    float getFightAreaLeft() const override { return left; }
    float getFightAreaRight() const override { return right; }
    void addSummonedEnemy(vellmoor::Enemy* summoned, vellmoor::Enemy* summoner) override
    {
        summons.emplace_back(summoned, summoner);
        if (layer != nullptr) layer->addChild(summoned, 1);
    }
    float left = 0.0f;
    float right = 1600.0f;
    engine::Node* layer = nullptr;
    std::vector<std::pair<engine::RefPtr<vellmoor::Enemy>, vellmoor::Enemy*>> summons;
};

// The shipped content loaded, a running scene with a battle layer holding
// the enemy layer, and a battle context.
class EnemySceneTest : public ::testing::Test {
protected:
    static constexpr float _dt = 1.0f / 60.0f;

    void SetUp() override
    {
        _engine.emplace();
        _engine->useGameSearchPaths();
        vellmoor::Commons::load();
        vellmoor::Difficulty::load();
        vellmoor::SkeletonManager::getInstance().reset();
        engine::SkeletonCache::shared().clear();
        vellmoor::SkeletonManager::getInstance().loadData();
        vellmoor::StatsManager::reset();
        vellmoor::StatsManager::getInstance().load();
        vellmoor::SaveManager::reset();
        vellmoor::SoundUtils::reset();
        vellmoor::StageManager::getInstance().clear();
        vellmoor::Enemy::resetSharedTables();
        vellmoor::g_canDynamicBorn = true;
        _scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(_scene.get());
        battleLayer = engine::Node::create();
        _scene->addChild(battleLayer.get());
        enemyLayer = engine::Node::create();
        battleLayer->addChild(enemyLayer.get());
        context.layer = enemyLayer.get();
    }
    void TearDown() override
    {
        context.summons.clear();
        enemies.clear();
        targets.clear();
        enemyLayer.reset();
        battleLayer.reset();
        _scene.reset();
        engine::Director::getInstance().reset();
        vellmoor::Enemy::resetSharedTables();
        vellmoor::StageManager::getInstance().clear();
        vellmoor::SaveManager::reset();
        vellmoor::StatsManager::reset();
        vellmoor::SkeletonManager::getInstance().reset();
        engine::SkeletonCache::shared().clear();
        vellmoor::g_canDynamicBorn = true;
        _engine.reset();
    }

    // An enemy of the kind in the enemy layer at x, facing right, with the
    // test context; not yet updated.
    vellmoor::Enemy* makeEnemy(vellmoor::EnemyType type, float x = 800.0f, int stats = 0, bool boss = false)
    {
        engine::RefPtr<vellmoor::Enemy> enemy = vellmoor::Enemy::create(type, 0, stats, boss);
        if (!enemy) throw std::runtime_error("no enemy");
        enemy->setBattleContext(&context);
        enemy->setPositionX(x);
        enemy->setSpawnSide(-1);
        enemyLayer->addChild(enemy.get(), 1);
        enemies.push_back(enemy);
        return enemy.get();
    }
    // A target whose body centre is at x.
    BoxTarget* makeTarget(float x)
    {
        engine::RefPtr<BoxTarget> target = BoxTarget::create();
        target->placeAt(x);
        enemyLayer->addChild(target.get());
        targets.push_back(target);
        return target.get();
    }
    // Activates the enemy (its first frame) and puts it in the state.
    void activate(vellmoor::Enemy* enemy, vellmoor::State<vellmoor::Character>* state = nullptr)
    {
        enemy->update(_dt);
        if (state != nullptr) enemy->changeState(state);
    }
    // One frame: the engine, then the enemies of the list.
    void step(float dt = _dt)
    {
        engine::Director::getInstance().mainLoop(dt);
        for (auto& enemy : enemies) enemy->update(dt);
    }
    void run(float seconds)
    {
        const int frames = static_cast<int>(seconds / _dt + 0.5f);
        for (int i = 0; i < frames; ++i) step();
    }
    // Hits the enemy as attacker would with (attack, hit).
    bool hit(vellmoor::Enemy* enemy, vellmoor::Character* attacker, int attack = 0, int hitNumber = 1)
    {
        vellmoor::AttackInfo info{hitNumber, attack, attacker};
        return vellmoor::MessageDispatcher::getInstance().discharge(enemy, vellmoor::MessageType::Attacked, &info);
    }
    // Lets hp at percent of maxHp before a hit that leaves it at afterPercent
    // (raw damage chosen for def and the spread; the test checks the result).
    static void setHpPercent(vellmoor::Enemy* enemy, int percent)
    {
        vtest::patchStats(*enemy, {.maxHp = 1000, .hp = percent * 10});
    }

    std::optional<HeadlessEngine> _engine;
    engine::RefPtr<engine::Scene> _scene;
    engine::RefPtr<engine::Node> battleLayer;
    engine::RefPtr<engine::Node> enemyLayer;
    TestBattleContext context;
    std::vector<engine::RefPtr<vellmoor::Enemy>> enemies;
    std::vector<engine::RefPtr<BoxTarget>> targets;
};

// A seed of the shared generator under which the next percentage draws give
// the outcomes asked for (each draw: rate, max, wanted result).
struct Draw {
    int rate;
    int max;
    bool result;
};
inline std::uint32_t seedFor(const std::vector<Draw>& draws)
{
    for (std::uint32_t seed = 1; seed < 100000; ++seed) {
        engine::Random random;
        random.seed(seed);
        bool ok = true;
        for (const Draw& draw : draws) {
            if ((random.nextInt(1, draw.max) <= draw.rate) != draw.result) {
                ok = false;
                break;
            }
        }
        if (ok) return seed;
    }
    throw std::runtime_error("no seed");
}
// The generator's state after those draws from seed (to prove no other draw was made).
inline std::mt19937 stateAfter(std::uint32_t seed, const std::vector<Draw>& draws)
{
    engine::Random random;
    random.seed(seed);
    for (const Draw& draw : draws) random.nextInt(1, draw.max);
    return random.generator();
}

}  // namespace vtest
