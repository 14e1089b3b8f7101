/*
 * Builds the message box and wires its buttons. The constructor only stores the text, actions and
 * image name; init() then looks up the nodes, fills them in and adds the click handlers. The yes
 * action alone decides the layout: with it the yes/no pair is used, without it only OK is. The
 * handlers all go through close(), and onBackPressed() reuses them by sending a release to a
 * visible button.
 */
#include "game/ui/DialogLayer.h"

#include "engine/actions/IntervalActions.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Widget.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

DialogLayer::DialogLayer(std::string text, Action yes, Action no, std::string image)
    : _text(std::move(text)), _yes(std::move(yes)), _no(std::move(no)), _image(std::move(image))
{
}

engine::RefPtr<DialogLayer> DialogLayer::create(const std::string& text, Action yes, Action no,
                                                const std::string& image)
{
    return BaseLayer::create<DialogLayer>(text, std::move(yes), std::move(no), image);
}

engine::RefPtr<DialogLayer> DialogLayer::show(const std::string& text, Action yes, Action no, const std::string& image)
{
    engine::RefPtr<DialogLayer> dialog = create(text, std::move(yes), std::move(no), image);
    // A dialog that could not be made is not pushed, and the caller gets the null pointer back.
    if (dialog) LayerManager::getInstance().pushLayer(dialog.get(), true, nullptr);
    return dialog;
}

bool DialogLayer::init()
{
    if (!BaseLayer::init()) return false;
    engine::Node* popup = findNode(this, "popupNode");
    // Without a pop-up node the layer itself is the container. The later comparisons of popup with
    // this tell the two layouts apart.
    if (popup == nullptr) popup = this;
    _yesButton = dynamic_cast<engine::Widget*>(findNode(popup, "yesButton"));
    _noButton = dynamic_cast<engine::Widget*>(findNode(popup, "noButton"));
    _okButton = dynamic_cast<engine::Widget*>(findNode(popup, "okButton"));

    auto* label = dynamic_cast<engine::Label*>(findNode(popup, "msgText"));
    if (label != nullptr) {
        label->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
        // Centred on the pop-up's middle (the pop-up node's origin, or the
        // window's middle when the description has no pop-up node).
        label->setPositionX(popup == this ? getContentSize().width / 2 : 0.0f);
        label->setDimensions(_textWidth, 0.0f);
        label->setAlignment(engine::TextHAlignment::Center);
        label->setString(_text);
    }

    if (!_image.empty()) {
        if (engine::RefPtr<engine::Sprite> picture = engine::Sprite::createWithSpriteFrameName(_image)) {
            picture->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
            const float width = picture->getContentSize().width;
            // Only shrinks: a picture 210 wide gets scale 0.5 and ends up 105 wide, while one of
            // 80 keeps its size.
            if (width > _imageMaxWidth) picture->setScale(_imageMaxWidth / width);
            float textY = 0.0f;
            if (label != nullptr) {
                // The label moves up first and textY is read after the move: a label at y 0 goes
                // to 40 and the picture to -60. Without a label the picture sits at -100.
                label->setPositionY(label->getPositionY() + _imageTextLift);
                textY = label->getPositionY();
            }
            picture->setPosition(label != nullptr ? label->getPositionX() : 0.0f, textY - _imageBelowText);
            popup->addChild(picture.get());
        }
    }

    if (_yes) {
        if (_okButton) _okButton->setVisible(false);
        if (_yesButton) {
            _yesButton->addClickEventListener([this](engine::Ref*) {
                // Copied to a local because close() can release the last reference to this dialog,
                // and _yes goes with it. Nothing after close() may touch a member.
                const Action yes = _yes;
                close();
                if (yes) yes();
            });
        }
        if (_noButton) {
            _noButton->addClickEventListener([this](engine::Ref*) {
                const Action no = _no;
                close();
                if (no) no();
            });
        }
    } else {
        if (_yesButton) _yesButton->setVisible(false);
        if (_noButton) _noButton->setVisible(false);
        if (_okButton) _okButton->addClickEventListener([this](engine::Ref*) { close(); });
    }

    if (popup != this) {
        // Only a separate pop-up node grows in; a layer that is its own container appears at full
        // size.
        popup->setScale(0.0f);
        popup->runAction(engine::ScaleTo::create(_growTime, 1.0f).get());
    }
    return true;
}

void DialogLayer::close()
{
    // The action may outlive the pop: keep this dialog alive until it returns.
    engine::RefPtr<DialogLayer> self(this);
    LayerManager& layers = LayerManager::getInstance();
    // popLayer() takes off whatever is on top, so a click on a dialog that is covered or already
    // popped must not reach it.
    if (layers.getTopLayer() == this) layers.popLayer(nullptr);
}

void DialogLayer::onBackPressed()
{
    // With a yes action the back key therefore runs the no action through the button's own
    // handler. If neither button can be clicked, the dialog still closes, without any action.
    engine::Widget* button = (_noButton != nullptr && _noButton->isVisible()) ? _noButton : _okButton;
    if (button != nullptr && button->isVisible()) {
        button->releaseUpEvent();
    } else {
        close();
    }
}

}  // namespace vellmoor
