/*
 * Moves a node by fading noise around the position that startWithTarget records. update works from
 * that origin, never from the current place, so offsets do not add up.
 */
#include "game/battle/ViewShake.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "game/services/ActionShake.h"

namespace vellmoor {

engine::RefPtr<ViewShake> ViewShake::create(float duration, float magnitude)
{
    return engine::RefPtr<ViewShake>(new ViewShake(std::max(0.0f, duration), std::max(0.0f, magnitude)));
}

void ViewShake::run(engine::Node* node, float duration, float magnitude)
{
    if (node == nullptr) return;
    // The node has to be back in place before the new shake starts, or a jittered position would
    // be recorded as its origin.
    node->stopAllActionsByTag(_tag);
    engine::RefPtr<ViewShake> shake = create(duration, magnitude);
    shake->setTag(_tag);
    node->runAction(shake.get());
}

void ViewShake::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (target != nullptr) _origin = target->getPosition();
}

void ViewShake::update(float progress)
{
    engine::Node* target = getTarget();
    if (target == nullptr) return;
    const float p = std::clamp(progress, 0.0f, 1.0f);
    if (p >= 1.0f) {
        target->setPosition(_origin);
        return;
    }
    // With magnitude 10, half way through leaves 0.5 x 10 = 5 as the largest offset on each axis.
    const float m = (1.0f - p) * _magnitude;
    const float t = p * _duration * _speed;
    // The noise lies between -1 and 1.
    const float dx = ActionShake::noise(t, 0.5f);
    const float dy = ActionShake::noise(0.5f, t + 37.0f);
    target->setPosition(_origin.x + dx * m, _origin.y + dy * m);
}

void ViewShake::stop()
{
    // Done before the base stop, which may clear the target.
    if (engine::Node* target = getTarget()) target->setPosition(_origin);
    engine::ActionInterval::stop();
}

}  // namespace vellmoor
