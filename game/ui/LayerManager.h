#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class Scene;
}

#include "engine/scene/Scene.h"
#include "game/ui/BaseLayer.h"

namespace vellmoor {

class Transition;

// The stack of screens in the one root scene: the bottom entry is the
// current full screen, entries above it screens or pop-ups over it. A null
// transition means the change happens at once. Each frame the banner follows
// the top screen's isBannerEnabled.
class LayerManager {
public:
    static constexpr const char* _bannerKey = "updateBanner";

    static LayerManager& getInstance();
    // Drops the singleton (a fresh boot in the same process, tests).
    static void reset();

    // The stack keeps a reference to its scene, so that the per-frame rule
    // can always be taken off it again.
    void setScene(engine::Scene* scene);
    engine::Scene* getScene() const { return _scene.get(); }

    // Ignored for null or for a layer already on the stack. With pauseBelow
    // the screen below is paused until it is uncovered.
    void pushLayer(BaseLayer* layer, bool pauseBelow, Transition* transition);
    void popLayer(Transition* transition);
    // Swaps the top screen; the one below is left as it is.
    void replaceLayer(BaseLayer* layer, Transition* transition);
    // Pops every screen above layer (ignored unless layer is on the stack).
    void popToLayer(BaseLayer* layer, Transition* transition);
    // Empties the stack and makes layer its only screen.
    void setLayer(BaseLayer* layer, Transition* transition);

    BaseLayer* getTopLayer() const;
    // The lowest screen of that scene name.
    BaseLayer* getLayerByName(const std::string& name) const;
    bool isLayerInStack(BaseLayer* layer) const;
    std::size_t getLayerCount() const { return _layers.size(); }
    // Bottom first.
    std::vector<BaseLayer*> getLayers() const;

    // Reports the top screen to analytics as the current screen.
    void onLayerChanged();

private:
    LayerManager() = default;
    void addToScene(BaseLayer* layer);
    void removeTop();
    void updateBanner();

    // The stack holds its screens too, so that a screen never outlives its entry.
    std::vector<engine::RefPtr<BaseLayer>> _layers;
    engine::RefPtr<engine::Scene> _scene;

    // Never destroyed at exit: the node tree must not be torn down after the
    // engine's caches are gone.
    static LayerManager* _instance;
};

}  // namespace vellmoor
