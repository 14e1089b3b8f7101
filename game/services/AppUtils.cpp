/*
 * Holds the adverts, the services handed over and the pending reward in static state, and turns
 * the advertising service's completions into main-thread work. init() starts analytics, then the
 * adverts; each successful initialisation queues a first load, and closing an interstitial or the
 * video queues the next. showAd and showVideo read an advert's last results to choose between
 * showing, loading and doing nothing. Services and settings have to be set before init(), which
 * reads them. reset() raises a generation number, so work queued earlier is dropped when its turn
 * comes.
 */
#include "game/services/AppUtils.h"

#include <utility>

#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/store/KeyValueStore.h"
#include "game/services/BridgeScreens.h"
#include "platform/ads/AdService.h"
#include "platform/ads/BannerAd.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedVideoAd.h"
#include "platform/ads/SimulatedAdService.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/JsonLinesAnalytics.h"
#include "platform/device/DesktopDeviceServices.h"
#include "platform/device/DeviceServices.h"

namespace vellmoor {

bool AppUtils::s_isNoAds = false;
bool AppUtils::s_isBannerShown = false;
platform::BannerAd* AppUtils::s_bannerView = nullptr;
platform::InterstitialAd* AppUtils::s_endStageAd = nullptr;
platform::InterstitialAd* AppUtils::s_quitGameAd = nullptr;
// Both listeners are static objects, so the pointers handed to the adverts stay valid across
// init() and reset().
AppUtils::RewardedVideoListener AppUtils::s_videoListener;
AppUtils::InterstitialAdListener AppUtils::s_interstitialAdListener;
platform::AdRequest AppUtils::s_adRequest;
int AppUtils::_videoRetryCount = 0;

namespace {

// The state reset() replaces in one assignment; only generation is carried over.
struct Services {
    std::shared_ptr<platform::AdService> ads;
    std::shared_ptr<platform::AnalyticsService> analytics;
    std::shared_ptr<platform::DeviceServices> device;
    platform::AdParent* adParent = nullptr;
    platform::PlatformSettings settings = platform::PlatformSettings::defaults();
    // Set by setSettings(), so that init() keeps those settings instead of loading its own.
    bool settingsGiven = false;
    bool desktop = false;
    bool initialized = false;
    // Bumped by every reset, so that work queued before it is dropped.
    unsigned generation = 0;
};

Services& services()
{
    // Never destroyed: the adverts' nodes must not be torn down at exit.
    static Services* shared = new Services();
    return *shared;
}

// The screens the bridge shows its waits and notices on (the frontend's
// wiring: a reset keeps it).
BridgeScreens* _screens = nullptr;

std::string text(const std::string& key) { return _screens ? _screens->getText(key) : key; }

// Null until init() has started an advertising service, so callers need just one null test for
// both a missing service and a call made too early.
platform::RewardedVideoAd* video()
{
    return services().ads && services().initialized ? &services().ads->rewardedVideo() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- listeners

void AppUtils::RewardedVideoListener::OnRewarded(platform::RewardItem item)
{
    // Kits report from threads of their own; the closing handler reads the
    // amount on the main thread, after this (the queue keeps the order).
    const float earned = item.amount;
    onMainThread([earned]() { s_videoListener.amount = earned; });
}

void AppUtils::RewardedVideoListener::OnPresentationStateChanged(platform::PresentationState state)
{
    if (state != platform::PresentationState::Hidden) return;
    onMainThread([]() { onVideoClosed(); });
}

// One listener serves both interstitials, with ad telling which one closed. The same object is
// loaded again, so a later showAd can find it ready.
void AppUtils::InterstitialAdListener::OnPresentationStateChanged(platform::InterstitialAd* ad,
                                                                  platform::PresentationState state)
{
    if (state != platform::PresentationState::Hidden || !ad) return;
    onMainThread([ad]() {
        // The advert may be gone by now (a reset).
        if (ad != s_endStageAd && ad != s_quitGameAd) return;
        ad->load(s_adRequest, {});
    });
}

// ---------------------------------------------------------------- set-up

void AppUtils::setAdService(std::shared_ptr<platform::AdService> service) { services().ads = std::move(service); }

void AppUtils::setAnalyticsService(std::shared_ptr<platform::AnalyticsService> service)
{
    services().analytics = std::move(service);
}

void AppUtils::setDeviceServices(std::shared_ptr<platform::DeviceServices> device)
{
    services().device = std::move(device);
}

void AppUtils::setAdParent(platform::AdParent* parent) { services().adParent = parent; }

void AppUtils::useDesktopServices() { services().desktop = true; }

void AppUtils::setSettings(const platform::PlatformSettings& settings)
{
    services().settings = settings;
    services().settingsGiven = true;
}

// The generation is noted when the work is queued and compared when it runs. Work queued under
// generation 3 finds 4 after a reset and does nothing, so it can't touch adverts that were deleted
// meanwhile.
void AppUtils::onMainThread(std::function<void()> work)
{
    const unsigned generation = services().generation;
    engine::Director::getInstance().getScheduler().performFunctionInMainThread([generation, work = std::move(work)]() {
        if (services().generation == generation) work();
    });
}

// Without an advertising service this stops after the request is filled in, with analytics already
// running. The adverts finish initialising through callbacks, so none of them has to be ready when
// init() returns.
void AppUtils::init()
{
    Services& state = services();
    // Going through setNoAds also writes the value back, so the key is stored even when the
    // default was used.
    setNoAds(engine::KeyValueStore::shared().getBoolForKey(_noAdsKey, false));
    if (!state.settingsGiven) state.settings = platform::PlatformSettings::load();
    if (state.desktop) {
        // Each service is made only if its slot is empty, so a desktop build can still hand over
        // its own.
        if (!state.ads) {
            state.ads = std::make_shared<platform::SimulatedAdService>(
                platform::SimulatedAdConfig::fromSettings(state.settings));
        }
        if (!state.analytics) state.analytics = std::make_shared<platform::JsonLinesAnalytics>();
        if (!state.device) state.device = std::make_shared<platform::DesktopDeviceServices>();
    }
    // The platform application object is the frontend's: it handed over the
    // services and the ad parent before start-up.
    if (state.analytics) state.analytics->initialize();

    // The one request every load passes on, banner, interstitials and video alike. It is filled
    // before the adverts are initialised, because their completions go on to load with it.
    s_adRequest = platform::AdRequest();
    s_adRequest.birthdayDay = 10;
    s_adRequest.birthdayMonth = 11;
    s_adRequest.birthdayYear = 1976;
    s_adRequest.gender = platform::AdGender::Unknown;
    s_adRequest.childDirected = true;

    if (!state.ads) return;
    state.ads->initialize(state.settings.applicationId);
    // From here video() returns the rewarded video; its completion further down depends on that to
    // attach the listener.
    state.initialized = true;
    _videoRetryCount = 0;

    delete s_bannerView;
    // release() passes ownership to the static pointer, which is why the old object is deleted by
    // hand just before. On a first init() that pointer is null and the delete does nothing.
    s_bannerView = state.ads->createBanner().release();
    if (s_bannerView) {
        s_bannerView->initialize(state.adParent, state.settings.bannerAdUnitId, platform::AdSize{320, 50},
                                 [](const platform::RequestResult& result) {
                                     if (!result.succeeded()) return;
                                     onMainThread([]() {
                                         if (!s_bannerView) return;
                                         s_bannerView->moveTo(platform::BannerPosition::Bottom);
                                         loadBannerView();
                                     });
                                 });
    }
    // Both interstitials use the same ad unit and listener and differ only in which AdType selects
    // them. The loop goes over the addresses of the pointers so that it can replace the pointers
    // themselves.
    for (platform::InterstitialAd** slot : {&s_endStageAd, &s_quitGameAd}) {
        delete *slot;
        *slot = state.ads->createInterstitial().release();
        platform::InterstitialAd* ad = *slot;
        if (!ad) continue;
        ad->initialize(state.adParent, state.settings.interstitialAdUnitId,
                       [ad](const platform::RequestResult& result) {
                           if (!result.succeeded()) return;
                           onMainThread([ad]() {
                               // The pointer is compared with the current slots before it is used,
                               // as the advert may have been replaced since the work was queued.
                               if (ad != s_endStageAd && ad != s_quitGameAd) return;
                               ad->setListener(&s_interstitialAdListener);
                               ad->load(s_adRequest, {});
                           });
                       });
    }
    state.ads->rewardedVideo().initialize([](const platform::RequestResult& result) {
        if (!result.succeeded()) return;
        onMainThread([]() {
            // Attached before the first load, so the listener is in place by the time a video can
            // be shown.
            if (platform::RewardedVideoAd* ad = video()) ad->setListener(&s_videoListener);
            loadVideo();
        });
    });
}

// The order matters. The generation goes up first, then the listeners come off while their adverts
// still exist, and video() must be asked before the state is cleared, since it needs the service
// and the initialized flag. The no-ads switch is cleared in memory only; its stored value stays
// for the next init().
void AppUtils::reset()
{
    Services& state = services();
    ++state.generation;
    if (platform::RewardedVideoAd* ad = video()) ad->setListener(nullptr);
    if (s_endStageAd) s_endStageAd->setListener(nullptr);
    if (s_quitGameAd) s_quitGameAd->setListener(nullptr);
    delete s_bannerView;
    delete s_endStageAd;
    delete s_quitGameAd;
    s_bannerView = nullptr;
    s_endStageAd = nullptr;
    s_quitGameAd = nullptr;
    s_videoListener.callback = nullptr;
    s_videoListener.amount = 0.0f;
    s_adRequest = platform::AdRequest();
    _videoRetryCount = 0;
    s_isNoAds = false;
    s_isBannerShown = false;
    const unsigned generation = state.generation;
    state = Services();
    // The assignment above set the generation back to 0, which older queued work might match, so
    // the raised number is restored.
    state.generation = generation;
}

// ---------------------------------------------------------------- adverts

void AppUtils::loadBannerView()
{
    if (!s_bannerView) return;
    s_bannerView->load(s_adRequest, [](const platform::RequestResult& result) {
        if (!result.succeeded()) return;
        onMainThread([]() {
            BridgeScreens* screens = _screens;
            if (!screens) return;
            if (screens->isBannerWanted()) {
                showAd(Banner);
            } else {
                hideAd(Banner);
            }
        });
    });
}

// An advert that isn't loaded is not shown by this call: a missing or failed load is started and
// the call returns. For the banner, the load's completion comes back here if the screen wants it.
// An interstitial has no such follow-up, so it appears only if showAd is called again after
// loading. With the no-ads switch on, nothing is shown or loaded from here.
void AppUtils::showAd(AdType type)
{
    if (s_isNoAds) return;
    if (type == Banner) {
        if (s_isBannerShown || !s_bannerView) return;
        if (!s_bannerView->initializeLastResult().succeeded()) return;
        const platform::RequestResult load = s_bannerView->loadLastResult();
        if (load.isPending()) return;
        if (load.isNone() || load.failed()) {
            loadBannerView();
            return;
        }
        // A show or hide still under way must finish first; the request is dropped, not queued.
        if (s_bannerView->showLastResult().isPending() || s_bannerView->hideLastResult().isPending()) return;
        // Set when the show is requested, not when it completes, so a second call in between stops
        // at the test above.
        s_isBannerShown = true;
        s_bannerView->show({});
        return;
    }
    // Any other value gives null and ends at the next line.
    platform::InterstitialAd* ad = type == EndStage ? s_endStageAd : type == QuitGame ? s_quitGameAd : nullptr;
    if (!ad || !ad->initializeLastResult().succeeded()) return;
    const platform::RequestResult load = ad->loadLastResult();
    if (load.isPending()) return;
    if (load.isNone() || load.failed()) {
        ad->load(s_adRequest, {});
        return;
    }
    if (ad->showLastResult().isPending()) return;
    ad->show({});
}

// Only the banner can be hidden. The hide is sent only once the last show has succeeded and no
// other hide is pending; until then the shown flag is left as it is.
void AppUtils::hideAd(AdType type)
{
    if (type != Banner || s_isNoAds || !s_bannerView || !s_isBannerShown) return;
    if (!s_bannerView->initializeLastResult().succeeded()) return;
    if (!s_bannerView->showLastResult().succeeded()) return;
    if (s_bannerView->hideLastResult().isPending()) return;
    s_isBannerShown = false;
    s_bannerView->hide({});
}

// Memory and store change together, so the switch holds at once and is found again by the next
// init().
void AppUtils::setNoAds(bool noAds)
{
    s_isNoAds = noAds;
    engine::KeyValueStore::shared().setBoolForKey(_noAdsKey, noAds);
}

bool AppUtils::isNoAds() { return s_isNoAds; }

bool AppUtils::isBannerShown() { return s_isBannerShown; }

int AppUtils::getVideoRetryCount() { return _videoRetryCount; }

const platform::AdRequest& AppUtils::getAdRequest() { return s_adRequest; }

// Holds the defaults until setSettings() or init() puts others in their place.
const platform::PlatformSettings& AppUtils::getSettings() { return services().settings; }

platform::AdParent* AppUtils::getAdParent() { return services().adParent; }

void AppUtils::setScreens(BridgeScreens* screens) { _screens = screens; }

// Start-up, retries, closing and showVideo all come here, and the pending test keeps them from
// starting a second load over a running one. The result is captured by value because the handler
// runs later, when the reference may be gone.
void AppUtils::loadVideo()
{
    platform::RewardedVideoAd* ad = video();
    if (!ad || !ad->initializeLastResult().succeeded() || ad->loadLastResult().isPending()) return;
    ad->load(services().settings.rewardedVideoAdUnitId, s_adRequest,
             [](const platform::RequestResult& result) { onMainThread([result]() { onVideoLoaded(result); }); });
}

// Counts failures in a row. Starting from 0, failures 1 to 5 each queue another load; the sixth
// sets the count back to 0 and stops, so the next call to loadVideo() gets a full set of retries.
void AppUtils::onVideoLoaded(const platform::RequestResult& result)
{
    if (!result.failed()) {
        _videoRetryCount = 0;
        return;
    }
    ++_videoRetryCount;
    if (_videoRetryCount <= _maxVideoRetries) {
        onMainThread([]() { loadVideo(); });
    } else {
        _videoRetryCount = 0;
    }
}

bool AppUtils::isVideoLoaded()
{
    platform::RewardedVideoAd* ad = video();
    return ad && ad->loadLastResult().succeeded();
}

bool AppUtils::isVideoOnScreen()
{
    platform::RewardedVideoAd* ad = video();
    return ad && ad->presentationState() != platform::PresentationState::Hidden;
}

// Only a loaded video keeps the callback waiting until it closes. In the other cases the caller is
// answered with 0 straight away, then told why by a notice: not initialised, still loading, or the
// last load's error, in which case a new load is started too. An empty message shows no notice.
void AppUtils::showVideo(VideoCallback callback)
{
    platform::RewardedVideoAd* ad = video();
    std::string message;
    if (!ad || !ad->initializeLastResult().succeeded()) {
        message = text(_notInitializedKey);
    } else if (ad->loadLastResult().succeeded()) {
        if (_screens) _screens->showVideoWait();
        s_videoListener.callback = std::move(callback);
        // Cleared before the show, so that only a reward earned in this video can be paid.
        s_videoListener.amount = 0.0f;
        // A video the service refuses to start ends like one closed at once:
        // the caller is still answered (with nothing) and the wait goes.
        ad->show(getAdParent(), [](const platform::RequestResult& result) {
            if (result.failed()) onMainThread([]() { onVideoClosed(); });
        });
        return;
    } else {
        const platform::RequestResult load = ad->loadLastResult();
        message = load.errorMessage;
        if (load.isPending()) {
            message = text(_loadingKey);
        } else {
            loadVideo();
        }
    }
    if (callback) callback(0.0f);
    if (message.empty() || !_screens) return;
    _screens->showNotice(message);
}

// Reached both when a video closes and when the service refuses to start one. Should both happen
// for one video, the second finds no callback and pays nothing.
void AppUtils::onVideoClosed()
{
    if (_screens) _screens->hideVideoWait();
    loadVideo();
    // Taken out first: the reward is paid once, whatever the callback does.
    VideoCallback callback = std::move(s_videoListener.callback);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    s_videoListener.callback = nullptr;
    const float amount = s_videoListener.amount;
    // Callback and amount are both cleared before the callback runs, so it may call showVideo()
    // again without its new request being wiped here.
    s_videoListener.amount = 0.0f;
    if (callback) callback(amount);
}

// ---------------------------------------------------------------- device

void AppUtils::rate()
{
    platform::DeviceServices* device = services().device.get();
    if (!device) return;
    const platform::PlatformSettings& settings = services().settings;
    // The web address is the fallback both when no store address is set and when the device can't
    // open it. With neither set, nothing opens.
    if (!settings.storeUrl.empty() && device->canOpenUrl(settings.storeUrl)) {
        device->openUrl(settings.storeUrl);
    } else if (!settings.storeWebUrl.empty()) {
        device->openUrl(settings.storeWebUrl);
    }
}

void AppUtils::openSocialPage()
{
    if (platform::DeviceServices* device = services().device.get()) {
        if (!services().settings.socialPageUrl.empty()) device->openUrl(services().settings.socialPageUrl);
    }
}

void AppUtils::vibrate(int milliseconds)
{
    if (platform::DeviceServices* device = services().device.get()) device->vibrate(milliseconds);
}

std::string AppUtils::getDeviceLanguage()
{
    platform::DeviceServices* device = services().device.get();
    return device ? device->deviceLanguage() : "";
}

// ---------------------------------------------------------------- analytics

namespace {

platform::AnalyticsService* analytics() { return services().analytics.get(); }

// The one null test for all events: without an analytics service they are silently dropped.
void logEvent(const std::string& name, const std::vector<platform::AnalyticsParameter>& parameters = {})
{
    if (platform::AnalyticsService* service = analytics()) service->logEvent(name, parameters);
}

}  // namespace

void AppUtils::Analytics::setCurrentScreen(const std::string& name, const std::string& className)
{
    if (platform::AnalyticsService* service = analytics()) service->setCurrentScreen(name, className);
}

void AppUtils::Analytics::setUserProperty(const std::string& name, const std::string& value)
{
    if (platform::AnalyticsService* service = analytics()) service->setUserProperty(name, value);
}

// Event and parameter names go to the service exactly as written, so changing a string here makes
// it a different event there.
void AppUtils::Analytics::tutorialBegin() { logEvent("tutorial_begin"); }

void AppUtils::Analytics::tutorialEnd() { logEvent("tutorial_complete"); }

void AppUtils::Analytics::spendVirtualCurrency(const std::string& itemName, const std::string& currencyName, int value)
{
    logEvent(
        "spend_virtual_currency",
        {{"item_name", itemName}, {"virtual_currency_name", currencyName}, {"value", static_cast<long long>(value)}});
}

void AppUtils::Analytics::vibrationRequested(int milliseconds)
{
    logEvent("device_vibrate", {{"milliseconds", static_cast<long long>(milliseconds)}});
}

// Carries the id alone; nothing in the event itself says that the content is a character.
void AppUtils::Analytics::selectCharacter(const std::string& id) { logEvent("select_content", {{"item_id", id}}); }

void AppUtils::Analytics::unlockAchievement(const std::string& id)
{
    logEvent("unlock_achievement", {{"achievement_id", id}});
}

}  // namespace vellmoor
