#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace vellmoor {
class BattleModel;
}

namespace vellmoor::sim {

// The --trace lines of one battle: after every frame, the waves started, the
// state a boss entered, every kill and the ally's fall; at the end, what the
// hero lost to each kind of enemy and attack.
class BattleTrace {
public:
    explicit BattleTrace(const BattleModel& model);

    // After a frame, at the battle's clock.
    void afterFrame(double seconds);
    // The hit points the hero lost, by who took them.
    void printHpLost() const;

private:
    void traceWaves(double seconds);
    void traceBoss(double seconds);
    void traceKills(double seconds);
    void followHeroHp();

    const BattleModel& _model;
    int _waves = 0;
    std::string _bossState;
    int _kills = 0;
    int _allyKills = 0;
    std::size_t _printedKills = 0;
    bool _allyGone = false;
    int _heroHp = 0;
    std::map<std::string, long> _taken;            // by the kind of enemy that last hit the hero
    std::map<std::uint64_t, std::string> _kindOf;  // enemy serial -> kind (with " (boss)")
};

}  // namespace vellmoor::sim
