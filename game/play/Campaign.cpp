#include "game/play/Campaign.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/textures/TextureCache.h"
#include "game/battle/GameLayer.h"
#include "game/common/Commons.h"
#include "game/battle/StageManager.h"
#include "game/play/BattleRun.h"
#include "game/play/SelectionNames.h"
#include "game/progression/DailyRewardManager.h"
#include "game/progression/SaveKey.h"
#include "game/progression/SaveManager.h"
#include "game/progression/SkillManager.h"
#include "game/progression/Wallet.h"
#include "game/screens/SelectStageLayer.h"
#include "game/ui/BaseLayer.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

namespace {

constexpr int _touchId = 3;
constexpr int _stagesPerZone = 10;
// Frames a screen may take to come (loading screens load one picture a frame).
constexpr int _screenWait = 2400;

bool shownInTree(const engine::Node* node)
{
    for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

engine::Node* findIn(engine::Node* root, const std::string& name)
{
    if (root == nullptr || !root->isVisible()) return nullptr;
    for (const auto& child : root->getChildren()) {
        if (child->getName() == name && shownInTree(child.get())) return child.get();
    }
    for (const auto& child : root->getChildren()) {
        if (engine::Node* found = findIn(child.get(), name)) return found;
    }
    return nullptr;
}

// A shown node of that name, the top screen first; "OUTER/NAME" for a node
// below another; then what lies over the screens (adverts).
engine::Node* findShown(const std::string& path)
{
    const auto slash = path.find('/');
    if (slash != std::string::npos) {
        engine::Node* outer = findShown(path.substr(0, slash));
        return outer ? findIn(outer, path.substr(slash + 1)) : nullptr;
    }
    const std::vector<BaseLayer*> layers = LayerManager::getInstance().getLayers();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if ((*it)->getName() == path && shownInTree(*it)) return *it;
        if (engine::Node* found = findIn(*it, path)) return found;
    }
    if (engine::Scene* scene = engine::Director::getInstance().getRunningScene()) {
        for (const auto& child : scene->getChildren()) {
            if (dynamic_cast<BaseLayer*>(child.get()) != nullptr) continue;
            if (child->getName() == path && shownInTree(child.get())) return child.get();
            if (engine::Node* found = findIn(child.get(), path)) return found;
        }
    }
    return nullptr;
}

std::string topScreen()
{
    BaseLayer* top = LayerManager::getInstance().getTopLayer();
    return top ? top->getSceneName() : std::string();
}

int heroLevel() { return SaveManager::getInstance().getInt(SaveKey::Level, 1); }

}  // namespace

void Campaign::frame()
{
    // Pictures load on a worker: each frame waits for the loads asked for, so
    // a screen takes the same frames on any machine and under any load.
    engine::TextureCache::shared().waitForPendingLoads();
    engine::Director::getInstance().mainLoop(_options.dt);
    engine::Clock::shared().advance(_options.dt);
    _seconds += _options.dt;
}

bool Campaign::waitFor(const std::string& name, int frames)
{
    for (int i = 0; i < frames && findShown(name) == nullptr; ++i) frame();
    return findShown(name) != nullptr;
}

bool Campaign::tap(const std::string& name)
{
    engine::Node* node = findShown(name);
    if (node == nullptr) return false;
    const engine::Size size = node->getContentSize();
    const engine::Vector2 middle = node->convertToWorldSpace(engine::Vector2(size.width / 2, size.height / 2));
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    events.handleTouchBegan(_touchId, middle);
    frame();
    events.handleTouchEnded(_touchId, middle);
    frame();
    return true;
}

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

bool Campaign::toStageSelect(std::string& why)
{
    closePopUps();
    if (!waitFor("playButton", _screenWait) || !tap("playButton") || !waitFor("stage-0", _screenWait)) {
        why = "the stage select did not open from the home page (top screen " + topScreen() + ")";
        return false;
    }
    return true;
}

