/*
 * Runs one frame's work for nodes: queued functions, actions, per-frame updates and keyed timers.
 * The records in _targets hold bare pointers, while _timers, _updates and _pendingUpdates own the
 * objects behind them. Ending a timer or update only marks it dead, because update() may be in the
 * middle of calling it; collect() sweeps the marked ones when no frame is running. _updates and
 * _runnable share slot numbers, so changing the order of one calls for renumberUpdates(). Swept
 * objects go to spare lists and get their fields set again on reuse.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Slack for float accumulation: 60 steps of 1/60 s make a 1 s timer fire on the 60th.
constexpr float _timeSlack = 1e-5f;
}  // namespace

// One keyed timer, owned by _timers and pointed to from its target's record. elapsed counts
// scaled, unpaused time since the last run, or since registration while waitingForDelay is set.
struct Scheduler::Timer {
    Node* target = nullptr;
    std::string key;
    std::function<void(float)> callback;
    float interval = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    // A timer ends once executed passes repeat, so repeat 2 gives three calls and repeat 0 gives
    // one.
    unsigned repeat = 0;
    unsigned executed = 0;
    bool waitingForDelay = false;
    bool paused = false;
    bool dead = false;
};

struct Scheduler::UpdateEntry {
    Node* target = nullptr;
    int priority = 0;
    std::uint64_t sequence = 0;
    std::size_t slot = npos;  // in _updates and _runnable; npos while pending
    bool paused = false;
    bool idle = false;
    bool dead = false;

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    // Pause and idle are separate flags, so resuming a target does not wake an update that was set
    // idle.
    bool runs() const { return !dead && !paused && !idle; }
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

// Finds the target's record or makes one, taking a spare map node when there is one so that
// neither the node nor its timer list is allocated again.
Scheduler::TargetInfo& Scheduler::targetInfo(Node* target, bool paused)
{
    auto it = _targets.find(target);
    if (it != _targets.end()) return it->second;
    if (_spareTargets.empty()) {
        it = _targets.try_emplace(target).first;
    } else {
        TargetMap::node_type node = std::move(_spareTargets.back());
        _spareTargets.pop_back();
        // The key of an extracted node may be changed, which is not possible while it sits in the
        // map.
        node.key() = target;
        TargetInfo& info = node.mapped();
        info.timers.clear();  // keeps its storage
        info.update = nullptr;
        info.paused = false;
        it = _targets.insert(std::move(node)).position;
    }
    it->second.paused = paused;
    return it->second;
}

// Extracting hands over the whole map node with its storage; targetInfo() resets the contents on
// reuse.
void Scheduler::dropTarget(TargetMap::iterator it) { _spareTargets.push_back(_targets.extract(it)); }

// A reused timer still carries values from its last use, so schedule() has to set each field. A
// field added to Timer needs a line there too.
std::unique_ptr<Scheduler::Timer> Scheduler::newTimer()
{
    if (_spareTimers.empty()) return std::make_unique<Timer>();
    std::unique_ptr<Timer> timer = std::move(_spareTimers.back());
    _spareTimers.pop_back();
    return timer;
}

// As with newTimer(), old values, flags and slot included, survive in a reused entry until
// scheduleUpdate() overwrites them.
std::unique_ptr<Scheduler::UpdateEntry> Scheduler::newUpdateEntry()
{
    if (_spareUpdates.empty()) return std::make_unique<UpdateEntry>();
    std::unique_ptr<UpdateEntry> entry = std::move(_spareUpdates.back());
    _spareUpdates.pop_back();
    return entry;
}

void Scheduler::schedule(std::function<void(float)> callback, Node* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key)
{
    if (!target || !callback) return;
    TargetInfo& info = targetInfo(target, paused);
    // Keys are unique within a target, which lets unschedule() stop at its first match.
    for (Timer* timer : info.timers) {
        if (timer->key == key) {
            timer->interval = std::max(0.0f, interval);
            return;
        }
    }
    std::unique_ptr<Timer> timer = newTimer();
    timer->target = target;
    timer->key.assign(key);  // keeps the storage of a reused timer
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->elapsed = 0.0f;
    timer->repeat = repeat;
    timer->executed = 0;
    // The first run can take the delay path even without a delay: repeat 0 with interval 0 counts
    // as a delay of 0, so it fires in the next pass with dt and then ends, as executed 1 exceeds
    // repeat 0.
    timer->waitingForDelay = delay > 0.0f || (repeat == 0 && interval <= 0.0f);
    timer->paused = info.paused;
    timer->dead = false;
    // The bare pointer has to be taken before the move below empties the owner.
    info.timers.push_back(timer.get());
    _timers.push_back(std::move(timer));
}

// Marks only. The caller removes the pointer from the target's record, and the object lives on
// until collect(), so a timer can be ended from inside its own callback.
void Scheduler::killTimer(Timer* timer)
{
    timer->dead = true;
    _garbage = true;
}

void Scheduler::killUpdate(UpdateEntry* entry)
{
    entry->dead = true;
    _garbage = true;
    // Nulls the slot at once, so an update ended earlier in the same frame is not called later in
    // it.
    refreshRunnable(entry);
}

void Scheduler::refreshRunnable(const UpdateEntry* entry)
{
    // A pending entry has no slot yet; its flags are picked up when collect() merges it and
    // renumbers.
    if (entry->slot != UpdateEntry::npos) _runnable[entry->slot] = entry->runs() ? entry->target : nullptr;
}

// Has to follow each insertion into or compaction of _updates. It resizes _runnable, so it must
// not run while update() is walking that list.
void Scheduler::renumberUpdates()
{
    _runnable.resize(_updates.size());
    for (std::size_t i = 0; i < _updates.size(); ++i) {
        _updates[i]->slot = i;
        refreshRunnable(_updates[i].get());
    }
}

// Dropping the record also forgets the pause state, so the next schedule call for this target
// decides it afresh.
void Scheduler::dropTargetIfEmpty(Node* target)
{
    auto it = _targets.find(target);
    if (it != _targets.end() && it->second.timers.empty() && !it->second.update) dropTarget(it);
}

void Scheduler::unschedule(const std::string& key, Node* target)
{
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    auto& timers = it->second.timers;
    for (std::size_t i = 0; i < timers.size(); ++i) {
        if (timers[i]->key == key) {
            // update() passes in the timer's own key, which stays readable because the killed
            // timer is not destroyed before collect().
            killTimer(timers[i]);
            timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    dropTargetIfEmpty(target);
    if (!_updating) collect();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const
{
    auto it = _targets.find(target);
    if (it == _targets.end()) return false;
    for (const Timer* timer : it->second.timers)
        if (timer->key == key) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(Node* target)
{
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    for (Timer* timer : it->second.timers) killTimer(timer);
    if (it->second.update) killUpdate(it->second.update);
    // The record goes before collect(), since callbacks released there may call back into the
    // scheduler and change _targets.
    dropTarget(it);
    if (!_updating) collect();
}

void Scheduler::unscheduleAll()
{
    for (auto& timer : _timers) killTimer(timer.get());
    for (auto& entry : _updates) killUpdate(entry.get());
    // Updates registered during this frame wait in their own list and must be ended as well, or
    // they would join after the frame.
    for (auto& entry : _pendingUpdates) killUpdate(entry.get());
    while (!_targets.empty()) dropTarget(_targets.begin());
    if (!_updating) collect();
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused)
{
    if (!target) return;
    TargetInfo& info = targetInfo(target, paused);
    if (info.update) {
        // The same priority keeps the existing entry with its place and idle flag. A different one
        // ends the entry and makes a new one, placed behind those already at that priority.
        if (info.update->priority == priority) return;
        killUpdate(info.update);
        info.update = nullptr;
    }
    std::unique_ptr<UpdateEntry> entry = newUpdateEntry();
    entry->target = target;
    entry->priority = priority;
    entry->sequence = ++_sequence;
    entry->paused = info.paused;
    entry->idle = false;
    entry->dead = false;
    entry->slot = UpdateEntry::npos;
    info.update = entry.get();
    // Inserting now would shift the slots that update() is looping over, so the entry waits for
    // collect() at the end of the frame.
    if (_updating) {
        _pendingUpdates.push_back(std::move(entry));
    } else {
        // upper_bound lands after equal priorities, which keeps registration order: adding
        // priority 0 to 0, 0, 5 inserts at index 2.
        auto at = std::upper_bound(_updates.begin(), _updates.end(), priority,
                                   [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
        _updates.insert(at, std::move(entry));
        renumberUpdates();
        collect();
    }
}

void Scheduler::unscheduleUpdate(Node* target)
{
    auto it = _targets.find(target);
    if (it == _targets.end() || !it->second.update) return;
    killUpdate(it->second.update);
    it->second.update = nullptr;
    dropTargetIfEmpty(target);
    if (!_updating) collect();
}

bool Scheduler::isUpdateScheduled(const Node* target) const
{
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.update;
}

void Scheduler::setUpdateIdle(const Node* target, bool idle)
{
    auto it = _targets.find(target);
    if (it == _targets.end() || !it->second.update) return;
    it->second.update->idle = idle;
    refreshRunnable(it->second.update);
}

// Sets the flag on the record, for timers added later, and on each existing timer and update. A
// target with nothing scheduled has no record, so pausing it leaves no trace.
void Scheduler::pauseTarget(Node* target)
{
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    it->second.paused = true;
    for (Timer* timer : it->second.timers) timer->paused = true;
    if (it->second.update) {
        it->second.update->paused = true;
        refreshRunnable(it->second.update);
    }
}

// Timers keep their elapsed time over a pause and go on from where they stopped.
void Scheduler::resumeTarget(Node* target)
{
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    it->second.paused = false;
    for (Timer* timer : it->second.timers) timer->paused = false;
    if (it->second.update) {
        it->second.update->paused = false;
        refreshRunnable(it->second.update);
    }
}

bool Scheduler::isTargetPaused(const Node* target) const
{
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.paused;
}

// Merges updates registered during the frame, then sweeps the dead. It runs only outside the loops
// of update(), because it moves elements and renumbers slots. Releasing callbacks comes last: by
// then the lists are consistent again, so a destructor may call back into the scheduler.
void Scheduler::collect()
{
    if (!_pendingUpdates.empty()) {
        for (auto& entry : _pendingUpdates) {
            if (entry->dead) {
                _spareUpdates.push_back(std::move(entry));
                continue;
            }
            auto at = std::upper_bound(_updates.begin(), _updates.end(), entry->priority,
                                       [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
            _updates.insert(at, std::move(entry));
        }
        _pendingUpdates.clear();
        renumberUpdates();
    }
    if (!_garbage) return;
    // Reset before the sweep, so that anything ended while callbacks are released raises it again.
    _garbage = false;
    // Dead timers are moved out before they are destroyed: destroying a
    // callback may release objects whose destructors unschedule more.
    std::size_t live = 0;
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        if (_timers[i]->dead) {
            _dying.push_back(std::move(_timers[i]));
        } else {
            // Live timers slide down in order, which keeps registration order. The check avoids
            // moving an element onto itself.
            if (live != i) _timers[live] = std::move(_timers[i]);
            ++live;
        }
    }
    // The tail cut off here holds only emptied pointers.
    _timers.resize(live);
    // Ended per-frame updates are kept for the next ones.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _updates.size(); ++i) {
        if (_updates[i]->dead) {
            _updates[i]->target = nullptr;
            _spareUpdates.push_back(std::move(_updates[i]));
        } else {
            if (kept != i) _updates[kept] = std::move(_updates[i]);
            ++kept;
        }
    }
    _updates.resize(kept);
    renumberUpdates();
    std::vector<std::unique_ptr<Timer>> dying;
    // Swapped into a local list, so a nested collect() started by a released callback cannot alter
    // the list being walked.
    dying.swap(_dying);
    for (std::unique_ptr<Timer>& timer : dying) {
        // The callback goes now (what it holds is released here, as before);
        // the timer itself waits for the next schedule.
        std::function<void(float)> callback = std::move(timer->callback);
        timer->callback = nullptr;
        callback = nullptr;
        timer->target = nullptr;
        _spareTimers.push_back(std::move(timer));
    }
    dying.clear();
    if (_dying.empty()) _dying.swap(dying);  // keep the capacity
}

void Scheduler::performFunctionInMainThread(std::function<void()> function)
{
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queued.push_back(std::move(function));
}

void Scheduler::clearQueuedFunctions()
{
    // Declared outside the locked block, so the functions are destroyed after the mutex is
    // released. A destructor that queues another function would otherwise lock the same mutex
    // twice.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        dropped.swap(_queued);
    }
    _running.clear();
}

void Scheduler::runQueuedFunctions()
{
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        if (_queued.empty()) return;
        // _running was cleared after the last batch, so the swap leaves the queue empty and lets
        // both vectors keep their storage.
        _running.swap(_queued);
    }
    // Functions queued while these run wait for the next frame. When one
    // throws, it is not run again: the rest of its batch goes back to the
    // front of the queue for the next frame and the error travels on.
    std::size_t next = 0;
    try {
        while (next < _running.size()) {
            // Moved out and counted before the call, so a throw finds next already past it. The
            // mutex is not held here, so the function may queue more.
            std::function<void()> function = std::move(_running[next++]);
            function();
        }
    } catch (...) {
        std::lock_guard<std::mutex> lock(_queueMutex);
        _queued.insert(_queued.begin(), std::make_move_iterator(_running.begin() + static_cast<std::ptrdiff_t>(next)),
                       std::make_move_iterator(_running.end()));
        _running.clear();
        throw;
    }
    _running.clear();
}

void Scheduler::update(float rawDt)
{
    runQueuedFunctions();
    const float dt = rawDt * _timeScale;
    // Set after the queued functions, so what they schedule goes straight into the lists and takes
    // part in this frame.
    _updating = true;

    if (_actionManager) _actionManager->update(dt);

    // The targets of the updates that run, side by side (a paused, idle or
    // ended one is null there from the moment it stops).
    const std::size_t updateCount = _runnable.size();
    // Insertions are held back while _updating is set, so the size stays fixed, but each slot is
    // read afresh because an earlier update may have nulled it.
    for (std::size_t i = 0; i < updateCount; ++i) {
        Node* target = _runnable[i];
        if (target) target->update(dt);
    }

    // Timers added by the callbacks below land past this count and wait for the next frame.
    // Indexing is needed because such an addition may reallocate the vector; the Timer objects
    // themselves do not move.
    const std::size_t timerCount = _timers.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer* timer = _timers[i].get();
        if (timer->dead || timer->paused) continue;
        timer->elapsed += dt;
        if (timer->waitingForDelay) {
            if (timer->elapsed + _timeSlack < timer->delay) continue;
            // Time beyond the delay counts towards the first interval. With delay 0.5, interval
            // 0.2 and one frame of 0.75, the first run leaves 0.25, and the loop below runs the
            // timer again and leaves 0.05.
            timer->elapsed -= timer->delay;
            timer->waitingForDelay = false;
            ++timer->executed;
            timer->callback(timer->delay > 0.0f ? timer->delay : dt);
            if (timer->dead) continue;
            if (timer->repeat != RepeatForever && timer->executed > timer->repeat) {
                unschedule(timer->key, timer->target);
                continue;
            }
            if (timer->interval <= 0.0f) {
                // Without this stop, an every-frame timer would run a second time in the frame its
                // delay ended.
                timer->elapsed = 0.0f;
                continue;
            }
        }
        if (timer->interval <= 0.0f) {
            // Every frame.
            timer->elapsed = 0.0f;
            ++timer->executed;
            timer->callback(dt);
            if (!timer->dead && timer->repeat != RepeatForever && timer->executed > timer->repeat)
                unschedule(timer->key, timer->target);
            continue;
        }
        // Catch up when a frame spans several intervals.
        while (!timer->dead && !timer->paused && timer->elapsed + _timeSlack >= timer->interval) {
            // With interval 0.1 and a frame of 0.25, the callback runs twice and 0.05 is carried
            // over. The slack can let a run come slightly early, and max() then keeps elapsed from
            // going negative.
            timer->elapsed = std::max(0.0f, timer->elapsed - timer->interval);
            ++timer->executed;
            timer->callback(timer->interval);
            if (timer->dead) break;
            if (timer->repeat != RepeatForever && timer->executed > timer->repeat) {
                unschedule(timer->key, timer->target);
                break;
            }
        }
    }

    // Cleared before collect(), so that unscheduling from a released callback sweeps at once and
    // does not wait for another frame.
    _updating = false;
    collect();
}

std::size_t Scheduler::timerCount() const
{
    std::size_t n = 0;
    // Timers ended during the current frame are still in the list and are left out; paused ones
    // count.
    for (const auto& timer : _timers)
        if (!timer->dead) ++n;
    return n;
}

}  // namespace engine
