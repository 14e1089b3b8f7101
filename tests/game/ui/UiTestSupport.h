#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "game/app/ResetList.h"
#include "game/progression/SaveManager.h"
#include "game/services/AppUtils.h"
#include "game/services/SoundUtils.h"
#include "game/ui/BaseLayer.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/LayerManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiBridgeScreens.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/device/NullDeviceServices.h"
#include "tests/support/TestEngine.h"

namespace vtest {

// A screen for the tests: its name, pop-up and banner flags are given; it
// counts its frame updates and the back presses that reach it.
class TestScreen : public vellmoor::BaseLayer {
public:
    TestScreen(std::string sceneName, bool popup, bool banner = false)
        : _sceneName(std::move(sceneName)), _popup(popup), _banner(banner)
    {
    }

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return _popup; }
    bool isBannerEnabled() const override { return _banner; }
    // A screen without a backLayer function has nothing to return to and answers null.
    engine::RefPtr<vellmoor::BaseLayer> getBackLayer() override { return backLayer ? backLayer() : nullptr; }
    void onBackPressed() override
    {
        // Counted before the base class acts, so the press is recorded whatever the base does with
        // it.
        ++backPresses;
        BaseLayer::onBackPressed();
    }
    // Counts calls and ignores the time step; the base update is not run.
    void update(float) override { ++updates; }

    std::function<engine::RefPtr<vellmoor::BaseLayer>()> backLayer;
    int updates = 0;
    int backPresses = 0;

private:
    std::string _sceneName;
    bool _popup;
    bool _banner;
};

// Remembers what the game reports.
class RecordingAnalytics : public platform::AnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<platform::AnalyticsParameter> parameters;
    };
    void initialize() override { initialized = true; }
    void logEvent(const std::string& name, const std::vector<platform::AnalyticsParameter>& parameters) override
    {
        // Events are kept in the order they were logged, repeats included.
        events.push_back({name, parameters});
    }
    void setCurrentScreen(const std::string& screenName, const std::string& className) override
    {
        // Both names go into one string, so a test can compare a screen report as "name|class".
        screens.push_back(screenName + "|" + className);
    }
    void setUserProperty(const std::string& name, const std::string& value) override
    {
        properties.emplace_back(name, value);
    }

    bool initialized = false;
    std::vector<Event> events;
    std::vector<std::string> screens;
    std::vector<std::pair<std::string, std::string>> properties;
};

// Drops every UI singleton and the bridge's state (with every other table of the game).
inline void resetUi() { vellmoor::resetGameState(); }

// A headless engine on the UI fixtures with the game's search paths, a
// running root scene handed to the layer stack, and fresh UI singletons.
class UiTest : public HeadlessEngineTest {
protected:
    std::string resourceRoot() const override { return fixturesDir("ui-framework"); }

    void SetUp() override
    {
        HeadlessEngineTest::SetUp();
        engine().useGameSearchPaths();
        engine::SpriteFrameCache::shared().removeAll();
        engine::TextureCache::shared().removeAllTextures();
        // The reset has to come before the calls below, since it would drop the screens and the
        // scene handed over there.
        resetUi();
        vellmoor::AppUtils::setScreens(&vellmoor::UiBridgeScreens::shared());
        scene = engine::Scene::create();
        // The scene is already running when the layer manager receives it, so layers added later
        // enter a live scene.
        engine::Director::getInstance().runWithScene(scene.get());
        vellmoor::LayerManager::getInstance().setScene(scene.get());
    }
    void TearDown() override
    {
        // Goes roughly backwards through SetUp: the UI singletons let go first, then the scene and
        // the director, then the caches, and the engine they all rest on goes last.
        resetUi();
        scene = nullptr;
        engine::Director::getInstance().reset();
        engine::SpriteFrameCache::shared().removeAll();
        engine::TextureCache::shared().removeAllTextures();
        HeadlessEngineTest::TearDown();
    }

    // English texts and the fixture scenes.
    void loadTexts(const std::string& deviceLanguage = "en")
    {
        // The device language is put in place before the language manager loads, so that it is
        // there when the texts are read.
        vellmoor::AppUtils::setDeviceServices(std::make_shared<platform::NullDeviceServices>(deviceLanguage));
        vellmoor::LanguageManager::getInstance().load();
        vellmoor::UIManager::getInstance().load();
    }

    // Time moves only through these calls. Sixty frames at the default step make one second,
    // however long the test really takes.
    static void frames(int n, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoop(dt);
    }
    static engine::EventDispatcher& dispatcher() { return engine::Director::getInstance().getEventDispatcher(); }
    static void pressBack()
    {
        // Sends both halves of a key stroke, so nothing is left held down for the next press.
        dispatcher().handleKeyPressed(engine::KeyCode::Back);
        dispatcher().handleKeyReleased(engine::KeyCode::Back);
    }
    static void tap(float x, float y)
    {
        // Both events use touch 0 at the same point with no frame in between, which makes it a tap
        // and not a drag.
        dispatcher().handleTouchBegan(0, {x, y});
        dispatcher().handleTouchEnded(0, {x, y});
    }
    static vellmoor::LayerManager& layers() { return vellmoor::LayerManager::getInstance(); }

    static engine::RefPtr<TestScreen> makeScreen(const std::string& name, bool popup, bool banner = false)
    {
        return vellmoor::BaseLayer::create<TestScreen>(name, popup, banner);
    }

    // Sound effects on, so that click sounds really play.
    static void switchSoundOn() { vellmoor::SaveManager::getInstance().setBool(vellmoor::SaveKey::SoundOn, true); }
    static std::size_t soundsPlaying() { return engine::AudioEngine::shared().playingIds().size(); }

    // Keeps its own reference to the root scene for the length of the test; TearDown gives it up
    // before the director is reset.
    engine::RefPtr<engine::Scene> scene;
};

}  // namespace vtest
