#include "engine/actions/FollowAction.h"

#include <algorithm>

#include "engine/scene/NodeServices.h"

namespace engine {

Follow::Follow(Node* followed, const BoxRect& bounds) : _followed(followed), _bounds(bounds) {}

RefPtr<Follow> Follow::create(Node* followed, const BoxRect& bounds)
{
    return RefPtr<Follow>(new Follow(followed, bounds));
}

void Follow::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    if (!_hasViewSize) _viewSize = NodeServices::current().getWinSize();
}

void Follow::step(float)
{
    if (!_target || !_followed) return;
    const Vector2 half(_viewSize.width * 0.5f, _viewSize.height * 0.5f);
    Vector2 p = half - _followed->getPosition();
    if (_bounds.width > 0.0f || _bounds.height > 0.0f) {
        // The target may move between showing the rectangle's right/top edge
        // at the window's edge and its left/bottom edge at the origin; a
        // rectangle narrower than the window stays centred.
        const float minX = _viewSize.width - _bounds.getMaxX();
        const float maxX = -_bounds.getMinX();
        const float minY = _viewSize.height - _bounds.getMaxY();
        const float maxY = -_bounds.getMinY();
        p.x = minX <= maxX ? std::clamp(p.x, minX, maxX) : (minX + maxX) * 0.5f;
        p.y = minY <= maxY ? std::clamp(p.y, minY, maxY) : (minY + maxY) * 0.5f;
    }
    _target->setPosition(p);
}

bool Follow::isDone() const { return !_followed || !_followed->isRunning(); }

}  // namespace engine
