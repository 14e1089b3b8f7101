#pragma once

// Moved to game/common/StatsManager.h; this forwarding header goes once the branches in flight include
// the new place.
#include "game/common/StatsManager.h"
