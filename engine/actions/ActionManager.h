#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

// Runs actions per target. Targets are stepped in the order they first got an
// action, their actions in the order they were added. Actions added during a
// frame start stepping with the next one. The manager does not own targets:
// a node stops its actions when it is cleaned up or destroyed.
//
// Per-target records that end are kept for later targets, so running an
// action on a node that has none allocates nothing once records are spare.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Takes a reference and starts the action on target. paused applies only
    // when the target has no actions yet.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActions();
    // stopActions false: drop them without calling stop() (used by a dying node).
    void removeAllActionsFromTarget(Node* target, bool stopActions = true);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct TargetActions {
        Node* target = nullptr;
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
        bool dead = false;
    };

    using TargetMap = std::unordered_map<const Node*, TargetActions*>;

    TargetActions* find(const Node* target) const;
    std::unique_ptr<TargetActions> newEntry(Node* target, bool paused);
    void forget(const Node* target);
    void removeAt(TargetActions& entry, std::size_t index, bool stopAction);
    void collect();

    std::vector<std::unique_ptr<TargetActions>> _entries;
    TargetMap _byTarget;
    std::vector<std::unique_ptr<TargetActions>> _spareEntries;
    std::vector<TargetMap::node_type> _spareNodes;
    bool _updating = false;
    bool _garbage = false;
};

}  // namespace engine
