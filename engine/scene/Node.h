#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/BoxRect.h"
#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vector2.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

// A scene-graph node. Children are owned by their parent and kept sorted by
// local z-order, then by order of arrival. A node inside the running scene is
// "running": its timers, actions, per-frame update and input listeners work
// only while it runs and is not paused. A node reaches what runs those
// through NodeServices, never through the director.
//
// Transform: position, then rotation (degrees, clockwise) with the skews,
// then scale, about the anchor point. The skews are angles of the axes:
// skewY turns the x axis (180 mirrors x, which is how actors face left),
// skewX turns the y axis.
class Node : public Ref {
public:
    static constexpr int InvalidTag = -1;
    // A timer's repeat count that never runs out (the scheduler's RepeatForever).
    static constexpr unsigned RepeatForever = std::numeric_limits<unsigned>::max();

    static RefPtr<Node> create();
    virtual bool init();

    // ---- hierarchy
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    // With cleanup the child's timers, actions and listeners (and its subtree's) end.
    // The removed node stays alive until the current frame is over.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    Node* getParent() const { return _parent; }
    const std::vector<RefPtr<Node>>& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByName(const std::string& name) const
    {
        return dynamic_cast<T*>(getChildByName(name));
    }
    Node* getChildByTag(int tag) const;
    template <class T>
    T* getChildByTag(int tag) const
    {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    // Changes the child's z-order; it then comes after its siblings of that z-order.
    void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    // The scene this node is in, or nullptr.
    Scene* getScene() const;

    // ---- transform
    void setPosition(const Vector2& position);
    void setPosition(float x, float y) { setPosition(Vector2(x, y)); }
    const Vector2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vector2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vector2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setAnchorPoint(const Vector2& anchor);
    const Vector2& getAnchorPoint() const { return _anchorPoint; }
    // Anchor in points (anchor x content size).
    Vector2 getAnchorPointInPoints() const;
    // When set, the position places the lower-left corner whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    // The x scale (the common scale when both agree).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }

    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vector2 convertToNodeSpace(const Vector2& worldPoint) const;
    Vector2 convertToWorldSpace(const Vector2& nodePoint) const;
    // The content rectangle through the node-to-parent transform (parent space).
    virtual BoxRect getBoundingBox() const;

    // ---- identity and look
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    virtual void setColor(const ColorRGB& color) { _color = color; }
    const ColorRGB& getColor() const { return _color; }
    virtual void setOpacity(std::uint8_t opacity) { _opacity = opacity; }
    std::uint8_t getOpacity() const { return _opacity; }
    // Own colour/opacity combined with those cascaded down from the parents.
    ColorRGB getDisplayedColor() const;
    std::uint8_t getDisplayedOpacity() const;
    // A cascading node passes its displayed colour/opacity on to its children.
    void setCascadeColorEnabled(bool enabled) { _cascadeColor = enabled; }
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setUserObject(RefPtr<Ref> object) { _userObject = std::move(object); }
    Ref* getUserObject() const { return _userObject.get(); }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

    // ---- lifecycle
    // Called when the node joins the running scene (after its parent) and when it
    // leaves it (children first). Overrides must call the base.
    virtual void onEnter();
    virtual void onExit();
    // Cancels timers, actions and listeners of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // ---- scheduling (this node is the target)
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Every frame.
    void schedule(std::function<void(float)> callback, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // repeat: runs after the first one (RepeatForever for endless);
    // delay: time before the first run (0: the first run comes after one interval).
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses/resumes this node's timers, actions, update and listeners (not the subtree's).
    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    // ---- actions
    // The node's action manager takes a reference; returns the action.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // The parts that run the tree (NodeServices), for code that talks to them directly.
    Scheduler& getScheduler() const;
    ActionManager& getActionManager() const;
    EventDispatcher& getEventDispatcher() const;

    // ---- drawing
    // Draws the subtree: children of negative z first, then this node, then the rest.
    // parentOpacity/parentColor are what the parent cascades down (255/white when it does not).
    virtual void visit(Renderer& renderer, const AffineTransform& parentWorld, std::uint8_t parentOpacity,
                       ColorRGB parentColor);
    // Draws this node alone; the base draws nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& world);

protected:
    Node();
    ~Node() override;

    // Gives a node taken out of the tree (for reuse) the state of a new one:
    // its timers, actions, listeners and children end, and position, anchor,
    // size, scale, rotation, skews, z-order, colour, opacity, visibility,
    // cascading, name, tag and user data go back to their first values.
    // Nothing is done to a node that still has a parent.
    void restoreDefaults();

    // Colour and opacity of the current visit, for draw().
    ColorRGBA getDrawColor() const { return ColorRGBA(_drawColor, _drawOpacity); }
    // Children of negative z, then draw, then the rest, with the given world transform.
    void visitChildrenAndSelf(Renderer& renderer, const AffineTransform& world);
    void markTransformDirty() { _transformDirty = true; }

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(std::size_t index, bool cleanup);

    // Fields read every frame come first.
    Node* _parent = nullptr;
    std::vector<RefPtr<Node>> _children;
    int _localZOrder = 0;
    bool _visible = true;
    bool _running = false;
    bool _paused = false;
    bool _cascadeColor = false;
    bool _cascadeOpacity = false;
    bool _ignoreAnchorPointForPosition = false;
    mutable bool _transformDirty = true;
    std::uint8_t _opacity = 255;
    std::uint8_t _drawOpacity = 255;
    ColorRGB _color;
    ColorRGB _drawColor;
    mutable AffineTransform _transform;
    Vector2 _position;
    Vector2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    float _skewX = 0.0f;
    float _skewY = 0.0f;
    unsigned long long _orderOfArrival = 0;

    std::string _name;
    int _tag = InvalidTag;
    RefPtr<Ref> _userObject;
    void* _userData = nullptr;
};

}  // namespace engine
