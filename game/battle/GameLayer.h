#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/battle/BattleBanners.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/BattleControls.h"
#include "game/battle/BattleControlsView.h"
#include "game/battle/BattleHud.h"
#include "game/battle/BattleModel.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/CrowdSpread.h"
#include "game/battle/SpecialImpact.h"
#include "game/battle/TutorialPanel.h"
#include "game/ui/BaseLayer.h"

namespace vellmoor {

// The battle screen the game opens: it owns the battle (BattleModel: the
// world, the waves, the hits, the kills, the outcome) and the views that show
// it and take the player's commands (the camera, the display, the controls,
// the tutorial panel, the banners). Each frame it steps them in order; when
// the battle is won or lost it plays the ending (slow motion, banners, the
// save-me offer) and leads on through BattleScreens.
class GameLayer : public BaseLayer, public BattleObserver {
public:
    using Outcome = BattleOutcome;
    static constexpr const char* _sceneName = "Game";
    static constexpr const char* _worldName = BattleModel::_worldName;
    static constexpr const char* _uiName = "layerUI";
    // The screen's right side the buttons take; the camera keeps the field there clear.
    static constexpr float _controlsMargin = BattleCamera::_controlsMargin;
    static constexpr float _slowMotionScale = 0.2f;
    static constexpr float _slowMotionTime = 1.5f;
    static constexpr float _bannerDelay = 2.0f;

    // The battle of the stage the stage manager has selected, with the hero
    // the save data names; nullptr when the hero cannot be made.
    static engine::RefPtr<GameLayer> create();
    bool init() override;
    void onEnter() override;
    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return false; }
    // The back key works the pause button.
    void onBackPressed() override;
    void update(float dt) override;

    // ---- the ending (also the debug keys and the save-me screen's answer)
    void winGame() { _model.win(); }
    void failGame() { _model.lose(); }
    void saveMe(bool paidWithGems) { _model.revive(paidWithGems); }
    void outcomeChanged(Outcome outcome) override;
    // Its banner, name, shake and health bar.
    void bossEntered(Enemy* boss) override;

    BattleModel& getModel() { return _model; }
    const BattleModel& getModel() const { return _model; }
    BattleControls& getControls() { return _controls; }
    const BattleControls& getControls() const { return _controls; }
    BattleCamera& getCamera() { return _camera; }
    BattleHud& getHud() { return _hud; }
    BattleBanners& getBanners() { return _banners; }
    const SpecialImpact& getImpact() const { return _impact; }
    const CrowdSpread& getCrowdSpread() const { return _crowd; }
    engine::Node* getUiLayer() const { return _uiLayer.get(); }
    bool isFocusPaused() const { return _controls.isFocusPaused(); }

protected:
    GameLayer();
    ~GameLayer() override;

private:
    // The scene "Game" goes into the UI layer; the views are built into it.
    void buildUi(std::vector<engine::RefPtr<engine::Node>> sceneNodes);
    void buildViews();
    void wireControls();
    void listenToEvents();
    // the ending
    void onWon();
    void onLost();
    void onSaved();
    void afterSlowMotion();
    void showDefeat();
    // The quest reports and the costume trial count of a finished battle.
    void reportBattleEnd();
    // Stores the finished battle once, the moment its outcome is final: the
    // reports above and the outcome (storeOutcome) in one commit.
    void settle(int stars);
    void finishVictory();
    void finishDefeat();
    // R, N and Z: leave at once while the battle runs; once it is won or
    // lost, wait until the result screen shows the stored outcome, then leave.
    void leaveBattle(BattleExit exit);
    void leavePending();
    void setPauseEnabled(bool enabled);

    engine::RefPtr<engine::Node> _uiLayer;
    BattleModel _model;
    BattleControls _controls;
    BattleCamera _camera;
    BattleHud _hud;
    BattleBanners _banners;
    BattleControlsView _controlsView;
    TutorialPanel _tutorialPanel;
    SpecialImpact _impact;
    CrowdSpread _crowd;
    std::optional<BattleSettlement> _settlement;
    std::optional<BattleExit> _pendingExit;
};

}  // namespace vellmoor
