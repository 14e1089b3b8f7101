#pragma once

#include <string>

namespace platform {

struct PlatformSettings;

// How the simulated adverts behave.
struct SimulatedAdConfig {
    // Seconds an initialisation or a load takes (0: the next frame).
    float loadDelay = 1.0f;
    // Seconds a rewarded video runs before it pays.
    float videoDuration = 5.0f;
    // Seconds before a player can close an interstitial.
    float interstitialDelay = 2.0f;
    float rewardAmount = 1.0f;
    std::string rewardType = "reward";
    // Every initialisation fails.
    bool initializationFails = false;
    // The next this many loads (of any advert) fail with loadErrorMessage.
    int failingLoads = 0;
    // The next this many rewarded-video loads fail with loadErrorMessage.
    int failingVideoLoads = 0;
    // Every load fails.
    bool loadsAlwaysFail = false;
    std::string loadErrorMessage = "No fill";

    static SimulatedAdConfig fromSettings(const PlatformSettings& settings);
};

}  // namespace platform
