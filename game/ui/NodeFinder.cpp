/*
 * Looks nodes up by name in the scene tree and plays a tap on one through the event dispatcher.
 * One recursive search serves both the plain and the shown-only lookups. A path lookup takes its
 * first node from the stacked screens or the rest of the running scene, then searches one name at
 * a time below the node found so far.
 */
#include "game/ui/NodeFinder.h"

#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "game/ui/BaseLayer.h"
#include "game/ui/LayerManager.h"

namespace vellmoor::NodeFinder {

namespace {

enum class Among { All, Shown };

engine::Node* search(engine::Node* root, const std::string& name, Among among)
{
    if (root == nullptr || (among == Among::Shown && !root->isVisible())) return nullptr;
    for (const auto& child : root->getChildren()) {
        // A hidden namesake is passed over and the search goes on. isShown climbs past root, so a
        // hidden ancestor above root rules out every match.
        if (child->getName() == name && (among == Among::All || isShown(child.get()))) return child.get();
    }
    for (const auto& child : root->getChildren()) {
        if (engine::Node* found = search(child.get(), name, among)) return found;
    }
    return nullptr;
}

// The node itself when it has the name and is shown, else findShown below it.
engine::Node* selfOrBelow(engine::Node* node, const std::string& name)
{
    if (node->getName() == name && isShown(node)) return node;
    return findShown(node, name);
}

// The first name of a path: the screens, the top one first, then the rest of
// the running scene.
engine::Node* findOnScreen(const std::string& name)
{
    const std::vector<BaseLayer*> layers = LayerManager::getInstance().getLayers();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if (engine::Node* found = selfOrBelow(*it, name)) return found;
    }
    if (engine::Scene* scene = engine::Director::getInstance().getRunningScene()) {
        for (const auto& child : scene->getChildren()) {
            // The stack was searched above; a screen in the scene but no longer on the stack is
            // skipped too.
            if (dynamic_cast<BaseLayer*>(child.get()) != nullptr) continue;
            if (engine::Node* found = selfOrBelow(child.get(), name)) return found;
        }
    }
    return nullptr;
}

}  // namespace

engine::Node* find(engine::Node* root, const std::string& name) { return search(root, name, Among::All); }

bool isShown(const engine::Node* node)
{
    for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

engine::Node* findShown(engine::Node* root, const std::string& name) { return search(root, name, Among::Shown); }

engine::Node* findShownByPath(const std::string& path)
{
    std::size_t start = 0;
    std::size_t slash = path.find('/');
    engine::Node* node = findOnScreen(path.substr(0, slash));
    while (node != nullptr && slash != std::string::npos) {
        start = slash + 1;
        slash = path.find('/', start);
        // "A/B/C" is cut into A, B and C. Only the first node found for a name is followed: if the
        // next name is not below it, the result is nullptr even when a namesake elsewhere has it.
        node = findShown(node, path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    }
    return node;
}

bool tapMiddle(engine::Node* node, int touchId, const std::function<bool()>& step)
{
    const engine::Size size = node->getContentSize();
    // Worked out once, before step runs, so the finger lifts at the same world point even if the
    // node has moved or gone by then.
    const engine::Vector2 middle = node->convertToWorldSpace(engine::Vector2(size.width / 2, size.height / 2));
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    events.handleTouchBegan(touchId, middle);
    if (!step()) return false;
    events.handleTouchEnded(touchId, middle);
    return step();
}

}  // namespace vellmoor::NodeFinder
