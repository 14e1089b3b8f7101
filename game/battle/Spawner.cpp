/*
 * Feeds a wave onto the field through a repeating timer on the owner node. Each turn asks the
 * maker for one enemy and adds up its points, until the total is reached.
 */
#include "game/battle/Spawner.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/scene/Node.h"

namespace vellmoor {

void Spawner::start(engine::Node* owner, Wave wave, Maker maker)
{
    // Must run before _owner is replaced, so that the timer is cancelled on the node that holds
    // it.
    stop();
    _owner = owner;
    _wave = std::move(wave);
    _maker = std::move(maker);
    _alive = 0;
    _spawnedPoints = 0;
    if (_owner != nullptr) {
        _owner->schedule([this](float) { turn(); }, _interval, _timerKey);
    }
}

void Spawner::stop()
{
    if (_owner != nullptr) _owner->unschedule(_timerKey);
}

bool Spawner::isRunning() const { return _owner != nullptr && _owner->isScheduled(_timerKey); }

Spawner::Turn Spawner::turn()
{
    if (_alive >= _wave.maxEnemy) return Turn::Waiting;
    if (_wave.pool.empty() || !_maker) {
        stop();
        return Turn::Spent;
    }
    const int last = static_cast<int>(_wave.pool.size()) - 1;
    const Entry entry = _wave.pool[static_cast<std::size_t>(engine::Random::shared().nextInt(0, last))];
    const std::optional<int> points = _maker(entry);
    // The timer keeps running, so the next turn draws again.
    if (!points) return Turn::Failed;
    ++_alive;
    _spawnedPoints += *points;
    // The total can be overshot: at 9 of 10 points, an enemy worth 3 ends the wave at 12.
    if (_spawnedPoints >= _wave.totalPoint) {
        stop();
        return Turn::Spent;
    }
    return Turn::Spawned;
}

}  // namespace vellmoor
