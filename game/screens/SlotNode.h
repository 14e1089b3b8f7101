#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class ClippingNode;
}

namespace vellmoor {

// The slot machine's reel: item pictures side by side in a clipped strip,
// drawn as a turning drum (pictures narrow and darken towards the strip's
// ends, as the faces of a cylinder seen from the front). It drifts slowly
// until the first spin; a spin speeds it up, runs three strip lengths, then
// brings the reward item (decided before the spin) to the centre and calls
// the reward listener.
class SlotNode : public engine::Node {
public:
    enum class Align : int { Left = 0, Right = 1 };
    using RewardListener = std::function<void()>;
    static constexpr float _driftStep = 3.0f;
    static constexpr float _maxSpeed = 5.0f;
    static constexpr float _speedUnits = 10.0f;

    // How a picture at that offset from the strip's middle (in half strip
    // widths: 0 the middle, 1 an end) looks on the drum.
    struct DrumFace {
        float scaleX = 1.0f;
        float brightness = 1.0f;
    };
    static DrumFace drumFace(float offset);
    static constexpr float _edgeScale = 0.3f;
    static constexpr float _edgeBrightness = 0.35f;

    static engine::RefPtr<SlotNode> create();
    bool init() override;

    void insertNode(engine::Node* node);
    void setShowSize(const engine::Size& size);
    void setGiftBoder(const std::string& imageName);
    void setRewardListener(RewardListener listener) { _rewardListener = std::move(listener); }
    void startTurn();
    void moveItems(float dx);
    void update(float dt) override;

    Align getAlignStyle() const { return _align; }
    void setAlignStyle(Align align) { _align = align; }
    unsigned getCurrentItem() const { return _currentItem; }
    void setCurrentItem(unsigned item) { _currentItem = item; }
    unsigned getRewardItem() const { return _rewardItem; }
    void setRewardItem(unsigned item) { _rewardItem = item; }
    engine::Node* getListView() const { return _listView.get(); }
    void setListView(engine::Node* list) { _listView = list; }
    float getRunTime() const { return _runTime; }
    void setRunTime(float time) { _runTime = time; }
    float getCurrentTime() const { return _currentTime; }
    void setCurrentTime(float time) { _currentTime = time; }
    bool isRunning() const { return _running; }
    const std::vector<engine::Node*>& getItems() const { return _items; }

private:
    SlotNode() = default;
    void stop();
    // Every picture's drum face from where it stands now.
    void shapeDrum();

    Align _align = Align::Left;
    unsigned _currentItem = 0;
    unsigned _rewardItem = 0;
    engine::RefPtr<engine::Node> _listView;
    engine::RefPtr<engine::ClippingNode> _clipper;
    float _runTime = 5.0f;
    float _currentTime = 0.0f;
    std::vector<engine::Node*> _items;
    float _totalWidth = 0.0f;
    float _speed = 0.0f;
    float _distance = 0.0f;
    bool _accelerating = false;
    bool _running = false;
    bool _idleDrift = true;
    bool _homing = false;
    RewardListener _rewardListener;
};

}  // namespace vellmoor
