/*
 * Runs the actions of nodes, with one entry per node that has some. _entries owns the entries and
 * sets the order they are stepped in, while _byTarget finds an entry by its node. During update,
 * removals only empty slots or mark entries dead, so the loop's indexes and pointers stay valid;
 * collect sweeps up when the outermost update ends. Retired entries and map nodes go to spare
 * lists, from which addAction takes them before it allocates new ones.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() = default;

ActionManager::TargetActions* ActionManager::find(const Node* target) const
{
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

std::unique_ptr<ActionManager::TargetActions> ActionManager::newEntry(Node* target, bool paused)
{
    std::unique_ptr<TargetActions> entry;
    if (_spareEntries.empty()) {
        entry = std::make_unique<TargetActions>();
    } else {
        entry = std::move(_spareEntries.back());
        _spareEntries.pop_back();
    }
    entry->target = target;
    entry->actions.clear();  // keeps its storage
    entry->paused = paused;
    entry->dead = false;
    return entry;
}

// Extracts the map node instead of erasing it, so addAction can reuse its memory under another
// key. The entry itself is untouched; callers also mark it dead.
void ActionManager::forget(const Node* target)
{
    auto it = _byTarget.find(target);
    if (it != _byTarget.end()) _spareNodes.push_back(_byTarget.extract(it));
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    RefPtr<Action> keep(action);
    TargetActions* entry = find(target);
    if (!entry) {
        // The paused argument counts only for a new entry; a node that already has one keeps its
        // current pause state.
        std::unique_ptr<TargetActions> created = newEntry(target, paused);
        entry = created.get();
        if (_spareNodes.empty()) {
            _byTarget.emplace(target, entry);
        } else {
            TargetMap::node_type node = std::move(_spareNodes.back());
            _spareNodes.pop_back();
            node.key() = target;
            node.mapped() = entry;
            _byTarget.insert(std::move(node));
        }
        _entries.push_back(std::move(created));
    }
    entry->actions.push_back(keep);
    // Started last, when the action is already listed, so that a call back into the manager from
    // here finds it.
    action->startWithTarget(target);
}

void ActionManager::removeAt(TargetActions& entry, std::size_t index, bool stopAction)
{
    // Moved out before stop() runs: a callback that searches the entry no longer meets this
    // action, and the local reference keeps it alive until the end.
    RefPtr<Action> action = std::move(entry.actions[index]);
    if (_updating) {
        _garbage = true;  // the empty slot is swept after the frame
    } else {
        entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // A null target means the action was already stopped, so it is not stopped twice.
    if (stopAction && action->getTarget()) action->stop();
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    // The original target, because stop() clears the current one.
    Node* target = action->getOriginalTarget();
    TargetActions* entry = find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i].get() == action) {
            removeAt(*entry, i, true);
            break;
        }
    }
    if (!_updating) collect();
}

void ActionManager::removeAllActions()
{
    for (auto& entry : _entries) {
        if (entry->dead) continue;
        removeAllActionsFromTarget(entry->target);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target, bool stopActions)
{
    TargetActions* entry = find(target);
    if (!entry) return;
    // Unlinked and marked dead before any stop() runs, so a callback that adds an action to this
    // node gets another entry instead of the one being emptied. The entry pointer stays valid even
    // if a callback triggers collect, which moves dead entries to the spares and does not free
    // them.
    forget(target);
    entry->dead = true;
    _garbage = true;
    std::vector<RefPtr<Action>> actions;
    actions.swap(entry->actions);
    if (stopActions) {
        for (auto& action : actions)
            if (action && action->getTarget()) action->stop();
    }
    actions.clear();
    // The storage goes back to the entry for its next target (unless a
    // stop() above ran actions on it again).
    if (entry->actions.empty()) entry->actions.swap(actions);
    if (!_updating) collect();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    TargetActions* entry = find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        // Slots emptied earlier in the same update are null and are passed over; only the first
        // match in order of adding is removed.
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeAt(*entry, i, true);
            break;
        }
    }
    if (!_updating) collect();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    TargetActions* entry = find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size();) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeAt(*entry, i, true);
            // During an update the emptied slot stays, so the index must move on. Otherwise the
            // erase has shifted the next action into i: removing tag 7 from 7, 7, 3 leaves the
            // second 7 at index 0, to be checked next.
            if (_updating) ++i;
            // The entry may have been dropped by a stop() callback.
            if (find(target) != entry) return;
        } else {
            ++i;
        }
    }
    if (!_updating) collect();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    TargetActions* entry = find(target);
    if (!entry) return nullptr;
    for (const auto& action : entry->actions)
        if (action && action->getTag() == tag) return action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    TargetActions* entry = find(target);
    if (!entry) return 0;
    std::size_t n = 0;
    // Counted one by one, since the list's size would include slots emptied during the current
    // update.
    for (const auto& action : entry->actions)
        if (action) ++n;
    return n;
}

std::size_t ActionManager::getNumberOfRunningActions() const
{
    std::size_t n = 0;
    for (const auto& [target, entry] : _byTarget) n += getNumberOfRunningActionsInTarget(target);
    return n;
}

void ActionManager::pauseTarget(Node* target)
{
    // A node without an entry has nothing to pause, and the request is not remembered for actions
    // added later.
    if (TargetActions* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (TargetActions* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    TargetActions* entry = find(target);
    return entry && entry->paused;
}

// The first pass drops empty slots and retires entries left without actions. The second moves dead
// entries to the spares and closes the gaps in order: with A, dead B and C, C moves to index 1 and
// live ends at 2.
void ActionManager::collect()
{
    if (!_garbage) return;
    _garbage = false;
    for (auto& entry : _entries) {
        auto& actions = entry->actions;
        actions.erase(std::remove_if(actions.begin(), actions.end(), [](const RefPtr<Action>& a) { return !a; }),
                      actions.end());
        // An entry already dead left the map earlier, and its node may have a new entry under the
        // same key, which forget would wrongly unlink.
        if (actions.empty() && !entry->dead) {
            forget(entry->target);
            entry->dead = true;
        }
    }
    std::size_t live = 0;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i]->dead) {
            _spareEntries.push_back(std::move(_entries[i]));
        } else {
            if (live != i) _entries[live] = std::move(_entries[i]);
            ++live;
        }
    }
    _entries.resize(live);
}

void ActionManager::update(float dt)
{
    // An update called from within an action's step must leave the sweep to the outer one, whose
    // loops still use these indexes.
    const bool outer = !_updating;
    _updating = true;
    // Both counts are taken up front, so entries and actions added during the frame are first
    // stepped in the next. Access is by index because adding an entry may reallocate the list.
    const std::size_t entryCount = _entries.size();
    for (std::size_t e = 0; e < entryCount; ++e) {
        TargetActions* entry = _entries[e].get();
        if (entry->dead || entry->paused) continue;
        const std::size_t actionCount = entry->actions.size();
        for (std::size_t i = 0; i < actionCount && !entry->dead && !entry->paused; ++i) {
            Action* action = entry->actions[i].get();
            if (!action) continue;
            // The step may remove its own action from the slot, and this reference keeps the
            // object alive until the checks below are over.
            RefPtr<Action> keep(action);
            action->step(dt);
            // Removed or replaced during its own step: removal has dealt with stop() already, so
            // it must not be finished again here.
            if (entry->dead || !entry->actions[i] || entry->actions[i].get() != action) continue;
            if (action->isDone()) {
                // Emptied before stop(), as in removeAt, so that a callback does not find the
                // finished action.
                entry->actions[i].reset();
                _garbage = true;
                action->stop();
            }
        }
        // Outside an update removeAt erases without raising _garbage, so an entry emptied that way
        // is noticed here and retired by collect.
        if (entry->actions.empty()) _garbage = true;
    }
    if (outer) {
        _updating = false;
        collect();
    }
}

}  // namespace engine
