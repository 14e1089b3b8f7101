#pragma once

// Moved to game/progression/CommonsSfx.h; this forwarding header goes once the branches in flight
// include the new place.
#include "game/progression/CommonsSfx.h"
