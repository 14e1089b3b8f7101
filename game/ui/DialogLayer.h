#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "game/ui/BaseLayer.h"

namespace engine {
class Label;
class Node;
class Widget;
}  // namespace engine

namespace vellmoor {

// The shared message box: one OK button, or a yes/no pair when there is a
// yes action. Built from the "Dialog" description ("popupNode" holding
// "yesButton", "noButton", "okButton" and the label "msgText"); shown with
// LayerManager::pushLayer(dialog, true, nullptr).
class DialogLayer : public BaseLayer {
public:
    using Action = std::function<void()>;

    static constexpr const char* _sceneName = "Dialog";
    static constexpr float _textWidth = 520.0f;
    static constexpr float _imageMaxWidth = 105.0f;
    static constexpr float _imageTextLift = 40.0f;
    static constexpr float _imageBelowText = 100.0f;
    static constexpr float _growTime = 0.2f;

    // text is shown as given (callers pass localised text); image is a
    // sprite-frame name or "". Either action may be empty. Each button pops
    // the dialog first and then runs its action.
    static engine::RefPtr<DialogLayer> create(const std::string& text, Action yes = nullptr, Action no = nullptr,
                                              const std::string& image = "");
    // Creates the dialog and pushes it over the current screens.
    static engine::RefPtr<DialogLayer> show(const std::string& text, Action yes = nullptr, Action no = nullptr,
                                            const std::string& image = "");

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return true; }
    bool isBannerEnabled() const override { return true; }
    // Clicks "noButton" when it is visible, otherwise "okButton".
    void onBackPressed() override;
    bool init() override;

    const std::string& getText() const { return _text; }
    engine::Widget* getYesButton() const { return _yesButton; }
    engine::Widget* getNoButton() const { return _noButton; }
    engine::Widget* getOkButton() const { return _okButton; }

private:
    friend class BaseLayer;
    DialogLayer(std::string text, Action yes, Action no, std::string image);
    // Pops this dialog if it is the top screen.
    void close();

    std::string _text;
    Action _yes;
    Action _no;
    std::string _image;
    engine::Widget* _yesButton = nullptr;
    engine::Widget* _noButton = nullptr;
    engine::Widget* _okButton = nullptr;
};

}  // namespace vellmoor
