/*
 * Plays the game from the title screen to a chosen hero's last asked-for stage by touching the
 * buttons a player would touch, then formats what happened as a table or as JSON. Control runs
 * from play through playHero, which for each unwon stage loops over spending on the home page, an
 * optional side trip and playStage, until the stage is won or something stops the run. Time moves
 * only through frame, so each wait, tap and swipe is counted in game frames. Progress is read back
 * from the save, the wallet and the managers, since a tap tells only that a button was there. The
 * Report is shared by the steps: they add their counts to it, and a non-empty stopped text ends
 * the campaign.
 */
#include "game/play/Campaign.h"

#include <algorithm>
#include <cstdio>
#include <typeinfo>

#include "engine/core/Clock.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/textures/TextureCache.h"
#include "game/actors/bosses/NamedState.h"
#include "game/actors/enemies/Enemy.h"
#include "game/actors/player/Player.h"
#include "game/battle/GameLayer.h"
#include "game/battle/StageManager.h"
#include "game/common/Commons.h"
#include "game/play/BattleRun.h"
#include "game/play/SelectionNames.h"
#include "game/progression/CostumeManager.h"
#include "game/progression/DailyRewardManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/progression/SaveKey.h"
#include "game/progression/SaveManager.h"
#include "game/progression/SkillManager.h"
#include "game/progression/Wallet.h"
#include "game/screens/AllyLayer.h"
#include "game/screens/CostumeLayer.h"
#include "game/screens/MainLayer.h"
#include "game/screens/SelectCharacterLayer.h"
#include "game/screens/SelectStageLayer.h"
#include "game/screens/StageUnlocks.h"
#include "game/ui/BaseLayer.h"
#include "game/ui/LayerManager.h"
#include "game/ui/NodeFinder.h"

