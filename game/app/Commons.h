#pragma once

// Moved to game/common/Commons.h; this forwarding header goes once the branches in flight include
// the new place.
#include "game/common/Commons.h"
