#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/ui/WidgetTypes.h"

namespace engine {

class Event;
class Touch;

// Base of the UI widgets: a node that takes touches through a single-touch
// listener bound to it, with a touch handler and a click handler.
//
// A press begins when a touch lands inside the widget (hitTest) and inside
// every clipping ancestor, while the widget and all its ancestors are visible,
// it is enabled and touch-enabled, and it runs (not paused). The widget is
// highlighted while the finger stays inside; lifting it inside is a click
// (touch handler Ended, then the click handler), anywhere else ends the press
// with Canceled. Touch-enabled widgets swallow their touches by default.
//
// Presses are also reported to the nearest widget ancestor (propagation, on by
// default), so that a list view can scroll when a drag starts on one of its
// items; the list then takes the touch over and the item's press ends with
// Canceled (no click).
//
// Content size: with adaptation on (ignoreContentAdaptWithSize(true)) the
// content size follows the widget's picture (image, text); with it off the
// size given to setContentSize is kept and the picture is fitted to it. Plain
// widgets and layouts start with adaptation off, images, buttons and texts
// with it on.
class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static RefPtr<Widget> create();
    bool init() override;

    // A widget has one touch handler and one click handler; adding replaces.
    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }

    // A disabled widget takes no touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // Off: the disabled look (without changing whether it takes touches).
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    // The pressed look; set while a press is inside the widget.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }

    // Inside the content rectangle (edges included), world coordinates.
    virtual bool hitTest(const Vector2& worldPoint) const;
    // Inside every clipping ancestor (clipping layouts, clipping nodes).
    bool isInsideClippingAncestors(const Vector2& worldPoint) const;
    // This widget and every ancestor visible.
    bool isVisibleInTree() const;

    void ignoreContentAdaptWithSize(bool adapt);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    void setContentSize(const Size& size) override;
    // The size last given to setContentSize.
    const Size& getCustomSize() const { return _customSize; }
    // The natural size of what the widget shows (image, text); none for a plain widget.
    virtual Size getVirtualRendererSize() const { return Size(); }

    const Vector2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vector2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vector2& getTouchEndPosition() const { return _touchEndPosition; }

    // A copy of this widget, its settings, handlers and widget children.
    RefPtr<Widget> clone() const;

    // The stages of a press. Screens may call releaseUpEvent to simulate a
    // click; subclasses may extend them (call the base to fire the handlers).
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();

    // Ends the current press with Canceled and ignores the rest of it (a
    // scrolling parent took the touch over).
    void cancelPressForParent();
    bool isPressed() const { return _pressed; }

    // Whether the widget clips its children (and their touches) to its rectangle.
    virtual bool isClippingChildren() const { return false; }

    // Touch listener entry points.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void onEnter() override;
    // Also ends a press in progress (its listener goes away with the clean-up).
    void cleanup() override;

    // A press on a descendant (sender), reported upwards. The base passes it on
    // to its own widget ancestor when propagation is on.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

protected:
    Widget();
    ~Widget() override;

    // The look to show for the enabled/bright/highlighted state.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    void refreshPressState();
    // The content size changed; lay the pictures out again.
    virtual void onSizeChanged() {}
    // Subclasses call this when their picture's natural size changed.
    void updateSizeFromRenderer();

    virtual RefPtr<Widget> createCloneInstance() const;
    // Settings particular to the subclass (images, texts, items).
    virtual void copySpecialProperties(const Widget* model);
    virtual void copyClonedWidgetChildren(const Widget* model);
    void copyProperties(const Widget* model);

    Widget* findParentWidget() const;
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    void fireTouchEvent(TouchEventType type);

private:
    void registerTouchListener();

    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
    RefPtr<EventListenerTouchOneByOne> _touchListener;
    Size _customSize;
    Vector2 _touchBeganPosition;
    Vector2 _touchMovePosition;
    Vector2 _touchEndPosition;
    int _touchId = 0;
    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _pressed = false;
    bool _touchLost = false;

protected:
    bool _ignoreSize = false;
};

}  // namespace engine
