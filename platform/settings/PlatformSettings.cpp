/*
 * Builds the settings in layers: load starts from defaults, then runs apply for the map in configs
 * and, if that file exists, for the user's. Each key is looked up by readString or readSeconds,
 * which leave the field alone when the key is missing or has the wrong type, so the value from the
 * layer below shows through.
 */
#include "platform/settings/PlatformSettings.h"

#include "engine/io/FileUtils.h"

namespace platform {

namespace {

// An empty string in the map still overrides, since only the type is checked.
void readString(const engine::PropertyMap& map, const char* key, std::string& value)
{
    const auto found = map.find(key);
    if (found != map.end() && found->second.getType() == engine::PropertyValue::Type::String) {
        value = found->second.asString();
    }
}

// Zero is accepted, while NaN fails the comparison and is ignored. With 1.0 built in, 0.5 from the
// first file and -3 from the second, the result stays 0.5.
void readSeconds(const engine::PropertyMap& map, const char* key, float& value)
{
    const auto found = map.find(key);
    if (found == map.end() || !found->second.isNumber()) return;
    const float read = found->second.asFloat();
    // Negative times make no sense; they keep the value as it was.
    if (read >= 0.0f) value = read;
}

}  // namespace

PlatformSettings PlatformSettings::defaults()
{
    PlatformSettings settings;
    settings.applicationId = "vellmoor-desktop-app";
    settings.bannerAdUnitId = "vellmoor-banner";
    settings.interstitialAdUnitId = "vellmoor-interstitial";
    settings.rewardedVideoAdUnitId = "vellmoor-rewarded-video";
    settings.storeUrl = "market://details?id=com.vellmoor.game";
    settings.storeWebUrl = "https://play.google.com/store/apps/details?id=com.vellmoor.game";
    settings.socialPageUrl = "https://www.facebook.com/vellmoor.game";
    settings.simulatedLoadDelay = 1.0f;
    settings.simulatedVideoDuration = 5.0f;
    settings.simulatedInterstitialDelay = 2.0f;
    settings.simulatedRewardAmount = 1.0f;
    settings.simulatedRewardType = "reward";
    return settings;
}

void PlatformSettings::apply(const engine::PropertyMap& map)
{
    readString(map, "applicationId", applicationId);
    readString(map, "bannerAdUnitId", bannerAdUnitId);
    readString(map, "interstitialAdUnitId", interstitialAdUnitId);
    readString(map, "rewardedVideoAdUnitId", rewardedVideoAdUnitId);
    readString(map, "storeUrl", storeUrl);
    readString(map, "storeWebUrl", storeWebUrl);
    readString(map, "socialPageUrl", socialPageUrl);
    readSeconds(map, "simulatedLoadDelay", simulatedLoadDelay);
    readSeconds(map, "simulatedVideoDuration", simulatedVideoDuration);
    readSeconds(map, "simulatedInterstitialDelay", simulatedInterstitialDelay);
    // The amount is not a time, but it goes through the same reader, so a negative one is ignored
    // as well.
    readSeconds(map, "simulatedRewardAmount", simulatedRewardAmount);
    readString(map, "simulatedRewardType", simulatedRewardType);
}

PlatformSettings PlatformSettings::load()
{
    PlatformSettings settings = defaults();
    engine::FileUtils& files = engine::FileUtils::shared();
    // Both files are optional; a malformed one reads as empty.
    settings.apply(files.getValueMapFromFile(_fileName));
    // This must stay after the first apply: in the other order the values from configs would win
    // over the user's.
    const std::string user = files.getWritablePath() + _userFileName;
    if (files.isFileExist(user)) settings.apply(files.getValueMapFromFile(user));
    return settings;
}

}  // namespace platform