void Campaign::betweenBattles(Report& report)
{
    DailyRewardManager& rewards = DailyRewardManager::getInstance();
    if (rewards.checkDailyReward()) {
        rewards.claimDailyReward();
        ++report.rewardsClaimed;
    }
    if (rewards.getOnlineSecondsLeft() <= 0) {
        rewards.claimOnlineReward();
        ++report.rewardsClaimed;
    }
    // Skills with gold, the lowest level first, while points and gold last.
    SkillManager& skills = SkillManager::getInstance();
    for (;;) {
        if (skills.getSkillPoints() <= 0) break;
        int best = -1;
        int bestLevel = 0;
        for (unsigned i = 0; i < skills.getSkillCount(); ++i) {
            const Skill& skill = skills.getSkill(i);
            const int level = skills.getSkillLevel(i);
            if (!skill.isUpgradable() || !skill.canUpgrade(level, heroLevel())) continue;
            if (skill.getGold(level) > Wallet::gold()) continue;
            if (best < 0 || level < bestLevel) {
                best = static_cast<int>(i);
                bestLevel = level;
            }
        }
        if (best < 0) break;
        if (skills.upgrade(static_cast<unsigned>(best), Currency::Gold) != SkillManager::UpgradeResult::Upgraded) break;
        ++report.skillUpgrades;
    }
}

