#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdListeners.h"
#include "platform/ads/AdTypes.h"
#include "platform/settings/PlatformSettings.h"

namespace platform {
class AdService;
class AnalyticsService;
class BannerAd;
class DeviceServices;
class InterstitialAd;
}  // namespace platform

namespace vellmoor {

class BridgeScreens;

// The adverts the game shows.
enum AdType { Banner = 0, EndStage = 1, QuitGame = 2 };

// What the game asks of the platform outside the engine: the banner, two
// interstitials and the rewarded video, analytics, the no-ads switch, the
// device's language and the store page. Static state, started once by init().
// Every completion of the advertising service is handled on the main thread.
class AppUtils {
public:
    static constexpr const char* _noAdsKey = "KEY_IS_NOADS";
    static constexpr int _maxVideoRetries = 5;
    static constexpr const char* _notInitializedKey = "key_notice_ads_not_init";
    static constexpr const char* _loadingKey = "key_notice_ads_loading";

    using VideoCallback = std::function<void(float amount)>;

    // Receives the rewarded video's events: the reward, and its closing,
    // which hands the amount (0 when closed early) to the pending callback.
    class RewardedVideoListener : public platform::RewardedVideoListener {
    public:
        ~RewardedVideoListener() override = default;
        void OnRewarded(platform::RewardItem item) override;
        void OnPresentationStateChanged(platform::PresentationState state) override;

        VideoCallback callback;
        float amount = 0.0f;
    };

    // Loads an interstitial again once it has been closed.
    class InterstitialAdListener : public platform::InterstitialListener {
    public:
        ~InterstitialAdListener() override = default;
        void OnPresentationStateChanged(platform::InterstitialAd* ad, platform::PresentationState state) override;
    };

    // The services init() starts; set by the frontend before start-up. Any
    // of them may be missing: no adverts are shown, nothing is recorded, the
    // device is not asked.
    static void setAdService(std::shared_ptr<platform::AdService> service);
    static void setAnalyticsService(std::shared_ptr<platform::AnalyticsService> service);
    static void setDeviceServices(std::shared_ptr<platform::DeviceServices> device);
    static void setAdParent(platform::AdParent* parent);
    // The screens the waits, notices and banner rule of the adverts use
    // (UiBridgeScreens in the game); null shows nothing. reset() keeps it.
    static void setScreens(BridgeScreens* screens);
    // The desktop build: init() makes the services not handed over yet —
    // simulated adverts configured by the settings, analytics written as
    // JSON lines in the user's data folder, the desktop's opener and locale.
    static void useDesktopServices();
    // Replaces the settings init() would read.
    static void setSettings(const platform::PlatformSettings& settings);

    static void init();
    // Drops every advert, service and state (a fresh boot, tests).
    static void reset();

    static void loadBannerView();
    static void showAd(AdType type);
    static void hideAd(AdType type);
    static void setNoAds(bool noAds);
    static bool isNoAds();

    static void loadVideo();
    static bool isVideoLoaded();
    // A rewarded video is being watched (shown and not yet closed).
    static bool isVideoOnScreen();
    // callback gets the reward (0: none). It is called exactly once.
    static void showVideo(VideoCallback callback);

    // Opens the store page, or its web address when the store cannot open.
    static void rate();
    static void openSocialPage();
    static void vibrate(int milliseconds);
    // The device's two-letter language code; "" when unknown.
    static std::string getDeviceLanguage();
    static platform::AdParent* getAdParent();

    static const platform::PlatformSettings& getSettings();
    static const platform::AdRequest& getAdRequest();
    static bool isBannerShown();
    static int getVideoRetryCount();

    class Analytics {
    public:
        static void setCurrentScreen(const std::string& name, const std::string& className);
        static void setUserProperty(const std::string& name, const std::string& value);
        static void tutorialBegin();
        static void tutorialEnd();
        static void spendVirtualCurrency(const std::string& itemName, const std::string& currencyName, int value);
        static void selectCharacter(const std::string& id);
        static void unlockAchievement(const std::string& id);
        // A device without a vibrator records the vibration it was asked for.
        static void vibrationRequested(int milliseconds);
    };

private:
    static void onVideoClosed();
    static void onVideoLoaded(const platform::RequestResult& result);
    // Runs work on the main thread unless a reset came in between.
    static void onMainThread(std::function<void()> work);

    static bool s_isNoAds;
    static bool s_isBannerShown;
    // Owned; deleted by reset() and left alone at exit, when the engine's
    // caches their nodes use may be gone already.
    static platform::BannerAd* s_bannerView;
    static platform::InterstitialAd* s_endStageAd;
    static platform::InterstitialAd* s_quitGameAd;
    static RewardedVideoListener s_videoListener;
    static InterstitialAdListener s_interstitialAdListener;
    static platform::AdRequest s_adRequest;
    static int _videoRetryCount;
};

}  // namespace vellmoor
