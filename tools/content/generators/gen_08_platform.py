"""configs/platform-settings.plist: the ids and addresses the platform side of
the app uses, and how the desktop's simulated adverts behave (read by
platform/settings/PlatformSettings; a key left out keeps its built-in value)."""

SETTINGS = {
    "applicationId": "vellmoor-desktop-app",
    "bannerAdUnitId": "vellmoor-banner",
    "interstitialAdUnitId": "vellmoor-interstitial",
    "rewardedVideoAdUnitId": "vellmoor-rewarded-video",
    "storeUrl": "market://details?id=com.vellmoor.game",
    "storeWebUrl": "https://play.google.com/store/apps/details?id=com.vellmoor.game",
    "socialPageUrl": "https://www.facebook.com/vellmoor.game",
    # seconds an advert takes to load, a rewarded video runs, an interstitial stays up
    "simulatedLoadDelay": 1.0,
    "simulatedVideoDuration": 5.0,
    "simulatedInterstitialDelay": 2.0,
    "simulatedRewardAmount": 1.0,
    "simulatedRewardType": "reward",
}


def generate(ctx):
    ctx.write_plist("configs/platform-settings.plist", SETTINGS)
