/*
 * Runs widget tests on the engine's shared state: the fixture boots a headless engine, empties the
 * texture and sprite frame caches and starts an empty scene. The static helpers feed touches
 * straight into the director's event dispatcher, and frames() advances the main loop for anything
 * that needs time to pass. A TouchLog attached to a widget collects what its listeners are told,
 * for the test to compare afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/Widget.h"
#include "tests/support/TestEngine.h"

namespace vtest {

// A headless engine on the widget fixtures with a running scene, and helpers
// that press, drag and release through the event dispatcher.
class WidgetTest : public HeadlessEngineTest {
protected:
    std::string resourceRoot() const override { return fixturesDir("ui"); }

    void SetUp() override
    {
        HeadlessEngineTest::SetUp();
        engine::TextureCache::shared().removeAllTextures();
        engine::SpriteFrameCache::shared().removeAll();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene.get());
    }
    void TearDown() override
    {
        // The test's own reference goes before the director is reset, and the base tear-down comes
        // last, mirroring SetUp().
        scene = nullptr;
        engine::Director::getInstance().reset();
        engine::SpriteFrameCache::shared().removeAll();
        engine::TextureCache::shared().removeAllTextures();
        HeadlessEngineTest::TearDown();
    }

    static engine::EventDispatcher& dispatcher() { return engine::Director::getInstance().getEventDispatcher(); }
    static void press(float x, float y, int id = 0) { dispatcher().handleTouchBegan(id, {x, y}); }
    static void move(float x, float y, int id = 0) { dispatcher().handleTouchMoved(id, {x, y}); }
    static void release(float x, float y, int id = 0) { dispatcher().handleTouchEnded(id, {x, y}); }
    static void cancel(float x, float y, int id = 0) { dispatcher().handleTouchCancelled(id, {x, y}); }
    static void tap(float x, float y)
    {
        press(x, y);
        release(x, y);
    }
    static void frames(int n, float dt = 1.0f / 60.0f)
    {
        // At the default step, frames(30) moves the engine on by half a second.
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoop(dt);
    }

    engine::RefPtr<engine::Scene> scene;
};

// Records what a widget's handlers hear.
struct TouchLog {
    std::vector<engine::TouchEventType> events;
    int clicks = 0;

    void attach(engine::Widget& widget)
    {
        // Both listeners capture this log's address, so the log must not move and must outlive any
        // touch the widget can still receive.
        widget.addTouchEventListener([this](engine::Ref*, engine::TouchEventType t) { events.push_back(t); });
        widget.addClickEventListener([this](engine::Ref*) { ++clicks; });
    }
};

}  // namespace vtest
