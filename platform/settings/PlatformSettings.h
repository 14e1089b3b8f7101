#pragma once

#include <string>

#include "engine/base/PropertyValue.h"

namespace platform {

// The addresses and ids the platform side of the app needs, and how the
// desktop's simulated adverts behave. Read from "configs/platform-settings.plist"
// (through the search paths), then from "platform-settings.plist" in the
// user's data folder, a later file overriding single keys; a key neither file
// gives keeps its built-in default.
struct PlatformSettings {
    static constexpr const char* _fileName = "configs/platform-settings.plist";
    static constexpr const char* _userFileName = "platform-settings.plist";

    std::string applicationId;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedVideoAdUnitId;
    // The game's page in the platform store's own scheme, and the same page on the web.
    std::string storeUrl;
    std::string storeWebUrl;
    std::string socialPageUrl;

    // Simulated adverts (desktop): seconds a load takes, seconds a rewarded
    // video runs before it pays, seconds before an interstitial can be closed,
    // and the reward.
    float simulatedLoadDelay = 0.0f;
    float simulatedVideoDuration = 0.0f;
    float simulatedInterstitialDelay = 0.0f;
    float simulatedRewardAmount = 0.0f;
    std::string simulatedRewardType;

    // The built-in values.
    static PlatformSettings defaults();
    // Defaults overlaid with both files.
    static PlatformSettings load();
    // Overlays the keys present in map.
    void apply(const engine::PropertyMap& map);
};

}  // namespace platform
