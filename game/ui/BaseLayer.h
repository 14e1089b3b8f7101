#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/scene/LayerColor.h"
#include "game/ui/NodeFinder.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

namespace vellmoor {

// The base of every screen. Creation builds the screen from its scene
// description, gives a pop-up its dimmed backdrop that keeps touches from
// the screens below, wires the "back" button to back navigation and the back
// key to onBackPressed.
class BaseLayer : public engine::LayerColor {
public:
    static constexpr std::uint8_t _popupOpacity = 200;
    // Under everything a pop-up shows: the dimmed bands beside the design area.
    static constexpr int _dimZOrder = -1000;
    static constexpr const char* _backButtonName = "back";

    // Makes and initialises a screen; none when creation fails.
    template <class T, class... Args>
    static engine::RefPtr<T> create(Args&&... args)
    {
        engine::RefPtr<T> layer(new T(std::forward<Args>(args)...));
        if (!layer->init()) return nullptr;
        return layer;
    }

    // The screen's name: its scene description, node name and analytics name.
    virtual std::string getSceneName() const = 0;
    virtual bool isPopup() const = 0;
    // Whether the banner shows while this screen is on top.
    virtual bool isBannerEnabled() const { return false; }
    // The screen the back button leads to; none by default.
    virtual engine::RefPtr<BaseLayer> getBackLayer() { return nullptr; }
    // Clicks the back button when it is visible and enabled.
    virtual void onBackPressed();

    bool init() override;

    // The first node named "back" below node: a direct child first, then
    // each child's subtree in child order; none when there is none.
    static engine::Widget* findBackButton(engine::Node* node);
    // The first node of that name below root, searched the same way
    // (NodeFinder::find, under the name the screens' code knows).
    static engine::Node* findNode(engine::Node* root, const std::string& name) { return NodeFinder::find(root, name); }
    engine::Widget* getBackButton() const { return _backButton; }

protected:
    BaseLayer() = default;

    // The back button's click: to getBackLayer, or a pop.
    void navigateBack();

private:
    // Dims what a wider or taller window shows beyond the design area.
    void dimShownBands(const engine::Size& window);

    engine::Widget* _backButton = nullptr;
};

}  // namespace vellmoor
