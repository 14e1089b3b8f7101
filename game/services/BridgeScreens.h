#pragma once

#include <string>

namespace vellmoor {

// What the platform bridge (AppUtils) shows on the game's screens while it
// serves an advert: the screen framework gives it (UiBridgeScreens), so the
// bridge never includes the framework. Without one the bridge shows nothing
// and texts are their keys.
class BridgeScreens {
public:
    virtual ~BridgeScreens() = default;

    // Whether the top screen shows the banner; false when there is no screen.
    virtual bool isBannerWanted() const = 0;
    // The localised text of a key.
    virtual std::string getText(const std::string& key) const = 0;
    // The wait shown over everything while a rewarded video plays, and its end.
    virtual void showVideoWait() = 0;
    virtual void hideVideoWait() = 0;
    // A notice with an OK button.
    virtual void showNotice(const std::string& text) = 0;
};

}  // namespace vellmoor
