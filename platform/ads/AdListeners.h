#pragma once

#include "platform/ads/AdTypes.h"

namespace platform {

class InterstitialAd;

// Hears a rewarded video's reward and its appearance on screen.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void OnRewarded(RewardItem item) = 0;
    virtual void OnPresentationStateChanged(PresentationState state) = 0;
};

// Hears an interstitial's appearance on screen.
class InterstitialListener {
public:
    virtual ~InterstitialListener() = default;
    virtual void OnPresentationStateChanged(InterstitialAd* ad, PresentationState state) = 0;
};

}  // namespace platform
