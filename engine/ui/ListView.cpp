/*
 * Scrolls a row or column of widgets by moving one inner container behind the view, with the whole
 * state reduced to a single scroll offset along the list's direction. Adding, removing or
 * restyling items ends in refreshView, which resizes the container, places the items and clamps
 * the offset. Touches arrive from the list itself or through interceptTouchEvent and run
 * beginDrag, moveDrag and endDrag; the last one picks a bounce, a coast, a snap or rest. Animated
 * motion is set up by startAutoScroll, advanced by update and closed by finishAutoScroll, so it
 * needs the scheduled per-frame update. Drags and animation both move through moveToOffset, which
 * raises the movement events. Listeners may change or release the list, hence the self-references
 * and repeated state checks around callbacks.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/director/Director.h"
#include "engine/events/Touch.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {

// Scaled edges and size of an item in the inner container's coordinates, where y grows upwards.
struct ItemBox {
    float left, bottom, width, height;
};

// Steps back from the anchor position to the lower left corner: position x 50, anchor x 0.5 and
// scaled width 40 give left 30. Rotation is not taken into account.
ItemBox boxOf(const Widget& item)
{
    const Size& c = item.getContentSize();
    const float w = c.width * item.getScaleX();
    const float h = c.height * item.getScaleY();
    const Vector2& a = item.getAnchorPoint();
    const Vector2& p = item.getPosition();
    return {p.x - a.x * w, p.y - a.y * h, w, h};
}

// Scaled length along the scroll direction. Layout adds these up, so a scale change needs a
// refreshView before it affects the other items.
float alongLength(const Widget& item, bool vertical)
{
    const Size& c = item.getContentSize();
    return vertical ? c.height * item.getScaleY() : c.width * item.getScaleX();
}

}  // namespace

RefPtr<ListView> ListView::create()
{
    RefPtr<ListView> list(new ListView());
    if (!list->init()) return nullptr;
    return list;
}

// The base must be initialised before the container is added as a child. The container is held
// both as a child and by _inner, and stays separate from _items.
bool ListView::init()
{
    if (!Layout::init()) return false;
    setClippingEnabled(true);
    _inner = Layout::create();
    if (!_inner) return false;
    addChild(_inner.get());
    setTouchEnabled(true);
    return true;
}

// cleanup drops the scheduled update, so entering again has to restore it. The check avoids
// scheduling it twice when the list leaves and re-enters without a clean-up.
void ListView::onEnter()
{
    Layout::onEnter();
    if (!Director::getInstance().getScheduler().isUpdateScheduled(this)) scheduleUpdate();
}

void ListView::cleanup()
{
    // Its update goes away with the clean-up: no motion survives it.
    _touching = false;
    // A drag or a coast left set here would carry on from old values once the list is entered
    // again.
    _dragging = false;
    _interrupted = false;
    _autoScrolling = false;
    _pressedChild = nullptr;
    _samples.clear();
    Layout::cleanup();
}

// ---------------------------------------------------------------- items

void ListView::setDirection(Direction direction)
{
    if (_direction == direction) return;
    _direction = direction;
    // Tells whether the current gravity is one that places items across a vertical list; a
    // mismatch with the new direction falls back to centring.
    const bool acrossVertical =
        _gravity == Gravity::Left || _gravity == Gravity::Right || _gravity == Gravity::CenterHorizontal;
    if (acrossVertical != vertical()) _gravity = vertical() ? Gravity::CenterHorizontal : Gravity::CenterVertical;
    // The offset is read from the container's position, so zeroing it makes refreshView start the
    // new direction at offset 0 instead of reusing a coordinate of the old axis.
    if (_inner) _inner->setPosition(0.0f, 0.0f);
    refreshView();
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, _items.size()); }

// The item is held twice, by _items for order and by the container for drawing, and both must
// change together. Refusing an item that has a parent also stops the same widget from being
// inserted twice.
void ListView::insertCustomItem(Widget* item, std::size_t index)
{
    if (item == nullptr || item->getParent() != nullptr || item == this) return;
    index = std::min(index, _items.size());
    _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), RefPtr<Widget>(item));
    _inner->addChild(item);
    refreshView();
}

void ListView::removeItem(std::size_t index)
{
    if (index >= _items.size()) return;
    // This reference keeps the item alive after the erase, until the container has let go of it.
    RefPtr<Widget> item = _items[index];
    _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
    // Forgetting the pressed item prevents a later drag from cancelling the press of a widget that
    // has left the list.
    if (_pressedChild == item) _pressedChild = nullptr;
    _inner->removeChild(item.get(), true);
    refreshView();
}

void ListView::removeLastItem()
{
    // The size is unsigned, so size() - 1 on an empty list would wrap round to a huge index.
    if (!_items.empty()) removeItem(_items.size() - 1);
}

void ListView::removeAllItems()
{
    std::vector<RefPtr<Widget>> items;
    // Swapping empties _items before the first child is removed, so code that runs during the
    // removal sees a list without items, while the local vector keeps them alive.
    items.swap(_items);
    _pressedChild = nullptr;
    for (auto& item : items) _inner->removeChild(item.get(), true);
    refreshView();
}

Widget* ListView::getItem(std::size_t index) const { return index < _items.size() ? _items[index].get() : nullptr; }

// A snapshot of plain pointers in list order. It holds no references, so an item removed later may
// leave a dangling entry.
std::vector<Widget*> ListView::getItems() const
{
    std::vector<Widget*> items;
    items.reserve(_items.size());
    for (const auto& item : _items) items.push_back(item.get());
    return items;
}

int ListView::getIndex(const Widget* item) const
{
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (_items[i].get() == item) return static_cast<int>(i);
    return -1;
}

void ListView::setItemsMargin(float margin)
{
    _itemsMargin = margin;
    refreshView();
}

void ListView::setGravity(Gravity gravity)
{
    _gravity = gravity;
    refreshView();
}

void ListView::setMagneticType(MagneticType type)
{
    _magneticType = type;
    refreshView();
}

void ListView::onSizeChanged() { refreshView(); }

// Recomputes the layout from scratch and then puts the container back at the earlier offset,
// clamped to the new range. It sets the position directly, so a new layout raises no scroll
// events.
void ListView::refreshView()
{
    // A size change can arrive before init has made the container.
    if (!_inner) return;
    const float keep = offset();
    const Size view = getContentSize();
    const float viewLen = viewLength();

    float leading = 0.0f;
    float trailing = 0.0f;
    if (_magneticType == MagneticType::Center && !_items.empty()) {
        // Padding lets an end item reach the middle: with a view of 300 and a first item of 100
        // the lead is 100, so at offset 0 the item's centre lies at 150. An item longer than the
        // view gets no padding.
        leading = std::max(0.0f, (viewLen - alongLength(*_items.front(), vertical())) * 0.5f);
        trailing = std::max(0.0f, (viewLen - alongLength(*_items.back(), vertical())) * 0.5f);
    }
    float total = leading + trailing;
    for (const auto& item : _items) total += alongLength(*item, vertical());
    if (_items.size() > 1) total += _itemsMargin * static_cast<float>(_items.size() - 1);

    // The container is never shorter than the view, so a short list has a scroll range of 0 and
    // sits at its start.
    const Size innerSize =
        vertical() ? Size(view.width, std::max(view.height, total)) : Size(std::max(view.width, total), view.height);
    _inner->setContentSize(innerSize);

    // With y growing upwards a vertical list begins at the container's top edge and the cursor
    // moves down; a horizontal one begins at the left and moves right.
    float cursor = vertical() ? innerSize.height - leading : leading;
    for (const auto& item : _items) {
        const Size& c = item->getContentSize();
        const float w = c.width * item->getScaleX();
        const float h = c.height * item->getScaleY();
        const Vector2& a = item->getAnchorPoint();
        if (vertical()) {
            // Finds where the anchor must go for the item to be centred: view 300, width 100 and
            // anchor 0 give 150 - 50 = 100. A gravity meant for the other direction matches
            // neither test below and keeps this value.
            float x = view.width * 0.5f - (0.5f - a.x) * w;
            if (_gravity == Gravity::Left) x = a.x * w;
            if (_gravity == Gravity::Right) x = view.width - (1.0f - a.x) * w;
            // The cursor marks the item's top edge, so the anchor lies (1 - a.y) of the height
            // below it.
            item->setPosition(x, cursor - (1.0f - a.y) * h);
            cursor -= h + _itemsMargin;
        } else {
            float y = view.height * 0.5f - (0.5f - a.y) * h;
            if (_gravity == Gravity::Bottom) y = a.y * h;
            if (_gravity == Gravity::Top) y = view.height - (1.0f - a.y) * h;
            item->setPosition(cursor + a.x * w, y);
            cursor += w + _itemsMargin;
        }
    }
    // Removing items can shorten the range below the old offset: 700 kept from before becomes 500
    // when only 500 is left.
    const float s = clampOffset(keep);
    _inner->setPosition(vertical() ? Vector2(0.0f, view.height - innerSize.height + s) : Vector2(-s, 0.0f));
}

// ---------------------------------------------------------------- geometry

float ListView::viewLength() const { return vertical() ? getContentSize().height : getContentSize().width; }

float ListView::innerLength() const
{
    const Size& size = _inner->getContentSize();
    return vertical() ? size.height : size.width;
}

float ListView::scrollRange() const { return std::max(0.0f, innerLength() - viewLength()); }

// Turns the container's position into the scroll offset. A vertical container at offset 0 has its
// top at the view's top, so for view 300 and container 1000 the position -700 means offset 0 and
// position 0 means 700. Horizontally the offset is the negated x.
float ListView::offset() const
{
    if (!_inner) return 0.0f;
    const Vector2& p = _inner->getPosition();
    return vertical() ? p.y - (viewLength() - innerLength()) : -p.x;
}

float ListView::clampOffset(float s) const { return std::clamp(s, 0.0f, scrollRange()); }

float ListView::offsetToPercent(float s) const
{
    const float range = scrollRange();
    // A list that fits its view has no range; reporting 0 avoids a division by zero.
    return range > 0.0f ? std::clamp(s / range * 100.0f, 0.0f, 100.0f) : 0.0f;
}

float ListView::percentToOffset(float percent) const
{
    return clampOffset(std::clamp(percent, 0.0f, 100.0f) / 100.0f * scrollRange());
}

Vector2 ListView::getInnerContainerPosition() const { return _inner->getPosition(); }

// Works through the offset, so the coordinate across the list is dropped and set to 0. The move
// raises ContainerMoved and the edge events, but not Scrolling.
void ListView::setInnerContainerPosition(const Vector2& position)
{
    stopAutoScroll();
    moveToOffset(vertical() ? position.y - (viewLength() - innerLength()) : -position.x, false);
}

Size ListView::getInnerContainerSize() const { return _inner->getContentSize(); }

// Applies an offset without clamping, since drags and coasting may go past the ends; callers clamp
// where they need to. With scrolling true a Scrolling event comes first.
void ListView::moveToOffset(float s, bool scrolling)
{
    const float previous = offset();
    const float range = scrollRange();
    if (vertical()) {
        _inner->setPosition(0.0f, viewLength() - innerLength() + s);
    } else {
        _inner->setPosition(-s, 0.0f);
    }
    // An unchanged offset raises no events. From here on listeners run, and the extra reference
    // keeps the list alive if one of them releases it.
    if (s == previous) return;
    RefPtr<ListView> keep(this);
    if (scrolling) emit(ScrollEventType::Scrolling);
    emit(ScrollEventType::ContainerMoved);
    // Edge events mark the crossing, not the stay: with a range of 700, moving from 690 to 700
    // reports the end, while 700 to 710 or back to 700 does not.
    if (previous > 0.0f && s <= 0.0f) emit(vertical() ? ScrollEventType::ScrollToTop : ScrollEventType::ScrollToLeft);
    if (previous < range && s >= range)
        emit(vertical() ? ScrollEventType::ScrollToBottom : ScrollEventType::ScrollToRight);
}

void ListView::emit(ScrollEventType type)
{
    if (!_scrollCallback) return;
    // The call goes through a copy because a listener may replace the callback while it is
    // running.
    ScrollCallback callback = _scrollCallback;
    callback(this, type);
}

float ListView::getScrolledPercentVertical() const { return vertical() ? offsetToPercent(offset()) : 0.0f; }

float ListView::getScrolledPercentHorizontal() const { return vertical() ? 0.0f : offsetToPercent(offset()); }

void ListView::jumpToPercentVertical(float percent)
{
    if (!vertical()) return;
    stopAutoScroll();
    moveToOffset(percentToOffset(percent), false);
}

void ListView::jumpToPercentHorizontal(float percent)
{
    if (vertical()) return;
    stopAutoScroll();
    moveToOffset(percentToOffset(percent), false);
}

void ListView::scrollToPercentVertical(float percent, float time, bool attenuated)
{
    if (vertical()) startAutoScroll(percentToOffset(percent), time, attenuated, Motion::Programmatic);
}

void ListView::scrollToPercentHorizontal(float percent, float time, bool attenuated)
{
    if (!vertical()) startAutoScroll(percentToOffset(percent), time, attenuated, Motion::Programmatic);
}

// Returns the offset that brings the item's point to the view's point, not clamped; the index must
// be valid. With view 300, container 1000 and an item at bottom 500 with height 100, centre to
// centre gives point 550, container y 150 - 550 = -400 and offset -400 + 700 = 300.
float ListView::offsetForItem(std::size_t index, const Vector2& positionInView, const Vector2& itemAnchor) const
{
    const ItemBox box = boxOf(*_items[index]);
    if (vertical()) {
        const float point = box.bottom + itemAnchor.y * box.height;
        const float innerY = positionInView.y * viewLength() - point;
        return innerY - (viewLength() - innerLength());
    }
    const float point = box.left + itemAnchor.x * box.width;
    return point - positionInView.x * viewLength();
}

void ListView::jumpToItem(std::size_t index, const Vector2& positionInView, const Vector2& itemAnchor)
{
    if (index >= _items.size()) return;
    stopAutoScroll();
    moveToOffset(clampOffset(offsetForItem(index, positionInView, itemAnchor)), false);
}

void ListView::scrollToItem(std::size_t index, const Vector2& positionInView, const Vector2& itemAnchor, float time)
{
    if (index >= _items.size()) return;
    startAutoScroll(clampOffset(offsetForItem(index, positionInView, itemAnchor)), time, true, Motion::Programmatic);
}

// Compares in view coordinates by adding the container's position to each item's box. The distance
// counts both axes, and on a tie the item with the lower index wins.
Widget* ListView::getClosestItemToPositionInCurrentView(const Vector2& positionInView, const Vector2& itemAnchor) const
{
    const Size& view = getContentSize();
    const Vector2 target(positionInView.x * view.width, positionInView.y * view.height);
    const Vector2 inner = _inner->getPosition();
    Widget* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& item : _items) {
        const ItemBox box = boxOf(*item);
        const Vector2 point(inner.x + box.left + itemAnchor.x * box.width,
                            inner.y + box.bottom + itemAnchor.y * box.height);
        const float distance = point.distance(target);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = item.get();
        }
    }
    return best;
}

Widget* ListView::getCenterItemInCurrentView() const
{
    return getClosestItemToPositionInCurrentView(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
}

// Fills in matching points of the view and the item. A type for the other direction, such as Left
// in a vertical list, has 0.5 along the scroll axis and so acts like Center there. With None the
// outputs stay untouched.
bool ListView::magneticPoints(Vector2& positionInView, Vector2& itemAnchor) const
{
    switch (_magneticType) {
        case MagneticType::None: return false;
        case MagneticType::Center: positionInView = itemAnchor = Vector2(0.5f, 0.5f); break;
        case MagneticType::Left: positionInView = itemAnchor = Vector2(0.0f, 0.5f); break;
        case MagneticType::Right: positionInView = itemAnchor = Vector2(1.0f, 0.5f); break;
        case MagneticType::Top: positionInView = itemAnchor = Vector2(0.5f, 1.0f); break;
        case MagneticType::Bottom: positionInView = itemAnchor = Vector2(0.5f, 0.0f); break;
    }
    return true;
}

// Finds the resting offset nearest to s. For items of 100 from the top with type Top the
// candidates are 0, 100, 200 and so on, so 130 snaps to 100.
float ListView::snapOffset(float s) const
{
    Vector2 inView, anchor;
    if (_items.empty() || !magneticPoints(inView, anchor)) return clampOffset(s);
    float best = clampOffset(s);
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < _items.size(); ++i) {
        // Clamping before the comparison makes each candidate an offset the list can rest at, even
        // for end items that cannot reach the magnetic point.
        const float candidate = clampOffset(offsetForItem(i, inView, anchor));
        const float distance = std::fabs(candidate - s);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

// ---------------------------------------------------------------- animation

void ListView::startAutoScroll(float target, float time, bool attenuated, Motion motion)
{
    // No time means a jump, without Scrolling or end events. It also guarantees that _autoTime is
    // above zero when update divides by it.
    if (time <= 0.0f) {
        _autoScrolling = false;
        moveToOffset(target, false);
        return;
    }
    _autoScrolling = true;
    _motion = motion;
    _autoStart = offset();
    _autoTarget = target;
    _autoTime = time;
    _autoElapsed = 0.0f;
    _autoAttenuated = attenuated;
}

void ListView::stopAutoScroll() { _autoScrolling = false; }

// Lands exactly on the target, then either chains a bounce or reports the end. A coast that ran
// past an edge thus raises AutoscrollEnded once, after the bounce has finished.
void ListView::finishAutoScroll()
{
    RefPtr<ListView> keep(this);
    // Cleared before any event, so a flag found set later means that a listener has started a new
    // scroll. Motion and start are copied because that scroll would overwrite them.
    _autoScrolling = false;
    const Motion motion = _motion;
    const float start = _autoStart;
    moveToOffset(_autoTarget, true);
    if (_autoScrolling) return;  // a listener started another scroll
    const float s = offset();
    if (s < 0.0f || s > scrollRange()) {
        startAutoScroll(clampOffset(s), _bounceBackTime, true, Motion::Bounce);
        _autoStart = s;
        return;
    }
    if (motion == Motion::Bounce) {
        // A bounce that began at a negative offset came from the start, any other from the far
        // end.
        if (start < 0.0f)
            emit(vertical() ? ScrollEventType::BounceTop : ScrollEventType::BounceLeft);
        else
            emit(vertical() ? ScrollEventType::BounceBottom : ScrollEventType::BounceRight);
    }
    if (_autoScrolling) return;
    emit(ScrollEventType::AutoscrollEnded);
    // A listener that started a scroll, or a drag in progress, means the list is not at rest, so
    // the final event is held back.
    if (_autoScrolling || _dragging) return;
    emit(ScrollEventType::ScrollingEnded);
}

void ListView::update(float dt)
{
    // The clock also runs while nothing is animated, because drag samples take their time stamps
    // from it.
    _time += dt;
    if (!_autoScrolling) return;
    _autoElapsed += dt;
    const float t = std::min(1.0f, _autoElapsed / _autoTime);
    if (t >= 1.0f) {
        finishAutoScroll();
        return;
    }
    // Ease-out: halfway through the time, 1 - 0.5 * 0.5 gives 75 % of the distance. The curve
    // starts at twice its average speed, which the coasting distance in endDrag relies on.
    const float eased = _autoAttenuated ? 1.0f - (1.0f - t) * (1.0f - t) : t;
    moveToOffset(_autoStart + (_autoTarget - _autoStart) * eased, true);
}

// ---------------------------------------------------------------- dragging

void ListView::beginDrag(const Vector2& world)
{
    // A finger landing on a moving list stops it; its release then settles it.
    _interrupted = _autoScrolling;
    stopAutoScroll();
    _touching = true;
    _dragging = false;
    _touchStart = world;
    _touchLast = world;
    _samples.clear();
}

void ListView::moveDrag(const Vector2& world)
{
    if (!_touching) return;
    const AffineTransform toWorld = getNodeToWorldTransform();
    // A transform flattened to nothing, such as one with scale 0, has no inverse. The negated test
    // also rejects a determinant that is not a number.
    if (!(std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c) > 1e-12f)) return;
    const AffineTransform toLocal = toWorld.inverted();
    const Vector2 now = toLocal.apply(world);
    if (!_dragging) {
        // Both points are converted with the current transform, so the threshold is measured in
        // the list's own units even when the list is scaled.
        const Vector2 start = toLocal.apply(_touchStart);
        const float along = vertical() ? now.y - start.y : now.x - start.x;
        // _touchLast stays at the start point until the threshold is passed, so the first drag
        // step includes the distance held back and the content catches up with the finger.
        if (std::fabs(along) < _dragThreshold) return;
        RefPtr<ListView> keep(this);
        _dragging = true;
        if (_pressedChild) {
            // The local reference keeps the item alive while its press is cancelled, even if
            // _pressedChild changes meanwhile.
            RefPtr<Widget> child = _pressedChild;
            child->cancelPressForParent();
        } else if (isPressed()) {
            cancelPressForParent();  // a drag is no click on the list either
        }
        emit(ScrollEventType::ScrollingBegan);
        // A listener may have ended the touch, for example through cleanup.
        if (!_touching) return;
    }
    const Vector2 last = toLocal.apply(_touchLast);
    _touchLast = world;
    // The offset grows when the finger moves up in a vertical list and left in a horizontal one,
    // so the content follows the finger.
    const float d = vertical() ? now.y - last.y : -(now.x - last.x);
    const float from = offset();
    const float range = scrollRange();
    float to = from + d;
    if (to < 0.0f || to > range) {
        if (!_bounceEnabled) {
            to = clampOffset(to);
        } else if (d < 0.0f) {
            const float rest = d + std::max(from, 0.0f);
            to = std::min(from, 0.0f) + rest * _outOfBoundResistance;
        } else if (d > 0.0f) {
            const float rest = d - std::max(0.0f, range - from);
            to = std::max(from, range) + rest * _outOfBoundResistance;
        }
        // A pull reaches at most half a view past either end: for a view of 300, from -150 to the
        // range plus 150.
        const float pull = viewLength() * 0.5f;
        to = std::clamp(to, -pull, range + pull);
    }
    // Records the distance the container moves, not the finger, so the resistance past an end also
    // lowers the release speed.
    _samples.push_back({to - from, _time});
    while (!_samples.empty() && _samples.front().time < _time - _velocityWindow) _samples.erase(_samples.begin());
    moveToOffset(to, true);
}

void ListView::endDrag()
{
    // Makes a second end for the same touch harmless.
    if (!_touching) return;
    _touching = false;
    _pressedChild = nullptr;
    const bool dragged = _dragging;
    // A plain tap on a resting list ends here without scroll events. A tap that stopped a moving
    // list goes on, so that the list can still bounce, snap or report its end.
    if (!dragged && !_interrupted) return;
    _dragging = false;
    _interrupted = false;
    RefPtr<ListView> keep(this);

    float sum = 0.0f;
    float earliest = _time;
    for (const Sample& sample : _samples) {
        // moveDrag trims old samples only when the finger moves, so they are checked again here:
        // holding still before the release leaves no speed.
        if (sample.time < _time - _velocityWindow) continue;
        sum += sample.delta;
        earliest = std::min(earliest, sample.time);
    }
    _samples.clear();
    // Samples taken within one frame span no time, so the divisor is at least 1/60 second. Three
    // moves of 10 with the first 0.04 seconds ago give 750 units per second.
    const float velocity = dragged ? sum / std::max(_time - earliest, 1.0f / 60.0f) : 0.0f;

    const float s = offset();
    const float range = scrollRange();
    // Returning to the edge comes before coasting, whatever the release speed.
    if (s < 0.0f || s > range) {
        startAutoScroll(clampOffset(s), _bounceBackTime, true, Motion::Bounce);
        return;
    }
    if (_inertiaEnabled && std::fabs(velocity) >= _minInertiaSpeed) {
        // At 1500 units per second the coast lasts 1500 / 3000 = 0.5 seconds and covers 1500 * 0.5
        // * 0.5 = 375 units. With the ease-out curve it begins at the finger's speed, so the
        // release shows no jump.
        float time = std::min(std::fabs(velocity) / _deceleration, _maxInertiaTime);
        float target = s + velocity * time * 0.5f;
        if (_magneticType != MagneticType::None) {
            target = snapOffset(target);
            // Snapping can change the distance, so a very short coast is stretched to the magnetic
            // time.
            time = std::max(time, _magneticTime);
        } else if (target < 0.0f || target > range) {
            // With bounce on the coast may run a tenth of the view past the end, and
            // finishAutoScroll then brings it back; with bounce off it stops at the edge.
            const float overshoot = _bounceEnabled ? viewLength() * 0.1f : 0.0f;
            target = std::clamp(target, -overshoot, range + overshoot);
        }
        startAutoScroll(target, time, true, Motion::Inertia);
        return;
    }
    if (_magneticType != MagneticType::None) {
        const float target = snapOffset(s);
        // The tolerance skips an animation over a distance too small to see, and the list reports
        // its rest at once.
        if (std::fabs(target - s) > 0.01f) {
            startAutoScroll(target, _magneticTime, true, Motion::Snap);
            return;
        }
    }
    emit(ScrollEventType::ScrollingEnded);
}

bool ListView::onTouchBegan(Touch* touch, Event* event)
{
    const bool taken = Layout::onTouchBegan(touch, event);
    if (taken) {
        // The list itself took this touch, so there is no item press for a drag to cancel.
        _pressedChild = nullptr;
        beginDrag(touch->getLocation());
    }
    return taken;
}

void ListView::onTouchMoved(Touch* touch, Event* event)
{
    RefPtr<ListView> keep(this);
    Layout::onTouchMoved(touch, event);
    moveDrag(touch->getLocation());
}

void ListView::onTouchEnded(Touch* touch, Event* event)
{
    // The base handler and endDrag can both run listeners, so the list holds itself until both are
    // done.
    RefPtr<ListView> keep(this);
    Layout::onTouchEnded(touch, event);
    endDrag();
}

void ListView::onTouchCancelled(Touch* touch, Event* event)
{
    RefPtr<ListView> keep(this);
    Layout::onTouchCancelled(touch, event);
    endDrag();
}

// Feeds the same drag steps from a touch held by another widget, the sender, which is remembered
// so that its press can be cancelled once the touch becomes a drag.
void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    if (!isEnabled() || !isTouchEnabled() || touch == nullptr) return;
    switch (type) {
        case TouchEventType::Began:
            beginDrag(touch->getLocation());
            _pressedChild = sender;
            break;
        case TouchEventType::Moved: moveDrag(touch->getLocation()); break;
        case TouchEventType::Ended:
        case TouchEventType::Canceled: endDrag(); break;
    }
}

// ---------------------------------------------------------------- copies

RefPtr<Widget> ListView::createCloneInstance() const { return ListView::create(); }

// Copies the settings first, so that each cloned item is laid out with them as it is added. The
// scroll position and any motion are not copied.
void ListView::copySpecialProperties(const Widget* model)
{
    Layout::copySpecialProperties(model);
    const auto* list = dynamic_cast<const ListView*>(model);
    if (!list) return;
    _direction = list->_direction;
    _gravity = list->_gravity;
    _magneticType = list->_magneticType;
    _itemsMargin = list->_itemsMargin;
    _bounceEnabled = list->_bounceEnabled;
    _inertiaEnabled = list->_inertiaEnabled;
    _scrollBarEnabled = list->_scrollBarEnabled;
    _scrollCallback = list->_scrollCallback;
    for (const auto& item : list->_items) {
        RefPtr<Widget> copy = item->clone();
        if (copy) pushBackCustomItem(copy.get());
    }
}

// Left empty on purpose: the clone's init has made its own container, and copySpecialProperties
// has filled it with cloned items.
void ListView::copyClonedWidgetChildren(const Widget*) {}

}  // namespace engine
