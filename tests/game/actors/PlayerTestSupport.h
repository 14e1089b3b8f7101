/*
 * Puts a real hero into a headless engine and drives battles frame by frame, so that tests can
 * check its states, animations and damage. The fixture loads the game's tables, builds a scene
 * with one field node and keeps the hero and its targets there. A test calls makeHero first, since
 * step uses hero without checking it, then adds targets and advances time with step, run or
 * runUntil. The frames append to states, while a TakeHitsState given to a target collects the
 * damage it takes.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "game/actors/MessageDispatcher.h"
#include "game/actors/player/Player.h"
#include "game/actors/player/PlayerAttack.h"
#include "game/actors/player/PlayerChargeStates.h"
#include "game/actors/player/PlayerFall.h"
#include "game/actors/player/PlayerIdle.h"
#include "game/actors/player/PlayerJump.h"
#include "game/actors/player/PlayerRunStates.h"
#include "game/app/ResetList.h"
#include "game/common/Commons.h"
#include "game/common/StatsManager.h"
#include "game/progression/CostumeManager.h"
#include "game/progression/SaveManager.h"
#include "game/progression/SkillManager.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"
#include "tests/game/actors/ActorTestSupport.h"
#include "tests/support/TestEngine.h"

namespace vtest {

// The name of a hero state, for readable sequences.
inline std::string heroStateName(const vellmoor::State<vellmoor::Character>* state)
{
    using namespace vellmoor;
    // States are shared instances, so comparing addresses identifies them. A state without a line
    // here comes out as "other".
    if (state == PlayerIdle::getInstance()) return "idle";
    if (state == PlayerRun::getInstance()) return "run";
    if (state == PlayerIdleToRun::getInstance()) return "idleToRun";
    if (state == PlayerRunToIdle::getInstance()) return "runToIdle";
    if (state == PlayerJump::getInstance()) return "jump";
    if (state == PlayerCharge::getInstance()) return "charge";
    if (state == PlayerCharging::getInstance()) return "charging";
    if (state == PlayerFall::getInstance()) return "fall";
    if (state == PlayerDie::getInstance()) return "die";
    if (state == PlayerAttackJump::getInstance()) return "attackJump";
    if (state == PlayerAttack::getInstance()) return "attack";
    return state == nullptr ? "none" : "other";
}

// A state for a target that takes every hit at full damage.
class TakeHitsState : public vellmoor::CharacterBaseState {
public:
    struct Hit {
        int attack;
        int hit;
        int raw;
        int loss;
    };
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
        // The hp is read before attacked() runs, so loss is the drop that really happened, while
        // raw is what getDamage gave for the same blow. With hp 1000000 before and 999960 after,
        // loss is 40, whatever raw says.
        const int before = self->getHp();
        const int raw = attacker->getDamage(attack, hit);
        self->attacked(attacker, attack, hit, 1.0f);
        hits.push_back({attack, hit, raw, before - self->getHp()});
        return true;
    }
    std::vector<Hit> hits;
};

// The hero on the shipped content: the game's tables loaded, a running
// scene with a battlefield layer, the save data of the chosen class.
class PlayerSceneTest : public ::testing::Test {
protected:
    static constexpr float _dt = 1.0f / 60.0f;

    void SetUp() override
    {
        _engine.emplace();
        _engine->useGameSearchPaths();
        // Old game state is cleared before the tables load; clearing it afterwards would discard
        // what they had read.
        vellmoor::resetGameState();
        vellmoor::Commons::load();
        vellmoor::SkeletonManager::getInstance().loadData();
        vellmoor::StatsManager::getInstance().load();
        vellmoor::CostumeManager::getInstance().load();
        vellmoor::SkillManager::getInstance().load();
        _scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(_scene.get());
        _field = engine::Node::create();
        _scene->addChild(_field.get());
    }
    void TearDown() override
    {
        // Teardown goes from the actors outwards, with the engine last, so that nodes and game
        // state are let go while it still exists.
        hero.reset();
        _targets.clear();
        _field.reset();
        _scene.reset();
        engine::Director::getInstance().reset();
        vellmoor::resetGameState();
        _engine.reset();
    }

    // The hero of that class at that level on the field at x = 400.
    vellmoor::Player* makeHero(vellmoor::PlayerType type = vellmoor::PlayerType::Warrius, int level = 1)
    {
        vellmoor::SaveManager& save = vellmoor::SaveManager::getInstance();
        save.loadData(type);
        // The level is written after loadData and before createWithType, so the save data holds
        // both choices by the time the hero is made.
        save.setInt(vellmoor::SaveKey::Level, level);
        hero = vellmoor::Player::createWithType(type);
        if (!hero) throw std::runtime_error("no hero");
        hero->setPositionX(400.0f);
        _field->addChild(hero.get());
        return hero.get();
    }
    // A dummy enemy of the shipped "skeleton-melee" at x that takes hits.
    DummyActor* makeTarget(float x, TakeHitsState* state)
    {
        engine::RefPtr<DummyActor> target = DummyActor::create("skeleton-melee");
        if (!target) throw std::runtime_error("no target");
        target->setPositionX(x);
        target->setFacing(180.0f);
        target->setFullHp(1000000);
        // A null state leaves the target in the state it was created with.
        if (state != nullptr) target->changeState(state);
        _field->addChild(target.get());
        _targets.push_back(target);
        return target.get();
    }

    bool send(vellmoor::MessageType type)
    {
        return vellmoor::MessageDispatcher::getInstance().discharge(hero.get(), type);
    }
    // Hits the hero as attacker would with (attack, hit).
    bool hitHero(vellmoor::Character* attacker, int attack, int hit)
    {
        // The fields are filled as hit, then attack, the reverse of this method's parameters. Both
        // are int, so the compiler would not notice a swap.
        vellmoor::AttackInfo info{hit, attack, attacker};
        return vellmoor::MessageDispatcher::getInstance().discharge(hero.get(), vellmoor::MessageType::Attacked, &info);
    }

    // One battle frame: the engine, the actors, the hit tests of each pair.
    void step(float dt = _dt)
    {
        engine::Director::getInstance().mainLoop(dt);
        hero->update(dt);
        for (auto& target : _targets) target->update(dt);
        // Hits are tested only after all actors have updated, and in both directions for each
        // pair.
        for (auto& target : _targets) {
            hero->checkTargetHit(target.get());
            target->checkTargetHit(hero.get());
        }
        const std::string name = heroStateName(hero->getStateMachine().getCurrentState());
        // Only changes are recorded, once per frame after the hit tests: idle, idle, run, run
        // gives "idle", "run". A state entered and left within one frame does not show up.
        if (states.empty() || states.back() != name) states.push_back(name);
    }
    void run(float seconds)
    {
        // Adding 0.5 rounds to the nearest frame, so float error cannot drop one: 0.5 seconds
        // gives 30 frames.
        const int frames = static_cast<int>(seconds / _dt + 0.5f);
        for (int i = 0; i < frames; ++i) step();
    }
    // Runs until the hero is in that state (at most limit seconds).
    bool runUntil(const vellmoor::State<vellmoor::Character>* state, float limit = 10.0f)
    {
        for (float t = 0.0f; t < limit; t += _dt) {
            // The check comes before the step, so a hero already in the state costs no frame. The
            // return after the loop covers the last step.
            if (hero->isInState(state)) return true;
            step();
        }
        return hero->isInState(state);
    }
    std::string currentAnimation() const
    {
        engine::TrackEntry* entry = hero->getSkeleton()->getCurrent(0);
        return entry ? entry->getAnimationName() : "";
    }

    std::optional<HeadlessEngine> _engine;
    engine::RefPtr<engine::Scene> _scene;
    engine::RefPtr<engine::Node> _field;
    engine::RefPtr<vellmoor::Player> hero;
    std::vector<engine::RefPtr<DummyActor>> _targets;
    std::vector<std::string> states;
};

}  // namespace vtest
