#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace platform {

class InterstitialListener;

// One full-screen advert between screens. It can be shown once per load.
class InterstitialAd {
public:
    using Completion = std::function<void(const RequestResult&)>;

    virtual ~InterstitialAd() = default;

    virtual void initialize(AdParent* parent, const std::string& adUnitId, Completion done) = 0;
    virtual void load(const AdRequest& request, Completion done) = 0;
    virtual void show(Completion done) = 0;
    // Not owned; null removes it.
    virtual void setListener(InterstitialListener* listener) = 0;

    virtual RequestResult initializeLastResult() const = 0;
    virtual RequestResult loadLastResult() const = 0;
    virtual RequestResult showLastResult() const = 0;
    virtual PresentationState presentationState() const = 0;
};

}  // namespace platform
