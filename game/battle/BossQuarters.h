#pragma once

// Moved to game/actors/bosses/BossQuarters.h; this forwarding header goes once the branches in flight include
// the new place.
#include "game/actors/bosses/BossQuarters.h"