namespace vellmoor {

namespace {

// Taps and swipes share this one touch id, so a gesture has to end before the next begins.
constexpr int _touchId = 3;
// Also the stride of the saved star lists, where a zone's stages of one difficulty follow those of
// the difficulty below (see isWon).
constexpr int _stagesPerZone = 10;
// Frames a screen may take to come (loading screens load one picture a frame).
constexpr int _screenWait = 2400;

engine::Node* findShown(const std::string& path) { return NodeFinder::findShownByPath(path); }

// Empty when no screen is on the stack, so it can go into any error text without a check.
std::string topScreen()
{
    BaseLayer* top = LayerManager::getInstance().getTopLayer();
    return top ? top->getSceneName() : std::string();
}

// Reads the records of the hero loaded now; a save without a level counts as level 1.
int heroLevel() { return SaveManager::getInstance().getInt(SaveKey::Level, 1); }

// The value -1 stands for no ally, which lets callers test for >= 0 before using it as an index.
int equippedAlly() { return SaveManager::getInstance().getInt(SaveKey::SelectedAlly, -1); }

constexpr int _allyCount = 3;
constexpr int _powerUpCount = 5;
// Power-ups by their place in the table: defence, attack and health serve
// hard fights; experience and gold add to any battle.
constexpr int _firstEarningBoost = 3;
// A stage lost this many times sends the bot to the next difficulty's first
// open stage before each further attempt, at most _maxSideTrips times.
constexpr int _sideTripAfter = 1;
constexpr int _maxSideTrips = 4;
// A difficulty index counted from 0; sideTrip has nowhere to go from here.
constexpr int _hardestDifficulty = 2;
// From this attempt on, missing fight boosts are bought with gems.
constexpr int _buyBoostsFromAttempt = 3;

std::string stageName(int zone, int stage) { return std::to_string(zone) + "-" + std::to_string(stage); }

}  // namespace

// The one place where the campaign's time moves. Everything that waits has to come through here,
// or the director, the clock and _seconds would no longer agree on how much time has passed.
void Campaign::frame()
{
    // Pictures load on a worker: each frame waits for the loads asked for, so
    // a screen takes the same frames on any machine and under any load.
    engine::TextureCache::shared().waitForPendingLoads();
    engine::Director::getInstance().mainLoop(_options.dt);
    // The clock moves after the director's loop, so code run inside the frame still reads the time
    // at which the frame began.
    engine::Clock::shared().advance(_options.dt);
    _seconds += _options.dt;
}

// Looks before each frame, so a node already on screen costs no time and a count of 0 is a plain
// check. The last look after the loop catches a node that came with the final frame.
bool Campaign::waitFor(const std::string& name, int frames)
{
    for (int i = 0; i < frames && findShown(name) == nullptr; ++i) frame();
    return findShown(name) != nullptr;
}

bool Campaign::tap(const std::string& name) { return tapNode(findShown(name)); }

// True means that a node was there and was touched, not that the game did what the button is for.
// Callers that care compare the game's state before and after. A null node gives false, which lets
// findShown's result be passed straight in.
bool Campaign::tapNode(engine::Node* node)
{
    if (node == nullptr) return false;
    // The touch is given frame as its callback, so that game time can pass while the tap is being
    // carried out.
    NodeFinder::tapMiddle(node, _touchId, [this] {
        frame();
        return true;
    });
    return true;
}

// Each round runs a frame and then taps at most one button, because the || chain stops at the
// first one found. The frame comes first so that a pop-up caused by the previous tap can appear.
// The first round that finds nothing ends the loop, and 40 rounds are the limit if pop-ups keep
// coming.
void Campaign::closePopUps()
{
    // Adverts, level-ups, notices and offers: closed, declined or put off.
    for (int i = 0; i < 40; ++i) {
        frame();
        if (!(tap("advertClose") || tap("buttonOk") || tap("okButton") || tap("later") || tap("noButton"))) {
            if (findShown("advertClose") == nullptr) return;
        }
    }
}

// Has to start from the home page. The chain stops at the first step that fails, and why then
// names the screen the bot was left on.
bool Campaign::toStageSelect(std::string& why)
{
    closePopUps();
    if (!waitFor("playButton", _screenWait) || !tap("playButton") || !waitFor("stage-0", _screenWait)) {
        why = "the stage select did not open from the home page (top screen " + topScreen() + ")";
        return false;
    }
    return true;
}

// Callable from any screen with a way back. It peels off one screen per round, at most six, and
// then waits for the play button, so true means that the home page is really showing.
bool Campaign::toHome()
{
    closePopUps();
    // Whatever lies over the home page (a tab, the shop's offer) is left by
    // its own close or back button.
    for (int i = 0; i < 6 && topScreen() != MainLayer::_sceneName; ++i) {
        BaseLayer* top = LayerManager::getInstance().getTopLayer();
        // The top screen's own buttons come first, because a screen below may show a button of the
        // same name. The search over everything shown is the last resort.
        engine::Node* button = NodeFinder::findShown(top, "close");
        if (button == nullptr) button = NodeFinder::findShown(top, "back");
        if (button == nullptr) button = findShown("back");
        if (button == nullptr || !tapNode(button)) break;
        // Up to 30 frames for the screen to leave. Seeing the play button ends the wait early, and
        // otherwise the next round looks at what is on top now.
        for (int f = 0; f < 30 && findShown("playButton") == nullptr; ++f) frame();
    }
    return waitFor("playButton", _screenWait);
}

// Expects the home page, and each step returns there before the next one looks for its button.
// While saving for another hero the allies are skipped to keep the gold, but skills are still
// bought, since they help win the stages that earn it.
void Campaign::betweenBattles(Report& report, bool saving)
{
    claimRewards(report);
    upgradeSkills(report);
    if (!saving) spendOnAllies(report);
    buyCostume(report);
}

// Both rewards are counted by a change in the manager's answer, not by the tap, so a claim that
// did not go through is not reported.
void Campaign::claimRewards(Report& report)
{
    DailyRewardManager& rewards = DailyRewardManager::getInstance();
    // The calendar: the home page's reward button, today's cell, close.
    if (rewards.checkDailyReward() && tap("btnDailyReward")) {
        // The cell's name is put together before anything is touched, while the manager still
        // names the day to be claimed.
        const std::string today = "day_" + std::to_string(rewards.getNextDay()) + "/button";
        if (waitFor(today, 120)) tap(today);
        frame();
        if (!rewards.checkDailyReward()) ++report.rewardsClaimed;
        tap("close");
        toHome();
    }
    // The online gift once its time has run out: the gift's claim button, back.
    if (rewards.getOnlineSecondsLeft() <= 0 && tap("btnOnlineReward")) {
        // Remembered before the claim, both to find the button and to see afterwards whether the
        // manager moved on. Gifts are named from 1, so reward 0 is claimed at gift-1.
        const int next = rewards.getOnlineReward();
        const std::string claim = "gift-" + std::to_string(next + 1) + "/btnClaim";
        if (waitFor(claim, 120)) tap(claim);
        frame();
        if (rewards.getOnlineReward() != next) ++report.rewardsClaimed;
        tap("OnlineReward/back");
        toHome();
    }
}

// Gives an index into the skill table, or -1 when there are no points or no skill passes the
// checks. Nothing is bought here, so it also serves as the test of whether the upgrade tab is
// worth opening.
int Campaign::nextSkill()
{
    // The lowest-level skill the hero's level allows, while points and gold last.
    SkillManager& skills = SkillManager::getInstance();
    if (skills.getSkillPoints() <= 0) return -1;
    int best = -1;
    int bestLevel = 0;
    for (unsigned i = 0; i < skills.getSkillCount(); ++i) {
        const Skill& skill = skills.getSkill(i);
        const int level = skills.getSkillLevel(i);
        if (!skill.isUpgradable() || !skill.canUpgrade(level, heroLevel())) continue;
        if (skill.getGold(level) > Wallet::gold()) continue;
        // The strict comparison leaves a tie with the earlier skill: with levels 3, 1 and 1 the
        // choice is index 1. Buying one level at a time this way keeps the skills about even.
        if (best < 0 || level < bestLevel) {
            best = static_cast<int>(i);
            bestLevel = level;
        }
    }
    return best;
}

// The first nextSkill call avoids opening the tab for nothing. After that the choice is made anew
// for each purchase, because points, gold and levels have all changed.
void Campaign::upgradeSkills(Report& report)
{
    if (nextSkill() < 0) return;
    if (!tap("go-upgrade") || !waitFor("skillList", 300)) {
        toHome();
        return;
    }
    SkillManager& skills = SkillManager::getInstance();
    for (int skill = nextSkill(); skill >= 0; skill = nextSkill()) {
        // Its tab (skills and the special, or the combo), then its row: the
        // rows of the skill's kind in table order.
        const SkillType type = skills.getSkill(static_cast<unsigned>(skill)).type;
        tap(type == SkillType::Combo ? "buttonTabCombo" : "buttonTabSkill");
        frame();
        // The table index is not the row on the tab, so the earlier skills of the same type are
        // counted. A combo at index 8 with two combos before it is row 2, named skill-2.
        int row = 0;
        for (int i = 0; i < skill; ++i) {
            if (skills.getSkill(static_cast<unsigned>(i)).type == type) ++row;
        }
        const std::string name = "skillList/skill-" + std::to_string(row);
        // Rows below the list's window are brought up by a swipe.
        for (int i = 0; i < 4; ++i) {
            engine::Node* list = findShown("skillList");
            engine::Node* item = findShown(name);
            if (list == nullptr || item == nullptr) break;
            // World y grows upwards, so a row below the window has a middle smaller than the
            // list's bottom edge.
            const float bottom = list->convertToWorldSpace(engine::Vector2(0.0f, 0.0f)).y;
            const float middle = item->convertToWorldSpace(engine::Vector2(0.0f, item->getContentSize().height / 2)).y;
            if (middle >= bottom + 20.0f) break;
            // Lifts the row towards 80 above the list's bottom, at most 300 a swipe. With the
            // bottom at 100 and the row's middle at -50, the test -50 >= 120 fails and the swipe
            // is 100 + 80 + 50 = 230. A row further down takes several of the four rounds.
            swipe("skillList", 0.0f, std::min(300.0f, bottom + 80.0f - middle));
        }
        const int before = skills.getSkillLevel(static_cast<unsigned>(skill));
        tap(name);
        frame();
        tap("goldButton");
        frame();
        closePopUps();
        // Without a change in level, nextSkill would name the same skill again and the loop would
        // never end.
        if (skills.getSkillLevel(static_cast<unsigned>(skill)) == before) break;
        ++report.skillUpgrades;
    }
    toHome();
}

// Everything is decided from the save and the wallet first, so the ally tab is opened only when
// there is something to do. Once there, the order is buy, equip, then level up, so that the levels
// go to the ally that will fight.
void Campaign::spendOnAllies(Report& report)
{
    // Anything to do on the ally tab? The next ally it can afford, the
    // strongest owned one to equip, or a level for the equipped one.
    int toBuy = -1;
    for (int a = 0; a < _allyCount && toBuy < 0; ++a) {
        // Only the first locked ally is considered. If gold is short, toBuy becomes _allyCount,
        // which ends the loop without moving on to a dearer one, and is turned back into -1 below.
        // With ally 0 owned and ally 1 too dear, toBuy goes -1, 3, -1.
        if (!AllyLayer::isUnlocked(a)) toBuy = Wallet::gold() >= AllyLayer::_unlockPrices[a] ? a : _allyCount;
    }
    if (toBuy >= _allyCount) toBuy = -1;
    // Starts from the ally about to be bought, since it will count as owned by the time one is
    // equipped. A higher index is taken as stronger.
    int strongest = toBuy;
    for (int a = 0; a < _allyCount; ++a) {
        if (AllyLayer::isUnlocked(a)) strongest = std::max(strongest, a);
    }
    const int equipped = strongest >= 0 ? strongest : equippedAlly();
    // An ally is not raised past the hero's level or _maxLevel. The next level costs the present
    // level times the price per level, so going on from level 4 costs four times that price.
    const bool levelDue = equipped >= 0 && AllyLayer::allyLevel(equipped) < heroLevel() &&
                          AllyLayer::allyLevel(equipped) < AllyLayer::_maxLevel &&
                          Wallet::gold() >= AllyLayer::allyLevel(equipped) * AllyLayer::_upgradePricePerLevel;
    // Nothing to buy, the right ally already equipped and no level to pay for: the usual case,
    // which costs no frames. It also covers a save with no ally at all, where both sides are -1.
    if (toBuy < 0 && strongest == equippedAlly() && !levelDue) return;
    if (!tap("go-ally") || !waitFor("frame_0", 300)) {
        toHome();
        return;
    }
    if (toBuy >= 0) {
        tap("frame_" + std::to_string(toBuy));
        frame();
        tap("goldUnlockButton");
        frame();
        if (AllyLayer::isUnlocked(toBuy)) ++report.alliesBought;
        closePopUps();
    }
    // Ownership is asked again because strongest may be the ally whose purchase has just been
    // tried and not gone through.
    if (strongest >= 0 && AllyLayer::isUnlocked(strongest) && strongest != equippedAlly()) {
        tap("frame_" + std::to_string(strongest));
        frame();
        tap("equipButton");
        frame();
    }
    // Read back from the save, so the levels go to the ally really equipped, whether or not the
    // step above changed it.
    const int ally = equippedAlly();
    if (ally >= 0) {
        tap("frame_" + std::to_string(ally));
        frame();
        // The conditions of levelDue again, tested before each purchase because both the price and
        // the gold change with every level.
        while (AllyLayer::allyLevel(ally) < heroLevel() && AllyLayer::allyLevel(ally) < AllyLayer::_maxLevel &&
               Wallet::gold() >= AllyLayer::allyLevel(ally) * AllyLayer::_upgradePricePerLevel) {
            const int before = AllyLayer::allyLevel(ally);
            if (!tap("goldUpgradeButton")) break;
            frame();
            // No level gained means that the button did nothing; going on would tap it for ever.
            if (AllyLayer::allyLevel(ally) == before) break;
            ++report.allyUpgrades;
        }
    }
    toHome();
}

// Drags from the middle of the named node by (dx, dy) in world units and lets go. The movement is
// spread over frames because a list follows a finger over time. One swipe costs 99 frames: 1 for
// the touch, 8 for the moves and 90 for the glide. A node not shown is left alone.
void Campaign::swipe(const std::string& name, float dx, float dy)
{
    engine::Node* node = findShown(name);
    if (node == nullptr) return;
    const engine::Size size = node->getContentSize();
    const engine::Vector2 from = node->convertToWorldSpace(engine::Vector2(size.width / 2, size.height / 2));
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    events.handleTouchBegan(_touchId, from);
    frame();
    constexpr int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        // An eighth of the way more each frame: a dx of 80 moves the finger by 10 a frame, and the
        // last step lands exactly on the full distance.
        const float part = static_cast<float>(i) / steps;
        events.handleTouchMoved(_touchId, engine::Vector2(from.x + dx * part, from.y + dy * part));
        frame();
    }
    events.handleTouchEnded(_touchId, engine::Vector2(from.x + dx, from.y + dy));
    // The strip glides on and settles on a costume.
    for (int i = 0; i < 90; ++i) frame();
}

