#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"

namespace engine {

class Node;

// Delivers touches, keys and named custom events to listeners.
//
// Touch and keyboard order: fixed priorities below 0 (ascending), then the
// scene-graph listeners, top-most node first (reverse drawing order), then
// fixed priorities of 0 and above. A scene-graph listener fires only while its
// node runs and is not paused. Custom events reach their listeners in the order
// they were added; an owner only bounds a custom listener's life, so a screen
// frozen under a pop-up still hears them.
//
// Listeners may add or remove listeners (themselves included) and remove
// nodes while they are called; a listener added during a dispatch hears the
// next event.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The dispatcher takes a reference. A listener can be added once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // owner may be null: the listener then lives until removed.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback, Node* owner = nullptr);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    bool hasEventListener(const std::string& customEventName) const;
    std::size_t listenerCount() const;

    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    void dispatchCustomEvent(const char* eventName, void* userData = nullptr);
    void dispatchEvent(Event* event);

    // Input entry points for frontends and tests (design coordinates, y up).
    void handleTouchBegan(int id, const Vector2& designPosition);
    void handleTouchMoved(int id, const Vector2& designPosition);
    void handleTouchEnded(int id, const Vector2& designPosition);
    void handleTouchCancelled(int id, const Vector2& designPosition);
    void handleKeyPressed(KeyCode key);
    void handleKeyReleased(KeyCode key);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // One input as it entered through the handle... calls above.
    struct Input {
        enum class Kind { KeyPressed, KeyReleased, TouchBegan, TouchMoved, TouchEnded, TouchCancelled };
        Kind kind = Kind::KeyPressed;
        KeyCode key = KeyCode::None;  // the key kinds
        int id = 0;                   // the touch kinds
        Vector2 position;             // the touch kinds, design coordinates
    };
    // Hears every input before it is delivered (recording a battle's
    // controls); an empty function hears nothing.
    void setInputObserver(std::function<void(const Input&)> observer) { _inputObserver = std::move(observer); }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    void dispatchCustomByName(std::string_view eventName, void* userData);
    void registerListener(EventListener* listener);
    void unregister(EventListener* listener);
    bool canFire(const EventListener* listener) const;
    std::vector<EventListener*>& scratch();
    void orderedListeners(const std::vector<RefPtr<EventListener>>& source, std::vector<EventListener*>& out);
    void dispatchTouch(EventTouch::Phase phase, int id, const Vector2& position);
    void dispatchKeyboard(KeyCode key, bool pressed);
    void observe(Input::Kind kind, KeyCode key, int id, const Vector2& position);
    void dispatchCustom(EventCustom& event);
    void finishDispatch();

    std::vector<RefPtr<EventListener>> _touchListeners;
    std::vector<RefPtr<EventListener>> _keyboardListeners;
    std::unordered_map<std::string, std::vector<RefPtr<EventListener>>, NameHash, std::equal_to<>> _customListeners;
    std::unordered_map<const Node*, std::vector<EventListener*>> _nodeListeners;
    std::unordered_map<int, RefPtr<Touch>> _touches;
    // orderedListeners' working storage, kept between dispatches.
    struct Ordering {
        EventListener* listener = nullptr;
        int group = 0;
        std::size_t path = 0;  // into _paths
        bool inScene = false;
    };
    std::vector<Ordering> _ordering;
    std::vector<std::vector<int>> _paths;
    std::deque<std::vector<EventListener*>> _scratch;
    std::vector<RefPtr<EventListener>> _removedDuringDispatch;
    std::function<void(const Input&)> _inputObserver;
    int _depth = 0;
    unsigned long long _sequence = 0;
    bool _enabled = true;
};

}  // namespace engine
