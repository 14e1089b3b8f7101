/*
 * Carries one touch, key press or named event from the dispatcher to its listeners. The base class
 * holds what passes between dispatcher and listeners during delivery: the current target, set
 * before a callback, and the stop flag, checked after it. The derived classes add the data of
 * their kind.
 */
#pragma once

#include <string>

#include "engine/events/KeyCode.h"

namespace engine {

class Node;
class Touch;

class Event {
public:
    // The dispatcher casts an event by this value, so it has to match the derived class.
    enum class Type { Touch, Keyboard, Custom };

    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;

    Type getType() const { return _type; }
    // No further listener hears this event.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being called (nullptr for unbound listeners).
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& name, void* userData = nullptr)
        : Event(Type::Custom), _ownedName(name), _name(&_ownedName), _userData(userData)
    {
    }
    // _name may point at the object's own _ownedName, so a copied pointer would still refer to the
    // source object.
    EventCustom(const EventCustom&) = delete;
    EventCustom& operator=(const EventCustom&) = delete;

    const std::string& getEventName() const { return *_name; }
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }

private:
    friend class EventDispatcher;
    // A tag that tells the borrowing constructor from the public, copying one.
    struct Borrowed {};
    // Refers to a name that outlives the dispatch (no copy per event).
    EventCustom(Borrowed, const std::string& name, void* userData)
        : Event(Type::Custom), _name(&name), _userData(userData)
    {
    }

    std::string _ownedName;
    // Points to _ownedName or to a borrowed string; in the borrowed case _ownedName stays empty.
    const std::string* _name;
    // Passed through as given; the event neither frees it nor knows its type.
    void* _userData;
};

class EventTouch : public Event {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    EventTouch(Phase phase, Touch* touch) : Event(Type::Touch), _phase(phase), _touch(touch) {}
    Phase getPhase() const { return _phase; }
    Touch* getTouch() const { return _touch; }

private:
    Phase _phase;
    Touch* _touch;
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed) : Event(Type::Keyboard), _key(key), _pressed(pressed) {}
    KeyCode getKeyCode() const { return _key; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _key;
    bool _pressed;
};

}  // namespace engine
