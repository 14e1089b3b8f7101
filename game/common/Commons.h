#pragma once

#include <string>

#include "game/common/GameTypes.h"

namespace vellmoor {

// Global tuning values of the combat code, read once at start-up from
// "configs/commons.plist", and the class-name tables.
namespace Commons {

inline constexpr const char* _file = "configs/commons.plist";

// The sixteen values, named as in the file: push-back speeds of a hit
// reaction, a block, a knock-down and an evasion; the window after take-off
// in which the hero accepts an air attack and the wait for the next combo
// input (seconds); the percent of kills that drop a collectible; the enemy
// experience and gold formulas; the hero's speed in a moving attack; the
// animation speeds of normal attacks, skills and the dash.
struct Tuning {
    int AttackedMove = 0;
    int BlockMove = 0;
    int FallMove = 0;
    int EvadeMove = 0;
    float AttackJumpStart = 0.0f;
    float AttackJumpEnd = 0.0f;
    float WaitForNextAttack = 0.0f;
    int CollectibleDropRate = 0;
    float EnemyExpParam1 = 0.0f;
    float EnemyExpParam2 = 0.0f;
    float EnemyGoldParam1 = 0.0f;
    float EnemyGoldParam2 = 0.0f;
    int AttackMove = 0;
    float TimeScaleNormalAtk = 1.0f;
    float TimeScaleSkill = 1.0f;
    float TimeScaleDash = 1.0f;
};

// The values the last load read (the defaults above before one). They
// change only through load, which start-up calls once.
const Tuning& tuning();

// Reads all sixteen values. A missing file, a missing key or a value of the
// wrong kind throws engine::ContentError naming the file and the key; the
// values already set are then left as they were.
void load();

// The stem of every per-class file, skeleton and icon name.
const std::string& getPlayerName(PlayerType type);
const std::string& getAllyName(AllyType type);

}  // namespace Commons

}  // namespace vellmoor
