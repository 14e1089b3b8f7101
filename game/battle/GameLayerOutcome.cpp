// How a battle ends: victory, defeat with slow motion, and revival.
#include <algorithm>
#include <cstdio>

#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Widget.h"
#include "game/battle/BattleActors.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/GameLayer.h"
#include "game/battle/StageManager.h"
#include "game/progression/CostumeManager.h"
#include "game/progression/QuestManager.h"
#include "game/progression/SaveManager.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"

namespace vellmoor {

namespace {

// Runs f on the next main-thread turn: screen changes never happen inside an
// animation callback.
void nextTurn(std::function<void()> f)
{
    engine::Director::getInstance().getScheduler().performFunctionInMainThread(std::move(f));
}

// Calls one of the BattleScreens hooks if it is set and does nothing otherwise, so the ending runs
// through even where a screen or service is not connected.
template <class F, class... Args>
void call(const F& seam, Args&&... args)
{
    if (seam) seam(std::forward<Args>(args)...);
}

}  // namespace

void GameLayer::setPauseEnabled(bool enabled)
{
    if (auto* pause = dynamic_cast<engine::Widget*>(_uiLayer->getChildByName("btn-pause"))) pause->setEnabled(enabled);
}

// Outcome::None arrives here when a lost battle is taken back by a revival, which is why it leads
// to onSaved and not to a fresh start.
void GameLayer::outcomeChanged(Outcome outcome)
{
    switch (outcome) {
        case Outcome::Won: onWon(); break;
        case Outcome::Lost: onLost(); break;
        case Outcome::None: onSaved(); break;
    }
}

void GameLayer::onWon()
{
    setPauseEnabled(false);
    // The win is kept at once, not when the result screen opens after the
    // banner: a window closed in between loses nothing.
    StageManager& stages = StageManager::getInstance();
    if (!stages.isTryMode() && !stages.isTutorialMode()) settle(_model.getStars());
    scheduleOnce(
        [this](float) {
            SoundUtils::playSound("ufx1.mp3");
            engine::RefPtr<engine::SkeletonNode> banner = _banners.showOutcome("victory", "game_win");
            if (!banner) {
                // The queued function holds a reference to the layer, so the layer cannot be
                // destroyed before its turn comes. Without a banner there is no animation end to
                // wait for, and the ending goes straight on.
                nextTurn([self = engine::RefPtr<GameLayer>(this)] { self->finishVictory(); });
                return;
            }
            banner->getCurrent(0)->setCompleteListener([this](engine::TrackEntry*) {
                nextTurn([self = engine::RefPtr<GameLayer>(this)] { self->finishVictory(); });
            });
        },
        _bannerDelay, "victory");
}

// Called only from settle, inside its transaction, so that these counts and the stored outcome are
// committed together.
void GameLayer::reportBattleEnd()
{
    QuestManager& quests = QuestManager::getInstance();
    quests.updateQuest(QuestItemType::EnemiesKilled, _model.getKillCount());
    quests.updateQuest(QuestItemType::BattlesFinished, 1);
    CostumeManager::getInstance().reduceTrialTime(1);
}

// A victory comes here twice, from onWon and again from finishVictory; the second call finds
// _settlement filled and changes nothing. A defeat comes only from finishDefeat, when no revival
// is possible any more.
void GameLayer::settle(int stars)
{
    // Once per normal battle, won or lost (try and tutorial battles never get here).
    if (_settlement) return;
    const int exp = _model.getExpEarned();
    const int gold = _model.getGoldEarned();
    // Starts as an unstored result with the same figures, so the result screen has something to
    // show even when no storeOutcome hook is set.
    BattleSettlement settled = BattleSettlement::unstored(exp, gold, stars);
    SaveManager::getInstance().transaction([&] {
        reportBattleEnd();
        if (const auto& store = BattleScreens::current().storeOutcome) settled = store(exp, gold, stars);
    });
    _settlement = settled;
}

void GameLayer::finishVictory()
{
    StageManager& stages = StageManager::getInstance();
    BattleScreens& screens = BattleScreens::current();
    if (stages.isTryMode()) {
        call(screens.leave, BattleExit::CharacterSelect);
        return;
    }
    if (stages.isTutorialMode()) {
        call(screens.logEvent, std::string("tutorial_complete"));
        call(screens.leave, BattleExit::CommonBar);
        return;
    }
    settle(_model.getStars());
    call(screens.showInterstitial);

    char level[32];
    // The three indexes are joined without separators: zone 1, stage 4, difficulty 2 gives "142".
    std::snprintf(level, sizeof level, "%d%d%d", stages.getCurrentZoneIndex(), stages.getCurrentStageIndex(),
                  stages.getCurrentDiffIndex());
    call(screens.setUserProperty, std::string("current_level"), std::string(level));
    // Reading _settlement needs the settle call above, which makes sure it is filled.
    call(screens.openResult, *_settlement);
    // A restart asked for during the victory leaves now that the win is kept.
    if (_pendingExit) {
        leavePending();
        return;
    }

    // Read now and passed by value, so the queued function depends neither on this layer nor on
    // the stage still being selected then.
    const StageType type = stages.getCurrentStage().getType();
    nextTurn([type] {
        // A boss stage asks each time. A mini-boss stage asks unless the stored value is 2; a
        // missing entry reads as -1 and so asks.
        const bool ask =
            type == StageType::Boss ||
            (type == StageType::MiniBoss && engine::KeyValueStore::shared().getIntegerForKey("KEY_RATE_ME", -1) != 2);
        if (ask) call(BattleScreens::current().askRating);
    });
}

void GameLayer::onLost()
{
    engine::Director::getInstance().setTimeScale(_slowMotionScale);
    setPauseEnabled(false);
    scheduleOnce([this](float) { afterSlowMotion(); }, _slowMotionTime, "slowMotion");
}

void GameLayer::afterSlowMotion()
{
    StageManager& stages = StageManager::getInstance();
    // The tower has fallen but the hero still stands, so he is told to stop instead of walking on
    // through the defeat.
    if (_model.getTower() != nullptr && !_model.getHero()->isDead()) {
        _controls.setMoveInput(0);
        _controls.send(MessageType::Stop);
    }
    engine::Director::getInstance().setTimeScale(1.0f);
    // The defeat is scheduled before the save-me offer, so it follows by itself if the player does
    // nothing. A revival cancels it in onSaved, by the same key.
    scheduleOnce([this](float) { showDefeat(); }, _bannerDelay, "defeated");
    if (stages.isTryMode() || stages.isTutorialMode() || (_model.isSavedByGem() && _model.isSavedByVideo())) return;
    SoundUtils::playSound("ufx12.mp3");
    // The first flag offers the video, the second the gems, each only if not yet used in this
    // battle. After a video revival the call gets false and true.
    call(BattleScreens::current().openSaveMe, !_model.isSavedByVideo(), !_model.isSavedByGem());
}

void GameLayer::showDefeat()
{
    SoundUtils::playSound("ufx2.mp3");
    engine::RefPtr<engine::SkeletonNode> banner = _banners.showOutcome("defeated", "game_over");
    if (!banner) {
        nextTurn([self = engine::RefPtr<GameLayer>(this)] { self->finishDefeat(); });
        return;
    }
    banner->getCurrent(0)->setCompleteListener(
        [this](engine::TrackEntry*) { nextTurn([self = engine::RefPtr<GameLayer>(this)] { self->finishDefeat(); }); });
}

void GameLayer::finishDefeat()
{
    StageManager& stages = StageManager::getInstance();
    BattleScreens& screens = BattleScreens::current();
    if (stages.isTryMode()) {
        call(screens.openDialog, std::string("key_complete_trial"), BattleExit::CharacterSelect, BattleExit::NewBattle);
        return;
    }
    if (stages.isTutorialMode()) {
        call(screens.openDialog, std::string("key_notice_defeated"), BattleExit::CommonBar, BattleExit::NewBattle);
        return;
    }
    // A defeat is stored with no stars, and only now, since until this point a revival could still
    // turn the battle around.
    settle(0);
    call(screens.showInterstitial);
    nextTurn([self = engine::RefPtr<GameLayer>(this)] {
        call(BattleScreens::current().openResult, *self->_settlement);
        // Follows the result screen, so an exit asked for during the defeat leaves only after the
        // outcome has been stored and shown.
        self->leavePending();
    });
}

void GameLayer::leaveBattle(BattleExit exit)
{
    if (_model.isGameEnded()) {
        // Only the latest request is kept: pressing R and then N during the ending leads to the
        // next stage.
        _pendingExit = exit;
        return;
    }
    call(BattleScreens::current().leave, exit);
}

void GameLayer::leavePending()
{
    if (!_pendingExit) return;
    const BattleExit exit = *_pendingExit;
    // Cleared before leaving, so one request cannot lead to two exits.
    _pendingExit.reset();
    call(BattleScreens::current().leave, exit);
}

void GameLayer::onSaved()
{
    // A restart asked for while the hero lay fallen is void: the battle goes on.
    _pendingExit.reset();
    setPauseEnabled(true);
    // Both timers are cancelled, as the revival can come during the slow motion or after it;
    // normal speed is then restored for the first case.
    unschedule("defeated");
    unschedule("slowMotion");
    engine::Director::getInstance().setTimeScale(1.0f);
}

}  // namespace vellmoor