// Looks only at the first unowned costume in table order. If the gems do not cover that one,
// nothing is bought and the screen stays closed.
void Campaign::buyCostume(Report& report)
{
    // The cheapest costume not owned, once the gems for it are in hand.
    CostumeManager& costumes = CostumeManager::getInstance();
    int wanted = -1;
    for (int i = 0; i < CostumeLayer::_costumeCount && static_cast<std::size_t>(i) < costumes.getCostumeSize(); ++i) {
        if (!costumes.isOwned(i)) {
            wanted = i;
            break;
        }
    }
    if (wanted < 0 || Wallet::gems() < costumes.getCostume(static_cast<unsigned>(wanted)).gemUnlock) return;
    if (!tap("go-costume") || !waitFor("costumeList", 300)) {
        toHome();
        return;
    }
    // The strip is swiped a costume at a time until the wanted one is chosen.
    for (int i = 0; i < 6; ++i) {
        // Looked up afresh each round, since the top screen can have changed during the swipe. A
        // null cast means that it is no longer the costume screen.
        auto* screen = dynamic_cast<CostumeLayer*>(LayerManager::getInstance().getTopLayer());
        if (screen == nullptr || screen->getSelectedIndex() == wanted) break;
        // Moving the strip left brings the higher indices to the middle, hence the negative
        // distance when the wanted costume lies further on.
        swipe("costumeList", screen->getSelectedIndex() < wanted ? -CostumeLayer::_itemWidth : CostumeLayer::_itemWidth,
              0.0f);
    }
    auto* screen = dynamic_cast<CostumeLayer*>(LayerManager::getInstance().getTopLayer());
    // The swipes may have run out before the strip got there, and the unlock button acts on the
    // chosen costume, so the index is checked before any gems are spent.
    if (screen != nullptr && screen->getSelectedIndex() == wanted) {
        tap("gemUnlockButton");
        frame();
        closePopUps();
        if (costumes.isOwned(wanted)) {
            ++report.costumesBought;
            tap("changeButton");
            frame();
        }
    }
    toHome();
}

