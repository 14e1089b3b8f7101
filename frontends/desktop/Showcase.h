#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace desktop {

// A renderer test bench (--showcase): the shipped hero and an enemy playing
// their animations, text in a system font with an outline and in the bitmap
// font, a button, a radial progress timer, a clipped sprite and particles.
// Needs the game's search paths. S (or the button) makes the hero attack.
engine::RefPtr<engine::Scene> createShowcaseScene();

}  // namespace desktop
