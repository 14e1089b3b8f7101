#pragma once

#include <functional>
#include <string>

#include "engine/scene/LayerColor.h"

namespace engine {
class Label;
}

namespace platform {

// What a player sees of a simulated full-screen advert: a dark full-window
// layer over everything, a title, a countdown line and a "Close" box. It
// swallows every touch and the back key; a tap on "Close" (or the back key)
// asks to close. The countdown text comes from the advert each frame.
class AdOverlay : public engine::LayerColor {
public:
    static constexpr int _zOrder = 1 << 20;
    static constexpr const char* _nodeName = "SimulatedAdvert";
    static constexpr const char* _closeName = "advertClose";

    // statusText: the line under the title; closeable: whether Close works now.
    static engine::RefPtr<AdOverlay> create(const std::string& title, std::function<std::string()> statusText,
                                            std::function<bool()> closeable, std::function<void()> onClose);

    // Where "Close" is, in the overlay's coordinates.
    engine::BoxRect getCloseBox() const;
    const std::string& getStatusText() const;

protected:
    AdOverlay() = default;

private:
    bool setUp(const std::string& title);
    void refresh();
    void requestClose();

    std::function<std::string()> _statusText;
    std::function<bool()> _closeable;
    std::function<void()> _onClose;
    engine::LayerColor* _closeBox = nullptr;
    engine::Label* _status = nullptr;
    engine::Label* _closeLabel = nullptr;
};

}  // namespace platform