// Needs the panel that openStage leaves open, and the attempt already counted in the record. The
// fight boosts, 0 to 2, are kept for boss stages and second tries, while owned ones from 3 on are
// used in every battle.
void Campaign::choosePowerUps(const StageRecord& record, Report& report)
{
    const StageType type = StageManager::getInstance().getCurrentStage().getType();
    const bool hard = type == StageType::MiniBoss || type == StageType::Boss || record.attempts > 1;
    const std::vector<int> owned = PowerUpManager::getInstance().getOwnedCounts();
    for (int i = 0; i < _powerUpCount && static_cast<std::size_t>(i) < owned.size(); ++i) {
        if (i < _firstEarningBoost && !hard) continue;
        const std::string item = "Reward/powerUp_" + std::to_string(i);
        if (owned[static_cast<std::size_t>(i)] > 0) {
            // A missing earning boost is never bought: the gem branch covers only indices below
            // _firstEarningBoost, from the third attempt on.
            if (tap(item + "/useButton")) ++report.powerUpsUsed;
        } else if (i < _firstEarningBoost && record.attempts >= _buyBoostsFromAttempt &&
                   Wallet::gems() >= PowerUpManager::_gemPrice) {
            const int gems = Wallet::gems();
            tap(item + "/buyGroup/buyButton");
            // Fewer gems are the proof of a purchase. A boost bought here counts as used too,
            // without a tap on its use button.
            if (Wallet::gems() < gems) {
                ++report.powerUpsBought;
                ++report.powerUpsUsed;
            }
        }
    }
}

// True tells that the select button was there to tap. Whether the hero is owned is for the caller
// to check first, as play and buyHero do.
bool Campaign::selectHero(PlayerType hero)
{
    if (!waitFor("lvCharacters", 300)) return false;
    tap("hero-" + std::to_string(static_cast<int>(hero)) + "/button");
    frame();
    return tap("selectButton");
}

