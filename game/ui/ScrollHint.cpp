/*
 * Places two chevrons over a list and shows each one only while the list can scroll further that
 * way. attach builds the hint, adds it beside the list and schedules it; from then on update reads
 * the list's size, scroll position and box anew each frame. The list is held by a plain pointer,
 * so it must live as long as the hint is updated.
 */
#include "game/ui/ScrollHint.h"

#include <algorithm>
#include <cmath>

#include "engine/sprites/Sprite.h"
#include "engine/ui/ListView.h"

namespace vellmoor {

float ScrollHint::wholeItems(float room, float item)
{
    if (!(item > 0.0f)) return room;
    // Room 250 with items of 100 gives 200; room 60 still gives 100, which is more than the room.
    return std::max(1.0f, std::floor(room / item)) * item;
}

engine::RefPtr<ScrollHint> ScrollHint::attach(engine::ListView* list)
{
    if (list == nullptr || list->getParent() == nullptr) return nullptr;
    engine::RefPtr<ScrollHint> hint(new ScrollHint(list));
    if (!hint->init() || !hint->build()) return nullptr;
    list->getParent()->addChild(hint.get(), list->getLocalZOrder() + 1);
    hint->scheduleUpdate();
    // Sets visibility and places at once, so the chevrons are right before the first scheduled
    // update.
    hint->update(0.0f);
    return hint;
}

bool ScrollHint::build()
{
    _before = engine::Sprite::create(_image);
    _after = engine::Sprite::create(_image);
    if (!_before || !_after) return false;
    // The picture points right (or down, turned): the one before the list's start points back.
    const bool vertical = _list->getDirection() == engine::ListView::Direction::Vertical;
    _after->setRotation(vertical ? 90.0f : 0.0f);
    _before->setRotation(vertical ? -90.0f : 180.0f);
    addChild(_before.get());
    addChild(_after.get());
    return true;
}

// Tells the chevron's own flag as the last update left it; a hidden parent does not change the
// answer.
bool ScrollHint::showsBefore() const { return _before && _before->isVisible(); }
bool ScrollHint::showsAfter() const { return _after && _after->isVisible(); }

void ScrollHint::update(float dt)
{
    Node::update(dt);
    _time += dt;
    const bool vertical = _list->getDirection() == engine::ListView::Direction::Vertical;
    const engine::Size view = _list->getContentSize();
    const engine::Size inner = _list->getInnerContainerSize();
    // The half unit keeps rounding in the sizes from passing for scrollable content.
    const bool scrolls =
        _list->isVisible() && (vertical ? inner.height > view.height + 0.5f : inner.width > view.width + 0.5f);
    // 0 at the list's start (its top when vertical), 100 at its end.
    const float at = vertical ? _list->getScrolledPercentVertical() : _list->getScrolledPercentHorizontal();
    _before->setVisible(scrolls && at > _endSlack);
    // In mid-list both chevrons show; at 0.5 percent only this one does, as that still counts as
    // the start.
    _after->setVisible(scrolls && at < 100.0f - _endSlack);
    const engine::BoxRect box = _list->getBoundingBox();
    // Eases from 0 at the start to the full 8 units at 0.45 s and back to 0 at 0.9 s; it is never
    // negative, so the chevrons move only outwards from their inset.
    const float swing = _nudge * 0.5f * (1.0f - std::cos(_time * 3.14159265f / _nudgeTime));
    if (vertical) {
        _before->setPosition(box.getMidX(), box.getMaxY() - _inset + swing);
        _after->setPosition(box.getMidX(), box.getMinY() + _inset - swing);
    } else {
        _before->setPosition(box.getMinX() + _inset - swing, box.getMidY());
        _after->setPosition(box.getMaxX() - _inset + swing, box.getMidY());
    }
}

}  // namespace vellmoor
