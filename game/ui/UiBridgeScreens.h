#pragma once

#include "game/services/BridgeScreens.h"

namespace vellmoor {

// The bridge's screens through the screen stack: the top layer's banner rule,
// LanguageManager's texts, the WaitingLayer pushed over the stack while a
// video plays and a DialogLayer for notices.
class UiBridgeScreens : public BridgeScreens {
public:
    static UiBridgeScreens& shared();

    bool isBannerWanted() const override;
    std::string getText(const std::string& key) const override;
    void showVideoWait() override;
    void hideVideoWait() override;
    void showNotice(const std::string& text) override;
};

}  // namespace vellmoor
