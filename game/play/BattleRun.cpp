#include "game/play/BattleRun.h"

#include <cstdio>
#include <cstring>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "game/actors/allies/Ally.h"
#include "game/actors/enemies/Enemy.h"
#include "game/actors/field/DefenseTower.h"
#include "game/actors/player/Player.h"
#include "game/battle/GameLayer.h"

namespace vellmoor {

namespace {

engine::EventDispatcher& events() { return engine::Director::getInstance().getEventDispatcher(); }

}  // namespace

std::string formatSummary(const BattleSummary& r, bool json)
{
    char text[360];
    if (json) {
        std::snprintf(text, sizeof text,
                      "{\"outcome\":\"%s\",\"seconds\":%.2f,\"frames\":%llu,\"kills\":%d,\"exp\":%d,"
                      "\"gold\":%d,\"stars\":%d,\"heroHp\":%d,\"heroMaxHp\":%d,\"stalled\":%.0f}",
                      r.outcome.c_str(), r.seconds, r.frames, r.kills, r.exp, r.gold, r.stars, r.heroHp, r.heroMaxHp,
                      r.stalledSeconds);
    } else {
        std::snprintf(text, sizeof text,
                      "outcome %s, %.2f s, %llu frames, %d kills, %d exp, %d gold, %d stars, hero hp %d/%d",
                      r.outcome.c_str(), r.seconds, r.frames, r.kills, r.exp, r.gold, r.stars, r.heroHp, r.heroMaxHp);
        if (r.stalledSeconds > 0.0) {
            const std::size_t used = std::strlen(text);
            std::snprintf(text + used, sizeof text - used, ", stalled %.0f s", r.stalledSeconds);
        }
    }
    return text;
}

BattleRun::BattleRun(engine::RefPtr<GameLayer> battle, Options options)
    : _battle(std::move(battle)), _options(std::move(options))
{
    // A replay takes precedence over the bot; with both, two sources would press the same keys.
    if (_options.bot && !_options.replay) _bot = std::make_unique<BattleBot>(_options.seed);
    _recording.selection = _options.selection;
    _recording.dt = _options.dt;
    _recording.debugKeys = _options.debugKeys;
    install();
}

// Covers a run dropped before its battle ended; after end() the call does nothing.
BattleRun::~BattleRun() { finish(); }

void BattleRun::install()
{
    BattleScreens& screens = BattleScreens::current();
    _saved = screens;
    screens.openResult = [this](const BattleSettlement& settled) {
        _resultShown = true;
        _summary.exp = settled.battleExp;
        _summary.gold = settled.battleGold;
        _summary.stars = settled.stars;
        if (_saved.openResult) _saved.openResult(settled);
    };
    screens.leave = [this](BattleExit exit) {
        _left = true;
        if (_saved.leave) _saved.leave(exit);
    };
    screens.openDialog = [this](const std::string& text, BattleExit first, BattleExit second) {
        _left = true;
        if (_saved.openDialog) _saved.openDialog(text, first, second);
    };
    // The offer is declined: the defeat follows.
    screens.openSaveMe = [](bool, bool) {};
    screens.openPause = [](bool) {};
    if (_options.record) {
        events().setInputObserver([this](const engine::EventDispatcher::Input& input) {
            if (_ended) return;
            _recording.events.push_back(ReplayEvent{_summary.frames + 1, input});
        });
    }
}

void BattleRun::restore()
{
    BattleScreens& screens = BattleScreens::current();
    // Only the seams this run replaced go back; others may have changed since.
    screens.openResult = _saved.openResult;
    screens.leave = _saved.leave;
    screens.openDialog = _saved.openDialog;
    screens.openSaveMe = _saved.openSaveMe;
    screens.openPause = _saved.openPause;
    if (_options.record) events().setInputObserver({});
}

void BattleRun::beforeFrame()
{
    if (_ended) return;
    const unsigned long long frame = _summary.frames + 1;
    if (frame == 1) return;
    if (_options.replay) {
        const std::vector<ReplayEvent>& list = _options.replay->events;
        for (; _nextEvent < list.size() && list[_nextEvent].frame <= frame; ++_nextEvent) {
            const engine::EventDispatcher::Input& in = list[_nextEvent].input;
            using Kind = engine::EventDispatcher::Input::Kind;
            switch (in.kind) {
                case Kind::KeyPressed: events().handleKeyPressed(in.key); break;
                case Kind::KeyReleased: events().handleKeyReleased(in.key); break;
                case Kind::TouchBegan: events().handleTouchBegan(in.id, in.position); break;
                case Kind::TouchMoved: events().handleTouchMoved(in.id, in.position); break;
                case Kind::TouchEnded: events().handleTouchEnded(in.id, in.position); break;
                case Kind::TouchCancelled: events().handleTouchCancelled(in.id, in.position); break;
            }
        }
    } else if (_bot && _battle->getModel().getHero() != nullptr) {
        _bot->step(_battle->getModel(), _battle->getControls(), _options.dt);
    }
}

void BattleRun::afterFrame()
{
    if (_ended) return;
    ++_summary.frames;
    _summary.seconds += _options.dt;
    watchForStall();
    if (_resultShown || _left) end();
}

void BattleRun::watchForStall()
{
    long long total = 0;
    int enemies = 0;
    if (const Character* hero = _battle->getModel().getHero()) total += hero->getHp();
    if (const Character* ally = _battle->getModel().getAlly()) total += ally->getHp();
    if (const DefenseTower* tower = _battle->getModel().getTower()) total += tower->getHp();
    for (const engine::RefPtr<engine::Node>& node : _battle->getModel().getEnemyLayer()->getChildren()) {
        const auto* enemy = dynamic_cast<const Enemy*>(node.get());
        if (enemy == nullptr || enemy->getHp() < 1) continue;
        total += enemy->getHp();
        ++enemies;
    }
    _stall.frame(total, enemies, _options.dt);
    _summary.stalledSeconds = _stall.getStalledSeconds();
}

BattleSummary BattleRun::getSummary() const
{
    if (_ended) return _summary;
    BattleSummary now = _summary;
    now.kills = _battle->getModel().getKillCount();
    now.exp = _battle->getModel().getExpEarned();
    now.gold = _battle->getModel().getGoldEarned();
    if (_battle->getModel().getHero() != nullptr) {
        now.heroHp = _battle->getModel().getHero()->getHp();
        now.heroMaxHp = _battle->getModel().getHero()->getMaxHp();
    }
    return now;
}

void BattleRun::end()
{
    _summary.outcome = _battle->getModel().getOutcome() == BattleOutcome::Won ? "won" : "lost";
    _summary.kills = _battle->getModel().getKillCount();
    if (!_resultShown) {
        _summary.exp = _battle->getModel().getExpEarned();
        _summary.gold = _battle->getModel().getGoldEarned();
    }
    if (_battle->getModel().getHero() != nullptr) {
        _summary.heroHp = _battle->getModel().getHero()->getHp();
        _summary.heroMaxHp = _battle->getModel().getHero()->getMaxHp();
    }
    _ended = true;
    _recording.summary = formatSummary(_summary, false);
    finish();
}

void BattleRun::finish()
{
    if (_finished) return;
    // Set before the work, so the destructor's call after end() cannot restore the callbacks a
    // second time over ones installed since.
    _finished = true;
    restore();  // first: the bot's releases are not recorded
    if (_bot) _bot->releaseAll();
}

}  // namespace vellmoor