// Starts from wherever the bot stands and expects the caller to have checked the gold. On success
// the new hero has been selected and pop-ups are closed.
bool Campaign::buyHero(PlayerType hero, std::string& why)
{
    const int type = static_cast<int>(hero);
    if (!toHome() || !tap("changeChar") || !waitFor("lvCharacters", _screenWait)) {
        why = "the character select did not open from the home page (top screen " + topScreen() + ")";
        return false;
    }
    tap("hero-" + std::to_string(type) + "/button");
    frame();
    tap("unlockGoldButton");
    frame();
    // The save decides whether the sale went through. The character select is still open at this
    // point, so selectHero finds its list without waiting.
    if (!SelectCharacterLayer::isUnlocked(type) || !selectHero(hero)) {
        why = "the character select did not sell the " + Commons::getPlayerName(hero) + " (top screen " + topScreen() +
              ")";
        return false;
    }
    closePopUps();
    return true;
}

// The result says whether the bot got through, not whether it won: a lost battle returns true with
// record.won false. False means that it was stuck or out of time, with the reason in why. The
// steps depend on each other's screens, so their order is fixed, and success ends with the tap
// that leads back to the home page.
bool Campaign::playStage(int zone, int stage, StageRecord& record, Report& report, std::string& why)
{
    if (!openStage(zone, stage, record.difficulty, why)) return false;
    choosePowerUps(record, report);
    GameLayer* battle = startBattle(zone, stage, why);
    if (battle == nullptr) return false;
    if (!fight(*battle, zone, stage, record)) {
        why = "the battle of stage " + stageName(zone, stage) + " timed out";
        return false;
    }
    return leaveResult(why);
}

// Zone and stage count from 1 here, but the manager and the button names count from 0: for stage
// 3-5 the arrows are tapped until the zone index is 2, and the button is stage-4/stageButton.
bool Campaign::openStage(int zone, int stage, int difficulty, std::string& why)
{
    // The stage select: the difficulty's tab, the zone's arrows, the stage.
    if (!toStageSelect(why)) return false;
    auto* select = dynamic_cast<SelectStageLayer*>(LayerManager::getInstance().getTopLayer());
    if (select != nullptr && select->getShownDifficulty() != difficulty) {
        tap("difficulty-" + std::to_string(difficulty));
        frame();
        // A difficulty the save has not opened leaves the shown one as it was, so the tab is read
        // again after the tap.
        if (select->getShownDifficulty() != difficulty) {
            why = "the difficulty " + SelectionNames::getDifficultyName(difficulty) +
                  " is not open on this save (top screen " + topScreen() + ")";
            return false;
        }
    }
    StageManager& stages = StageManager::getInstance();
    // The manager's zone index follows the arrows, which makes it both the direction to go and the
    // sign of arrival. Eight taps are the limit, and the check after the loop catches a zone that
    // was not reached.
    for (int i = 0; i < 8 && stages.getCurrentZoneIndex() != zone - 1; ++i) {
        tap(stages.getCurrentZoneIndex() < zone - 1 ? "nextButton" : "previousButton");
        frame();
    }
    const std::string button = "stage-" + std::to_string(stage - 1) + "/stageButton";
    if (stages.getCurrentZoneIndex() != zone - 1 || !tap(button) || !waitFor("Reward/playButton", _screenWait)) {
        why = "stage " + stageName(zone, stage) + " could not be opened (top screen " + topScreen() + ")";
        return false;
    }
    return true;
}

// The pause button is taken as the sign that the loading is over and the battle stands on top. The
// pointer returned does not own the battle; playStage uses it for the fight and no longer.
GameLayer* Campaign::startBattle(int zone, int stage, std::string& why)
{
    if (!tap("Reward/playButton") || !waitFor("btn-pause", _screenWait)) {
        why = "stage " + stageName(zone, stage) + " could not be opened (top screen " + topScreen() + ")";
        return nullptr;
    }
    auto* battle = dynamic_cast<GameLayer*>(LayerManager::getInstance().getTopLayer());
    if (battle == nullptr) why = "no battle behind the pause button";
    return battle;
}

// Runs the bot until the battle is over or the time limit is reached. False is a time-out, which
// playStage treats as a reason to stop, unlike a loss.
bool Campaign::fight(GameLayer& battle, int zone, int stage, StageRecord& record)
{
    BattleRun::Options options;
    options.dt = _options.dt;
    options.bot = true;
    // Each battle gets its own bot seed, and the same options give the same row of seeds: with a
    // seed of 1 the first battle has 7920 and the second 15839. A retry therefore does not repeat
    // the choices of the lost attempt.
    options.seed = _options.seed + 7919u * ++_battles;
    BattleRun run(engine::RefPtr<GameLayer>(&battle), options);
    // The limit is turned into frames, rounded down, so it depends on game time and not on the
    // speed of the machine. It needs a dt above 0.
    const auto maxFrames = static_cast<unsigned long long>(_options.maxBattleSeconds / _options.dt);
    while (!run.isOver() && run.getFramesRun() < maxFrames) {
        // The bot's work goes around the same frame the menus use, so battle time is part of
        // _seconds as well.
        run.beforeFrame();
        frame();
        run.afterFrame();
    }
    // Before finish, while the enemies and their states are still those of the last frame.
    if (_options.trace && !run.isOver()) traceWhoIsLeft(battle.getModel());
    run.finish();
    const BattleSummary summary = run.getSummary();
    if (_options.trace) {
        std::printf("trace %s %s %s attempt %d seed %u: %s\n", Commons::getPlayerName(record.hero).c_str(),
                    SelectionNames::getDifficultyName(record.difficulty).c_str(), stageName(zone, stage).c_str(),
                    record.attempts, options.seed, formatSummary(summary, false).c_str());
    }
    // Seconds add up over all attempts at the stage and stars keep the best, but won is that of
    // the latest battle, which is what ends the retry loop in playHero.
    record.gameSeconds += summary.seconds;
    record.won = summary.outcome == "won";
    record.stars = std::max(record.stars, summary.stars);
    return run.isOver();
}

