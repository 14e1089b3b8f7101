#pragma once

// The actors the battle drives, included the same way by the battle's files.
#include "game/actors/allies/Ally.h"
#include "game/actors/enemies/Enemy.h"
#include "game/actors/field/CollectibleObject.h"
#include "game/actors/field/DefenseTower.h"
#include "game/actors/player/Player.h"
