#include "game/app/AppDelegate.h"

#include <cmath>
#include <cstdint>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/actors/player/PlayerContent.h"
#include "game/battle/StageManager.h"
#include "game/common/Commons.h"
#include "game/common/Difficulty.h"
#include "game/common/StatsManager.h"
#include "game/progression/CostumeManager.h"
#include "game/progression/DailyRewardManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/progression/QuestManager.h"
#include "game/progression/ShopManager.h"
#include "game/progression/SkillManager.h"
#include "game/screens/GameScreens.h"
#include "game/screens/InfoManager.h"
#include "game/screens/MenuScreenSet.h"
#include "game/screens/StartLayer.h"
#include "game/services/AppUtils.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"
#include "game/ui/BaseLayer.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/LayerManager.h"
#include "game/ui/SaveNotices.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiBridgeScreens.h"
#include "platform/device/DeviceServices.h"

namespace vellmoor {

AppDelegate::AppDelegate(std::shared_ptr<platform::DeviceServices> device) : _device(std::move(device))
{
    // The sound engine is made before this object is: statics end in the
    // reverse order of their making, so the destructor still finds it even
    // when this object lives in a static of its own.
    (void)engine::AudioEngine::shared();
}

AppDelegate::~AppDelegate() { SoundUtils::end(); }

engine::ResolutionPolicy AppDelegate::chooseResolutionPolicy(const engine::Size& frameSize)
{
    const float ratio = frameSize.width / frameSize.height;
    return ratio > _wideRatio ? engine::ResolutionPolicy::ShowAll : engine::ResolutionPolicy::FixedWidth;
}

const std::vector<std::string>& AppDelegate::getSearchPaths()
{
    static const std::vector<std::string> paths = {"anims",       "configs",     "fonts",    "images",  "sounds",
                                                   "sounds/menu", "sounds/game", "particle", "language"};
    return paths;
}

std::vector<AppDelegate::StartupStep> AppDelegate::startupSteps()
{
    engine::Director& director = engine::Director::getInstance();
    // The view belongs to the frontend: it names its window _viewName and
    // gives the director the frame size before launching (the desktop's
    // window title is _viewName).
    return {
        {"readFrameSize", [this, &director]() { _frameSize = director.getFrameSize(); }},
        // No statistics overlay is ever drawn.
        {"setFrameInterval", [&director]() { director.setAnimationInterval(_frameInterval); }},
        {"setDesignResolution",
         [this, &director]() {
             director.setDesignResolutionSize(_designWidth, _designHeight, chooseResolutionPolicy(_frameSize));
         }},
        {"addSearchPaths",
         []() {
             for (const std::string& path : getSearchPaths()) engine::FileUtils::shared().addSearchPath(path);
         }},
        {"AppUtils::init",
         [this]() {
             if (_device) AppUtils::setDeviceServices(_device);
             AppUtils::setScreens(&UiBridgeScreens::shared());
             AppUtils::init();
             // The hero's attacks shake the device through the bridge.
             PlayerContent::setVibrator(
                 [](float seconds) { AppUtils::vibrate(static_cast<int>(std::lround(seconds * 1000.0f))); });
         }},
        {"Commons::load", []() { Commons::load(); }},
        {"Difficulty::load", []() { Difficulty::load(); }},
        {"LanguageManager::load", []() { LanguageManager::getInstance().load(); }},
        {"UIManager::load", []() { UIManager::getInstance().load(); }},
        {"SkeletonManager::loadData", []() { SkeletonManager::getInstance().loadData(); }},
        {"StageManager::load", []() { StageManager::getInstance().load(); }},
        {"StatsManager::load", []() { StatsManager::getInstance().load(); }},
        {"CostumeManager::load", []() { CostumeManager::getInstance().load(); }},
        {"SkillManager::load", []() { SkillManager::getInstance().load(); }},
        {"ShopManager::load", []() { ShopManager::getInstance().load(); }},
        {"QuestManager::load", []() { QuestManager::getInstance().load(); }},
        {"PowerUpManager::load", []() { PowerUpManager::getInstance().load(); }},
        {"DailyRewardManager::load", []() { DailyRewardManager::getInstance().load(); }},
        {"InfoManager::load", []() { InfoManager::getInstance().load(); }},
        {"createScene",
         [this]() {
             // The one scene of the run; every screen is a layer inside it.
             _scene = engine::Scene::create();
             LayerManager::getInstance().setScene(_scene.get());
             // For the run: the player is told when progress cannot be saved
             // (and saving is tried again) or a damaged save was set aside.
             SaveNotices::install(_scene.get());
         }},
        // Every seam of the battle and the menus gets its screen.
        {"GameScreens::install", []() { GameScreens::install(); }},
        {"installMenuScreens", []() { installMenuScreens(); }},
        {"StartLayer",
         []() {
             // The first screen of every run, the stack's only layer.
             engine::RefPtr<StartLayer> start = StartLayer::create();
             if (start) LayerManager::getInstance().setLayer(start.get(), nullptr);
         }},
        {"runScene",
         [this, &director]() {
             director.runWithScene(_scene.get());
             director.startAnimation();
         }},
        {"keepScreenOn",
         [this]() {
             if (_device) _device->keepScreenOn(true);
         }},
        {"markOnlineGiftStart",
         []() {
             // Written straight into the store (not through the save data):
             // the time played in this run is measured from it.
             const auto seconds = static_cast<long long>(std::floor(engine::Clock::shared().now()));
             engine::KeyValueStore::shared().setStringForKey(_onlineGiftStartKey, std::to_string(seconds));
         }},
    };
}

bool AppDelegate::applicationDidFinishLaunching()
{
    // Whatever the steps store (first-launch defaults, settings they
    // correct) goes to the disk in one commit instead of one per value; a
    // step that throws leaves the store as it was.
    engine::KeyValueStore::shared().transaction([this] {
        for (const StartupStep& step : startupSteps()) step.run();
    });
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    engine::Director::getInstance().stopAnimation();
    AppUtils::hideAd(Banner);
}

void AppDelegate::applicationWillEnterForeground()
{
    engine::Director::getInstance().startAnimation();
    BaseLayer* top = LayerManager::getInstance().getTopLayer();
    if (top && top->isBannerEnabled()) AppUtils::showAd(Banner);
}

}  // namespace vellmoor
