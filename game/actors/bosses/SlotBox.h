#pragma once

#include "engine/base/BoxRect.h"

namespace engine {
class SkeletonNode;
class Slot;
}  // namespace engine

namespace vellmoor {

// box becomes the enclosing rectangle (in the skeleton's own coordinates) of
// the bounding box the slot of an effect skeleton shows; unchanged, and
// false, when the slot is null or shows no bounding box. The rule of the
// actors' own boxes.
bool getSlotBox(engine::SkeletonNode& skeleton, const engine::Slot* slot, engine::BoxRect& box);

}  // namespace vellmoor
