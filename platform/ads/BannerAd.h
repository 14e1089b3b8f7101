#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace platform {

// One banner advert. Every request completes later through its callback
// (which may be empty); the last result of each kind can be asked at any time.
class BannerAd {
public:
    using Completion = std::function<void(const RequestResult&)>;

    virtual ~BannerAd() = default;

    virtual void initialize(AdParent* parent, const std::string& adUnitId, AdSize size, Completion done) = 0;
    virtual void load(const AdRequest& request, Completion done) = 0;
    virtual void show(Completion done) = 0;
    virtual void hide(Completion done) = 0;
    virtual void moveTo(BannerPosition position) = 0;

    virtual RequestResult initializeLastResult() const = 0;
    virtual RequestResult loadLastResult() const = 0;
    virtual RequestResult showLastResult() const = 0;
    virtual RequestResult hideLastResult() const = 0;
};

}  // namespace platform
