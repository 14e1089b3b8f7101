#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "game/battle/BattleScreens.h"
#include "game/play/BattleBot.h"
#include "game/play/Replay.h"
#include "game/play/StallWatch.h"

namespace vellmoor {

class GameLayer;

// How a battle went, as the simulator and the desktop print it.
struct BattleSummary {
    std::string outcome = "timeout";  // won, lost or timeout
    double seconds = 0.0;
    unsigned long long frames = 0;
    int kills = 0;
    int exp = 0;
    int gold = 0;
    int stars = 0;
    int heroHp = 0;
    int heroMaxHp = 0;
    // The longest stretch of game seconds with enemies on the field in which
    // nobody lost a hit point, when it reached StallWatch::_stallSeconds: the
    // battle stalled (a fault: neither side could reach the other). 0 otherwise.
    double stalledSeconds = 0.0;
};

// "outcome won, 87.90 s, 5274 frames, ..." (", stalled 812 s" when it
// stalled) or its JSON object.
std::string formatSummary(const BattleSummary& summary, bool json);

// One battle played frame by frame at a fixed frame time, its hero driven by
// the bot, by a replay's inputs or by whoever sends input (a person at the
// desktop), the inputs recorded on request. The simulator and the desktop
// drive it alike, so the same selection and seed play the same battle:
//   beforeFrame(); director.mainLoop(getDt()); afterFrame();
// Frame 1 is the first frame after the battle was opened; no bot or replayed
// input reaches it (the battle's screen comes on). An input that arrives
// between frames belongs to the next frame.
//
// While it runs, the save-me offer is declined (the battle goes on to its
// defeat) and the pause pop-up does not open, so a battle never waits for a
// screen the other executable lacks. The battle's other seams keep working.
class BattleRun {
public:
    struct Options {
        float dt = 1.0f / 60.0f;
        bool bot = false;
        std::uint32_t seed = 1;        // the bot's own generator
        std::optional<Replay> replay;  // inputs to play back (then no bot)
        bool record = false;           // keep every input (getRecording)
        BattleSelection selection;     // the recording's header
        bool debugKeys = false;        // the recording's header
    };

    BattleRun(engine::RefPtr<GameLayer> battle, Options options);
    ~BattleRun();
    BattleRun(const BattleRun&) = delete;
    BattleRun& operator=(const BattleRun&) = delete;

    void beforeFrame();
    void afterFrame();

    float getDt() const { return _options.dt; }
    // The battle has reached its result (or left its screen); the summary is final.
    bool isOver() const { return _ended; }
    unsigned long long getFramesRun() const { return _summary.frames; }
    // The summary so far; with the outcome once isOver.
    BattleSummary getSummary() const;
    GameLayer& getBattle() const { return *_battle; }
    // The inputs recorded so far, with the summary once over.
    const Replay& getRecording() const { return _recording; }
    // Lets go of the bot's keys and stops listening (also at destruction).
    void finish();

private:
    void install();
    void restore();
    void end();
    // Follows the hit points of every fighter for the stall watch.
    void watchForStall();

    engine::RefPtr<GameLayer> _battle;
    Options _options;
    std::unique_ptr<BattleBot> _bot;
    std::size_t _nextEvent = 0;
    Replay _recording;
    BattleSummary _summary;
    bool _resultShown = false;  // set inside a frame by the result seam
    bool _left = false;         // the battle led somewhere else
    bool _ended = false;
    bool _finished = false;
    StallWatch _stall;
    BattleScreens _saved;  // the seams as they were before the run
};

}  // namespace vellmoor
