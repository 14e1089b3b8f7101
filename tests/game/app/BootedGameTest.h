#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/director/Director.h"
#include "engine/textures/TextureCache.h"
#include "game/app/HeadlessBoot.h"
#include "tests/support/TestEngine.h"

namespace vtest {

// A fixture base: the shipped game booted headless for one test at the
// tests' fixed time, its start-up run (the start screen up, a fresh save).
// A fixture built on it returns from its SetUp when this one failed
// (HasFatalFailure) and calls this TearDown last.
class BootedGameTest : public HeadlessEngineTest {
protected:
    static constexpr float _frame = 1.0f / 60.0f;

    void SetUp() override
    {
        HeadlessEngineTest::SetUp();
        vellmoor::HeadlessOptions options;
        options.fixedTime = HeadlessEngine::_defaultTime;
        boot.emplace(vellmoor::bootHeadless(contentRoot(), options));
        ASSERT_TRUE(*boot) << boot->error;
    }
    void TearDown() override
    {
        boot.reset();
        HeadlessEngineTest::TearDown();
    }

    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoop(_frame);
    }
    // Frames (each after the picture loads asked for have come) until the
    // condition holds; false after limit seconds.
    template <class F>
    static bool waitFor(F condition, float limit)
    {
        for (float t = 0.0f; t < limit; t += _frame) {
            if (condition()) return true;
            engine::TextureCache::shared().waitForPendingLoads();
            frames(1);
        }
        return condition();
    }

    std::optional<vellmoor::HeadlessBootResult> boot;
};

}  // namespace vtest
