/*
 * Prints the changes of a running battle by comparing the model, after each frame, with values
 * remembered from earlier ones. afterFrame runs the wave, boss, kill and hero steps in that order,
 * and each step works from its own remembered fields. The hero step prints nothing: it adds up
 * losses in a table that printHpLost writes out on request.
 */
#include "tools/sim/BattleTrace.h"

#include <cstdio>
#include <vector>

#include "game/actors/bosses/NamedState.h"
#include "game/actors/enemies/Enemy.h"
#include "game/actors/player/Player.h"
#include "game/battle/BattleModel.h"
#include "game/battle/StageManager.h"

namespace vellmoor::sim {

// Starting from the model's current values keeps waves already begun from being reported, and a
// battle without an ally from reporting its fall.
BattleTrace::BattleTrace(const BattleModel& model)
    : _model(model),
      _waves(model.getWavesStarted()),
      _allyGone(model.getAlly() == nullptr),
      _heroHp(model.getHero() ? model.getHero()->getHp() : 0)
{
}

void BattleTrace::afterFrame(double seconds)
{
    traceWaves(seconds);
    traceBoss(seconds);
    traceKills(seconds);
    followHeroHp();
    if (!_allyGone && _model.getAlly() == nullptr) {
        _allyGone = true;
        std::printf("trace t=%.2f the ally has fallen and left the battle\n", seconds);
    }
}

void BattleTrace::traceWaves(double seconds)
{
    if (_model.getWavesStarted() == _waves) return;
    _waves = _model.getWavesStarted();
    const StageManager& stages = StageManager::getInstance();
    std::printf("trace t=%.2f wave %d (fight point %d, wave %d)\n", seconds, _waves, stages.getFightPointIndex() + 1,
                stages.getWaveIndex() + 1);
}

void BattleTrace::traceBoss(double seconds)
{
    // The state a boss has entered, by name.
    for (const engine::RefPtr<engine::Node>& node : _model.getEnemyLayer()->getChildren()) {
        const auto* enemy = dynamic_cast<const Enemy*>(node.get());
        if (enemy == nullptr || !enemy->isBoss()) continue;
        const char* name = stateName(enemy->getStateMachine().getCurrentState());
        // A state without a name leaves _bossState alone, so passing through one and back to the
        // same named state prints no second line.
        if (name != nullptr && _bossState != name) {
            _bossState = name;
            std::printf("trace t=%.2f boss %s (attack %d, hp %d/%d)\n", seconds, name, enemy->getCurrentAttack(),
                        enemy->getHp(), enemy->getMaxHp());
        }
        break;
    }
}

void BattleTrace::traceKills(double seconds)
{
    // Every kill since the last frame, however many fell in it.
    const std::vector<BattleModel::Kill>& allKills = _model.getKills();
    // The index outlives the call and counts on the list only growing: with 3 printed and 5
    // listed, entries 3 and 4 are printed now.
    for (; _printedKills < allKills.size(); ++_printedKills) {
        const BattleModel::Kill& kill = allKills[_printedKills];
        if (kill.byAlly) {
            std::printf("trace t=%.2f ally kill %d (alive %d): %s\n", seconds, ++_allyKills, _model.getAliveEnemies(),
                        _model.describeKill(kill).c_str());
        } else {
            std::printf("trace t=%.2f kill %d (alive %d): %s\n", seconds, ++_kills, _model.getAliveEnemies(),
                        _model.describeKill(kill).c_str());
        }
    }
}

void BattleTrace::followHeroHp()
{
    // Kinds are noted while the enemies are in the layer, so a hit can still be named after its
    // enemy has left.
    for (const engine::RefPtr<engine::Node>& node : _model.getEnemyLayer()->getChildren()) {
        if (const auto* enemy = dynamic_cast<const Enemy*>(node.get())) {
            _kindOf.emplace(enemy->getSerial(), getEnemyName(enemy->getType()) +
                                                    (enemy->isBoss() ? std::string(" (boss)") : std::string()));
        }
    }
    const Player* hero = _model.getHero();
    if (hero == nullptr) return;
    if (hero->getHp() < _heroHp) {
        const auto found = _kindOf.find(hero->getLastHitTaken().serial);
        const std::string who = found != _kindOf.end() ? found->second : std::string("other");
        // The whole drop since the last frame goes to the last hit: from 100 to 70 adds 30, even
        // if two enemies shared it.
        _taken[who + " attack " + std::to_string(hero->getLastHitTaken().attack)] += _heroHp - hero->getHp();
    }
    // Taken after healing too, so the next drop counts from the raised value.
    _heroHp = hero->getHp();
}

void BattleTrace::printHpLost() const
{
    for (const auto& [who, hp] : _taken) std::printf("trace hero hp lost to %s: %ld\n", who.c_str(), hp);
}

}  // namespace vellmoor::sim
