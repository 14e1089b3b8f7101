#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/play/BattleSelection.h"
#include "game/play/Replay.h"

namespace vellmoor::sim {

// What vellmoor-sim was asked to play.
struct SimOptions {
    // Bounds of the frame time and of the time limit: a frame count stays far
    // below what the counters hold.
    static constexpr float _minDt = 1e-4f;
    static constexpr float _maxDt = 0.1f;
    static constexpr float _maxSecondsLimit = 86400.0f;

    std::string content = "content";
    // Zone 1, stage 1, easy, the swordman, no ally and seed 1 unless the
    // command line chooses otherwise.
    BattleSelection battle = defaultBattle();
    float dt = 1.0f / 60.0f;
    float maxSeconds = 900.0f;
    bool json = false;
    bool trace = false;
    bool help = false;
    std::string expect = "any";    // won, lost or any
    std::string record;            // write the battle's inputs to this replay file
    std::string replayPath;        // play this replay file's battle and inputs instead of the bot
    std::optional<Replay> replay;  // replayPath's contents (read by the program)
    bool dtGiven = false;
    bool campaign = false;  // play the game through its screens from a fresh save
    int zones = 0;          // --campaign: zones to play (0: all)
    int stages = 0;         // --campaign: stages of the last zone played (0: all)
    int attempts = 5;       // --campaign: attempts per stage before it stops

    static BattleSelection defaultBattle();
    // Frames the run may take: the time limit in frames of dt, plus the first.
    unsigned long long maxFrames() const;
};

// Parses the command line (without the program name). On a mistake returns
// none and sets error to a one-line reason.
std::optional<SimOptions> parseOptions(const std::vector<std::string>& args, std::string& error);

// The usage text.
std::string usageText();

}  // namespace vellmoor::sim
