/*
 * Implements the scene-graph node: a sorted child list, a cached matrix built from position,
 * scale, rotation and skew, and the walk that draws the tree. Transform setters store a value and
 * mark the matrix dirty; getNodeToParentTransform rebuilds it on the next read, and visit combines
 * it with the parent's world matrix on the way down. onEnter runs parent first and onExit children
 * first, resuming or pausing what the services run for the node. Timers, actions and listeners
 * live in NodeServices, which is handed the node as a raw target pointer, so services must be
 * installed before a node is scheduled or destroyed.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/base/BitCast.h"
#include "engine/base/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/scene/NodeServices.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

unsigned long long nextArrival()
{
    // Shared by all nodes and incremented before use, so the first value is 1 and 0 remains the
    // mark of a node that was never inserted.
    static unsigned long long counter = 0;
    return ++counter;
}

constexpr float degreesToRadians(float d) { return d * std::numbers::pi_v<float> / 180.0f; }

// Bit for bit: a setter given the value already held changes nothing and
// leaves the cached transform alone (-0 and 0 still count as different).
bool same(float a, float b) { return bitCast<std::uint32_t>(a) == bitCast<std::uint32_t>(b); }
bool same(const Vector2& a, const Vector2& b) { return same(a.x, b.x) && same(a.y, b.y); }

// parent.concat(local), inlined for the per-frame tree walk.
inline AffineTransform combine(const AffineTransform& p, const AffineTransform& l)
{
    // The result applies l first, then p. The translation of l is a point in p's space, so it goes
    // through p's axes before p's own translation is added: with p scaling by 2 and tx 10, an l.tx
    // of 5 becomes 2 * 5 + 10 = 20.
    AffineTransform r;
    r.a = p.a * l.a + p.c * l.b;
    r.b = p.b * l.a + p.d * l.b;
    r.c = p.a * l.c + p.c * l.d;
    r.d = p.b * l.c + p.d * l.d;
    r.tx = p.a * l.tx + p.c * l.ty + p.tx;
    r.ty = p.b * l.tx + p.d * l.ty + p.ty;
    return r;
}

}  // namespace

RefPtr<Node> Node::create()
{
    RefPtr<Node> node(new Node());
    if (!node->init()) return nullptr;
    return node;
}

Node::Node() = default;

Node::~Node()
{
    // A node dropped without clean-up must not leave callbacks behind.
    NodeServices& services = NodeServices::current();
    services.removeAllActionsFromTarget(this, false);
    services.unscheduleAllForTarget(this);
    services.removeEventListenersForTarget(this);
    // Children can outlive this node through other references, and their parent pointer is a plain
    // one that would otherwise dangle.
    for (auto& child : _children) child->_parent = nullptr;
}

bool Node::init() { return true; }

// ---------------------------------------------------------------- hierarchy

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder)
{
    if (!child || child->_parent || child == this) return;
    insertChild(child, localZOrder);
    // Comes after the insertion, so the child's onEnter can already reach its parent and scene.
    // Under a parent that is not running, the child waits for the parent's own onEnter.
    if (_running) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    // The guard is repeated here, ahead of the write, so that a refused child keeps its old tag.
    if (!child || child->_parent || child == this) return;
    child->_tag = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!child || child->_parent || child == this) return;
    child->_name = name;
    addChild(child, localZOrder);
}

// Expects a child that is in no list, and keeps _children sorted without a later sort. With
// siblings of z -1, 0, 0, 2, a new child of z 0 goes in at index 3, after its equals and before
// the 2.
void Node::insertChild(Node* child, int localZOrder)
{
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextArrival();
    child->_parent = this;
    // Newest arrival: after every sibling of the same or lower z.
    auto at = std::upper_bound(_children.begin(), _children.end(), localZOrder,
                               [](int z, const RefPtr<Node>& n) { return z < n->_localZOrder; });
    _children.insert(at, RefPtr<Node>(child));
}

// Runs onExit and then cleanup while the child is still linked, so overrides can still use the
// parent and the scene. The list entry and the parent pointer go afterwards.
void Node::detachChild(std::size_t index, bool cleanup)
{
    // This reference keeps the child alive through the callbacks and the erase, even if one of
    // them drops the list's own.
    RefPtr<Node> child = _children[index];
    if (child->_running) child->onExit();
    if (cleanup) child->cleanup();
    // onExit/cleanup may have reshuffled the children.
    auto it = std::find(_children.begin(), _children.end(), child);
    // A callback has already taken the child out; that inner call did the unlinking and the
    // deferred release, so nothing is left to do here.
    if (it == _children.end()) return;
    child->_parent = nullptr;
    NodeServices::current().deferRelease(child.get());
    _children.erase(it);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->_parent != this) return;
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

// Takes children from the back, so no remaining ones have to shift, and checks the list afresh
// each round because onExit and cleanup may change it.
void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    while (!_children.empty()) detachChild(_children.size() - 1, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// Looks at direct children only. When names repeat, the first in list order wins, that is the one
// of lowest z and, within a z, the earliest inserted.
Node* Node::getChildByName(const std::string& name) const
{
    for (const auto& child : _children)
        if (child->_name == name) return child.get();
    return nullptr;
}

Node* Node::getChildByTag(int tag) const
{
    for (const auto& child : _children)
        if (child->_tag == tag) return child.get();
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child || child->_parent != this) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    // Erasing drops the list's reference, which may be the last one; this holds the child until
    // insertChild takes a new one.
    RefPtr<Node> keep = *it;
    _children.erase(it);
    // Even with an unchanged z the child moves behind its equals and gets a new arrival number. It
    // neither exits nor enters, so its timers and actions carry on.
    insertChild(child, localZOrder);
}

void Node::setLocalZOrder(int z)
{
    if (_parent) {
        _parent->reorderChild(this, z);
    } else {
        // No list needs sorting yet; the value is used when the node is later added without an
        // explicit z.
        _localZOrder = z;
    }
}

// Climbs to the root and tests only that, so a node in a detached subtree gets nullptr unless the
// subtree's root is itself a scene.
Scene* Node::getScene() const
{
    const Node* node = this;
    while (node->_parent) node = node->_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// ---------------------------------------------------------------- transform

void Node::setPosition(const Vector2& position)
{
    if (same(_position, position)) return;
    _position = position;
    _transformDirty = true;
}

void Node::setAnchorPoint(const Vector2& anchor)
{
    if (same(_anchorPoint, anchor)) return;
    _anchorPoint = anchor;
    _transformDirty = true;
}

Vector2 Node::getAnchorPointInPoints() const
{
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    _ignoreAnchorPointForPosition = ignore;
    _transformDirty = true;
}

void Node::setContentSize(const Size& size)
{
    if (same(_contentSize.width, size.width) && same(_contentSize.height, size.height)) return;
    _contentSize = size;
    // The size matters to the matrix because the anchor is a fraction of it: anchor 0.5, 0.5 on a
    // 200 x 100 node is the point 100, 50.
    _transformDirty = true;
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY)
{
    if (same(_scaleX, scaleX) && same(_scaleY, scaleY)) return;
    _scaleX = scaleX;
    _scaleY = scaleY;
    _transformDirty = true;
}

void Node::setScaleX(float scaleX)
{
    if (same(_scaleX, scaleX)) return;
    _scaleX = scaleX;
    _transformDirty = true;
}

void Node::setScaleY(float scaleY)
{
    if (same(_scaleY, scaleY)) return;
    _scaleY = scaleY;
    _transformDirty = true;
}

void Node::setRotation(float degrees)
{
    if (same(_rotation, degrees)) return;
    _rotation = degrees;
    _transformDirty = true;
}

void Node::setSkewX(float degrees)
{
    if (same(_skewX, degrees)) return;
    _skewX = degrees;
    _transformDirty = true;
}

void Node::setSkewY(float degrees)
{
    if (same(_skewY, degrees)) return;
    _skewY = degrees;
    _transformDirty = true;
}

// Rebuilds lazily: several setter calls between two reads cost one computation. The cache fields
// are mutable so that this can happen in a const method.
const AffineTransform& Node::getNodeToParentTransform() const
{
    if (!_transformDirty) return _transform;
    AffineTransform t;
    // Without any turning the sines are 0 and the cosines 1, so the axes are just the scales and
    // the trigonometry is skipped.
    if (_rotation == 0.0f && _skewX == 0.0f && _skewY == 0.0f) {
        t.a = _scaleX;
        t.b = 0.0f;
        t.c = 0.0f;
        t.d = _scaleY;
    } else if (_skewY == 180.0f && bitCast<std::uint32_t>(_skewX + _rotation) == 0u && _rotation == 0.0f) {
        // Facing left (actors face by a Y skew of 180): the x axis flipped,
        // with the very numbers the general case below computes.
        static const float cos180 = cosOf(degreesToRadians(180.0f));
        static const float sin180 = sinOf(degreesToRadians(180.0f));
        t.a = cos180 * _scaleX;
        t.b = sin180 * _scaleX;
        // Multiplying by zero instead of assigning it keeps the sign: a _scaleY of -1 gives -0,
        // just as the general formula would.
        t.c = 0.0f * _scaleY;  // sin(+0), cos(+0)
        t.d = 1.0f * _scaleY;
    } else {
        // The x axis turns by skewY counter-clockwise, the y axis by skewX
        // clockwise; the rotation turns both clockwise.
        const float xAngle = degreesToRadians(_skewY - _rotation);
        const float yAngle = degreesToRadians(_skewX + _rotation);
        t.a = cosOf(xAngle) * _scaleX;
        t.b = sinOf(xAngle) * _scaleX;
        t.c = sinOf(yAngle) * _scaleY;
        t.d = cosOf(yAngle) * _scaleY;
    }
    const Vector2 anchor = getAnchorPointInPoints();
    float x = _position.x;
    float y = _position.y;
    // Shifting by the anchor puts the corner on the position when the node is neither scaled nor
    // turned. Scale and rotation still pivot about the anchor, so they do move the corner.
    if (_ignoreAnchorPointForPosition) {
        x += anchor.x;
        y += anchor.y;
    }
    // Chooses the translation that lands the anchor on x, y. For scale 2, anchor point (100, 50)
    // and position (300, 200), tx is 300 - 200 = 100 and ty is 200 - 100 = 100; the anchor then
    // maps to 2 * 100 + 100 = 300 and 2 * 50 + 100 = 200.
    t.tx = x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = y - (t.b * anchor.x + t.d * anchor.y);
    _transform = t;
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left, so a point passes through the nearest parent first. The
    // product is not cached, and each call climbs to the root.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Vector2 Node::convertToNodeSpace(const Vector2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vector2 Node::convertToWorldSpace(const Vector2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

BoxRect Node::getBoundingBox() const
{
    // Covers this node's own content size; children reaching beyond it do not enlarge the box.
    return getNodeToParentTransform().apply(BoxRect(0.0f, 0.0f, _contentSize.width, _contentSize.height));
}

// ---------------------------------------------------------------- colour

ColorRGB Node::getDisplayedColor() const
{
    // Recurses upwards until a parent does not cascade. It works from the stored colours, not from
    // _drawColor, so it is right even before the node has been visited.
    if (_parent && _parent->_cascadeColor) return multiply(_color, _parent->getDisplayedColor());
    return _color;
}

std::uint8_t Node::getDisplayedOpacity() const
{
    if (_parent && _parent->_cascadeOpacity) return multiplyChannel(_opacity, _parent->getDisplayedOpacity());
    return _opacity;
}

// ---------------------------------------------------------------- lifecycle

void Node::onEnter()
{
    // Set before the children enter, so that a child added by one of their callbacks is entered by
    // addChild at once.
    _running = true;
    resume();
    for (std::size_t i = 0; i < _children.size(); ++i) {
        RefPtr<Node> child = _children[i];
        // Skips children that already entered through addChild during this loop; without the test
        // they would enter twice.
        if (!child->_running) child->onEnter();
    }
}

void Node::onExit()
{
    for (std::size_t i = 0; i < _children.size(); ++i) {
        RefPtr<Node> child = _children[i];
        if (child->_running) child->onExit();
    }
    // Leaves _paused set until the next onEnter, whose resume clears it along with any pause made
    // by hand.
    pause();
    _running = false;
}

// Ends things for good, unlike pause: onEnter schedules nothing again, so a node put back into a
// tree after this must be given its timers, actions and listeners anew.
void Node::cleanup()
{
    NodeServices& services = NodeServices::current();
    services.removeAllActionsFromTarget(this, true);
    services.unscheduleAllForTarget(this);
    services.removeEventListenersForTarget(this);
    for (std::size_t i = 0; i < _children.size(); ++i) {
        RefPtr<Node> child = _children[i];
        child->cleanup();
    }
}

void Node::restoreDefaults()
{
    if (_parent) return;
    // Must come before the flags are reset, since onExit ends by setting _paused.
    if (_running) onExit();
    cleanup();
    // Children get cleanup a second time here, after the recursive call above, so overrides of it
    // must bear being run twice.
    removeAllChildrenWithCleanup(true);
    _localZOrder = 0;
    _visible = true;
    _paused = false;
    _cascadeColor = false;
    _cascadeOpacity = false;
    _ignoreAnchorPointForPosition = false;
    _transformDirty = true;
    _opacity = 255;
    _drawOpacity = 255;
    _color = ColorRGB();
    _drawColor = ColorRGB();
    _transform = AffineTransform();
    _position = Vector2();
    _anchorPoint = Vector2();
    _contentSize = Size();
    _scaleX = 1.0f;
    _scaleY = 1.0f;
    _rotation = 0.0f;
    _skewX = 0.0f;
    _skewY = 0.0f;
    _orderOfArrival = 0;
    _name.clear();
    _tag = InvalidTag;
    _userObject.reset();
    _userData = nullptr;
}

// ---------------------------------------------------------------- scheduling

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority)
{
    // A node scheduled before it enters, as ParallaxNode does in init, is registered as paused and
    // starts with the resume in onEnter.
    NodeServices::current().scheduleUpdate(this, priority, _paused || !_running);
}

void Node::unscheduleUpdate() { NodeServices::current().unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key)
{
    schedule(std::move(callback), 0.0f, RepeatForever, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key)
{
    schedule(std::move(callback), interval, RepeatForever, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    NodeServices::current().schedule(std::move(callback), this, interval, repeat, delay, _paused || !_running, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key)
{
    // A repeat of 0 leaves just the first run, which comes after the delay.
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { NodeServices::current().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return NodeServices::current().isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { NodeServices::current().unscheduleAllForTarget(this); }

void Node::pause()
{
    _paused = true;
    NodeServices::current().pauseTarget(this);
}

void Node::resume()
{
    _paused = false;
    NodeServices::current().resumeTarget(this);
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action)
{
    if (!action) return nullptr;
    // An action given to a node outside the running scene is held paused in the same way as a
    // timer.
    NodeServices::current().addAction(action, this, _paused || !_running);
    return action;
}

void Node::stopAction(Action* action) { NodeServices::current().removeAction(action); }

void Node::stopAllActions() { NodeServices::current().removeAllActionsFromTarget(this, true); }

void Node::stopActionByTag(int tag) { NodeServices::current().removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { NodeServices::current().removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return NodeServices::current().getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const
{
    return NodeServices::current().getNumberOfRunningActionsInTarget(this);
}

Scheduler& Node::getScheduler() const { return NodeServices::current().getScheduler(); }

ActionManager& Node::getActionManager() const { return NodeServices::current().getActionManager(); }

EventDispatcher& Node::getEventDispatcher() const { return NodeServices::current().getEventDispatcher(); }

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld, std::uint8_t parentOpacity,
                 ColorRGB parentColor)
{
    // Hides the whole subtree, since children are reached only from here.
    if (!_visible) return;
    // Stored before anything is drawn, because draw reads these through getDrawColor and the
    // children's share is derived from them.
    _drawOpacity = multiplyChannel(_opacity, parentOpacity);
    _drawColor = multiply(_color, parentColor);
    visitChildrenAndSelf(renderer, combine(parentWorld, getNodeToParentTransform()));
}

void Node::visitChildrenAndSelf(Renderer& renderer, const AffineTransform& world)
{
    // Cascading affects only what is handed down. With _drawOpacity 128 and no cascade, this node
    // still draws at 128 while its children receive 255.
    const std::uint8_t passOpacity = _cascadeOpacity ? _drawOpacity : 255;
    const ColorRGB passColor = _cascadeColor ? _drawColor : ColorRGB::white();
    std::size_t i = 0;
    const std::size_t n = _children.size();
    // Relies on the list being sorted: for z -2, -1, 0, 3 it stops at index 2, and the last loop
    // carries on from there.
    for (; i < n && _children[i]->_localZOrder < 0; ++i) _children[i]->visit(renderer, world, passOpacity, passColor);
    // Only the drawing is skipped when the renderer draws nothing. The children are still visited,
    // so work done in visit overrides, such as ParallaxNode's positioning, still happens.
    if (renderer.drawsAnything()) draw(renderer, world);
    for (; i < n; ++i) _children[i]->visit(renderer, world, passOpacity, passColor);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
