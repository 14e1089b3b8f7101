/*
 * Gives actor tests a complete small game to run in: a temporary content folder, a headless engine
 * reading from it, a scene with a field node, and a scripted character and state. The fixture
 * builds these in order of dependence and takes them down in reverse. Tests spawn actors, set
 * their public fields and advance time with step() or run(), then read what the actors and
 * recording states have gathered. The skeleton manager, skeleton cache and director are shared by
 * the whole process, so the fixture resets them around each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonBinary.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "game/actors/AttackInfo.h"
#include "game/actors/Character.h"
#include "game/actors/CharacterBaseState.h"
#include "game/services/SkeletonManager.h"
#include "tests/support/TestEngine.h"

namespace vtest {

// A resource root in a temporary folder made from tests/fixtures/game-actors:
// every file copied, every anims/*.json also converted to ".skel".
class ActorContentRoot {
public:
    ActorContentRoot()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vellmoor-actors-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer with a closing
        // zero, not the string's constant data.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
        _path = buffer.data();
        const std::filesystem::path source = fixturesDir("game-actors");
        // Working on a copy keeps the converted files out of the fixtures folder.
        std::filesystem::copy(source, _path, std::filesystem::copy_options::recursive);
        for (const auto& entry : std::filesystem::directory_iterator(_path + "/anims")) {
            // The loop adds files to the folder it is walking, and those may or may not turn up in
            // the iteration. This check skips them either way.
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const engine::SkeletonData data = engine::readSkeletonJson(text, entry.path().filename().string());
            const std::vector<std::uint8_t> bytes = engine::writeSkeletonBinary(data);
            // The binary lands beside its source: anims/x.json gives anims/x.skel, and the JSON
            // stays.
            std::filesystem::path out = entry.path();
            out.replace_extension(".skel");
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before the next file is handled.
            std::ofstream(out, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }
    ~ActorContentRoot()
    {
        // The overload with an error code does not throw on a file system error, which matters in
        // a destructor. A folder that cannot be deleted does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    // Copies are forbidden because each would delete the same folder.
    ActorContentRoot(const ActorContentRoot&) = delete;
    ActorContentRoot& operator=(const ActorContentRoot&) = delete;

    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// A Character of the test skeleton (or any skeleton the table knows) whose
// raw damage and attack flags the test sets.
class DummyActor : public vellmoor::Character {
public:
    // Returns null when init() fails, for instance to be checked by spawn(). The name is stored by
    // the constructor, so it is already there when init() runs.
    static engine::RefPtr<DummyActor> create(const std::string& skeleton = "actor-dummy")
    {
        engine::RefPtr<DummyActor> actor(new DummyActor(skeleton));
        if (!actor->init()) return nullptr;
        return actor;
    }
    std::string getSkeletonName() const override { return _skeletonName; }
    bool initialize() override { return true; }
    // The same value is returned for every attack and hit number, so a test controls damage
    // through one field and may change it between hits.
    int getDamage(int /*attack*/, int /*hit*/) override { return raw; }
    bool isSpecialAttacking() const override { return special; }
    bool isFallAttacking() const override { return fallAttack; }

    int raw = 100;
    bool special = false;
    bool fallAttack = false;

protected:
    explicit DummyActor(std::string skeleton) : _skeletonName(std::move(skeleton)) {}

private:
    std::string _skeletonName;
};

// A state of any Character that records its hooks and takes every hit that
// passes the checks.
class RecordingState : public vellmoor::CharacterBaseState {
public:
    RecordingState(std::string anim, bool loop) : _anim(std::move(anim)), _loop(loop) {}
    const std::string& getAnim() const override { return _anim; }
    bool isLoop() const override { return _loop; }
    void onStart(vellmoor::Character* owner) override
    {
        calls.push_back("start");
        // Notes which animation track 0 holds at the moment the state starts, or an empty string
        // if it holds none. Entries line up with the "start" calls.
        engine::TrackEntry* current = owner->getSkeleton()->getCurrent(0);
        animationAtStart.push_back(current ? current->getAnimationName() : "");
    }
    void onEnd(vellmoor::Character* owner) override
    {
        calls.push_back("end");
        // The call is recorded before the change of state, so "end" stands in the log ahead of
        // anything the change itself records. With next null the state simply stays.
        if (next != nullptr) owner->changeState(next);
    }
    // Updates are counted apart from calls, so that list keeps just the order of starts, ends,
    // hits and exits.
    void onUpdate(vellmoor::Character* /*owner*/, float /*dt*/) override { ++updates; }
    bool onAttacked(vellmoor::Character* self, vellmoor::Character* attacker, int attack, int hit) override
    {
        calls.push_back("attacked");
        self->attacked(attacker, attack, hit, 1.0f);
        return true;
    }
    void exit(vellmoor::Character* owner) override
    {
        calls.push_back("exit");
        // The base exit still has to run; this override only adds the record.
        CharacterBaseState::exit(owner);
    }

