/*
 * Guards the skeleton's rectangle query: the slot must exist and show a bounding-box attachment
 * that has vertices, otherwise box stays as the caller filled it.
 */
#include "game/actors/bosses/SlotBox.h"

#include "engine/skeleton/SkeletonNode.h"

namespace vellmoor {

bool getSlotBox(engine::SkeletonNode& skeleton, const engine::Slot* slot, engine::BoxRect& box)
{
    if (slot == nullptr) return false;
    const engine::Attachment* attachment = slot->getAttachment();
    if (attachment == nullptr || attachment->type != engine::AttachmentType::BoundingBox ||
        attachment->vertices.empty())
        return false;
    return skeleton.getBoundingRect(*slot, box);
}

}  // namespace vellmoor
