/*
 * Plays whole battles headless, frame by frame, and checks the rules that tie stages, waves,
 * camera, defeat, rewards, tutorial and screen layout together. A test picks a stage with start,
 * moves the hero or calls the model directly, lets frames pass and then reads the battle model,
 * the screen's nodes or the managers. The managers are shared singletons, so start sets the modes
 * and the stage before it creates the screen, and the teardown undoes what a battle leaves behind.
 * Times are counted in real frames, which differ from battle time while slow motion runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "game/app/HeadlessBoot.h"
#include "game/battle/BattleActors.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/GameLayer.h"
#include "game/battle/StageManager.h"
#include "game/common/GameEvents.h"
#include "game/progression/CostumeManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/progression/QuestManager.h"
#include "game/progression/SaveManager.h"
#include "game/ui/LayerManager.h"
#include "tests/game/actors/StatsPatch.h"
#include "tests/game/app/BootedGameTest.h"

namespace vellmoor {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// A battle of the shipped campaign, booted headless.
class GameLayerTest : public vtest::BootedGameTest {
protected:
    void SetUp() override
    {
        BootedGameTest::SetUp();
        // A failed ASSERT in the base setup only returns from that setup, so it has to be checked
        // for here before the stages are loaded.
        if (HasFatalFailure()) return;
        StageManager::getInstance().load();
        // Replaces the save-me screen with a recorder, so a test can see which ways were offered
        // and answer with the event itself.
        BattleScreens::current().openSaveMe = [this](bool video, bool gem) { saveMeOffers.push_back({video, gem}); };
    }
    void TearDown() override
    {
        // The screen goes first, while the director and the managers it uses are still up. The
        // time scale belongs to the shared director and would stay at 0.2 after a test that ends
        // in slow motion.
        screen = nullptr;
        BattleScreens::reset();
        engine::Director::getInstance().setTimeScale(1.0f);
        BootedGameTest::TearDown();
    }

    // Starts stage (1-based) of zone 1, or the tutorial.
    void start(int stage, int difficulty = 0, bool tutorial = false)
    {
        StageManager& stages = StageManager::getInstance();
        stages.setTryMode(false);
        stages.setTutorialMode(tutorial);
        ASSERT_TRUE(stages.setCurrentZoneIndex(0));
        ASSERT_TRUE(stages.setCurrentStageIndex(stage - 1));
        ASSERT_TRUE(stages.setCurrentDiffIndex(difficulty));
        SaveManager::getInstance().loadData(PlayerType::Swordman);
        screen = GameLayer::create();
        ASSERT_TRUE(screen);
        // This pointer lives only as long as the screen. After a test drops the screen, battle and
        // hero() must not be used until start has run again.
        battle = &screen->getModel();
        LayerManager::getInstance().setLayer(screen.get(), nullptr);
        // One frame lets the new layer take part in the scene before a test looks at it.
        frames(1);
    }
    // Adding a half rounds to the nearest frame, because the float division may land just under a
    // whole number: 0.2 s gives 12 frames, not 11.
    static void seconds(float s) { frames(static_cast<int>(s / Frame + 0.5f)); }
    std::vector<Enemy*> enemies() const
    {
        // The layer may hold nodes that are not enemies, and the cast leaves them out. The list is
        // a snapshot of plain pointers, so it should be fetched anew after frames have passed.
        std::vector<Enemy*> list;
        for (const auto& node : battle->getEnemyLayer()->getChildren()) {
            if (auto* enemy = dynamic_cast<Enemy*>(node.get())) list.push_back(enemy);
        }
        return list;
    }
    Player& hero() const { return *battle->getHero(); }

    engine::RefPtr<GameLayer> screen;
    BattleModel* battle = nullptr;  // the screen's model
    std::vector<std::pair<bool, bool>> saveMeOffers;
};

TEST_F(GameLayerTest, WalkingBackAndForthAtTheEntryEntersTheFirstFightPointOnce)
{
    start(1);
    const StageManager& stages = StageManager::getInstance();
    EXPECT_EQ(stages.getFightPointIndex(), -1);
    EXPECT_FALSE(battle->getLeftPortal()->isVisible());
    // Even turns put the hero at 610 and odd ones at 590, so it steps past 600 three times. A
    // fight point entered again on each crossing would raise the index or start more waves.
    for (int i = 0; i < 6; ++i) {
        hero().setPositionX(i % 2 == 0 ? 610.0f : 590.0f);
        frames(3);
    }
    EXPECT_EQ(stages.getFightPointIndex(), 0);
    EXPECT_EQ(battle->getWavesStarted(), 1);
    EXPECT_TRUE(battle->getLeftPortal()->isVisible());
    // The first fight point spans one fight point's length from the world's start.
    EXPECT_FLOAT_EQ(stages.getFightAreaLeft(), 0.0f);
    EXPECT_FLOAT_EQ(stages.getFightAreaRight(), StageManager::_fightPointLength);
}

TEST_F(GameLayerTest, AtTheFightAreasRightEndTheViewKeepsTheHeroLeftOfTheButtons)
{
    start(1);
    hero().setPositionX(600.0f);
    frames(3);  // enters the first fight point
    const StageManager& stages = StageManager::getInstance();
    ASSERT_EQ(stages.getFightPointIndex(), 0);
    const float right = stages.getFightAreaRight();
    const float width = engine::Director::getInstance().getWinSize().width;
    // The world layer moves left as the view moves right, so its x is added to the hero's to get
    // the place on the screen. A hero at 1000 with the layer at -400 stands at 600.
    const auto onScreen = [&] { return hero().getPositionX() + battle->getWorldLayer()->getPositionX(); };
    hero().setPositionX(right - 10.0f);
    frames(2);
    // The hero stands at the fight area's end (the rules keep it there) ...
    EXPECT_GT(hero().getPositionX(), right - 50.0f);
    // ... and the view has followed past it, so the buttons' side of the screen stays clear.
    EXPECT_LE(onScreen(), width - GameLayer::_controlsMargin);
    hero().setPositionX(10.0f);
    frames(2);
    // At the left end the view looks a little before the fight area's start,
    // so the hero pressed against it is seen whole.
    EXPECT_FLOAT_EQ(battle->getWorldLayer()->getPositionX(), BattleCamera::_viewBehind);
    EXPECT_GE(onScreen(), BattleCamera::_viewBehind);
}

TEST_F(GameLayerTest, EnteringAFightPointLetsTheViewSlideLeftInsteadOfJumping)
{
    start(1);
    hero().setPositionX(600.0f);
    frames(1);
    ASSERT_EQ(StageManager::getInstance().getFightPointIndex(), 0);
    // The view stood at the world's start when the fight point opened; it may
    // now look before it, and gets there at the camera's speed.
    float last = battle->getWorldLayer()->getPositionX();
    // The view may have begun to slide in the frame that opened the fight point, but not by more
    // than 1.
    EXPECT_LE(last, 1.0f);
    for (int i = 0; i < 30; ++i) {
        frames(1);
        const float x = battle->getWorldLayer()->getPositionX();
        // The small extra allows for float rounding in the positions. Only steps to the right are
        // bounded, as that is the way the layer moves when the view slides left.
        EXPECT_LE(x - last, BattleCamera::_cameraSpeed * Frame + 0.01f) << "frame " << i;
        last = x;
    }
    // Half a second is enough for the slide to finish. With the hero at 600 the layer then rests
    // at 40, to the right of where it started.
    EXPECT_FLOAT_EQ(screen->getCamera().getOffset(), 0.0f);
    EXPECT_FLOAT_EQ(last, 640.0f - hero().getPositionX());
}

TEST_F(GameLayerTest, AWaveClearedBeforeItsPointsAreSpentIsFollowedByTheNext)
{
    start(1);
    hero().setPositionX(700.0f);
    // The test needs the moment when an enemy is out but the wave still has points to spend, and
    // the next asserts make sure it was caught.
    ASSERT_TRUE(waitFor([&] { return battle->getEnemyLayer()->getChildrenCount() >= 1; }, 5.0f));
    ASSERT_TRUE(battle->getSpawner().isRunning());
    ASSERT_LT(battle->getSpawner().getSpawnedPoints(), battle->getSpawner().getWave().totalPoint);
    ASSERT_EQ(battle->getWavesStarted(), 1);
    // Everything on the field falls at once; the spawner still has points.
    const auto kill = [&] {
        for (Enemy* enemy : enemies()) enemy->die();
    };
    battle->getSpawner().isRunning();
    kill();
    const int waveBefore = StageManager::getInstance().getWaveIndex();
    ASSERT_TRUE(waitFor(
        [&] {
            // The spawner may send more enemies before the next wave begins, so the field is
            // cleared again on each check.
            kill();
            return battle->getWavesStarted() == 2;
        },
        10.0f));
    EXPECT_EQ(StageManager::getInstance().getWaveIndex(), waveBefore + 1);
    // The running wave still counts as remaining. With three waves in the stage, two remain once
    // the second has started.
    EXPECT_EQ(battle->getRemainingWaves(), StageManager::getInstance().getCurrentStage().getTotalWave() - 1);
    // The wait ends as soon as the second wave starts, before it has spawned anything, so a count
    // left over from the first wave would show here.
    EXPECT_EQ(battle->getSpawner().getSpawnedPoints(), 0);
}

TEST_F(GameLayerTest, OnceTheBossHasFallenEveryEnemyDiesEvenLaterOnes)
{
    start(1);
    hero().setPositionX(700.0f);
    ASSERT_TRUE(waitFor([&] { return enemies().size() >= 2; }, 10.0f));
    Enemy* boss = enemies().front();
    boss->markBoss();
    // The boss has no health left when the kill is paid, and only then dies. The kill count of 1
    // below shows that die() does not pay for it a second time.
    vtest::setHp(*boss, 0);
    battle->payHeroKill(boss);
    boss->die();
    EXPECT_TRUE(battle->isBossKilled());
    EXPECT_EQ(battle->getKillCount(), 1);
    // The references keep fallen enemies alive after they leave the layer. Their health can still
    // be read at the end, and a new enemy cannot get the address of an old one and be taken for
    // it.
    std::vector<engine::RefPtr<Enemy>> seen;
    bool anyAlive = false;
    for (int i = 0; i < 60 * 8; ++i) {
        frames(1);
        for (Enemy* enemy : enemies()) {
            // An enemy may have health before it becomes active, so only active ones count as
            // alive.
            if (enemy->isActive() && enemy->getHp() > 0) anyAlive = true;
            if (std::find(seen.begin(), seen.end(), engine::RefPtr<Enemy>(enemy)) == seen.end())
                seen.emplace_back(enemy);
        }
    }
    EXPECT_GT(seen.size(), 2u);  // enemies kept coming
    EXPECT_FALSE(anyAlive);
    for (const auto& enemy : seen) EXPECT_LE(enemy->getHp(), 0);
}

TEST_F(GameLayerTest, WithBothRevivalsUsedTheDefeatBannerFollowsTwoSecondsAfterSlowMotion)
{
    start(1);
    // The event carries a pointer to a bool that is true for a gem and false for a video. The
    // asserts right after show that it is handled during the dispatch, so locals are enough.
    bool gems = true, video = false;
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    events.dispatchCustomEvent(GameEvents::CharacterSaved, &gems);
    events.dispatchCustomEvent(GameEvents::CharacterSaved, &video);
    ASSERT_TRUE(battle->isSavedByGem());
    ASSERT_TRUE(battle->isSavedByVideo());
    screen->failGame();
    EXPECT_FLOAT_EQ(engine::Director::getInstance().getTimeScale(), 0.2f);
    // 1.5 s of battle time at a fifth of the speed.
    seconds(1.5f / 0.2f - 0.1f);
    EXPECT_FLOAT_EQ(engine::Director::getInstance().getTimeScale(), 0.2f);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(engine::Director::getInstance().getTimeScale(), 1.0f);
    // This reaches 9.4 s, which is 1.9 s after the slow motion ended, so the banner is not due
    // yet. The next 0.3 s goes past the two seconds.
    seconds(1.8f);
    EXPECT_EQ(screen->getUiLayer()->getChildByName("defeated"), nullptr);
    seconds(0.3f);
    EXPECT_NE(screen->getUiLayer()->getChildByName("defeated"), nullptr);
    EXPECT_TRUE(saveMeOffers.empty());
}

TEST_F(GameLayerTest, AFirstDefeatOffersBothWaysToBeSaved)
{
    start(1);
    screen->failGame();
    seconds(1.5f / 0.2f + 0.1f);
    ASSERT_EQ(saveMeOffers.size(), 1u);
    // The pair holds video first and gem second, in the order of the callback's parameters.
    EXPECT_EQ(saveMeOffers.front(), std::make_pair(true, true));
    bool video = false;
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(GameEvents::CharacterSaved, &video);
    EXPECT_FALSE(battle->isGameEnded());
    // Three seconds are longer than the two after which the banner would have come, so a defeat
    // still pending would show.
    seconds(3.0f);
    EXPECT_EQ(screen->getUiLayer()->getChildByName("defeated"), nullptr);
}

// The progress of the first achievement of a kind (-1 when there is none).
int achievementProgress(QuestItemType type)
{
    for (const QuestItem& quest : QuestManager::getInstance().getQuests(QuestType::Achievement)) {
        if (quest.type == type) return quest.progress;
    }
    return -1;
}

TEST_F(GameLayerTest, PowerUpsChosenBeforeABattleServeThatBattleOnly)
{
    PowerUpManager& powerUps = PowerUpManager::getInstance();
    start(1);
    // The hero's plain values are kept as numbers, because the hero itself goes with the screen.
    const int plainAtk = hero().getAtk();
    const int plainDef = hero().getDef();
    screen = nullptr;

    SaveManager::getInstance().setIntVec(SaveKey::PowerUps, {1, 1, 1, 1, 1});
    // One of each kind is owned, and the first, second and fifth are chosen. The return value
    // counts the three taken, and the stock drops to 0 for just those.
    ASSERT_EQ(powerUps.startBattle({1, 1, 0, 0, 1}), 3);
    EXPECT_EQ(SaveManager::getInstance().getIntVec(SaveKey::PowerUps, ""), (std::vector<int>{0, 0, 1, 1, 0}));
    start(1);
    EXPECT_GT(hero().getAtk(), plainAtk);
    EXPECT_GT(hero().getDef(), plainDef);
    const float gold = static_cast<float>(powerUps.getPowerUpItem(PowerUpManager::Gold).powerUp);
    // The item's value is a percentage added on top: with 50, a gain of 1000 becomes 1500. The
    // cast drops a fraction, and the expectation is built with the same float steps so that both
    // round alike.
    EXPECT_EQ(powerUps.applyGold(1000), static_cast<int>(1000.0f + gold / 100.0f * 1000.0f));
    EXPECT_EQ(powerUps.applyExp(1000), 1000);  // not chosen
    screen = nullptr;

    // The next battle without a new choice gets nothing more.
    start(1);
    EXPECT_EQ(hero().getAtk(), plainAtk);
    EXPECT_EQ(powerUps.applyGold(1000), 1000);
}

TEST_F(GameLayerTest, AFinishedBattleReportsItsKillsAndCountsTheWornTrialCostume)
{
    CostumeManager& costumes = CostumeManager::getInstance();
    // The trial belongs to the loaded hero, so the data comes first. The trial has to be started
    // before the costume can count as worn on trial, and both must survive the second load inside
    // start.
    SaveManager::getInstance().loadData(PlayerType::Swordman);
    costumes.startTrial(1);
    ASSERT_TRUE(costumes.wear(1));
    const int battles = achievementProgress(QuestItemType::BattlesFinished);
    // A result of -1 would mean that the shipped quests have no such achievement, and the
    // comparison below would prove nothing.
    ASSERT_GE(battles, 0);
    start(1);
    screen->winGame();
    // The report comes some time after the win, not within winGame, hence the wait.
    ASSERT_TRUE(waitFor([&] { return achievementProgress(QuestItemType::BattlesFinished) == battles + 1; }, 10.0f));
    EXPECT_EQ(costumes.getTrialBattles(1), CostumeManager::_trialBattles - 1);
    seconds(2.0f);
    EXPECT_EQ(achievementProgress(QuestItemType::BattlesFinished), battles + 1);  // once

    // The tutorial reports nothing.
    screen = nullptr;
    start(1, 0, true);
    screen->winGame();
    // Long enough for a report to have come if there were one, so the unchanged counts mean
    // something.
    seconds(8.0f);
    EXPECT_EQ(achievementProgress(QuestItemType::BattlesFinished), battles + 1);
    EXPECT_EQ(costumes.getTrialBattles(1), CostumeManager::_trialBattles - 1);
}

TEST_F(GameLayerTest, TheTowerFallingLosesADefenceStage)
{
    start(3);  // highland stage 3 defends a tower
    ASSERT_NE(battle->getTower(), nullptr);
    // Half a second of play shows that the stage does not end by itself before the tower falls.
    frames(30);
    ASSERT_FALSE(battle->isGameEnded());
    battle->getTower()->die();
    frames(1);
    EXPECT_TRUE(battle->isGameEnded());
    EXPECT_EQ(battle->getOutcome(), GameLayer::Outcome::Lost);
    // The hero is still alive, so the loss can only come from the tower.
    EXPECT_GT(hero().getHp(), 0);
}

TEST_F(GameLayerTest, ADefenceStageNeverMovesTheCamera)
{
    start(3);
    const float x = battle->getWorldLayer()->getPositionX();
    // Walking right would drag the view along in an ordinary stage.
    screen->getControls().send(MessageType::MoveRight);
    // The tower may fall within the ten seconds, so the loop also stops when the game ends. The
    // wave check at the end shows that a real battle was running meanwhile.
    for (int i = 0; i < 60 * 10 && !battle->isGameEnded(); ++i) {
        frames(1);
        ASSERT_FLOAT_EQ(battle->getWorldLayer()->getPositionX(), x) << "frame " << i;
    }
    EXPECT_EQ(battle->getLeftPortal(), nullptr);
    EXPECT_GT(battle->getWavesStarted(), 0);
}

TEST_F(GameLayerTest, TheBattleScreenHasItsLayersInOrder)
{
    start(1);
    engine::Node* world = screen->getChildByName(GameLayer::_worldName);
    engine::Node* ui = screen->getChildByName(GameLayer::_uiName);
    ASSERT_NE(world, nullptr);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(world->getLocalZOrder(), 0);
    EXPECT_EQ(ui->getLocalZOrder(), 1);
    EXPECT_EQ(battle->getEnemyLayer()->getLocalZOrder(), 1);
    EXPECT_EQ(hero().getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(hero().getPositionX(), 400.0f);
    for (const char* name :
         {"attackButton", "jumpButton", "dashButton", "specialButton", "analog", "analogButton", "dashCooldown"}) {
        EXPECT_NE(ui->getChildByName(name), nullptr) << name;
    }
    // The touch areas take the size of their pictures plus their margins.
    const engine::Node* attack = ui->getChildByName("attack");
    const engine::Node* area = ui->getChildByName("attackButton");
    // A picture drawn 100 wide at x 500 needs a touch area 160 wide at x 470. The scale has to be
    // included, because the content size is that of the unscaled picture.
    EXPECT_FLOAT_EQ(area->getContentSize().width, attack->getContentSize().width * attack->getScaleX() + 60.0f);
    EXPECT_FLOAT_EQ(area->getPositionX(), attack->getPositionX() - 30.0f);
    auto* level = dynamic_cast<engine::Label*>(ui->getChildByName("levelText"));
    ASSERT_NE(level, nullptr);
    // Only the number is looked for, since the text around it may vary.
    EXPECT_NE(level->getString().find(std::to_string(hero().getLevel())), std::string::npos) << level->getString();
}

// Visible all the way up to the battle screen.
bool shownOnScreen(const engine::Node* node)
{
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

TEST_F(GameLayerTest, TheControlsAndTheAvatarShowTheirPictures)
{
    start(1);
    engine::Node* ui = screen->getUiLayer();
    struct Case {
        const char* name;
        const char* picture;  // "" when the battle picks it
    };
    const Case cases[] = {{"analog-bg", "analog-bg"},
                          {"analog", "analog"},
                          {"attack", "btn-attack"},
                          {"jump", "btn-jump"},
                          {"dash", "btn-dash"},
                          {"avatar", "ava-swordman"},
                          {"skill-1", ""},
                          {"skill-2", ""},
                          {"skill-3", ""},
                          {"skill-4", ""}};
    for (const Case& c : cases) {
        // The cast also checks the node's kind: a control found by name that is not an image gives
        // null and fails.
        auto* image = dynamic_cast<engine::ImageView*>(ui->getChildByName(c.name));
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_TRUE(image->hasTexture()) << c.name;
        if (*c.picture != '\0') {
            EXPECT_EQ(image->getTextureName(), c.picture) << c.name;
        }
        EXPECT_TRUE(shownOnScreen(image)) << c.name;
        EXPECT_GT(image->getContentSize().width * image->getScaleX(), 0.0f) << c.name;
        EXPECT_GT(image->getContentSize().height * image->getScaleY(), 0.0f) << c.name;
    }
}

TEST_F(GameLayerTest, TheHitCountStandsLeftOfItsWord)
{
    start(1);
    engine::SkeletonNode* sign = screen->getHud().getHitSign();
    engine::Label* number = screen->getHud().getHitLabel();
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(number, nullptr);
    // A two-digit count is wider than a single digit, and the text has to be set before the box is
    // measured.
    number->setString("88");
    const float numberRight = number->getBoundingBox().getMaxX();
    // Starts far to the right, so that the first corner replaces it. If no slot shows a region it
    // keeps this value, and the assert below fails instead of letting the comparison pass.
    float wordLeft = 1e9f;
    engine::Skeleton& skeleton = sign->getSkeleton();
    for (const engine::Slot& slot : skeleton.slots()) {
        const engine::Attachment* region = slot.getAttachment();
        if (region == nullptr || region->type != engine::AttachmentType::Region) continue;
        engine::Vector2 corners[4];
        // The corners of a region can be rotated or flipped, so the leftmost of the four is
        // searched for.
        skeleton.computeRegionCorners(slot, *region, corners);
        for (const engine::Vector2& corner : corners) wordLeft = std::min(wordLeft, corner.x);
    }
    ASSERT_LT(wordLeft, 1e9f) << "the hit sign shows no word";
    EXPECT_LE(numberRight, wordLeft);
}

TEST_F(GameLayerTest, ABossBlowFromEightyToTwentyPercentStartsOneWave)
{
    start(10);  // highland stage 10 is a boss stage
    hero().setPositionX(700.0f);
    ASSERT_TRUE(waitFor([&] { return !enemies().empty(); }, 10.0f));
    Enemy* boss = enemies().front();
    boss->markBoss();
    const int waves = battle->getWavesStarted();
    // The health is set first because the call is given only the share before the blow, here 0.8,
    // and the share after it comes from the boss. Marks passed in one blow start a single wave
    // together.
    vtest::setHp(*boss, boss->getMaxHp() / 5);
    battle->onEnemyHurt(boss, 0.8f);
    EXPECT_EQ(battle->getWavesStarted(), waves + 1);
    vtest::setHp(*boss, boss->getMaxHp() / 10);
    battle->onEnemyHurt(boss, 0.2f);  // no mark between 20 % and 10 %
    EXPECT_EQ(battle->getWavesStarted(), waves + 1);
    // Both blows count as hits, whether or not they start a wave.
    EXPECT_EQ(battle->getHitCounter().getCount(), 2);
}

TEST_F(GameLayerTest, TheTutorialHoldsTheBattleUntilTheHighlightedControlIsTouched)
{
    start(1, 0, true);
    engine::Node* ui = screen->getUiLayer();
    EXPECT_EQ(battle->getTutorial().getPhase(), 0);
    EXPECT_FALSE(ui->getChildByName("attack")->isVisible());
    hero().setPositionX(700.0f);
    frames(2);
    EXPECT_EQ(battle->getTutorial().getPhase(), 1);
    ASSERT_TRUE(waitFor([&] { return screen->isFocusPaused(); }, 20.0f));
    EXPECT_TRUE(ui->getChildByName("attack")->isVisible());
    EXPECT_NE(screen->getChildByName("arrow"), nullptr);
    // Touches are given in world space while the boxes are in the space of the interface layer, so
    // the middle has to be converted.
    const auto centre = [&](const char* name) {
        const engine::BoxRect box = ui->getChildByName(name)->getBoundingBox();
        return ui->convertToWorldSpace(engine::Vector2(box.getMidX(), box.getMidY()));
    };
    engine::EventDispatcher& input = engine::Director::getInstance().getEventDispatcher();
    const float heroX = hero().getPositionX();
    // A touch right of the stick's middle would make the hero walk. It is sent while the battle is
    // held, so it must neither move the hero nor end the hold.
    input.handleTouchBegan(0, centre("analogButton") + engine::Vector2(150, 0));
    input.handleTouchEnded(0, centre("analogButton") + engine::Vector2(150, 0));
    frames(30);
    EXPECT_TRUE(screen->isFocusPaused());
    EXPECT_FLOAT_EQ(hero().getPositionX(), heroX);
    input.handleTouchBegan(1, centre("attackButton"));
    // The hold ends as soon as the finger goes down. Lifting it and waiting half a second must not
    // bring it back.
    EXPECT_FALSE(screen->isFocusPaused());
    EXPECT_EQ(screen->getControls().getLastFocused(), "attackButton");
    EXPECT_EQ(screen->getChildByName("arrow"), nullptr);
    input.handleTouchEnded(1, centre("attackButton"));
    frames(30);
    EXPECT_FALSE(screen->isFocusPaused());
}

}  // namespace
}  // namespace vellmoor
