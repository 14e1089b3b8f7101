#pragma once

#include <cstdint>
#include <optional>

#include "game/common/GameTypes.h"

namespace vellmoor {

// The battle a player (or a tool) chooses: what the stage select, the
// character select and the ally screen would have set. A field left empty
// keeps the choice the game has already (the saved hero and ally, the stage
// manager's current zone, stage and difficulty).
struct BattleSelection {
    static constexpr int _noAlly = -1;
    static constexpr int _maxLevel = 100;

    std::optional<int> zone;        // from 1, as the stage select shows it
    std::optional<int> stage;       // from 1
    std::optional<int> difficulty;  // Difficulty::_easyIndex .. _insaneIndex
    std::optional<PlayerType> hero;
    std::optional<int> ally;            // an AllyType, or _noAlly
    std::optional<int> level;           // the hero's level (1 to _maxLevel): stored as its records at that level
    std::optional<std::uint32_t> seed;  // the run's random seed (the front end seeds the engine with it)

    // True when anything about the battle itself is chosen (the seed alone is not).
    bool choosesBattle() const { return zone || stage || difficulty || hero || ally || level; }
};

}  // namespace vellmoor
