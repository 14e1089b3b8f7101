/*
 * Draws a simulated advert's full-window cover and turns taps and the back key into close
 * requests. The advert supplies three callbacks: refresh polls the status text and whether closing
 * is allowed, and requestClose checks the latter again before it reports the close. The overlay
 * does not remove itself; that is left to the close callback.
 */
#include "platform/ads/AdOverlay.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/text/Label.h"

namespace platform {

namespace {

constexpr float _closeWidth = 200.0f;
constexpr float _closeHeight = 70.0f;
constexpr float _margin = 30.0f;

}  // namespace

engine::RefPtr<AdOverlay> AdOverlay::create(const std::string& title, std::function<std::string()> statusText,
                                            std::function<bool()> closeable, std::function<void()> onClose)
{
    engine::RefPtr<AdOverlay> overlay(new AdOverlay());
    // The callbacks must be in place before setUp, which ends with a refresh that already calls
    // the first two.
    overlay->_statusText = std::move(statusText);
    overlay->_closeable = std::move(closeable);
    overlay->_onClose = std::move(onClose);
    if (!overlay->setUp(title)) return nullptr;
    return overlay;
}

bool AdOverlay::setUp(const std::string& title)
{
    engine::Director& director = engine::Director::getInstance();
    const engine::Size size = director.getWinSize();
    if (!initWithColor(engine::ColorRGBA(10, 10, 30, 235), size.width, size.height)) return false;
    setName(_nodeName);

    engine::RefPtr<engine::Label> heading = engine::Label::createWithSystemFont(title, "Arial", 48.0f);
    engine::RefPtr<engine::Label> status = engine::Label::createWithSystemFont("", "Arial", 30.0f);
    engine::RefPtr<engine::Label> closeLabel = engine::Label::createWithSystemFont("Close", "Arial", 32.0f);
    if (!heading || !status || !closeLabel) return false;
    heading->setPosition(size.width * 0.5f, size.height * 0.6f);
    addChild(heading.get());

    status->setPosition(size.width * 0.5f, size.height * 0.45f);
    addChild(status.get());
    // The child pointers are plain because the node tree holds the children; they are set only
    // during setUp, and refresh relies on them.
    _status = status.get();

    engine::RefPtr<engine::LayerColor> box =
        engine::LayerColor::create(engine::ColorRGBA(200, 60, 60, 255), _closeWidth, _closeHeight);
    // In a 1280 by 720 window this gives x = 1280 - 200 - 30 = 1050 and y = 720 - 70 - 30 = 620.
    box->setPosition(size.width - _closeWidth - _margin, size.height - _closeHeight - _margin);
    box->setName(_closeName);
    addChild(box.get());
    _closeBox = box.get();

    closeLabel->setPosition(_closeWidth * 0.5f, _closeHeight * 0.5f);
    box->addChild(closeLabel.get());
    _closeLabel = closeLabel.get();

    // Nothing under the advert hears a touch or the back key.
    engine::RefPtr<engine::EventListenerTouchOneByOne> touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Returning true claims the touch; without that its end would not be reported and "Close"
    // could not react.
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        // The box's bounding box is in the overlay's coordinates, so the touch is converted to
        // them before the test.
        const engine::Vector2 local = convertToNodeSpace(touch->getLocation());
        if (getCloseBox().containsPoint(local)) requestClose();
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touches.get(), this);

    engine::RefPtr<engine::EventListenerKeyboard> keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [](engine::KeyCode, engine::Event* event) { event->stopPropagation(); };
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        event->stopPropagation();
        if (key == engine::KeyCode::Back) requestClose();
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys.get(), this);

    schedule([this](float) { refresh(); }, "refresh");
    // Fills in the status line and the box's opacity at once instead of leaving them blank until
    // the first scheduled call.
    refresh();
    return true;
}

engine::BoxRect AdOverlay::getCloseBox() const
{
    if (!_closeBox) return engine::BoxRect();
    return _closeBox->getBoundingBox();
}

const std::string& AdOverlay::getStatusText() const { return _status->getString(); }

void AdOverlay::refresh()
{
    if (_statusText) {
        const std::string text = _statusText();
        // The label is changed only when the text differs, since this runs repeatedly and a
        // countdown keeps its text for many frames.
        if (text != _status->getString()) _status->setString(text);
    }
    // An overlay without a closeable callback can be closed at any time.
    const bool open = !_closeable || _closeable();
    _closeBox->setOpacity(open ? 255 : 90);
    _closeLabel->setOpacity(open ? 255 : 90);
}

void AdOverlay::requestClose()
{
    // The dimmed box still receives taps, so the permission is checked here, for the back key as
    // well.
    if (_closeable && !_closeable()) return;
    // The advert removes this overlay; keep it alive until the call is over.
    engine::RefPtr<AdOverlay> self(this);
    if (_onClose) _onClose();
}

}  // namespace platform
