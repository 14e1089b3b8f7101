#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace vellmoor {

// The enemy spawner of one wave: every 0.5 s, while fewer than the wave's
// maximum are alive, one enemy drawn uniformly from the wave's pool is made;
// once the points spawned reach the wave's total the spawner stops.
//
// The spawner runs as the repeating timer "randomEnemy" of its owner node.
// Starting a wave always replaces the timer (an engine timer re-registered
// under a live key keeps its old callback and would go on drawing from the
// previous wave), and the turn reads the wave the spawner holds now.
class Spawner {
public:
    static constexpr const char* _timerKey = "randomEnemy";
    static constexpr float _interval = 0.5f;

    struct Entry {
        int kind = 0;
        int statsVariant = 0;
    };
    struct Wave {
        int maxEnemy = 0;
        int totalPoint = 0;
        std::vector<Entry> pool;
    };
    // Makes and places the enemy of an entry; its point value, or none when
    // it could not be made.
    using Maker = std::function<std::optional<int>(const Entry&)>;

    enum class Turn { Waiting, Spawned, Failed, Spent };

    // alive = 0, spawned points = 0, and the timer (re)started on owner.
    void start(engine::Node* owner, Wave wave, Maker maker);
    // Cancels the timer.
    void stop();
    // One turn of the timer (public for the battle's tests).
    Turn turn();

    // An enemy of the wave died (summoned ones are not counted). Enemies left
    // from an earlier wave may die after a new one started: the count never
    // goes below 0, so they cannot lift the new wave's limit.
    void enemyDied()
    {
        if (_alive > 0) --_alive;
    }
    int getAliveEnemies() const { return _alive; }
    void setAliveEnemies(int alive) { _alive = alive; }
    int getSpawnedPoints() const { return _spawnedPoints; }
    const Wave& getWave() const { return _wave; }
    bool isRunning() const;

private:
    engine::Node* _owner = nullptr;
    Wave _wave;
    Maker _maker;
    int _alive = 0;
    int _spawnedPoints = 0;
};

}  // namespace vellmoor
