#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdService.h"
#include "platform/ads/SimulatedAdConfig.h"

namespace platform {

// The advertising service of the desktop build. Initialisations and loads
// complete after the configured delay, on the main thread during a frame
// (never inside the call that started them). A shown interstitial or
// rewarded video puts an AdOverlay over the running scene: the player watches
// the countdown and closes it with "Close" or the back key. A rewarded video
// pays its reward when its countdown ends; closed earlier it pays nothing.
// The banner is a strip at the bottom of the running scene.
class SimulatedAdService : public AdService {
public:
    explicit SimulatedAdService(SimulatedAdConfig config = {});
    ~SimulatedAdService() override;
    SimulatedAdService(const SimulatedAdService&) = delete;
    SimulatedAdService& operator=(const SimulatedAdService&) = delete;

    void initialize(const std::string& applicationId) override;
    std::unique_ptr<BannerAd> createBanner() override;
    std::unique_ptr<InterstitialAd> createInterstitial() override;
    RewardedVideoAd& rewardedVideo() override;

    // Changes apply to requests made afterwards.
    SimulatedAdConfig& config();
    const std::string& applicationId() const;

    // A full-screen advert is on screen.
    bool isShowingAdvert() const;
    // The one on screen is a rewarded video.
    bool isShowingRewardedVideo() const;
    // Seconds until the advert on screen pays (videos) or can be closed
    // (interstitials); 0 when none is shown.
    float advertTimeLeft() const;
    // Watches the advert on screen to its end (a video pays), then closes it.
    void finishWatching();
    // Closes the advert on screen now, as the player's "Close" does (a video
    // not watched to its end pays nothing).
    void closeAdvert();
    bool isBannerOnScreen() const;
    // Loads started so far, of every advert.
    int loadCount() const;

    struct Core;

private:
    std::shared_ptr<Core> _core;
    std::unique_ptr<RewardedVideoAd> _video;
};

}  // namespace platform
