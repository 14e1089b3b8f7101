#pragma once

// The actors the battle drives. Kept in one place so that the battle's files
// include the actor modules the same way.
#include "game/actors/player/Player.h"

#if __has_include("game/actors/enemies/Enemy.h") && __has_include("game/actors/field/DefenseTower.h") && \
    __has_include("game/actors/field/CollectibleObject.h")
#include "game/actors/enemies/Enemy.h"
#include "game/actors/field/CollectibleObject.h"
#include "game/actors/field/DefenseTower.h"
#define VELLMOOR_BATTLE_HAS_ENEMIES 1
#else
#define VELLMOOR_BATTLE_HAS_ENEMIES 0
#endif
