#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/Size.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Node;
class Scene;
class Scheduler;

// What runs the node tree: the timers, per-frame updates, actions and input
// listeners of every node, the release of nodes removed during a frame, and
// the window the tree is shown in. The scene graph sits below the scheduler,
// the actions, the events and the director, so a node never names them: it
// asks its services, which the owner of those parts installs (the director,
// as it is made; it lives for the whole run).
class NodeServices {
public:
    // The installed services. Installing is done once, before the first node
    // needs them (the director does it as the program starts).
    static NodeServices& current() { return *_current; }
    static bool isInstalled() { return _current != nullptr; }
    static void install(NodeServices* services) { _current = services; }

    // ---- timers and per-frame updates of a target node
    // paused applies only when the target has nothing scheduled yet.
    virtual void scheduleUpdate(Node* target, int priority, bool paused) = 0;
    virtual void unscheduleUpdate(Node* target) = 0;
    virtual void schedule(std::function<void(float)> callback, Node* target, float interval, unsigned repeat,
                          float delay, bool paused, const std::string& key) = 0;
    virtual void unschedule(const std::string& key, Node* target) = 0;
    virtual bool isScheduled(const std::string& key, const Node* target) const = 0;
    virtual void unscheduleAllForTarget(Node* target) = 0;

    // ---- actions of a target node
    virtual void addAction(Action* action, Node* target, bool paused) = 0;
    virtual void removeAction(Action* action) = 0;
    // stopActions false: drop them without calling stop() (a dying node).
    virtual void removeAllActionsFromTarget(Node* target, bool stopActions) = 0;
    virtual void removeActionByTag(int tag, Node* target) = 0;
    virtual void removeAllActionsByTag(int tag, Node* target) = 0;
    virtual Action* getActionByTag(int tag, const Node* target) const = 0;
    virtual std::size_t getNumberOfRunningActionsInTarget(const Node* target) const = 0;

    // Timers, update and actions of the target (not its listeners, which
    // follow the node's own running and paused state).
    virtual void pauseTarget(Node* target) = 0;
    virtual void resumeTarget(Node* target) = 0;

    // ---- listeners
    virtual void removeEventListenersForTarget(Node* target) = 0;

    // Keeps a removed node alive until the end of the frame.
    virtual void deferRelease(Node* node) = 0;

    // The parts themselves, for code that talks to them directly.
    virtual Scheduler& getScheduler() = 0;
    virtual ActionManager& getActionManager() = 0;
    virtual EventDispatcher& getEventDispatcher() = 0;

    // The scene being run (nullptr before the first one), and the window in
    // design units: its size after the screen-fit rule and the part of it seen.
    virtual Scene* getRunningScene() const = 0;
    virtual Size getWinSize() const = 0;
    virtual Size getVisibleSize() const = 0;

protected:
    NodeServices() = default;
    ~NodeServices() = default;
    NodeServices(const NodeServices&) = delete;
    NodeServices& operator=(const NodeServices&) = delete;

private:
    static inline NodeServices* _current = nullptr;
};

}  // namespace engine
