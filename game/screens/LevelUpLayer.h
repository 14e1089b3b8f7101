#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/ui/BaseLayer.h"

namespace vellmoor {

// The pop-up over the result screen when the hero has gained a level: the
// new level, a skill the level opens, and a way to the skill upgrades.
class LevelUpLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "LevelUp";

    static engine::RefPtr<LevelUpLayer> create();

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return true; }
    bool init() override;
    // Closes the pop-up.
    void onBackPressed() override;

private:
    friend class BaseLayer;
    LevelUpLayer() = default;
};

}  // namespace vellmoor
