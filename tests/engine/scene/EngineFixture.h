/*
 * Gives the engine tests a fixture and a spy node. The fixture resets the one shared director
 * before and after a test, runs an empty scene on it, and steps it by hand in frames of 0.25 s
 * unless told otherwise. The spy reports its destruction through a counter that the test owns.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace enginetest {

// Starts every test on a clean director with a running scene.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::getInstance().reset();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
    }
    void TearDown() override
    {
        scene.reset();
        engine::Director::getInstance().reset();
    }
    void frames(int count, float dt = 0.25f)
    {
        for (int i = 0; i < count; ++i) engine::Director::getInstance().mainLoop(dt);
    }

    engine::RefPtr<engine::Scene> scene;
};

// A node that counts its destruction and its per-frame updates.
class ProbeNode : public engine::Node {
public:
    static engine::RefPtr<ProbeNode> create(int* destroyed = nullptr)
    {
        engine::RefPtr<ProbeNode> node(new ProbeNode());
        node->_destroyed = destroyed;
        node->init();
        return node;
    }
    void update(float dt) override
    {
        ++updates;
        lastDt = dt;
        if (onUpdate) onUpdate();
    }
    int updates = 0;
    float lastDt = 0.0f;
    std::function<void()> onUpdate;

protected:
    ~ProbeNode() override
    {
        if (_destroyed) ++*_destroyed;
    }

private:
    // Must outlive the node, since the destructor writes through it; null means nobody is
    // counting.
    int* _destroyed = nullptr;
};

}  // namespace enginetest
