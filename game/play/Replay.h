#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "game/play/BattleSelection.h"

namespace vellmoor {

// One input of a recorded battle: delivered just before the battle's frame
// of that number (frame 1 is the first frame the battle's screen is on).
struct ReplayEvent {
    unsigned long long frame = 0;
    engine::EventDispatcher::Input input;
};

// A battle's inputs with what it takes to play them again: the selection,
// the seed, the frame time and whether the debug keys were on. The text
// format is described in docs/replay-format.md.
struct Replay {
    static constexpr int _version = 1;
    static constexpr std::string_view _magic = "vellmoor-replay";
    // Replays past these are refused as damaged.
    static constexpr std::size_t _maxBytes = 64u << 20;
    static constexpr unsigned long long _maxFrame = 1ull << 40;
    // The most inputs one frame may hold (a hand gives a few).
    static constexpr std::size_t _maxInputsPerFrame = 1024;

    BattleSelection selection;  // zone, stage, difficulty, hero, ally and seed always set
    float dt = 1.0f / 60.0f;
    bool debugKeys = false;
    std::vector<ReplayEvent> events;
    // The summary line printed at the recorded battle's outcome; empty when
    // the recording stopped before one.
    std::string summary;
};

// The file's text.
std::string writeReplay(const Replay& replay);
// Reads a replay's text; none with a one-line reason when it is not a
// replay of this format, of a newer version, or damaged.
std::optional<Replay> readReplay(std::string_view text, std::string& error);

// Ends a replay's lines with the checksum line that seals them.
std::string sealReplay(std::string lines);

// The same through a file; errors name it.
bool saveReplay(const std::string& path, const Replay& replay, std::string& error);
std::optional<Replay> loadReplay(const std::string& path, std::string& error);

// Key names of the format ("Left", "S", "Digit1", ...); empty / none for
// others.
std::string_view keyName(engine::KeyCode key);
std::optional<engine::KeyCode> findKey(std::string_view name);

}  // namespace vellmoor