// Prints only. Enemies without hit points are left out, so each line names one that kept the
// battle from ending.
void Campaign::traceWhoIsLeft(const BattleModel& model)
{
    // Out of time: who is left, doing what, and where the hero stands.
    for (const engine::RefPtr<engine::Node>& node : model.getEnemyLayer()->getChildren()) {
        const auto* enemy = dynamic_cast<const Enemy*>(node.get());
        if (enemy == nullptr || enemy->getHp() <= 0) continue;
        const auto* state = enemy->getStateMachine().getCurrentState();
        const char* named = stateName(state);
        // States without a name of their own fall back to the type name from typeid, whose
        // spelling depends on the compiler.
        std::string doing = named ? named : state ? typeid(*state).name() : "no state";
        doing += ", attack " + std::to_string(enemy->getCurrentAttack());
        const engine::SkeletonNode* skeleton = enemy->getSkeleton();
        if (const engine::TrackEntry* entry = skeleton ? skeleton->getCurrent(0) : nullptr) {
            char at[160];
            std::snprintf(at, sizeof at, ", animation %s at %.2f of %.2f s", entry->getAnimationName().c_str(),
                          static_cast<double>(entry->getTrackTime()), static_cast<double>(entry->getDuration()));
            doing += at;
        }
        const engine::BoxRect body = enemy->getBodyBox();
        std::printf("trace   left: %s at %.0f,%.0f, hp %d/%d, body %.0f,%.0f %.0fx%.0f, %s%s\n",
                    getEnemyName(enemy->getType()).c_str(), enemy->getPositionX(), enemy->getPositionY(),
                    enemy->getHp(), enemy->getMaxHp(), body.x, body.y, body.width, body.height, doing.c_str(),
                    enemy->isVisible() ? "" : " (hidden)");
    }
    if (const Player* hero = model.getHero()) {
        const auto* state = hero->getStateMachine().getCurrentState();
        std::printf("trace   hero at %.0f,%.0f, hp %d/%d, %s, fight area %.0f to %.0f%s\n", hero->getPositionX(),
                    hero->getPositionY(), hero->getHp(), hero->getMaxHp(), state ? typeid(*state).name() : "no state",
                    StageManager::getInstance().getFightAreaLeft(), StageManager::getInstance().getFightAreaRight(),
                    model.getAlly() ? ", with the ally" : "");
    }
}

// Pop-ups are tried before the map button because they lie over the result. After one is tapped
// the loop looks again at once, so several in a row are cleared. The closing tap on back leaves
// the stage select for the home page, where playHero waits.
bool Campaign::leaveResult(std::string& why)
{
    // The result and what comes over it, then back to the stage select.
    for (int i = 0; i < _screenWait * 2; ++i) {
        if (tap("advertClose") || tap("buttonOk") || tap("later") || tap("okButton") || tap("noButton")) continue;
        if (topScreen() == "Result" && tap("mapButton")) break;
        frame();
    }
    if (!waitFor("stage-0", _screenWait) || !tap("back")) {
        why = "the result did not lead back to the stage select (top screen " + topScreen() + ")";
        return false;
    }
    return true;
}

// One list per zone holds all difficulties in turn: difficulty 1, stage 3 is at 1 * 10 + 3 - 1 =
// 12. A list too short for the index means not won.
bool Campaign::isWon(int difficulty, int zone, int stage)
{
    const std::vector<int> stars = SaveManager::getInstance().getZoneStars(static_cast<unsigned>(zone - 1));
    const auto at = static_cast<std::size_t>(difficulty * _stagesPerZone + stage - 1);
    return at < stars.size() && stars[at] > 0;
}

// True also when there was nothing to do: no harder difficulty, or its next stage still closed.
// False means that the trip got stuck, with the reason already in report.stopped. A lost trip is
// no failure, and it is played once, since its aim is experience.
bool Campaign::sideTrip(PlayerType hero, int difficulty, Report& report)
{
    // The first open stage not yet won of the difficulty above.
    const int up = difficulty + 1;
    if (up > _hardestDifficulty) return true;
    const int zones = StageManager::getInstance().getZoneCount();
    for (int zone = 1; zone <= zones; ++zone) {
        for (int stage = 1; stage <= _stagesPerZone; ++stage) {
            if (isWon(up, zone, stage)) continue;
            // The first unwon stage decides. If it is closed, the search ends there instead of
            // trying later ones.
            if (!StageUnlocks::isOpen(zone - 1, stage - 1, up, _stagesPerZone)) return true;
            StageRecord record;
            record.hero = hero;
            record.difficulty = up;
            record.sideTrip = true;
            record.zone = zone;
            record.stage = stage;
            record.levelOnEntry = heroLevel();
            record.goldOnEntry = Wallet::gold();
            record.gemsOnEntry = Wallet::gems();
            record.attempts = 1;
            std::string why;
            const bool played = playStage(zone, stage, record, report, why);
            report.stages.push_back(record);
            if (!played) report.stopped = why;
            return played;
        }
    }
    return true;
}

