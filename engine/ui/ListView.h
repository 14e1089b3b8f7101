#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/ScrollEventType.h"

namespace engine {

// A scrolling list of widgets in one direction. The items live in an inner
// container (a layout) that moves inside the view; drawing and touches are
// clipped to the view. Items are placed one after another at their real size
// (content size times scale) with a margin between them, from the top
// (vertical) or the left (horizontal), and across by the gravity.
//
// Scroll offset: 0 shows the start (top / left), 100 % the end. A drag moves
// the container with the finger (past the ends at half speed when bounce is
// on, not at all when off); releasing it past an end bounces back, otherwise
// the container coasts on (inertia) and slows to a stop. Motion runs in the
// per-frame update. With a magnetic type the list comes to rest with the
// nearest item at the magnetic point; with Center the first and last items can
// be centred too (the container is padded at each end by half of what the view
// has beyond that item). Events: see ScrollEventType; bounce events come when
// the container is back at the edge.
// Defaults: vertical, bounce off, inertia on, clipping on, touch enabled.
class ListView : public Layout {
public:
    enum class Direction { Vertical, Horizontal };
    // Left/Right/CenterHorizontal place the items of a vertical list;
    // Top/Bottom/CenterVertical those of a horizontal one.
    enum class Gravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };
    enum class MagneticType { None, Center, Left, Right, Top, Bottom };
    using ScrollCallback = std::function<void(Ref* sender, ScrollEventType type)>;

    static constexpr float _dragThreshold = 8.0f;         // units before a press becomes a drag
    static constexpr float _outOfBoundResistance = 0.5f;  // drag speed past an end
    static constexpr float _deceleration = 3000.0f;       // inertia, units per second squared
    static constexpr float _maxInertiaTime = 1.2f;
    static constexpr float _minInertiaSpeed = 60.0f;  // units per second
    static constexpr float _bounceBackTime = 0.25f;
    static constexpr float _magneticTime = 0.2f;
    static constexpr float _velocityWindow = 0.1f;  // seconds of drag that set the speed

    static RefPtr<ListView> create();
    bool init() override;

    // Keeps the gravity when it fits the new direction, else centres the items.
    void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }

    // Adding an item that already has a parent (or nullptr) does nothing.
    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, std::size_t index);
    void removeItem(std::size_t index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(std::size_t index) const;
    std::vector<Widget*> getItems() const;
    std::size_t getItemCount() const { return _items.size(); }
    // -1 when the widget is not an item.
    int getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    // Lays the items out again (after changing an item's size or scale).
    void refreshView();

    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaEnabled; }
    // Kept for the frontends; the headless engine draws no scroll bar.
    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    void setMagneticType(MagneticType type);
    MagneticType getMagneticType() const { return _magneticType; }

    Layout* getInnerContainer() const { return _inner.get(); }
    Vector2 getInnerContainerPosition() const;
    // Moves the container there at once (no bounds check).
    void setInnerContainerPosition(const Vector2& position);
    Size getInnerContainerSize() const;

    // Percentages of the scroll range (0 start, 100 end), clamped to it.
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToTop() { jumpToPercentVertical(0.0f); }
    void jumpToBottom() { jumpToPercentVertical(100.0f); }
    void jumpToLeft() { jumpToPercentHorizontal(0.0f); }
    void jumpToRight() { jumpToPercentHorizontal(100.0f); }
    // attenuated: slows down towards the end; otherwise constant speed.
    void scrollToPercentVertical(float percent, float time, bool attenuated = true);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated = true);
    void scrollToTop(float time, bool attenuated = true) { scrollToPercentVertical(0.0f, time, attenuated); }
    void scrollToBottom(float time, bool attenuated = true) { scrollToPercentVertical(100.0f, time, attenuated); }
    void scrollToLeft(float time, bool attenuated = true) { scrollToPercentHorizontal(0.0f, time, attenuated); }
    void scrollToRight(float time, bool attenuated = true) { scrollToPercentHorizontal(100.0f, time, attenuated); }

    // Puts the item's point at itemAnchor (0..1 of its box) at positionInView
    // (0..1 of the view), as far as the scroll range allows.
    void jumpToItem(std::size_t index, const Vector2& positionInView, const Vector2& itemAnchor);
    void scrollToItem(std::size_t index, const Vector2& positionInView, const Vector2& itemAnchor, float time = 1.0f);
    // The same point of the item and of the view.
    void scrollToItem(std::size_t index, const Vector2& anchor, float time)
    {
        scrollToItem(index, anchor, anchor, time);
    }
    void stopAutoScroll();
    bool isAutoScrolling() const { return _autoScrolling; }
    bool isDragging() const { return _dragging; }

    // The item whose point at itemAnchor is nearest positionInView now; nullptr without items.
    Widget* getClosestItemToPositionInCurrentView(const Vector2& positionInView, const Vector2& itemAnchor) const;
    Widget* getCenterItemInCurrentView() const;

    // One scroll listener; adding replaces.
    void addEventListener(ScrollCallback callback) { _scrollCallback = std::move(callback); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    void onEnter() override;
    void cleanup() override;
    void update(float dt) override;

protected:
    ListView() = default;
    void onSizeChanged() override;
    RefPtr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;

private:
    enum class Motion { Programmatic, Inertia, Snap, Bounce };

    bool vertical() const { return _direction == Direction::Vertical; }
    float viewLength() const;
    float innerLength() const;
    float scrollRange() const;
    // Scroll offset (0 at the start, scrollRange() at the end, outside while pulled past).
    float offset() const;
    float offsetToPercent(float s) const;
    float percentToOffset(float percent) const;
    float clampOffset(float s) const;
    void moveToOffset(float s, bool scrolling);
    float offsetForItem(std::size_t index, const Vector2& positionInView, const Vector2& itemAnchor) const;
    float snapOffset(float s) const;
    bool magneticPoints(Vector2& positionInView, Vector2& itemAnchor) const;
    void startAutoScroll(float target, float time, bool attenuated, Motion motion);
    void finishAutoScroll();
    void startBounceBackIfNeeded(bool& started);
    void emit(ScrollEventType type);

    void beginDrag(const Vector2& world);
    void moveDrag(const Vector2& world);
    void endDrag();

    RefPtr<Layout> _inner;
    std::vector<RefPtr<Widget>> _items;
    ScrollCallback _scrollCallback;
    Direction _direction = Direction::Vertical;
    Gravity _gravity = Gravity::CenterHorizontal;
    MagneticType _magneticType = MagneticType::None;
    float _itemsMargin = 0.0f;
    bool _bounceEnabled = false;
    bool _inertiaEnabled = true;
    bool _scrollBarEnabled = true;

    // Touch tracking.
    struct Sample {
        float delta;
        float time;
    };
    RefPtr<Widget> _pressedChild;
    std::vector<Sample> _samples;
    Vector2 _touchStart;
    Vector2 _touchLast;
    bool _touching = false;
    bool _dragging = false;
    bool _interrupted = false;  // the press stopped an animated scroll
    float _time = 0.0f;

    // Animated scrolling.
    bool _autoScrolling = false;
    Motion _motion = Motion::Programmatic;
    float _autoStart = 0.0f;
    float _autoTarget = 0.0f;
    float _autoTime = 0.0f;
    float _autoElapsed = 0.0f;
    bool _autoAttenuated = true;
};

}  // namespace engine