bool Campaign::playStage(int zone, int stage, StageRecord& record, std::string& why)
{
    // The stage select: the difficulty's tab, the zone's arrows, the stage.
    if (!toStageSelect(why)) return false;
    auto* select = dynamic_cast<SelectStageLayer*>(LayerManager::getInstance().getTopLayer());
    if (select != nullptr && select->getShownDifficulty() != _options.difficulty) {
        tap("difficulty-" + std::to_string(_options.difficulty));
        frame();
        if (select->getShownDifficulty() != _options.difficulty) {
            why = "the difficulty " + SelectionNames::getDifficultyName(_options.difficulty) +
                  " is not open on this save (top screen " + topScreen() + ")";
            return false;
        }
    }
    StageManager& stages = StageManager::getInstance();
    for (int i = 0; i < 8 && stages.getCurrentZoneIndex() != zone - 1; ++i) {
        tap(stages.getCurrentZoneIndex() < zone - 1 ? "nextButton" : "previousButton");
        frame();
    }
    const std::string button = "stage-" + std::to_string(stage - 1) + "/stageButton";
    if (stages.getCurrentZoneIndex() != zone - 1 || !tap(button) || !waitFor("Reward", _screenWait) ||
        !tap("Reward/playButton") || !waitFor("btn-pause", _screenWait)) {
        why = "stage " + std::to_string(zone) + "-" + std::to_string(stage) + " could not be opened (top screen " +
              topScreen() + ")";
        return false;
    }
    auto* battle = dynamic_cast<GameLayer*>(LayerManager::getInstance().getTopLayer());
    if (battle == nullptr) {
        why = "no battle behind the pause button";
        return false;
    }
    BattleRun::Options options;
    options.dt = _options.dt;
    options.bot = true;
    options.seed = _options.seed + 7919u * ++_battles;
    BattleRun run(engine::RefPtr<GameLayer>(battle), options);
    const auto maxFrames = static_cast<unsigned long long>(_options.maxBattleSeconds / _options.dt);
    while (!run.isOver() && run.getFramesRun() < maxFrames) {
        run.beforeFrame();
        engine::TextureCache::shared().waitForPendingLoads();
        engine::Director::getInstance().mainLoop(_options.dt);
        engine::Clock::shared().advance(_options.dt);
        _seconds += _options.dt;
        run.afterFrame();
    }
    run.finish();
    const BattleSummary summary = run.getSummary();
    record.gameSeconds += summary.seconds;
    record.won = summary.outcome == "won";
    record.stars = std::max(record.stars, summary.stars);
    if (!run.isOver()) {
        why = "the battle of stage " + std::to_string(zone) + "-" + std::to_string(stage) + " timed out";
        return false;
    }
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

Campaign::Report Campaign::play()
{
    Report report;
    // The character select's choice. A fresh save opens only the swordman; the
    // campaign is a test of the chosen hero, so its set-up grants that hero
    // (as a purchase at the character select would) before the screens start.
    SaveManager::getInstance().loadData(_options.hero);
    if (_options.hero != PlayerType::Swordman)
        SaveManager::getInstance().addInt(SaveKey::UnlockedPlayers, static_cast<int>(_options.hero), "0");
    std::string why;
    if (!waitFor("start", _screenWait)) {
        report.stopped = "the start screen did not show (top screen " + topScreen() + ", " + std::to_string(LayerManager::getInstance().getLayers().size()) + " screens)";
        return report;
    }
    // The title waits for its pictures; touches until the menus come.
    for (int i = 0; i < 60 && findShown("playButton") == nullptr && findShown("noButton") == nullptr; ++i) {
        tap("start");
        for (int f = 0; f < 20; ++f) frame();
    }
    // The character select: the hero's portrait, then its select button.
    if (waitFor("lvCharacters", 300)) {
        const std::string portrait = "hero-" + std::to_string(static_cast<int>(_options.hero)) + "/button";
        tap(portrait);
        frame();
        if (!tap("selectButton")) {
            report.stopped = "the character select offers no " + Commons::getPlayerName(_options.hero) +
                             " (locked on a fresh save?)";
            return report;
        }
    }
    if (waitFor("noButton", 300)) tap("noButton");  // the tutorial offer, declined
    const int zones = _options.zones > 0 ? std::min(_options.zones, StageManager::getInstance().getZoneCount())
                                         : StageManager::getInstance().getZoneCount();
    for (int zone = 1; zone <= zones && report.stopped.empty(); ++zone) {
        for (int stage = 1; stage <= _stagesPerZone && report.stopped.empty(); ++stage) {
            StageRecord record;
            record.zone = zone;
            record.stage = stage;
            while (!record.won) {
                if (!waitFor("playButton", _screenWait)) {
                    report.stopped = "the home page did not come back (top screen " + topScreen() + ")";
                    break;
                }
                betweenBattles(report);
                if (record.attempts == 0) {
                    record.levelOnEntry = heroLevel();
                    record.goldOnEntry = Wallet::gold();
                    record.gemsOnEntry = Wallet::gems();
                }
                if (record.attempts >= _options.maxAttempts) {
                    report.stopped = "stage " + std::to_string(zone) + "-" + std::to_string(stage) + " lost " +
                                     std::to_string(record.attempts) + " times";
                    break;
                }
                ++record.attempts;
                if (!playStage(zone, stage, record, why)) {
                    report.stopped = why;
                    break;
                }
            }
            report.stages.push_back(record);
        }
    }
    report.finished = report.stopped.empty();
    report.finalLevel = heroLevel();
    report.finalGold = Wallet::gold();
    report.finalGems = Wallet::gems();
    report.gameSeconds = _seconds;
    return report;
}

std::string Campaign::formatTable(const Report& report)
{
    std::string out = "stage  attempts  level  gold     gems   stars  seconds\n";
    char line[160];
    for (const StageRecord& r : report.stages) {
        std::snprintf(line, sizeof line, "%d-%-2d   %-8d  %-5d  %-7d  %-5d  %-5d  %.1f%s\n", r.zone, r.stage,
                      r.attempts, r.levelOnEntry, r.goldOnEntry, r.gemsOnEntry, r.stars, r.gameSeconds,
                      r.won ? "" : "  (not won)");
        out += line;
    }
    std::snprintf(line, sizeof line, "%s: hero level %d, %d gold, %d gems, %d skill upgrades, %d rewards, %.0f s played\n",
                  report.finished ? "finished" : ("stopped: " + report.stopped).c_str(), report.finalLevel,
                  report.finalGold, report.finalGems, report.skillUpgrades, report.rewardsClaimed, report.gameSeconds);
    return out + line;
}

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
                      "%s{\"zone\":%d,\"stage\":%d,\"attempts\":%d,\"levelOnEntry\":%d,\"goldOnEntry\":%d,"
                      "\"gemsOnEntry\":%d,\"stars\":%d,\"seconds\":%.2f,\"won\":%s}",
                      i ? "," : "", r.zone, r.stage, r.attempts, r.levelOnEntry, r.goldOnEntry, r.gemsOnEntry,
                      r.stars, r.gameSeconds, r.won ? "true" : "false");
        out += text;
    }
    std::string stopped;
    for (const char c : report.stopped) {
        if (c == '"' || c == '\\') stopped += '\\';
        stopped += c;
    }
    std::snprintf(text, sizeof text,
                  "],\"finished\":%s,\"stopped\":\"%s\",\"finalLevel\":%d,\"finalGold\":%d,\"finalGems\":%d,"
                  "\"skillUpgrades\":%d,\"rewardsClaimed\":%d,\"seconds\":%.2f}",
                  report.finished ? "true" : "false", stopped.c_str(), report.finalLevel, report.finalGold,
                  report.finalGems, report.skillUpgrades, report.rewardsClaimed, report.gameSeconds);
    return out + text;
}

}  // namespace vellmoor
