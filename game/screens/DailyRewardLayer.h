#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/progression/DailyRewardItem.h"
#include "game/ui/BaseLayer.h"

namespace vellmoor {

// The daily calendar pop-up: a cell per calendar day (claimed days marked,
// today's gift glowing and touchable) and the weekly trial costume with the
// time left in the week.
class DailyRewardLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "DailyReward";
    static constexpr int _columns = 7;
    static constexpr float _cellStep = 122.0f;  // across
    // The two weeks fill the panel's height, their cells a little larger.
    static constexpr float _firstRowY = 430.0f;
    static constexpr float _rowStep = 230.0f;
    static constexpr float _cellScale = 1.15f;

    static engine::RefPtr<DailyRewardLayer> create();

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return true; }
    bool init() override;
    void onBackPressed() override;

    // Today's cell: claims it, closes the calendar and shows what was paid.
    bool claimToday();
    // Pays one calendar item (the claim of a day).
    void claimReward(DailyRewardType type, int gold, int quantity);
    bool claimWeekly();
    void setTimeString();
    void updateTime(float dt);

    int getSecondsLeft() const { return _secondsLeft; }
    // "%02d:%02d:%02d" of the week's time left, 24 hours taken once off more than a day.
    static std::string weekTimeText(int seconds);

private:
    friend class BaseLayer;
    DailyRewardLayer() = default;
    void addCell(int day, int claimed, bool claimable);
    void close();

    int _secondsLeft = 0;
    float _elapsed = 0.0f;
};

}  // namespace vellmoor
