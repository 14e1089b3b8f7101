/*
 * One-shot actions that do their whole work in update(), whatever t they get: calling a function,
 * or showing, hiding or removing the target.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<CallFunc> CallFunc::create(std::function<void()> function)
{
    return RefPtr<CallFunc>(new CallFunc(std::move(function)));
}

void CallFunc::update(float)
{
    // Calling an empty std::function would throw, so it is skipped.
    if (_function) _function();
}

RefPtr<Show> Show::create() { return RefPtr<Show>(new Show()); }

void Show::update(float)
{
    if (_target) _target->setVisible(true);
}

RefPtr<Hide> Hide::create() { return RefPtr<Hide>(new Hide()); }

void Hide::update(float)
{
    if (_target) _target->setVisible(false);
}

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) { return RefPtr<RemoveSelf>(new RemoveSelf(cleanup)); }

void RemoveSelf::update(float)
{
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

}  // namespace engine
