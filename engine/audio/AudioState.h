/*
 * Names a sound's states, Error at -1, the rest from 0.
 */
#pragma once

namespace engine {

enum class AudioState { Error = -1, Initializing, Playing, Paused };

}  // namespace engine
