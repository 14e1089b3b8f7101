#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ActionManager;
class Node;

// Per-frame updates and named timers per target node, plus a queue of
// functions to run on the main thread. Each frame update() runs, in order:
// the queued functions, the actions, the per-frame updates (by priority, then
// registration), then the timers (in registration order). Work added during a
// frame starts with the next one. Callbacks may unschedule anything, themselves
// included, and may remove their own node.
//
// Timers, per-frame updates and per-target records that end are kept for
// the next ones, so a timer scheduled again and again (a flash reset after
// every hit) or a node made again and again allocates nothing once the
// battle has run a while.
class Scheduler {
public:
    static constexpr unsigned RepeatForever = std::numeric_limits<unsigned>::max();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // interval 0: every frame. repeat: runs after the first (RepeatForever: endless).
    // delay: time before the first run (0: the first run comes one interval in).
    // paused applies only when the target has nothing scheduled yet; otherwise the
    // target's pause state holds. Re-registering a live key of the target changes
    // only its interval; the callback, repeat count and progress stay.
    void schedule(std::function<void(float)> callback, Node* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    // Timers and the per-frame update of the target.
    void unscheduleAllForTarget(Node* target);
    void unscheduleAll();

    // Calls target->update(dt) every frame; lower priorities run first.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;
    // An idle per-frame update keeps its place in the order but is not
    // called until it is made busy again (a node with nothing to do for a
    // while says so). A new per-frame update is busy.
    void setUpdateIdle(const Node* target, bool idle);

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Advances one frame by dt x time scale.
    void update(float dt);
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Thread-safe. Runs at the start of the next update(), in the order queued.
    void performFunctionInMainThread(std::function<void()> function);
    // Drops queued functions without running them.
    void clearQueuedFunctions();

    // The action manager stepped at the start of each frame (the director sets it).
    void setActionManager(ActionManager* manager) { _actionManager = manager; }

    std::size_t timerCount() const;

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetInfo {
        std::vector<Timer*> timers;
        UpdateEntry* update = nullptr;
        bool paused = false;
    };

    using TargetMap = std::unordered_map<const Node*, TargetInfo>;

    TargetInfo& targetInfo(Node* target, bool paused);
    void dropTarget(TargetMap::iterator it);
    std::unique_ptr<Timer> newTimer();
    std::unique_ptr<UpdateEntry> newUpdateEntry();
    void killTimer(Timer* timer);
    void killUpdate(UpdateEntry* entry);
    // Keeps _runnable[slot] the entry's target while it runs, null otherwise.
    void refreshRunnable(const UpdateEntry* entry);
    void renumberUpdates();
    void dropTargetIfEmpty(Node* target);
    void collect();
    void runQueuedFunctions();

    TargetMap _targets;
    // Ended targets' records and timers, ready for reuse with their storage.
    std::vector<TargetMap::node_type> _spareTargets;
    std::vector<std::unique_ptr<Timer>> _spareTimers;
    std::vector<std::unique_ptr<Timer>> _timers;         // registration order
    std::vector<std::unique_ptr<UpdateEntry>> _updates;  // priority, then registration
    std::vector<Node*> _runnable;                        // _updates' targets that run, null for the others
    std::vector<std::unique_ptr<UpdateEntry>> _pendingUpdates;
    std::vector<std::unique_ptr<UpdateEntry>> _spareUpdates;
    std::vector<std::unique_ptr<Timer>> _dying;
    std::uint64_t _sequence = 0;
    float _timeScale = 1.0f;
    bool _updating = false;
    bool _garbage = false;
    ActionManager* _actionManager = nullptr;

    std::mutex _queueMutex;
    std::vector<std::function<void()>> _queued;
    std::vector<std::function<void()>> _running;
};

}  // namespace engine
