/*
 * Turns raw touches into presses on a scene node, and keeps the node's look, content size and
 * copies in step with its settings. Each touch-enabled widget owns one listener whose callbacks
 * run the begin, move, end and cancel handlers. These track a single finger through shared press
 * flags, report to the widget ancestors first and then fire the widget's own handlers. An ancestor
 * can take the touch over during its report, so the flags are checked again after it. Subclasses
 * supply looks, natural size and copy details through virtual hooks.
 */
#include "engine/ui/Widget.h"

#include <cmath>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/ClippingNode.h"

namespace engine {

namespace {

// Point in the node's space, or false when the node is squashed flat.
bool toNodeSpace(const Node& node, const Vector2& world, Vector2& local)
{
    const AffineTransform t = node.getNodeToWorldTransform();
    const float det = t.a * t.d - t.b * t.c;
    // Written as a negated comparison so that a NaN determinant is rejected too. A node scaled to
    // 0 on one axis has determinant 0 and no inverse; local is then left untouched.
    if (!(std::fabs(det) > 1e-12f)) return false;
    local = t.inverted().apply(world);
    return true;
}

// Takes a ready-made transform, because the caller has to combine two nodes' transforms for a
// stencil. A flattened rectangle contains no point.
bool insideRect(const Size& size, const AffineTransform& toWorld, const Vector2& world)
{
    const float det = toWorld.a * toWorld.d - toWorld.b * toWorld.c;
    if (!(std::fabs(det) > 1e-12f)) return false;
    return BoxRect(0.0f, 0.0f, size.width, size.height).containsPoint(toWorld.inverted().apply(world));
}

}  // namespace

RefPtr<Widget> Widget::create()
{
    RefPtr<Widget> widget(new Widget());
    if (!widget->init()) return nullptr;
    return widget;
}

Widget::Widget() = default;

Widget::~Widget()
{
    // The callbacks capture a raw this, so they are emptied before the listener is unregistered;
    // anyone still holding the listener can't reach the destroyed widget through them.
    if (_touchListener) {
        _touchListener->onTouchBegan = nullptr;
        _touchListener->onTouchMoved = nullptr;
        _touchListener->onTouchEnded = nullptr;
        _touchListener->onTouchCancelled = nullptr;
        Director::getInstance().getEventDispatcher().removeEventListener(_touchListener.get());
    }
}

bool Widget::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vector2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// ---------------------------------------------------------------- state

void Widget::setEnabled(bool enabled)
{
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is set directly so that the look is refreshed once, below. A press in progress
    // stays open, but its release then ends in Canceled, since the widget is no longer
    // highlighted.
    if (!enabled) _highlighted = false;
    refreshPressState();
}

void Widget::setBright(bool bright)
{
    if (_bright == bright) return;
    _bright = bright;
    refreshPressState();
}

void Widget::setHighlighted(bool highlighted)
{
    if (_highlighted == highlighted) return;
    _highlighted = highlighted;
    refreshPressState();
}

void Widget::refreshPressState()
{
    // Disabled or not bright wins over highlighted: a pressed widget with bright off shows the
    // disabled look.
    if (!_enabled || !_bright) {
        onPressStateChangedToDisabled();
    } else if (_highlighted) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

void Widget::setTouchEnabled(bool enabled)
{
    if (_touchEnabled == enabled) return;
    _touchEnabled = enabled;
    if (enabled) {
        registerTouchListener();
    } else if (_touchListener) {
        // The listener object is kept, so enabling touches again reuses it with its callbacks.
        Director::getInstance().getEventDispatcher().removeEventListener(_touchListener.get());
    }
}

void Widget::registerTouchListener()
{
    if (!_touchListener) {
        _touchListener = EventListenerTouchOneByOne::create();
        // The listener never outlives this widget: the destructor and the
        // node's clean-up unregister it.
        _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    }
    _touchListener->setSwallowTouches(_swallowTouches);
    // Both setTouchEnabled and onEnter come through here, so the check keeps the listener from
    // being added twice.
    if (!_touchListener->isRegistered())
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

void Widget::setSwallowTouches(bool swallow)
{
    _swallowTouches = swallow;
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

void Widget::onEnter()
{
    // A clean-up (removal) drops the listener; coming back brings it again.
    if (_touchEnabled) registerTouchListener();
    Node::onEnter();
}

void Widget::cleanup()
{
    // The press is dropped without firing Canceled. Were _pressed left set, onTouchBegan would
    // refuse a finger with another id after the widget comes back.
    _pressed = false;
    _touchLost = false;
    setHighlighted(false);
    Node::cleanup();
}

// ---------------------------------------------------------------- geometry

bool Widget::hitTest(const Vector2& worldPoint) const
{
    Vector2 local;
    if (!toNodeSpace(*this, worldPoint, local)) return false;
    const Size& size = getContentSize();
    return BoxRect(0.0f, 0.0f, size.width, size.height).containsPoint(local);
}

bool Widget::isInsideClippingAncestors(const Vector2& worldPoint) const
{
    for (const Node* p = getParent(); p != nullptr; p = p->getParent()) {
        if (const auto* widget = dynamic_cast<const Widget*>(p)) {
            if (widget->isClippingChildren() && !widget->hitTest(worldPoint)) return false;
        } else if (const auto* clip = dynamic_cast<const ClippingNode*>(p)) {
            const Node* stencil = clip->getStencil();
            if (stencil == nullptr) {
                // Without a stencil a normal clipping node hides all its content, while an
                // inverted one hides nothing.
                if (!clip->isInverted()) return false;
                continue;
            }
            // The stencil isn't on the parent chain being walked, so its place in the world is
            // built from its own transform and the clipping node's. Only its content rectangle
            // counts, not its drawn shape.
            const AffineTransform toWorld = clip->getNodeToWorldTransform().concat(stencil->getNodeToParentTransform());
            const bool inside = insideRect(stencil->getContentSize(), toWorld, worldPoint);
            // Normal clipping rejects a point outside (false == false), inverted clipping a point
            // inside (true == true).
            if (inside == clip->isInverted()) return false;
        }
    }
    return true;
}

bool Widget::isVisibleInTree() const
{
    for (const Node* p = this; p != nullptr; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}

// ---------------------------------------------------------------- size

void Widget::setContentSize(const Size& size)
{
    // The requested size is remembered even while adaptation overrides it. With a 64x32 picture,
    // asking for 100x50 leaves the content at 64x32; turning adaptation off later gives 100x50.
    _customSize = size;
    Node::setContentSize(_ignoreSize ? getVirtualRendererSize() : size);
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool adapt)
{
    _ignoreSize = adapt;
    // Calls the Node version, since the widget's own setContentSize would overwrite _customSize.
    Node::setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
    onSizeChanged();
}

void Widget::updateSizeFromRenderer()
{
    if (_ignoreSize) Node::setContentSize(getVirtualRendererSize());
    // Runs with adaptation off as well: the size stays, but the new picture still has to be fitted
    // to it.
    onSizeChanged();
}

// ---------------------------------------------------------------- touches

Widget* Widget::findParentWidget() const
{
    for (Node* p = getParent(); p != nullptr; p = p->getParent())
        if (auto* widget = dynamic_cast<Widget*>(p)) return widget;
    return nullptr;
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch)
{
    if (!_propagateTouchEvents) return;
    if (Widget* parent = findParentWidget()) parent->interceptTouchEvent(type, this, touch);
}

// The sender stays the widget that was pressed, however far up the report travels. A widget with
// propagation off ends the chain here.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    if (!_propagateTouchEvents) return;
    if (Widget* parent = findParentWidget()) parent->interceptTouchEvent(type, sender, touch);
}

bool Widget::onTouchBegan(Touch* touch, Event*)
{
    // One finger at a time; a second one landing meanwhile goes to whatever lies below.
    if (_pressed && touch->getId() != _touchId) return false;
    // Reached with a press open only if the same touch id begins again; the old press is then
    // forgotten and the checks start afresh.
    _pressed = false;
    _touchLost = false;
    if (!_enabled || !_touchEnabled || !isRunning() || !isVisibleInTree()) return false;
    const Vector2& p = touch->getLocation();
    if (!hitTest(p) || !isInsideClippingAncestors(p)) return false;
    // A handler may release the last outside reference to this widget; this one keeps it alive
    // until the method returns.
    RefPtr<Widget> keep(this);
    _pressed = true;
    _touchId = touch->getId();
    _touchBeganPosition = p;
    _touchMovePosition = p;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::Began, touch);
    // An ancestor may have ended the press during the report, in which case the handler must not
    // hear Began.
    if (_pressed && !_touchLost) pushDownEvent();
    // The touch is claimed even if an ancestor took it over, so that its later moves keep arriving
    // here and are passed up to that ancestor.
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*)
{
    if (!_pressed || touch->getId() != _touchId) return;
    RefPtr<Widget> keep(this);
    const Vector2& p = touch->getLocation();
    _touchMovePosition = p;
    propagateTouchEvent(TouchEventType::Moved, touch);
    if (_touchLost || !_pressed) return;
    // Sliding off the widget removes the highlight and sliding back restores it, which decides
    // between click and cancel on release.
    setHighlighted(_enabled && hitTest(p) && isInsideClippingAncestors(p));
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*)
{
    if (!_pressed || touch->getId() != _touchId) return;
    RefPtr<Widget> keep(this);
    _touchEndPosition = touch->getLocation();
    propagateTouchEvent(TouchEventType::Ended, touch);
    const bool lost = _touchLost;
    // Read before the highlight is cleared below. It reflects the last move handled, not a new hit
    // test at the release point.
    const bool inside = _highlighted;
    _pressed = false;
    _touchLost = false;
    // cancelPressForParent has already fired Canceled for this press, so nothing more is due.
    if (lost) return;
    setHighlighted(false);
    if (inside && _enabled && isVisibleInTree()) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*)
{
    if (!_pressed || touch->getId() != _touchId) return;
    RefPtr<Widget> keep(this);
    _touchEndPosition = touch->getLocation();
    propagateTouchEvent(TouchEventType::Canceled, touch);
    const bool lost = _touchLost;
    _pressed = false;
    _touchLost = false;
    if (lost) return;
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::cancelPressForParent()
{
    if (!_pressed || _touchLost) return;
    RefPtr<Widget> keep(this);
    // _pressed stays true so that the remaining moves and the release still reach the ancestors;
    // _touchLost silences this widget's own handlers and makes a second call do nothing.
    _touchLost = true;
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::fireTouchEvent(TouchEventType type)
{
    if (!_touchCallback) return;
    TouchCallback callback = _touchCallback;  // the handler may replace itself
    callback(this, type);
}

void Widget::pushDownEvent() { fireTouchEvent(TouchEventType::Began); }

void Widget::moveEvent() { fireTouchEvent(TouchEventType::Moved); }

void Widget::releaseUpEvent()
{
    // Needed here too, because this can be called outside a touch, and the Ended handler may drop
    // the widget before the click handler runs.
    RefPtr<Widget> keep(this);
    fireTouchEvent(TouchEventType::Ended);
    if (_clickCallback) {
        ClickCallback callback = _clickCallback;
        callback(this);
    }
}

void Widget::cancelUpEvent() { fireTouchEvent(TouchEventType::Canceled); }

// ---------------------------------------------------------------- copies

RefPtr<Widget> Widget::createCloneInstance() const { return Widget::create(); }

void Widget::copySpecialProperties(const Widget*) {}

void Widget::copyClonedWidgetChildren(const Widget* model)
{
    for (const auto& child : model->getChildren()) {
        // Children that are plain nodes are not copied.
        if (const auto* widget = dynamic_cast<const Widget*>(child.get())) {
            RefPtr<Widget> copy = widget->clone();
            if (copy) addChild(copy.get(), widget->getLocalZOrder());
        }
    }
}

void Widget::copyProperties(const Widget* model)
{
    setName(model->getName());
    setTag(model->getTag());
    setLocalZOrder(model->getLocalZOrder());
    setPosition(model->getPosition());
    setAnchorPoint(model->getAnchorPoint());
    setIgnoreAnchorPointForPosition(model->isIgnoreAnchorPointForPosition());
    setScale(model->getScaleX(), model->getScaleY());
    setRotation(model->getRotation());
    setSkewX(model->getSkewX());
    setSkewY(model->getSkewY());
    setVisible(model->isVisible());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    _touchCallback = model->_touchCallback;
    _clickCallback = model->_clickCallback;
    setSwallowTouches(model->_swallowTouches);
    _propagateTouchEvents = model->_propagateTouchEvents;
    setTouchEnabled(model->_touchEnabled);
    // Comes before the size is set, because with adaptation on the size is read from the picture
    // this step may set up.
    copySpecialProperties(model);
    // Set directly; setContentSize on the next line applies it, using the requested size rather
    // than the current content size.
    _ignoreSize = model->_ignoreSize;
    setContentSize(model->_customSize);
    _enabled = model->_enabled;
    _bright = model->_bright;
    // The copy starts unpressed even if the model is being pressed. The flags are assigned
    // directly, so one refresh covers all three.
    _highlighted = false;
    refreshPressState();
}

RefPtr<Widget> Widget::clone() const
{
    // Virtual, so a subclass can supply an instance of its own type; children are added last, to a
    // copy that already has its settings.
    RefPtr<Widget> copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

}  // namespace engine
