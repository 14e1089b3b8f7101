#pragma once

#include <optional>
#include <string>

#include "game/common/GameTypes.h"

namespace vellmoor {

// The names a player or a command line uses for the choices of a battle.
// Hero and ally names are the class-name tables of Commons; each lookup also
// takes the choice's number.
namespace SelectionNames {

// "swordman" .. "archer", or 0 .. 4.
std::optional<PlayerType> findHero(const std::string& text);
// "ally-archer" .. "ally-tanker", or 0 .. 2; "none" is BattleSelection::_noAlly.
std::optional<int> findAlly(const std::string& text);
// "easy", "hard", "insane", or 0 .. 2.
std::optional<int> findDifficulty(const std::string& text);

// "easy", "hard", "insane"; empty for another index.
const std::string& getDifficultyName(int difficulty);
inline constexpr int DifficultyCount = 3;

// The names joined with separator, for usage texts ("swordman|warrius|...").
std::string listHeroes(const std::string& separator);
std::string listAllies(const std::string& separator);
std::string listDifficulties(const std::string& separator);

}  // namespace SelectionNames

}  // namespace vellmoor
