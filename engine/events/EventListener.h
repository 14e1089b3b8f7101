#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/Event.h"

namespace engine {

class EventDispatcher;
class Node;

// Base of every listener. A listener bound to a node (scene-graph priority, or
// a custom listener with an owner) lives until it is removed or its node is
// cleaned up or destroyed.
class EventListener : public Ref {
public:
    enum class Type { Custom, TouchOneByOne, Keyboard };

    Type getType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isPaused() const { return _paused; }
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    bool isRegistered() const { return _registered; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    bool _sceneGraph = false;  // ordered by its node's drawing order
    Node* _node = nullptr;
    int _fixedPriority = 0;
    unsigned long long _sequence = 0;
};

class EventListenerCustom : public EventListener {
public:
    static RefPtr<EventListenerCustom> create(const std::string& eventName, std::function<void(EventCustom*)> callback);
    const std::string& getEventName() const { return _eventName; }

    std::function<void(EventCustom*)> onEvent;

private:
    EventListenerCustom(const std::string& name, std::function<void(EventCustom*)> callback)
        : EventListener(Type::Custom), onEvent(std::move(callback)), _eventName(name)
    {
    }
    std::string _eventName;
};

// One touch at a time per claim: a listener whose onTouchBegan returns true
// gets that touch's moved/ended/cancelled calls.
class EventListenerTouchOneByOne : public EventListener {
public:
    static RefPtr<EventListenerTouchOneByOne> create();

    // A swallowing listener that claims a touch keeps it from lower listeners.
    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool _swallow = false;
    std::vector<int> _claimed;  // touch ids this listener holds
};

class EventListenerKeyboard : public EventListener {
public:
    static RefPtr<EventListenerKeyboard> create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace engine
