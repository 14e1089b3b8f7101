/*
 * Runs the battle model on a bare node, with a recorder as its one observer, to check that the
 * rules work without a screen. The fixture picks the first stage, loads a hero's save, builds the
 * world and then the cast; its frames() steps the model by hand before each director frame. The
 * recorder writes down what it is told and answers a fight point at once. The tests compare those
 * words, in order, and the model's own state.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/HeadlessBoot.h"
#include "game/battle/BattleActors.h"
#include "game/battle/BattleModel.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/StageManager.h"
#include "game/progression/SaveManager.h"
#include "tests/game/app/BootedGameTest.h"

namespace vellmoor {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// What a view heard, one word a change; it stands where the fight point is
// at once (no camera to scroll).
class Recorder : public BattleObserver {
public:
    explicit Recorder(BattleModel& battle) : _battle(battle) {}
    void fightPointEntered(float left) override
    {
        // Positions are cut to whole numbers, so a right edge of 1600.0 is heard as "cleared
        // 1600".
        heard.push_back("entered " + std::to_string(static_cast<int>(left)));
        // The word is stored before calling back into the model, so anything told in answer comes
        // after it in the list.
        _battle.fightPointInView();
    }
    void fightPointCleared(float right) override
    {
        heard.push_back("cleared " + std::to_string(static_cast<int>(right)));
    }
    void heroHit(int count) override { heard.push_back("hit " + std::to_string(count)); }
    void outcomeChanged(BattleOutcome outcome) override
    {
        // Whatever is neither Won nor Lost is written as "saved": a revive sets the outcome back
        // to None, and that is the change heard.
        heard.push_back(outcome == BattleOutcome::Won ? "won" : outcome == BattleOutcome::Lost ? "lost" : "saved");
    }
    std::vector<std::string> heard;

private:
    // Only a reference, so the model has to outlive the recorder; TearDown resets the recorder
    // first.
    BattleModel& _battle;
};

// The battle model alone on a plain node: no display, camera or controls.
class BattleModelTest : public vtest::BootedGameTest {
protected:
    void SetUp() override
    {
        BootedGameTest::SetUp();
        // A failed assert in the base SetUp returns from that function only, so without this check
        // the set-up would go on without a booted game.
        if (HasFatalFailure()) return;
        StageManager& stages = StageManager::getInstance();
        stages.load();
        // The stage manager is shared by the whole process, so both modes are set and not assumed.
        stages.setTryMode(false);
        stages.setTutorialMode(false);
        ASSERT_TRUE(stages.setCurrentZoneIndex(0));
        ASSERT_TRUE(stages.setCurrentStageIndex(0));
        SaveManager::getInstance().loadData(PlayerType::Swordman);
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene.get());
        screen = engine::Node::create();
        scene->addChild(screen.get());
        battle.emplace();
        recorder.emplace(*battle);
        // Registered before the world is built, so that nothing told from then on is missed.
        battle->addObserver(&*recorder);
        ASSERT_TRUE(battle->buildWorld(screen.get()));
        battle->buildCast();
    }
    void TearDown() override
    {
        recorder.reset();
        battle.reset();
        screen = nullptr;
        scene = nullptr;
        BattleScreens::reset();
        BootedGameTest::TearDown();
    }
    // The battle's frame as the screen runs it, without the views.
    void frames(int n)
    {
        // This hides the base fixture's frames(), which runs the director alone. The base's
        // waitFor() still calls that one, so it would not step this model.
        for (int i = 0; i < n; ++i) {
            battle->stepWindows(Frame);
            battle->updateCharacters(Frame);
            battle->updateCollectibles();
            engine::Director::getInstance().mainLoop(Frame);
        }
    }
    std::vector<Enemy*> enemies() const
    {
        std::vector<Enemy*> list;
        for (const auto& node : battle->getEnemyLayer()->getChildren()) {
            // The layer may hold other nodes, which the cast leaves out. The list is a snapshot:
            // take a new one after running frames, as enemies may have gone.
            if (auto* enemy = dynamic_cast<Enemy*>(node.get())) list.push_back(enemy);
        }
        return list;
    }

    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::Node> screen;
    std::optional<BattleModel> battle;
    std::optional<Recorder> recorder;
};

TEST_F(BattleModelTest, WithoutViewsTheHeroEntersAFightPointAndItsWaveSpawns)
{
    EXPECT_EQ(battle->getWorldLayer()->getParent(), screen.get());
    EXPECT_EQ(battle->getWavesStarted(), 0);
    battle->getHero()->setPositionX(700.0f);
    frames(1);
    EXPECT_EQ(recorder->heard, std::vector<std::string>{"entered 0"});
    EXPECT_EQ(battle->getWavesStarted(), 1);
    EXPECT_TRUE(battle->getLeftPortal()->isVisible());
    // The wave counts as started in the frame of entry, but its enemies come later; one second is
    // enough for the first.
    frames(60);
    EXPECT_FALSE(enemies().empty());
}

TEST_F(BattleModelTest, AHeroHitIsCountedAndTheOutcomeIsToldOnce)
{
    battle->getHero()->setPositionX(700.0f);
    frames(60);
    ASSERT_FALSE(enemies().empty());
    Enemy* enemy = enemies().front();
    const int charge = battle->getSpecialCharge();
    // No blow is struck; the model is told of two hits directly. Each adds one to the counter and
    // one to the special charge.
    battle->onEnemyHurt(enemy, enemy->getHpPercent());
    battle->onEnemyHurt(enemy, enemy->getHpPercent());
    EXPECT_EQ(battle->getHitCounter().getCount(), 2);
    EXPECT_EQ(battle->getSpecialCharge(), charge + 2);

    // The first outcome stands: the later win() and lose() change nothing, so "lost" is in the
    // list below once.
    battle->lose();
    battle->win();  // too late: the battle is lost
    battle->lose();
    EXPECT_EQ(battle->getOutcome(), BattleOutcome::Lost);
    for (Enemy* e : enemies()) EXPECT_FALSE(e->canAct());

    battle->revive(true);
    EXPECT_EQ(battle->getOutcome(), BattleOutcome::None);
    EXPECT_TRUE(battle->isSavedByGem());
    EXPECT_FALSE(battle->isSavedByVideo());
    EXPECT_GT(battle->getHero()->getHp(), 0);
    for (Enemy* e : enemies()) EXPECT_TRUE(e->canAct());
    const std::vector<std::string> told = {"entered 0", "hit 1", "hit 2", "lost", "saved"};
    EXPECT_EQ(recorder->heard, told);
}

TEST_F(BattleModelTest, AFightPointsLastWaveOverOpensTheWayOn)
{
    battle->getHero()->setPositionX(700.0f);
    frames(1);
    const StageManager& stages = StageManager::getInstance();
    const int waves = stages.getCurrentStage().getWaveCount(0);
    // At most 7200 frames, or 120 s of battle. Reading back() is fine as the frame above has
    // already put "entered 0" in the list; rfind at position 0 tests for the prefix.
    for (int i = 0; i < 60 * 120 && recorder->heard.back().rfind("cleared", 0) != 0; ++i) {
        for (Enemy* enemy : enemies()) {
            // An enemy can stay in the layer while it dies, so only those with hp left are told
            // to.
            if (enemy->getHp() > 0) enemy->die();
        }
        frames(1);
    }
    ASSERT_EQ(recorder->heard.back(), "cleared 1600");
    EXPECT_EQ(battle->getWavesStarted(), waves);
    // Clearing the first point, which ends at 1600, moves the right edge of the fight area on to
    // 3200.
    EXPECT_FLOAT_EQ(stages.getFightAreaRight(), 3200.0f);
    EXPECT_FALSE(battle->isGameEnded());
}

}  // namespace
}  // namespace vellmoor
