#include "game/actors/BaseGameObject.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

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
    if (slot == nullptr || slot->getAttachment() == nullptr || !_skeleton) return false;
    // Boxes are small polygons: measure them on the stack, and only a large
    // one on the heap.
    std::array<engine::Vector2, 16> local;
    std::vector<engine::Vector2> large;
    engine::Vector2* vertices = local.data();
    std::size_t count = _skeleton->computeWorldVertices(*slot, vertices, local.size());
    if (count == 0) return false;  // the slot shows something that is not a box
    if (count > local.size()) {
        large.resize(count);
        vertices = large.data();
        count = _skeleton->computeWorldVertices(*slot, vertices, large.size());
    }
    float minX = std::numeric_limits<float>::max();
    float minY = minX;
    float maxX = -std::numeric_limits<float>::max();
    float maxY = maxX;
    for (std::size_t i = 0; i < count; ++i) {
        minX = std::min(minX, vertices[i].x);
        minY = std::min(minY, vertices[i].y);
        maxX = std::max(maxX, vertices[i].x);
        maxY = std::max(maxY, vertices[i].y);
    }
    box = {minX, minY, maxX - minX, maxY - minY};
    return true;
}

}  // namespace vellmoor
