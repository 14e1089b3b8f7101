#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "game/ui/BaseLayer.h"

namespace vellmoor {

// The screen after a battle: records a first clear (the next stage, zone or
// difficulty opens), adds the stage reward and the power-up boosts to what
// the battle earned, pays experience and gold to the hero (levels and skill
// points included), shows stars, level and experience, and leads to the map,
// the next stage or a retry. A rewarded video pays the base amounts once more.
class ResultLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "Result";
    static constexpr int _maxLevel = 100;
    static constexpr float _barWidth = 159.0f;
    static constexpr float _starsX = 130.0f;  // the first star, from the panel's middle
    static constexpr float _starsY = -85.0f;
    static constexpr float _starStep = 70.0f;
    static constexpr engine::ColorRGBA _wonColour{255, 200, 40, 255};
    static constexpr engine::ColorRGBA _lostColour{214, 104, 100, 255};
    static constexpr engine::ColorRGB _lostTint{140, 140, 156};

    // exp and gold earned in the battle; stars 1 to 3 for a win, 0 for a defeat.
    static engine::RefPtr<ResultLayer> create(int exp, int gold, int stars);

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
    ResultLayer(int exp, int gold, int stars) : _exp(exp), _gold(gold), _stars(stars) {}
    void recordProgress();
    void showAvatarAndStars();
    void showOutcome();
    // Stores experience (levels and skill points included) and gold for the
    // current hero in one commit.
    void pay(int exp, int gold);
    // The stored level and experience on the bar.
    void showLevel();
    void onVideoWatched(float amount);

    int _exp;
    int _gold;
    int _stars;
    int _baseExp = 0;
    int _baseGold = 0;
    int _zone = 0;
    int _stage = 0;
    int _difficulty = 0;
};

}  // namespace vellmoor
