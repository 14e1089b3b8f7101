/*
 * Keeps the listeners for touches, keys and named events, and delivers input and events to them in
 * order. Registration files a listener by type, and by node if it has one. A dispatch raises
 * _depth, copies the listeners into a list of its own, checks each before calling it, and ends in
 * finishDispatch. Callbacks may therefore add or remove listeners or dispatch further events:
 * removed listeners are marked at once, but stay alive until the outermost dispatch ends. Touches
 * are also tracked by id, so that moves and ends reach the listeners that claimed the press.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/NodeServices.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Where a node comes in the running scene's drawing order (children of
// negative z, the node, the rest), as a path from the scene: one number per
// level, 2i + 1 for the branch to child i, and last 2n for the node itself,
// n being how many of its first children have a negative z. Paths compare as
// the drawing order does. False (out empty) for a node outside the scene.
bool drawPath(const Node* node, const Node* scene, std::vector<int>& out)
{
    out.clear();
    if (!node || !scene) return false;
    const auto& own = node->getChildren();
    // Example: a scene whose children have z -1, 0 and 5 has n = 1, so its own path is {2}. Its
    // first child, if childless, has {1, 0} and its second {3, 0}, which sorts them as child,
    // scene, child. The count stops at the first child that is not negative, so it relies on
    // children being in z order.
    std::size_t below = 0;
    while (below < own.size() && own[below]->getLocalZOrder() < 0) ++below;
    out.push_back(2 * static_cast<int>(below));
    const Node* at = node;
    for (const Node* parent = at->getParent(); parent; at = parent, parent = parent->getParent()) {
        const auto& children = parent->getChildren();
        const auto it =
            std::find_if(children.begin(), children.end(), [at](const RefPtr<Node>& c) { return c.get() == at; });
        // A parent that does not list the node ends the walk early; at still has a parent then, so
        // the test below reports the node as outside.
        if (it == children.end()) break;
        out.push_back(2 * static_cast<int>(it - children.begin()) + 1);
    }
    // The walk has to end on the running scene as the root; a node in a detached tree or in
    // another scene ends elsewhere.
    if (at != scene || at->getParent()) {
        out.clear();
        return false;
    }
    std::reverse(out.begin(), out.end());
    return true;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() = default;

// The add functions set node, group and priority before coming here. The list for the listener's
// type holds a counted reference, while _nodeListeners holds plain pointers for finding listeners
// by node, so unregister has to clear both. The rising _sequence settles ties in orderedListeners.
void EventDispatcher::registerListener(EventListener* listener)
{
    listener->_registered = true;
    listener->_sequence = ++_sequence;
    RefPtr<EventListener> keep(listener);
    switch (listener->getType()) {
        case EventListener::Type::TouchOneByOne: _touchListeners.push_back(keep); break;
        case EventListener::Type::Keyboard: _keyboardListeners.push_back(keep); break;
        case EventListener::Type::Custom:
            _customListeners[static_cast<EventListenerCustom*>(listener)->getEventName()].push_back(keep);
            break;
    }
    if (listener->_node) _nodeListeners[listener->_node].push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    // A listener already registered is left as it is, so it cannot stand in the lists twice. To
    // change its node or priority, remove it first and add it again.
    if (!listener || !node || listener->_registered) return;
    listener->_node = node;
    listener->_sceneGraph = true;
    listener->_fixedPriority = 0;
    listener->_paused = false;
    registerListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority)
{
    if (!listener || listener->_registered) return;
    listener->_node = nullptr;
    listener->_sceneGraph = false;
    listener->_fixedPriority = fixedPriority;
    listener->_paused = false;
    registerListener(listener);
}

// The owner, which may be null, ties the listener to a node for removing and pausing by target
// only. It is not a scene-graph listener, so it hears events even while the owner is not running.
// The returned pointer is not an owning one: the dispatcher's list keeps the listener alive.
EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback, Node* owner)
{
    RefPtr<EventListenerCustom> listener = EventListenerCustom::create(eventName, std::move(callback));
    listener->_node = owner;
    listener->_sceneGraph = false;
    listener->_fixedPriority = 1;
    registerListener(listener.get());
    return listener.get();
}

void EventDispatcher::unregister(EventListener* listener)
{
    if (!listener || !listener->_registered) return;
    // Cleared first, so a second call does nothing and a dispatch under way, whose own list still
    // holds the pointer, passes the listener over.
    listener->_registered = false;
    // Erasing from the list below may drop the last other reference while the listener is still in
    // use here.
    RefPtr<EventListener> keep(listener);
    if (listener->_node) {
        auto it = _nodeListeners.find(listener->_node);
        if (it != _nodeListeners.end()) {
            auto& v = it->second;
            v.erase(std::remove(v.begin(), v.end(), listener), v.end());
            if (v.empty()) _nodeListeners.erase(it);
        }
    }
    std::vector<RefPtr<EventListener>>* list = nullptr;
    switch (listener->getType()) {
        case EventListener::Type::TouchOneByOne: list = &_touchListeners; break;
        case EventListener::Type::Keyboard: list = &_keyboardListeners; break;
        case EventListener::Type::Custom: {
            auto it = _customListeners.find(static_cast<EventListenerCustom*>(listener)->getEventName());
            if (it != _customListeners.end()) list = &it->second;
            break;
        }
    }
    if (list) {
        auto it = std::find(list->begin(), list->end(), listener);
        if (it != list->end()) list->erase(it);
        // An event being delivered may still refer to its name, the map's key.
        if (list->empty() && listener->getType() == EventListener::Type::Custom && _depth == 0)
            _customListeners.erase(static_cast<EventListenerCustom*>(listener)->getEventName());
    }
    if (listener->getType() == EventListener::Type::TouchOneByOne)
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimed.clear();
    listener->_node = nullptr;
    // A listener being called stays alive until the dispatch is over.
    if (_depth > 0) _removedDuringDispatch.push_back(std::move(keep));
}

void EventDispatcher::removeEventListener(EventListener* listener) { unregister(listener); }

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive)
{
    if (!node) return;
    auto it = _nodeListeners.find(node);
    if (it != _nodeListeners.end()) {
        // A copy, because unregister erases from the node's list and drops the map entry once it
        // is empty.
        std::vector<EventListener*> listeners = it->second;
        for (EventListener* listener : listeners) unregister(listener);
    }
    if (recursive)
        for (const auto& child : node->getChildren()) removeEventListenersForTarget(child.get(), true);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName)
{
    auto it = _customListeners.find(eventName);
    if (it == _customListeners.end()) return;
    // Copied for the same reason: unregister shrinks this list and may erase its map entry.
    std::vector<RefPtr<EventListener>> listeners = it->second;
    for (auto& listener : listeners) unregister(listener.get());
}

void EventDispatcher::removeAllEventListeners()
{
    // Gathered first, since unregister changes the lists. The touches are forgotten too, so later
    // moves and ends of presses still held find no id and are dropped.
    std::vector<RefPtr<EventListener>> all = _touchListeners;
    all.insert(all.end(), _keyboardListeners.begin(), _keyboardListeners.end());
    for (auto& [name, list] : _customListeners) all.insert(all.end(), list.begin(), list.end());
    for (auto& listener : all) unregister(listener.get());
    _touches.clear();
}

// Marks only the listeners registered now; one added to the node afterwards starts unpaused.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive)
{
    if (!node) return;
    auto it = _nodeListeners.find(node);
    if (it != _nodeListeners.end())
        for (EventListener* listener : it->second) listener->_paused = true;
    if (recursive)
        for (const auto& child : node->getChildren()) pauseEventListenersForTarget(child.get(), true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive)
{
    if (!node) return;
    auto it = _nodeListeners.find(node);
    if (it != _nodeListeners.end())
        for (EventListener* listener : it->second) listener->_paused = false;
    if (recursive)
        for (const auto& child : node->getChildren()) resumeEventListenersForTarget(child.get(), true);
}

bool EventDispatcher::hasEventListener(const std::string& customEventName) const
{
    auto it = _customListeners.find(customEventName);
    // A removal during a dispatch can leave an empty list in the map, so finding the name is not
    // enough.
    return it != _customListeners.end() && !it->second.empty();
}

std::size_t EventDispatcher::listenerCount() const
{
    std::size_t n = _touchListeners.size() + _keyboardListeners.size();
    for (const auto& [name, list] : _customListeners) n += list.size();
    return n;
}

// Asked just before a callback, not when the list is built, so a listener that an earlier callback
// removed, disabled or paused is passed over. A scene-graph listener also needs its node running
// and not paused; for the others the node's state does not count.
bool EventDispatcher::canFire(const EventListener* listener) const
{
    if (!listener->_registered || !listener->_enabled || listener->_paused) return false;
    if (listener->_sceneGraph) {
        const Node* node = listener->_node;
        return node && node->isRunning() && !node->isPaused();
    }
    return true;
}

// One list per nesting depth, so a callback that dispatches another event does not overwrite the
// list its caller is walking. Callers raise _depth first: the outermost dispatch uses index 1, one
// started from its callbacks index 2.
std::vector<EventListener*>& EventDispatcher::scratch()
{
    while (_scratch.size() <= static_cast<std::size_t>(_depth)) _scratch.emplace_back();
    auto& s = _scratch[static_cast<std::size_t>(_depth)];
    s.clear();
    return s;
}

void EventDispatcher::finishDispatch()
{
    --_depth;
    if (_depth == 0 && !_removedDuringDispatch.empty()) {
        // Moved to a local first, so a destructor that removes listeners or dispatches works on an
        // empty member and not on the list being destroyed.
        std::vector<RefPtr<EventListener>> released;
        released.swap(_removedDuringDispatch);
    }
}

// Sorts by group and then within it: a listener of fixed priority -5 comes first, then the
// scene-graph ones, then one of priority 3. Equal fixed priorities keep the order of registration.
// No listener callback runs in here, so a nested dispatch cannot disturb the shared _ordering and
// _paths.
void EventDispatcher::orderedListeners(const std::vector<RefPtr<EventListener>>& source,
                                       std::vector<EventListener*>& out)
{
    // Group: fixed < 0, scene graph, fixed >= 0.
    auto group = [](const EventListener* l) { return l->_sceneGraph ? 1 : (l->_fixedPriority < 0 ? 0 : 2); };
    _ordering.clear();
    std::size_t sceneGraph = 0;
    for (const auto& listener : source) {
        _ordering.push_back({listener.get(), group(listener.get()), 0, false});
        if (listener->_sceneGraph) ++sceneGraph;
    }
    // Only the scene-graph listeners' own nodes are placed in the drawing
    // order (a walk up to the scene each), not the whole scene.
    if (sceneGraph > 1) {
        // A single scene-graph listener has no rival in its group, so its path would never be
        // compared.
        const Scene* scene = NodeServices::current().getRunningScene();
        std::size_t used = 0;
        for (Ordering& o : _ordering) {
            if (o.group != 1) continue;
            // The path buffers are kept from call to call, and each entry stores an index because
            // adding a buffer may move the others.
            if (_paths.size() <= used) _paths.emplace_back();
            o.path = used;
            o.inScene = drawPath(o.listener->_node, scene, _paths[used]);
            ++used;
        }
    }
    std::stable_sort(_ordering.begin(), _ordering.end(), [this](const Ordering& x, const Ordering& y) {
        if (x.group != y.group) return x.group < y.group;
        const EventListener* a = x.listener;
        const EventListener* b = y.listener;
        if (x.group == 1) {
            // Top-most first; nodes outside the scene after those in it.
            if (x.inScene != y.inScene) return x.inScene;
            if (x.inScene && a->_node != b->_node) {
                const auto& pa = _paths[x.path];
                const auto& pb = _paths[y.path];
                // The arguments are swapped to sort downwards, as the greater path is drawn later
                // and lies on top: {3, 0} comes before {2}, and {2} before {1, 0}.
                if (pa != pb) return std::lexicographical_compare(pb.begin(), pb.end(), pa.begin(), pa.end());
            }
            return a->_sequence > b->_sequence;  // the newer listener of a node first
        }
        if (a->_fixedPriority != b->_fixedPriority) return a->_fixedPriority < b->_fixedPriority;
        return a->_sequence < b->_sequence;
    });
    for (const Ordering& o : _ordering) out.push_back(o.listener);
}

// Began offers the press to the listeners in order, and one whose onTouchBegan returns true claims
// the id. If it also swallows, the search ends there and those behind it never hear of the press.
// The later phases go to the claimers alone.
void EventDispatcher::dispatchTouch(EventTouch::Phase phase, int id, const Vector2& position)
{
    // Disabling blocks new presses only. A touch already under way still gets its moves and its
    // end, so its claimers can let go.
    if (!_enabled && phase == EventTouch::Phase::Began) return;
    RefPtr<Touch> touch;
    if (phase == EventTouch::Phase::Began) {
        touch = RefPtr<Touch>(new Touch(id, position));
        // A new press with a live id replaces the old touch; its claimers lose it.
        _touches[id] = touch;
        for (auto& l : _touchListeners) {
            auto& claimed = static_cast<EventListenerTouchOneByOne*>(l.get())->_claimed;
            claimed.erase(std::remove(claimed.begin(), claimed.end(), id), claimed.end());
        }
    } else {
        auto it = _touches.find(id);
        // No live touch has this id: its Began was not accepted, or it has already ended.
        if (it == _touches.end()) return;
        touch = it->second;
        touch->moveTo(position);
        // The local reference keeps the touch alive for the callbacks below.
        if (phase != EventTouch::Phase::Moved) _touches.erase(it);
    }

    ++_depth;
    auto& listeners = scratch();
    if (phase == EventTouch::Phase::Began) {
        orderedListeners(_touchListeners, listeners);
    } else {
        for (auto& l : _touchListeners) {
            const auto& claimed = static_cast<EventListenerTouchOneByOne*>(l.get())->_claimed;
            if (std::find(claimed.begin(), claimed.end(), id) != claimed.end()) listeners.push_back(l.get());
        }
        if (listeners.size() > 1) {
            // orderedListeners reads counted references, so the claimers are wrapped for the sort;
            // a single claimer needs none.
            std::vector<RefPtr<EventListener>> refs(listeners.begin(), listeners.end());
            listeners.clear();
            orderedListeners(refs, listeners);
        }
    }

    EventTouch event(phase, touch.get());
    for (EventListener* base : listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        // Removed by an earlier callback; the object itself is held in _removedDuringDispatch
        // until finishDispatch.
        if (!listener->_registered) continue;
        event.setCurrentTarget(listener->_node);
        if (phase == EventTouch::Phase::Began) {
            if (!canFire(listener) || !listener->onTouchBegan) continue;
            const bool claimed = listener->onTouchBegan(touch.get(), &event);
            // The callback may have removed its own listener, whose claims unregister has then
            // cleared. Adding the id now would leave a stale claim if the listener were registered
            // again.
            if (claimed && listener->_registered) {
                listener->_claimed.push_back(id);
                if (listener->_swallow) break;
            }
        } else {
            auto& claimed = listener->_claimed;
            // Dropped before the check for a live listener, so a disabled one does not keep a
            // claim on a finished touch.
            if (phase != EventTouch::Phase::Moved)
                claimed.erase(std::remove(claimed.begin(), claimed.end(), id), claimed.end());
            // A claimer that was paused meanwhile still hears the end, so it never
            // stays pressed; moves wait for it to resume.
            const bool live = listener->_registered && listener->_enabled;
            if (!live) continue;
            if (phase == EventTouch::Phase::Moved) {
                if (canFire(listener) && listener->onTouchMoved) listener->onTouchMoved(touch.get(), &event);
            } else if (phase == EventTouch::Phase::Ended) {
                if (listener->onTouchEnded) listener->onTouchEnded(touch.get(), &event);
            } else if (listener->onTouchCancelled) {
                listener->onTouchCancelled(touch.get(), &event);
            }
            if (listener->_swallow) {
                if (event.isStopped()) break;
            }
        }
        if (event.isStopped()) break;
    }
    finishDispatch();
}

// Called ahead of the dispatch and without regard to _enabled, so the observer also hears input
// that the dispatcher then drops.
void EventDispatcher::observe(Input::Kind kind, KeyCode key, int id, const Vector2& p)
{
    if (!_inputObserver) return;
    Input input;
    input.kind = kind;
    input.key = key;
    input.id = id;
    input.position = p;
    _inputObserver(input);
}

void EventDispatcher::handleTouchBegan(int id, const Vector2& p)
{
    observe(Input::Kind::TouchBegan, KeyCode::None, id, p);
    dispatchTouch(EventTouch::Phase::Began, id, p);
}
void EventDispatcher::handleTouchMoved(int id, const Vector2& p)
{
    observe(Input::Kind::TouchMoved, KeyCode::None, id, p);
    dispatchTouch(EventTouch::Phase::Moved, id, p);
}
void EventDispatcher::handleTouchEnded(int id, const Vector2& p)
{
    observe(Input::Kind::TouchEnded, KeyCode::None, id, p);
    dispatchTouch(EventTouch::Phase::Ended, id, p);
}
void EventDispatcher::handleTouchCancelled(int id, const Vector2& p)
{
    observe(Input::Kind::TouchCancelled, KeyCode::None, id, p);
    dispatchTouch(EventTouch::Phase::Cancelled, id, p);
}

// Keys are not claimed as touches are: a release goes to whichever listeners can fire at that
// moment, even one that did not hear the press.
void EventDispatcher::dispatchKeyboard(KeyCode key, bool pressed)
{
    if (!_enabled) return;
    ++_depth;
    auto& listeners = scratch();
    orderedListeners(_keyboardListeners, listeners);
    EventKeyboard event(key, pressed);
    for (EventListener* base : listeners) {
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        if (!canFire(listener)) continue;
        event.setCurrentTarget(listener->_node);
        if (pressed && listener->onKeyPressed) listener->onKeyPressed(key, &event);
        if (!pressed && listener->onKeyReleased) listener->onKeyReleased(key, &event);
        if (event.isStopped()) break;
    }
    finishDispatch();
}

void EventDispatcher::handleKeyPressed(KeyCode key)
{
    observe(Input::Kind::KeyPressed, key, 0, Vector2());
    dispatchKeyboard(key, true);
}
void EventDispatcher::handleKeyReleased(KeyCode key)
{
    observe(Input::Kind::KeyReleased, key, 0, Vector2());
    dispatchKeyboard(key, false);
}

void EventDispatcher::dispatchCustom(EventCustom& event)
{
    auto it = _customListeners.find(event.getEventName());
    if (it == _customListeners.end()) return;
    // Raised before any callback, which keeps unregister from erasing the map entry whose key the
    // event may use as its name.
    ++_depth;
    auto& listeners = scratch();
    const bool sceneGraph = std::any_of(it->second.begin(), it->second.end(),
                                        [](const RefPtr<EventListener>& l) { return l->_sceneGraph; });
    if (sceneGraph) {
        orderedListeners(it->second, listeners);
    } else {
        for (const auto& l : it->second) listeners.push_back(l.get());
    }
    // The walk is over a copy, so a listener added by a callback first hears the next event of
    // this name.
    for (EventListener* base : listeners) {
        auto* listener = static_cast<EventListenerCustom*>(base);
        if (!canFire(listener) || !listener->onEvent) continue;
        event.setCurrentTarget(listener->_node);
        listener->onEvent(&event);
        if (event.isStopped()) break;
    }
    finishDispatch();
}

void EventDispatcher::dispatchCustomByName(std::string_view eventName, void* userData)
{
    if (!_enabled) return;
    auto it = _customListeners.find(eventName);
    if (it == _customListeners.end() || it->second.empty()) return;
    // Borrows the map's key and not eventName, which is only a view and need not belong to a
    // std::string.
    EventCustom event(EventCustom::Borrowed{}, it->first, userData);
    dispatchCustom(event);
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData)
{
    dispatchCustomByName(eventName, userData);
}

void EventDispatcher::dispatchCustomEvent(const char* eventName, void* userData)
{
    // A null name is ignored here, as a string_view must not be built from a null pointer.
    if (eventName) dispatchCustomByName(eventName, userData);
}

void EventDispatcher::dispatchEvent(Event* event)
{
    if (!event || !_enabled) return;
    switch (event->getType()) {
        // The caller's own object is delivered, so it can see afterwards whether a listener
        // stopped it. Keyboard and touch events only lend their values to a new event.
        case Event::Type::Custom: dispatchCustom(*static_cast<EventCustom*>(event)); break;
        case Event::Type::Keyboard: {
            auto* key = static_cast<EventKeyboard*>(event);
            dispatchKeyboard(key->getKeyCode(), key->isPressed());
            break;
        }
        case Event::Type::Touch: {
            auto* touchEvent = static_cast<EventTouch*>(event);
            Touch* touch = touchEvent->getTouch();
            if (!touch) break;
            switch (touchEvent->getPhase()) {
                // Makes a new Touch under this id, so listeners receive that one and not the
                // caller's; the later phases find it by the id.
                case EventTouch::Phase::Began: handleTouchBegan(touch->getId(), touch->getLocation()); break;
                case EventTouch::Phase::Moved: handleTouchMoved(touch->getId(), touch->getLocation()); break;
                case EventTouch::Phase::Ended: handleTouchEnded(touch->getId(), touch->getLocation()); break;
                case EventTouch::Phase::Cancelled: handleTouchCancelled(touch->getId(), touch->getLocation()); break;
            }
            break;
        }
    }
}

}  // namespace engine
