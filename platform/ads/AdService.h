#pragma once

#include <memory>
#include <string>

namespace platform {

class BannerAd;
class InterstitialAd;
class RewardedVideoAd;

// The advertising service: started once with the app's id, it makes banners
// and interstitials and holds the one rewarded video.
class AdService {
public:
    virtual ~AdService() = default;

    virtual void initialize(const std::string& applicationId) = 0;
    virtual std::unique_ptr<BannerAd> createBanner() = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial() = 0;
    virtual RewardedVideoAd& rewardedVideo() = 0;
};

}  // namespace platform
