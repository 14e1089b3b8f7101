#include "game/actors/BaseGameObject.h"

#include "game/services/SkeletonManager.h"

namespace vellmoor {

bool BaseGameObject::init()
{
    if (!Node::init()) return false;
    _skeleton = SkeletonManager::getInstance().newSkeleton(getSkeletonName(), getSkeletonIndex());
    if (!_skeleton) return false;
    _skeleton->setPosition(0.0f, 0.0f);
    addChild(_skeleton.get());
    _bodySlot = _skeleton->findSlot(_bodySlotName);
    return true;
}

void BaseGameObject::update(float /*dt*/) { refreshBodyBox(); }

void BaseGameObject::refreshBodyBox()
{
    if (getBoxForSlot(_bodySlot, _bodyBox)) _bodyMeasured = true;
}

engine::BoxRect BaseGameObject::getBodyBox() const
{
    if (!hasBody()) return {};
    return getNodeToParentTransform().apply(_bodyBox);
}

bool BaseGameObject::getBoxForSlot(const engine::Slot* slot, engine::BoxRect& box) const
{
    if (slot == nullptr || !_skeleton) return false;
    const engine::Attachment* attachment = slot->getAttachment();
    // Only a bounding box with corners counts; anything else leaves box alone.
    if (attachment == nullptr || attachment->type != engine::AttachmentType::BoundingBox ||
        attachment->vertices.empty())
        return false;
    // Walks the polygon in place: no buffer, whatever its size.
    return _skeleton->getBoundingRect(*slot, box);
}

}  // namespace vellmoor
