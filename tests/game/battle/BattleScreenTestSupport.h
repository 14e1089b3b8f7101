/*
 * A base fixture for tests that need a whole battle screen. SetUp boots the game and loads the
 * stages, but builds no battle: a test calls start() first, and only then may it use enemies() and
 * hero(), which read the model of that battle. TearDown lets the battle go and resets the shared
 * state before the base class takes the game down.
 */
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "game/battle/BattleActors.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/GameLayer.h"
#include "game/battle/StageManager.h"
#include "game/progression/SaveManager.h"
#include "game/ui/LayerManager.h"
#include "tests/game/app/BootedGameTest.h"

namespace vtest {

// A battle screen of the shipped campaign: a stage of zone 1 on easy, with
// a chosen hero and ally.
class BattleScreenTest : public BootedGameTest {
protected:
    void SetUp() override
    {
        BootedGameTest::SetUp();
        if (HasFatalFailure()) return;
        vellmoor::StageManager::getInstance().load();
        // A lost battle calls a handler that does nothing, so no other screen opens over the one
        // under test.
        vellmoor::BattleScreens::current().openSaveMe = [](bool, bool) {};
    }
    void TearDown() override
    {
        battle = nullptr;
        vellmoor::BattleScreens::reset();
        // The time scale belongs to the shared director and would carry over into the next test.
        engine::Director::getInstance().setTimeScale(1.0f);
        BootedGameTest::TearDown();
    }
    // Stage (1-based) of zone 1 on easy with that hero and ally (-1: none).
    void start(int stage, int ally, vellmoor::PlayerType hero = vellmoor::PlayerType::Swordman)
    {
        vellmoor::StageManager& stages = vellmoor::StageManager::getInstance();
        stages.setTryMode(false);
        stages.setTutorialMode(false);
        ASSERT_TRUE(stages.setCurrentZoneIndex(0));
        // Stages are indexed from 0, so stage 3 is index 2. A failed assert here leaves start()
        // only, not the calling test.
        ASSERT_TRUE(stages.setCurrentStageIndex(stage - 1));
        ASSERT_TRUE(stages.setCurrentDiffIndex(0));
        vellmoor::SaveManager::getInstance().loadData(hero);
        // Written after the load, which could otherwise replace it, and before the battle that
        // reads it is created.
        vellmoor::SaveManager::getInstance().setInt(vellmoor::SaveKey::SelectedAlly, ally);
        battle = vellmoor::GameLayer::create();
        ASSERT_TRUE(battle);
        vellmoor::LayerManager::getInstance().setLayer(battle.get(), nullptr);
        frames(1);
    }
    std::vector<vellmoor::Enemy*> enemies() const
    {
        std::vector<vellmoor::Enemy*> list;
        for (const auto& node : battle->getModel().getEnemyLayer()->getChildren()) {
            if (auto* enemy = dynamic_cast<vellmoor::Enemy*>(node.get())) list.push_back(enemy);
        }
        return list;
    }
    vellmoor::Player& hero() const { return *battle->getModel().getHero(); }

    engine::RefPtr<vellmoor::GameLayer> battle;
};

}  // namespace vtest
