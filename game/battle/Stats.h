#pragma once

// Moved to game/common/Stats.h; this forwarding header goes once the branches in flight include
// the new place.
#include "game/common/Stats.h"
