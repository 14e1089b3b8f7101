#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace platform {

class RewardedVideoListener;

// The rewarded video: watched to the end it pays a reward item. It can be
// shown once per load.
class RewardedVideoAd {
public:
    using Completion = std::function<void(const RequestResult&)>;

    virtual ~RewardedVideoAd() = default;

    virtual void initialize(Completion done) = 0;
    virtual void load(const std::string& adUnitId, const AdRequest& request, Completion done) = 0;
    virtual void show(AdParent* parent, Completion done) = 0;
    // Not owned; null removes it.
    virtual void setListener(RewardedVideoListener* listener) = 0;

    virtual RequestResult initializeLastResult() const = 0;
    virtual RequestResult loadLastResult() const = 0;
    virtual RequestResult showLastResult() const = 0;
    virtual PresentationState presentationState() const = 0;
};

}  // namespace platform
