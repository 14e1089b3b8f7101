#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "game/battle/BattleBackground.h"
#include "game/battle/BattleObserver.h"
#include "game/services/ActionShake.h"

namespace engine {
class Node;
}  // namespace engine

namespace vellmoor {

class BattleModel;

// The battle's camera: the world layer follows a target that walks with the
// hero (an offset lets it slide instead of jumping), kept inside the fight
// area and a margin; on entering a fight point it scrolls there before the
// waves start, and it shakes when the hero's blows ask for it.
class BattleCamera : public BattleObserver {
public:
    static constexpr int _followTag = 1987;
    static constexpr float _cameraSpeed = 400.0f;
    static constexpr float _scrollSpeed = 400.0f;
    // The attack, skill, dash and special buttons take the view's right 450
    // units: the camera may look that far past a fight area's right end
    // (stages with portals), so the fight there stays in the open.
    static constexpr float _controlsMargin = BattleBackground::_viewMargin;
    // ... and a little before a fight area's left end, so a fighter pressed
    // against it is not cut by the window's edge.
    static constexpr float _viewBehind = BattleBackground::_viewBehind;

    // The target at the hero, on screen, and the opening view, which does
    // not look before the world's start (a defence stage's has no slack).
    void build(engine::Node* screen, BattleModel& battle);
    // The screen shake of the hero's blows (for the screen's lifetime).
    void listenToShakes(engine::Node* screen);
    // The target follows the hero; the offset returns towards 0.
    void step(float dt);
    // (Re)starts the follow inside (left, 0, width, window height) and its margins.
    void newFollowAction(float left, float width);

    void fightPointEntered(float left) override;
    void fightPointCleared(float clearedRight) override;

    engine::Node* getTarget() const { return _target.get(); }
    float getOffset() const { return _offset; }

private:
    // The camera kept inside (left - behind, 0, width + margins, window height).
    void followView(float left, float width, float behind);
    // A follow that may look further left than the view stands: the camera
    // target is held where the view is and slides there (the offset).
    void holdView();
    // The view scrolls by distance, then the fight point's waves start.
    void scrollTo(float left, float distance);
    void arrive(float left);

    BattleModel* _battle = nullptr;
    engine::Node* _world = nullptr;
    engine::RefPtr<engine::Node> _target;
    float _offset = 0.0f;
    // Shakes run before, each taken again once the world has let go of it.
    std::vector<engine::RefPtr<ActionShake>> _shakes;
};

}  // namespace vellmoor
