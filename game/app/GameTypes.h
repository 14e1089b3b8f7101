#pragma once

// Moved to game/common/GameTypes.h; this forwarding header goes once the branches in flight include
// the new place.
#include "game/common/GameTypes.h"
