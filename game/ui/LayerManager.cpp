/*
 * Keeps the stack of screens, last one on top, in step with the children of the current scene.
 * Pop, replace and set wrap their change in a closure that runs at once or when a transition's
 * animation ends, so each closure checks the stack again before touching it. A push changes the
 * stack first and animates afterwards. Completed changes end in onLayerChanged, while the banner
 * follows the top screen through a callback scheduled on the scene.
 */
#include "game/ui/LayerManager.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "game/services/AppUtils.h"
#include "game/ui/BaseLayer.h"
#include "game/ui/Transition.h"

namespace vellmoor {

LayerManager* LayerManager::_instance = nullptr;

namespace {

// The stack's change, at the end of the transition's animation of layer when
// there is one, else at once.
void runThrough(Transition* transition, BaseLayer* layer, const std::function<void()>& work)
{
    if (transition) {
        transition->action(layer, work);
    } else {
        work();
    }
}

}  // namespace

LayerManager& LayerManager::getInstance()
{
    if (!_instance) _instance = new LayerManager();
    return *_instance;
}

void LayerManager::reset()
{
    if (!_instance) return;
    // The scheduled callback holds a pointer to this manager, so it must be gone before the
    // delete.
    if (_instance->_scene) _instance->_scene->unschedule(_bannerKey);
    delete _instance;
    _instance = nullptr;
}

void LayerManager::setScene(engine::Scene* scene)
{
    // Setting the same scene again keeps the stack and its schedule.
    if (scene == _scene.get()) return;
    if (_scene) _scene->unschedule(_bannerKey);
    _scene = scene;
    _layers.clear();
    if (_scene) _scene->schedule([this](float) { updateBanner(); }, _bannerKey);
}

void LayerManager::updateBanner()
{
    BaseLayer* top = getTopLayer();
    // With no screen on the stack the banner stays as it was.
    if (!top) return;
    if (top->isBannerEnabled()) {
        AppUtils::showAd(AdType::Banner);
    } else {
        AppUtils::hideAd(AdType::Banner);
    }
}

void LayerManager::addToScene(BaseLayer* layer)
{
    _layers.emplace_back(layer);
    if (_scene) _scene->addChild(layer);
}

void LayerManager::removeTop()
{
    // This reference keeps the layer alive between leaving the stack and leaving the scene. The
    // stack must not be empty here; callers check that first.
    engine::RefPtr<BaseLayer> top = _layers.back();
    _layers.pop_back();
    top->removeFromParentAndCleanup(true);
}

void LayerManager::pushLayer(BaseLayer* layer, bool pauseBelow, Transition* transition)
{
    if (!layer || isLayerInStack(layer)) return;
    // The paused screen stays on the stack and in the scene. It is merely no longer running, which
    // is how a later pop recognises that it needs onEnter.
    if (BaseLayer* top = getTopLayer(); top && pauseBelow && top->isRunning()) top->onExit();
    addToScene(layer);
    onLayerChanged();
    if (transition) transition->action(layer, {});
}

void LayerManager::popLayer(Transition* transition)
{
    BaseLayer* top = getTopLayer();
    if (!top) return;
    auto work = [this, top]() {
        // The stack may have changed while the animation ran.
        if (getTopLayer() != top) return;
        // The scene's reference goes with the removal; keep the layer until done.
        engine::RefPtr<BaseLayer> keep(top);
        removeTop();
        // A screen pushed over with pauseBelow false is still running, and the check spares it a
        // second onEnter.
        if (BaseLayer* uncovered = getTopLayer();
            uncovered && !uncovered->isRunning() && _scene && _scene->isRunning()) {
            uncovered->onEnter();
        }
        onLayerChanged();
    };
    runThrough(transition, top, work);
}

void LayerManager::replaceLayer(BaseLayer* layer, Transition* transition)
{
    if (!layer || isLayerInStack(layer)) return;
    // The closure's copy keeps the new screen alive during the animation, after the caller may
    // have dropped its own reference, as BaseLayer::navigateBack does on returning.
    engine::RefPtr<BaseLayer> incoming(layer);
    auto work = [this, incoming]() {
        if (isLayerInStack(incoming.get())) return;
        // Replacing with C turns [A, B] into [A, C]; on an empty stack C is simply added. A is not
        // entered, since it stays covered.
        if (getTopLayer()) removeTop();
        addToScene(incoming.get());
        onLayerChanged();
    };
    runThrough(transition, layer, work);
}

void LayerManager::popToLayer(BaseLayer* layer, Transition* transition)
{
    if (!isLayerInStack(layer)) return;
    auto work = [this, layer]() {
        // If the target left during the animation, the loop below would never meet it and would
        // run past the bottom of the stack. Otherwise [A, B, C, D] popped to B loses D, then C.
        if (!isLayerInStack(layer)) return;
        while (getTopLayer() != layer) removeTop();
        if (!layer->isRunning() && _scene && _scene->isRunning()) layer->onEnter();
        onLayerChanged();
    };
    // The animation plays on the screen that is leaving, not on the target.
    runThrough(transition, getTopLayer(), work);
}

void LayerManager::setLayer(BaseLayer* layer, Transition* transition)
{
    if (!layer) return;
    engine::RefPtr<BaseLayer> incoming(layer);
    auto work = [this, incoming]() {
        if (isLayerInStack(incoming.get())) {
            // Already on the stack: it stays, alone, and is not rebuilt.
            for (auto it = _layers.rbegin(); it != _layers.rend(); ++it) {
                // The others leave the scene from the top down while the stack still holds them;
                // the assign then drops those references.
                if (it->get() != incoming.get()) (*it)->removeFromParentAndCleanup(true);
            }
            _layers.assign(1, incoming);
            if (!incoming->isRunning() && _scene && _scene->isRunning()) incoming->onEnter();
        } else {
            while (!_layers.empty()) removeTop();
            addToScene(incoming.get());
        }
        onLayerChanged();
    };
    runThrough(transition, layer, work);
}

BaseLayer* LayerManager::getTopLayer() const { return _layers.empty() ? nullptr : _layers.back().get(); }

BaseLayer* LayerManager::getLayerByName(const std::string& name) const
{
    // The search runs from the bottom, so of two screens with one name the lower is returned.
    for (const auto& layer : _layers) {
        if (layer->getSceneName() == name) return layer.get();
    }
    return nullptr;
}

bool LayerManager::isLayerInStack(BaseLayer* layer) const
{
    if (!layer) return false;
    return std::any_of(_layers.begin(), _layers.end(), [layer](const auto& entry) { return entry.get() == layer; });
}

std::vector<BaseLayer*> LayerManager::getLayers() const
{
    // These plain pointers hold no reference and are a snapshot: later stack changes do not show
    // in it.
    std::vector<BaseLayer*> layers;
    for (const auto& layer : _layers) layers.push_back(layer.get());
    return layers;
}

void LayerManager::onLayerChanged()
{
    if (BaseLayer* top = getTopLayer()) AppUtils::Analytics::setCurrentScreen(top->getSceneName(), "");
}

}  // namespace vellmoor
