/*
 * Supplies the battle's callbacks with the screens and services that answer them, so the battle
 * can call through BattleScreens without knowing a layer class. install() assigns them on the
 * current BattleScreens object. The ways out of a battle meet in leave(), which picks the flow to
 * start and hands it to later(). For a next stage or zone, selectNext() first moves the selection
 * in StageManager at once, and the screen change follows on the main thread's next turn.
 */
#include "game/screens/GameScreens.h"

#include <string>

#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/StageManager.h"
#include "game/screens/BattleRewards.h"
#include "game/screens/PauseLayer.h"
#include "game/screens/ProgressLinks.h"
#include "game/screens/ResultLayer.h"
#include "game/screens/SaveMeLayer.h"
#include "game/screens/ScreenDialogs.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenNodes.h"
#include "game/screens/StageUnlocks.h"
#include "game/services/AppUtils.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

namespace GameScreens {

namespace {

// Screen changes wait for the next main-thread turn, out of the battle's own
// key and animation handlers.
void later(std::function<void()> work)
{
    // The work runs after the caller has returned, so what is passed here must capture by value,
    // as newZone is below.
    engine::Director::getInstance().getScheduler().performFunctionInMainThread(std::move(work));
}

// The next stage of the zone, or the first of the next zone, when the player has opened it.
bool selectNext(BattleExit exit)
{
    // The unlock test comes before the setters, so a stage that is still closed leaves the current
    // selection as it was.
    StageManager& stages = StageManager::getInstance();
    const int zone = stages.getCurrentZoneIndex();
    const int stage = stages.getCurrentStageIndex();
    const int difficulty = stages.getCurrentDiffIndex();
    if (exit == BattleExit::NextStage) {
        const int count = stages.getCurrentZone().getStageCount();
        if (!StageUnlocks::isOpen(zone, stage + 1, difficulty, count)) return false;
        return stages.setCurrentStageIndex(stage + 1);
    }
    // This bound protects the lookup below: with 3 zones and zone 2 current, 2 + 1 >= 3 returns
    // before getZones()[3] would be read.
    if (zone + 1 >= stages.getZoneCount()) return false;
    const int count = stages.getZones()[static_cast<std::size_t>(zone + 1)].getStageCount();
    if (!StageUnlocks::isOpen(zone + 1, 0, difficulty, count)) return false;
    // The zone is set first, so that stage 0 is chosen within the new zone; if the zone is
    // refused, the stage setter is not called.
    return stages.setCurrentZoneIndex(zone + 1) && stages.setCurrentStageIndex(0);
}

void leave(BattleExit exit)
{
    switch (exit) {
        case BattleExit::CharacterSelect: later([] { ScreenFlow::leaveBattleToMenus(); }); break;
        case BattleExit::CommonBar: later([] { ScreenFlow::openMenu(); }); break;
        case BattleExit::NewBattle:
            later([] {
                ProgressLinks::resetPowerUpSelection();
                ScreenFlow::newBattle();
            });
            break;
        case BattleExit::NextStage:
        case BattleExit::NextZone: {
            const StageManager& stages = StageManager::getInstance();
            // Try and tutorial battles have no next stage.
            if (stages.isTryMode() || stages.isTutorialMode()) return;
            // The selection changes now and only the screen change is deferred. When nothing
            // further is open, no work is queued and the battle's screen stays up.
            if (!selectNext(exit)) return;
            const bool newZone = exit == BattleExit::NextZone;
            later([newZone] {
                ProgressLinks::resetPowerUpSelection();
                // Another zone has other pictures: through the loading screen.
                if (newZone) {
                    ScreenFlow::openBattle();
                } else {
                    ScreenFlow::newBattle();
                }
            });
            break;
        }
    }
}

}  // namespace

void install()
{
    // The callbacks capture nothing from this function, so they stay valid after it returns; a
    // second install() simply assigns them again.
    BattleScreens& screens = BattleScreens::current();
    screens.openPause = [](bool quitEnabled) {
        engine::RefPtr<PauseLayer> pause = PauseLayer::create();
        if (!pause) return;
        // The buttons are set before the layer is pushed, so it appears in its final state.
        if (quitEnabled) pause->enableQuitButton();
        LayerManager::getInstance().pushLayer(pause.get(), true, nullptr);
    };
    screens.openSaveMe = [](bool video, bool gem) {
        engine::RefPtr<SaveMeLayer> saveMe = SaveMeLayer::create();
        if (!saveMe) return;
        saveMe->enableButtons(video, gem);
        LayerManager::getInstance().pushLayer(saveMe.get(), true, nullptr);
    };
    screens.storeOutcome = [](int exp, int gold, int stars) { return BattleRewards::settle(exp, gold, stars); };
    screens.openResult = [](const BattleSettlement& settled) {
        if (engine::RefPtr<ResultLayer> result = ResultLayer::create(settled)) {
            LayerManager::getInstance().setLayer(result.get(), nullptr);
        }
    };
    screens.leave = [](BattleExit exit) { leave(exit); };
    screens.openDialog = [](const std::string& textKey, BattleExit first, BattleExit second) {
        // The exits are copied into the two answers because the dialog is answered after this
        // callback has returned.
        ScreenDialogs::show(
            ScreenNodes::localised(textKey), [first] { leave(first); }, [second] { leave(second); });
    };
    screens.askRating = [] { ScreenDialogs::showRating(); };
    screens.showInterstitial = [] { AppUtils::showAd(EndStage); };
    screens.logEvent = [](const std::string& event) {
        // Events with other names are dropped without a message.
        if (event == "tutorial_begin") AppUtils::Analytics::tutorialBegin();
        if (event == "tutorial_complete") AppUtils::Analytics::tutorialEnd();
    };
    screens.setUserProperty = [](const std::string& name, const std::string& value) {
        AppUtils::Analytics::setUserProperty(name, value);
    };
}

}  // namespace GameScreens

}  // namespace vellmoor