// Plays the unwon stages in order with one hero. Switched means that the asked-for hero has just
// been bought and selected, so the caller should start again with that one. Stopped comes with
// report.stopped set.
Campaign::Run Campaign::playHero(PlayerType hero, Report& report)
{
    // Playing any hero but the one asked for means earning the gold for that one.
    const bool saving = hero != _options.hero;
    const int zones = _options.zones > 0 ? std::min(_options.zones, StageManager::getInstance().getZoneCount())
                                         : StageManager::getInstance().getZoneCount();
    std::string why;
    // The difficulties in the order the game opens them, up to the one asked for.
    for (int difficulty = 0; difficulty <= _options.difficulty; ++difficulty) {
        for (int zone = 1; zone <= zones; ++zone) {
            // The stage limit cuts only the last zone: zones 2 and stages 4 play 1-1 to 1-10 and
            // then 2-1 to 2-4. A limit of 0 means no limit.
            const int last =
                zone == zones && _options.stages > 0 ? std::min(_options.stages, _stagesPerZone) : _stagesPerZone;
            for (int stage = 1; stage <= last; ++stage) {
                if (isWon(difficulty, zone, stage)) continue;  // won on a side trip
                StageRecord record;
                record.hero = hero;
                record.difficulty = difficulty;
                record.zone = zone;
                record.stage = stage;
                // Counted per stage, so each hard stage has its own allowance of trips.
                int trips = 0;
                // Each round begins on the home page and makes at most one attempt. A break
                // without a win comes with report.stopped set, which is tested after the record
                // has been stored.
                while (!record.won) {
                    if (!waitFor("playButton", _screenWait)) {
                        report.stopped = "the home page did not come back (top screen " + topScreen() + ")";
                        break;
                    }
                    betweenBattles(report, saving);
                    if (saving &&
                        Wallet::gold() >= SelectCharacterLayer::_prices[static_cast<int>(_options.hero)].gold) {
                        // An unwon stage is recorded before the switch only if it was fought. The
                        // new hero will make a record of its own for it.
                        if (record.attempts > 0) report.stages.push_back(record);
                        if (!buyHero(_options.hero, why)) {
                            report.stopped = why;
                            return Run::Stopped;
                        }
                        // The number of records made before the purchase, so it is also the index
                        // of the first record the new hero adds.
                        report.heroBoughtAt = static_cast<int>(report.stages.size());
                        return Run::Switched;
                    }
                    // Lost twice: a stage of the next difficulty for experience first.
                    if (record.attempts >= _sideTripAfter && trips < _maxSideTrips) {
                        ++trips;
                        if (!sideTrip(hero, difficulty, report)) break;
                        // Back to the top of the loop, where the same wait fails into the proper
                        // error text.
                        if (!waitFor("playButton", _screenWait)) continue;
                        betweenBattles(report, saving);
                    }
                    // Taken once, before the first attempt and after the spending, so the record
                    // shows what the hero really went in with.
                    if (record.attempts == 0) {
                        record.levelOnEntry = heroLevel();
                        record.goldOnEntry = Wallet::gold();
                        record.gemsOnEntry = Wallet::gems();
                    }
                    if (record.attempts >= _options.maxAttempts) {
                        report.stopped = "stage " + stageName(zone, stage) + " (" +
                                         SelectionNames::getDifficultyName(difficulty) + ") lost " +
                                         std::to_string(record.attempts) + " times by the " +
                                         Commons::getPlayerName(hero);
                        break;
                    }
                    // Raised before the battle, because choosePowerUps reads it as the number of
                    // the try now starting.
                    ++record.attempts;
                    if (!playStage(zone, stage, record, report, why)) {
                        report.stopped = why;
                        break;
                    }
                }
                // Stored whether won or not, so the stage that stopped the campaign is the last
                // row of the report.
                report.stages.push_back(record);
                if (!report.stopped.empty()) return Run::Stopped;
            }
        }
    }
    if (saving) {
        report.stopped =
            "the swordman's campaign ended before the " + Commons::getPlayerName(_options.hero) + " could be bought";
        return Run::Stopped;
    }
    return Run::Finished;
}

