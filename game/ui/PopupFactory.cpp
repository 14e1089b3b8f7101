/*
 * Makes the message dialog and the waiting overlay, through an installed maker if there is one and
 * otherwise from the plain classes below. The setters, reset() and the create methods share one
 * static slot per kind, so a new maker affects only pop-ups created afterwards. Nothing is pushed
 * here: the caller puts the result on the LayerManager's stack.
 */
#include "game/ui/PopupFactory.h"

#include "engine/text/Label.h"
#include "engine/ui/Widget.h"
#include "game/ui/BaseLayer.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

namespace {

// Checks all direct children before going deeper, so a direct child wins over a node of the same
// name nested in an earlier sibling. The start node itself is not tested.
engine::Node* findByName(engine::Node* node, const std::string& name)
{
    for (const auto& child : node->getChildren()) {
        if (child->getName() == name) return child.get();
    }
    for (const auto& child : node->getChildren()) {
        if (engine::Node* found = findByName(child.get(), name)) return found;
    }
    return nullptr;
}

// A pop-up with only its description's content.
class PlainPopup : public BaseLayer {
public:
    // The scene name is a value rather than fixed in the class, so one class serves both the
    // waiting overlay and the dialog.
    PlainPopup(std::string sceneName, bool banner) : _sceneName(std::move(sceneName)), _banner(banner) {}
    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return true; }
    bool isBannerEnabled() const override { return _banner; }

private:
    std::string _sceneName;
    bool _banner;
};

// A message with an OK button that closes it; the back key clicks it.
class PlainMessageDialog : public PlainPopup {
public:
    explicit PlainMessageDialog(std::string text)
        : PlainPopup(PopupFactory::_dialogSceneName, true), _text(std::move(text))
    {
    }

    bool init() override
    {
        if (!BaseLayer::init()) return false;
        if (auto* label = dynamic_cast<engine::Label*>(findByName(this, "msgText"))) label->setString(_text);
        // The "Dialog" description also carries the yes/no pair for DialogLayer; with no actions
        // to run, only OK is left.
        for (const char* hidden : {"yesButton", "noButton"}) {
            if (engine::Node* button = findByName(this, hidden)) button->setVisible(false);
        }
        // Null when the button is missing or not a Widget; onBackPressed() then closes the dialog
        // directly.
        _ok = dynamic_cast<engine::Widget*>(findByName(this, "okButton"));
        if (_ok) _ok->addClickEventListener([this](engine::Ref*) { close(); });
        return true;
    }

    void onBackPressed() override
    {
        if (_ok && _ok->isVisible() && _ok->isEnabled()) {
            _ok->releaseUpEvent();
        } else {
            close();
        }
    }

private:
    void close()
    {
        LayerManager& manager = LayerManager::getInstance();
        // popLayer() removes whichever layer is on top, so a covered dialog must not call it.
        if (manager.getTopLayer() == this) manager.popLayer(nullptr);
    }

    std::string _text;
    engine::Widget* _ok = nullptr;
};

}  // namespace

PopupFactory::MessageDialogMaker& PopupFactory::messageMaker()
{
    // Built on first use, so a maker can be set during static initialisation without depending on
    // the order of source files.
    static MessageDialogMaker maker;
    return maker;
}

PopupFactory::WaitingLayerMaker& PopupFactory::waitingMaker()
{
    static WaitingLayerMaker maker;
    return maker;
}

void PopupFactory::setMessageDialogMaker(MessageDialogMaker maker) { messageMaker() = std::move(maker); }
void PopupFactory::setWaitingLayerMaker(WaitingLayerMaker maker) { waitingMaker() = std::move(maker); }

void PopupFactory::reset()
{
    messageMaker() = nullptr;
    waitingMaker() = nullptr;
}

engine::RefPtr<BaseLayer> PopupFactory::createMessageDialog(const std::string& text)
{
    // Calling an empty std::function would throw, so it is tested first. A null result from an
    // installed maker is passed on, without trying the plain dialog.
    if (messageMaker()) return messageMaker()(text);
    return BaseLayer::create<PlainMessageDialog>(text);
}

engine::RefPtr<BaseLayer> PopupFactory::createWaitingLayer()
{
    if (waitingMaker()) return waitingMaker()();
    // The false turns the banner off while the overlay is the top layer.
    return BaseLayer::create<PlainPopup>(_waitingSceneName, false);
}

}  // namespace vellmoor
