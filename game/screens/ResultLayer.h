#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "game/battle/BattleSettlement.h"
#include "game/screens/BattleRewards.h"
#include "game/ui/BaseLayer.h"

namespace vellmoor {

// The screen after a battle: shows the stored outcome (BattleRewards::settle
// stored the stars, a first clear, the stage's reward, the boosts and the
// pay when the battle ended) with stars, level and experience, and leads to
// the map, the next stage or a retry. A rewarded video pays the base amounts
// once more.
class ResultLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "Result";
    static constexpr int _maxLevel = BattleRewards::_maxLevel;
    static constexpr float _barWidth = 159.0f;
    static constexpr float _starsX = 130.0f;  // the first star, from the panel's middle
    static constexpr float _starsY = -85.0f;
    static constexpr float _starStep = 70.0f;
    static constexpr engine::ColorRGBA _wonColour{255, 200, 40, 255};
    static constexpr engine::ColorRGBA _lostColour{214, 104, 100, 255};
    static constexpr engine::ColorRGB _lostTint{140, 140, 156};

    // A battle's settlement as it was stored (stars 0 for a defeat).
    static engine::RefPtr<ResultLayer> create(const BattleSettlement& settled);

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return false; }
    bool isBannerEnabled() const override { return true; }
    bool init() override;

    // Pays experience and gold to the current hero and shows the level.
    void reward(int exp, int gold);

    // The buttons' actions.
    void goToMap();
    void goNext();
    void retry();
    void watchVideo();

    int getExp() const { return _exp; }
    int getGold() const { return _gold; }
    int getStars() const { return _stars; }

private:
    friend class BaseLayer;
    explicit ResultLayer(const BattleSettlement& settled)
        : _exp(settled.exp),
          _gold(settled.gold),
          _stars(settled.stars),
          _baseExp(settled.baseExp),
          _baseGold(settled.baseGold),
          _levelledUp(settled.levelledUp)
    {
    }
    void showAvatarAndStars();
    void showOutcome();
    // The level-up pop-up over this screen.
    static void showLevelUp();
    // The stored level and experience on the bar.
    void showLevel();
    void onVideoWatched(float amount);

    int _exp;
    int _gold;
    int _stars;
    int _baseExp;
    int _baseGold;
    bool _levelledUp;
    int _zone = 0;
    int _stage = 0;
    int _difficulty = 0;
};

}  // namespace vellmoor
