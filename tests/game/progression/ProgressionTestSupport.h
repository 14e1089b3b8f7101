/*
 * Brings up a headless engine and the economy managers for one test at a time and takes them down
 * again. The managers are process-wide singletons, so resetProgression() runs on both sides of a
 * test and keeps state from passing to the next one. The static helpers go through those
 * singletons: balances are read and written by way of the save manager, and dialogs are reached
 * through the layer stack. A derived fixture that overrides SetUp() has to call this one first,
 * since the helpers rely on the store, scene and hero records it prepares.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Label.h"
#include "engine/ui/Widget.h"
#include "game/progression/CostumeManager.h"
#include "game/progression/DailyRewardManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/progression/QuestManager.h"
#include "game/progression/SaveManager.h"
#include "game/progression/ShopManager.h"
#include "game/progression/SkillManager.h"
#include "game/services/AppUtils.h"
#include "game/services/SoundUtils.h"
#include "game/ui/BaseLayer.h"
#include "game/ui/DialogLayer.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/LayerManager.h"
#include "game/ui/UIManager.h"
#include "platform/device/NullDeviceServices.h"
#include "tests/support/TestEngine.h"

namespace vtest {

// Every economy singleton and the UI ones the refusal dialogs use.
inline void resetProgression()
{
    vellmoor::CostumeManager::reset();
    vellmoor::SkillManager::reset();
    vellmoor::ShopManager::reset();
    vellmoor::QuestManager::reset();
    vellmoor::PowerUpManager::reset();
    vellmoor::DailyRewardManager::reset();
    vellmoor::SaveManager::reset();
    vellmoor::LayerManager::reset();
    vellmoor::UIManager::reset();
    vellmoor::LanguageManager::reset();
    vellmoor::AppUtils::reset();
    vellmoor::SoundUtils::reset();
}

// A headless engine on the progression fixtures: English texts, the dialog
// scenes, a running root scene under the layer stack, and a fresh save (the
// swordman's records loaded). Managers are loaded by the tests that use them.
class ProgressionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine comes first because the loads below read its fixtures, and the director and
        // store used later belong to its run.
        _engine.emplace(fixturesDir("progression"));
        _engine->useGameSearchPaths();
        resetProgression();
        // This has to follow resetProgression(), which also resets AppUtils, and precede the
        // language load, so that "en" is in place when texts are chosen.
        vellmoor::AppUtils::setDeviceServices(std::make_shared<platform::NullDeviceServices>("en"));
        vellmoor::LanguageManager::getInstance().load();
        vellmoor::UIManager::getInstance().load();
        _scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(_scene.get());
        vellmoor::LayerManager::getInstance().setScene(_scene.get());
        save().loadData(vellmoor::PlayerType::Swordman);
        // Counting starts only here, so events sent during the setup above are not included in
        // balanceEvents.
        _balanceListener = engine::EventListenerCustom::create("EVENT_UPDATE_COMMON_TEXT",
                                                               [this](engine::EventCustom*) { ++balanceEvents; });
        dispatcher().addEventListenerWithFixedPriority(_balanceListener.get(), 1);
    }
    void TearDown() override
    {
        // The listener's lambda holds a raw this pointer, so it must leave the dispatcher before
        // the fixture is destroyed.
        dispatcher().removeEventListener(_balanceListener.get());
        _balanceListener = nullptr;
        // Teardown runs opposite to SetUp(): the managers go while scene, director and engine
        // still exist, and the engine goes last.
        resetProgression();
        _scene = nullptr;
        engine::Director::getInstance().reset();
        _engine.reset();
    }

    static vellmoor::SaveManager& save() { return vellmoor::SaveManager::getInstance(); }
    static engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }
    static engine::EventDispatcher& dispatcher() { return engine::Director::getInstance().getEventDispatcher(); }
    static int gold() { return save().getInt(vellmoor::SaveKey::PlayerGold, 0); }
    static int gems() { return save().getInt(vellmoor::SaveKey::PlayerGem, 0); }
    static void setGold(int v) { save().setInt(vellmoor::SaveKey::PlayerGold, v); }
    static void setGems(int v) { save().setInt(vellmoor::SaveKey::PlayerGem, v); }
    static std::vector<int> powerUps() { return save().getIntVec(vellmoor::SaveKey::PowerUps, ""); }
    static void frames(int n, float dt = 1.0f / 60.0f)
    {
        // With the default step, frames(60) plays about one second.
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoop(dt);
    }

    // The dialog on top, or nullptr.
    static vellmoor::DialogLayer* topDialog()
    {
        // The cast also gives nullptr when the top layer is of another type, so a null result does
        // not prove that the stack is empty.
        return dynamic_cast<vellmoor::DialogLayer*>(vellmoor::LayerManager::getInstance().getTopLayer());
    }
    static std::size_t layerCount() { return vellmoor::LayerManager::getInstance().getLayerCount(); }
    static void closeDialogs()
    {
        // This empties the whole stack, including layers that are not dialogs.
        while (vellmoor::LayerManager::getInstance().getLayerCount() > 0) {
            vellmoor::LayerManager::getInstance().popLayer(nullptr);
        }
    }
    static void confirmTopDialog()
    {
        vellmoor::DialogLayer* dialog = topDialog();
        // ASSERT_NE leaves only this helper on failure; the calling test carries on with its next
        // statement.
        ASSERT_NE(dialog, nullptr);
        dialog->getYesButton()->releaseUpEvent();
    }

    HeadlessEngine& engine() { return *_engine; }

    int balanceEvents = 0;

private:
    // Optional, so that the engine's lifetime is bounded by SetUp() and TearDown() rather than by
    // the fixture's constructor and destructor.
    std::optional<HeadlessEngine> _engine;
    engine::RefPtr<engine::Scene> _scene;
    engine::RefPtr<engine::EventListenerCustom> _balanceListener;
};

}  // namespace vtest