    std::vector<std::string> calls;
    std::vector<std::string> animationAtStart;
    int updates = 0;
    // Not owned: the test must keep the next state alive for as long as this one may end.
    vellmoor::State<vellmoor::Character>* next = nullptr;

private:
    std::string _anim;
    bool _loop;
};

// Boots the engine on the actor test content with a running scene and a
// battlefield layer; step() runs one frame the way the battle does.
class ActorSceneTest : public ::testing::Test {
protected:
    static constexpr float _dt = 1.0f / 60.0f;

    void SetUp() override
    {
        // The order matters. The engine needs the folder's path, and the manager and cache are
        // emptied before loadData() so that nothing read by an earlier test is used again.
        _root.emplace();
        _engine.emplace(_root->path());
        _engine->useGameSearchPaths();
        vellmoor::SkeletonManager::getInstance().reset();
        engine::SkeletonCache::shared().clear();
        vellmoor::SkeletonManager::getInstance().loadData();
        _scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(_scene.get());
        _field = engine::Node::create();
        _scene->addChild(_field.get());
    }
    void TearDown() override
    {
        // References to actors and nodes go first, while the director and engine still exist. The
        // folder is deleted last, after the engine that reads from it.
        _actors.clear();
        _field.reset();
        _scene.reset();
        engine::Director::getInstance().reset();
        vellmoor::SkeletonManager::getInstance().reset();
        engine::SkeletonCache::shared().clear();
        _engine.reset();
        _root.reset();
    }

    // A dummy actor on the field at x, facing right.
    DummyActor* spawn(float x)
    {
        engine::RefPtr<DummyActor> actor = DummyActor::create();
        if (!actor) throw std::runtime_error("the test skeleton is missing");
        actor->setPositionX(x);
        _field->addChild(actor.get());
        // The fixture keeps a reference besides the field's, so the returned raw pointer stays
        // valid until TearDown() even if the actor leaves the field.
        _actors.push_back(actor);
        return actor.get();
    }

    // One frame: the engine (skeletons, timers, actions), then every actor's
    // frame step, then the hit tests of every ordered pair.
    void step(float dt = _dt)
    {
        engine::Director::getInstance().mainLoop(dt);
        // All actors finish their update before the first hit test, so no pair compares a moved
        // actor with one still in its old place. No hook may call spawn() in these loops, as
        // growing the vector would invalidate them.
        for (auto& actor : _actors) actor->update(dt);
        // Both directions of a pair are tested, since either actor may be the attacker: three
        // actors give six tests.
        for (auto& a : _actors)
            for (auto& b : _actors)
                if (a != b) a->checkTargetHit(b.get());
    }
    void run(float seconds)
    {
        // Adding 0.5 rounds to the nearest frame. Without it, a quotient of 59.9999 for one second
        // would be cut to 59 frames instead of 60.
        const int frames = static_cast<int>(seconds / _dt + 0.5f);
        for (int i = 0; i < frames; ++i) step();
    }

    // Optionals let SetUp() and TearDown() choose when these objects are made and destroyed.
    std::optional<ActorContentRoot> _root;
    std::optional<HeadlessEngine> _engine;
    engine::RefPtr<engine::Scene> _scene;
    engine::RefPtr<engine::Node> _field;
    std::vector<engine::RefPtr<DummyActor>> _actors;
};

}  // namespace vtest
