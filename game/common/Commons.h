#pragma once

#include <string>

#include "game/common/GameTypes.h"

namespace vellmoor {

// Global tuning values of the combat code, read once at start-up from
// "configs/commons.plist", and the class-name tables.
namespace Commons {

inline constexpr const char* _file = "configs/commons.plist";

extern int AttackedMove;
extern int BlockMove;
extern int FallMove;
extern int EvadeMove;
extern float AttackJumpStart;
extern float AttackJumpEnd;
extern float WaitForNextAttack;
extern int CollectibleDropRate;
extern float EnemyExpParam1;
extern float EnemyExpParam2;
extern float EnemyGoldParam1;
extern float EnemyGoldParam2;
extern int AttackMove;
extern float TimeScaleNormalAtk;
extern float TimeScaleSkill;
extern float TimeScaleDash;

// Reads all sixteen values. A missing file, a missing key or a value of the
// wrong kind throws engine::ContentError naming the file and the key; the
// values already set are then left as they were.
void load();

// The stem of every per-class file, skeleton and icon name.
const std::string& getPlayerName(PlayerType type);
const std::string& getAllyName(AllyType type);

}  // namespace Commons

}  // namespace vellmoor
