/*
 * Passes vibration requests to a single callback shared by the whole program; while none is set, a
 * request does nothing.
 */
#include "game/actors/player/PlayerContent.h"

namespace vellmoor {

namespace {

PlayerContent::Vibrator& vibrator()
{
    static PlayerContent::Vibrator source;
    return source;
}

}  // namespace

void PlayerContent::vibrate(float seconds)
{
    if (vibrator()) vibrator()(seconds);
}

void PlayerContent::setVibrator(Vibrator source) { vibrator() = std::move(source); }

void PlayerContent::reset() { vibrator() = nullptr; }

}  // namespace vellmoor
