/*
 * Plays a vertical slide on a layer as one sequence of a move or a wait and then the callback,
 * using the duration and direction of the latest init call, since init hands out one static
 * object.
 */
#include "game/ui/TransitionSlide.h"

#include <vector>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "game/ui/BaseLayer.h"

namespace vellmoor {

TransitionSlide* TransitionSlide::init(float duration, Direction direction)
{
    static TransitionSlide shared;
    shared._duration = duration;
    shared._direction = direction;
    return &shared;
}

void TransitionSlide::action(BaseLayer* layer, std::function<void()> onDone)
{
    if (!layer) return;
    const float height = layer->getContentSize().height;
    std::vector<engine::RefPtr<engine::FiniteTimeAction>> steps;
    if (_direction == Up) {
        steps.push_back(engine::MoveBy::create(_duration, engine::Vector2(0.0f, height)));
    } else if (_direction == Down) {
        // Lifted by its own height first, so the slide ends where the layer stood: at y 0 and
        // height 720 it jumps to 720 and moves back to 0.
        layer->setPositionY(layer->getPositionY() + height);
        steps.push_back(engine::MoveBy::create(_duration, engine::Vector2(0.0f, -height)));
    } else {
        // No movement of its own: only the completion, after the duration.
        steps.push_back(engine::DelayTime::create(_duration));
    }
    if (onDone) steps.push_back(engine::CallFunc::create(std::move(onDone)));
    layer->runAction(engine::Sequence::create(steps).get());
}

}  // namespace vellmoor
