#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "game/ui/BaseLayer.h"

namespace vellmoor {

// The frame of the menus: the top bar (level and experience, gems and gold
// with their buy buttons, settings, back) and the tab bar opening the
// costume, skill, ally, shop and quest screens in the home page's place. The
// home page (MainLayer) is pushed over it one frame after creation.
class CommonLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "Common";
    static constexpr int TAB_COSTUME = 0;
    static constexpr int TAB_UPGRADE = 1;
    static constexpr int TAB_ALLY = 2;
    static constexpr int TAB_SHOP = 3;
    static constexpr int TAB_QUEST = 4;
    static constexpr float _buyButtonGap = 35.0f;
    static constexpr const char* _tutorialFinishedKey = "KEY_TUTORIAL_FINISHED";

    static engine::RefPtr<CommonLayer> create();

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return false; }
    bool init() override;
    void onEnter() override;

    // Puts screen in the home page's place and lights highlight (a tab's
    // "-selected" node); screen may be none (the tab is not available).
    void goScene(engine::Node* highlight, const engine::RefPtr<BaseLayer>& screen);
    // Opens the tab tabToOpen names.
    void customEventGoTab();
    // First entry: the tutorial offer; later the daily reward when due.
    void showPopup();
    void processEnterGame();
    void checkQuestNotice();
    void checkUpgradeNotice();
    // Gems, gold and the positions of their buy buttons.
    void refreshBalances();
    // The home page back in the place of the open tab.
    void backToHome();

    int getTabToOpen() const { return _tabToOpen; }
    engine::Node* getActiveTab() const { return _activeTab; }

private:
    friend class BaseLayer;
    CommonLayer() = default;
    void openTab(int tab);
    void showExperience();
    // A tab's title keeps clear of its badge: while the badge shows, the
    // title takes the room left of it, in a smaller font where the word is
    // too long for that room.
    void fitTitleBesideBadge(const std::string& tabName, engine::Node* badge);

    static constexpr float _titleMargin = 6.0f;

    engine::Node* _activeTab = nullptr;
    int _tabToOpen = -1;
    std::map<std::string, float> _tabTitleSizes;
};

}  // namespace vellmoor