// The final level, gold, gems and seconds are filled in only when playHero was reached. The early
// returns leave them as Report sets them up.
Campaign::Report Campaign::play()
{
    Report report;
    if (!waitFor("start", _screenWait)) {
        report.stopped = "the start screen did not show (top screen " + topScreen() + ", " +
                         std::to_string(LayerManager::getInstance().getLayers().size()) + " screens)";
        return report;
    }
    // The title waits for its pictures; touches until the menus come.
    for (int i = 0; i < 60 && findShown("playButton") == nullptr && findShown("noButton") == nullptr &&
                    findShown("lvCharacters") == nullptr;
         ++i) {
        // A tap on a button not shown does nothing, so it can be repeated blindly until one of the
        // three possible next screens appears.
        tap("start");
        for (int f = 0; f < 20; ++f) frame();
    }
    // The character select: a fresh save owns the swordman alone.
    const PlayerType first =
        SelectCharacterLayer::isUnlocked(static_cast<int>(_options.hero)) ? _options.hero : PlayerType::Swordman;
    // A save that goes straight to the menus shows no character select; the wait then runs out and
    // the choice is skipped without an error.
    if (waitFor("lvCharacters", 300) && !selectHero(first)) {
        report.stopped = "the character select offers no " + Commons::getPlayerName(first);
        return report;
    }
    if (waitFor("noButton", 300)) tap("noButton");  // the tutorial offer, declined
    Run run = playHero(first, report);
    // The second run goes over the campaign from the first difficulty and passes over what isWon
    // finds won. It cannot switch again, since its hero is the one asked for.
    if (run == Run::Switched) run = playHero(_options.hero, report);
    report.finished = run == Run::Finished;
    report.finalLevel = heroLevel();
    report.finalGold = Wallet::gold();
    report.finalGems = Wallet::gems();
    // All the time the campaign ran, menus and loading included, so it is more than the sum of the
    // battle seconds in the records.
    report.gameSeconds = _seconds;
    return report;
}

// One row per record in the order played, then a summary line. The level, gold and gems columns
// are those on entry, and the widths match the header above them.
std::string Campaign::formatTable(const Report& report)
{
    std::string out = "hero          difficulty  stage  attempts  level  gold     gems   stars  seconds\n";
    char line[400];
    for (const StageRecord& r : report.stages) {
        std::snprintf(line, sizeof line, "%-12s  %-10s  %d-%-2d   %-8d  %-5d  %-7d  %-5d  %-5d  %.1f%s%s\n",
                      Commons::getPlayerName(r.hero).c_str(), SelectionNames::getDifficultyName(r.difficulty).c_str(),
                      r.zone, r.stage, r.attempts, r.levelOnEntry, r.goldOnEntry, r.gemsOnEntry, r.stars, r.gameSeconds,
                      r.won ? "" : "  (not won)", r.sideTrip ? "  (side trip)" : "");
        out += line;
    }
    std::snprintf(line, sizeof line,
                  "%s: hero level %d, %d gold, %d gems, %d skill upgrades, %d allies bought, %d ally levels, "
                  "%d power-ups used (%d bought), %d costumes, %d rewards, %.0f s played\n",
                  report.finished ? "finished" : ("stopped: " + report.stopped).c_str(), report.finalLevel,
                  report.finalGold, report.finalGems, report.skillUpgrades, report.alliesBought, report.allyUpgrades,
                  report.powerUpsUsed, report.powerUpsBought, report.costumesBought, report.rewardsClaimed,
                  report.gameSeconds);
    return out + line;
}

// One object on a single line. The head repeats the options asked for, while each stage carries
// the hero and difficulty it was really played with, which differ while saving or on a side trip.
std::string Campaign::formatJson(const Report& report, const Options& options)
{
    std::string out;
    char text[512];
    std::snprintf(text, sizeof text, "{\"hero\":\"%s\",\"difficulty\":\"%s\",\"seed\":%u,\"dt\":%g,\"stages\":[",
                  Commons::getPlayerName(options.hero).c_str(),
                  SelectionNames::getDifficultyName(options.difficulty).c_str(), options.seed,
                  static_cast<double>(options.dt));
    out += text;
    for (std::size_t i = 0; i < report.stages.size(); ++i) {
        const StageRecord& r = report.stages[i];
        std::snprintf(text, sizeof text,
                      "%s{\"hero\":\"%s\",\"difficulty\":\"%s\",\"sideTrip\":%s,\"zone\":%d,\"stage\":%d,\"attempts\":%"
                      "d,\"levelOnEntry\":%d,"
                      "\"goldOnEntry\":%d,\"gemsOnEntry\":%d,\"stars\":%d,\"seconds\":%.2f,\"won\":%s}",
                      i ? "," : "", Commons::getPlayerName(r.hero).c_str(),
                      SelectionNames::getDifficultyName(r.difficulty).c_str(), r.sideTrip ? "true" : "false", r.zone,
                      r.stage, r.attempts, r.levelOnEntry, r.goldOnEntry, r.gemsOnEntry, r.stars, r.gameSeconds,
                      r.won ? "true" : "false");
        out += text;
    }
    // The reason is free text, so quotes and backslashes get a backslash in front to keep them
    // from ending the JSON string early.
    std::string stopped;
    for (const char c : report.stopped) {
        if (c == '"' || c == '\\') stopped += '\\';
        stopped += c;
    }
    std::snprintf(text, sizeof text,
                  "],\"finished\":%s,\"stopped\":\"%s\",\"finalLevel\":%d,\"finalGold\":%d,\"finalGems\":%d,"
                  "\"skillUpgrades\":%d,\"alliesBought\":%d,\"allyUpgrades\":%d,\"powerUpsUsed\":%d,"
                  "\"powerUpsBought\":%d,\"costumesBought\":%d,\"heroBoughtAfter\":%d,\"rewardsClaimed\":%d,"
                  "\"seconds\":%.2f}",
                  report.finished ? "true" : "false", stopped.c_str(), report.finalLevel, report.finalGold,
                  report.finalGems, report.skillUpgrades, report.alliesBought, report.allyUpgrades, report.powerUpsUsed,
                  report.powerUpsBought, report.costumesBought, report.heroBoughtAt, report.rewardsClaimed,
                  report.gameSeconds);
    return out + text;
}

}  // namespace vellmoor
