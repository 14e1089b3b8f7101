/*
 * Moves a row of pictures rightwards behind a clipping rectangle, narrowing and darkening each one
 * by its distance from the middle. update() steps through phases held in shared flags: idle drift,
 * accelerating, homing, then stopped, where actions finish the move. startTurn() enters the
 * accelerating phase; stop() ends the homing one and queues the reward listener. The strip's width
 * is kept as the list view's content size, so setShowSize() must run before setGiftBoder() and
 * insertNode(), and the alignment must be set before the first picture goes in.
 */
#include "game/screens/SlotNode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/ImageView.h"
#include "game/screens/MenuWidgets.h"

namespace vellmoor {

SlotNode::DrumFace SlotNode::drumFace(float offset)
{
    // A face at angle a from the front shows cos(a) of its width; the strip's
    // ends are a little short of a quarter turn.
    const float t = std::min(1.0f, std::abs(offset));
    // The angle reaches 1.35 radians at an end. The middle gives cos 0 = 1, full width and
    // brightness; an end gives about 0.22, which the floor lifts to a width of 0.3, with a
    // brightness of 0.35 + 0.65 * 0.048, about 0.38.
    const float facing = std::cos(t * 1.35f);
    DrumFace face;
    face.scaleX = std::max(_edgeScale, facing);
    face.brightness = _edgeBrightness + (1.0f - _edgeBrightness) * facing * facing;
    return face;
}

engine::RefPtr<SlotNode> SlotNode::create()
{
    engine::RefPtr<SlotNode> node(new SlotNode());
    if (!node->init()) return nullptr;
    return node;
}

bool SlotNode::init()
{
    if (!Node::init()) return false;
    _listView = engine::Node::create();
    _listView->setAnchorPoint(engine::Vector2(0.0f, 0.5f));
    _clipper = engine::ClippingNode::create();
    _clipper->setInverted(false);
    _clipper->addChild(_listView.get());
    addChild(_clipper.get(), 0, "clipper");
    scheduleUpdate();
    return true;
}

void SlotNode::setShowSize(const engine::Size& size)
{
    engine::RefPtr<engine::LayerColor> stencil =
        engine::LayerColor::create(engine::ColorRGBA(255, 255, 255, 255), size.width, size.height);
    // The strip's rectangle from the reel's origin; the items run along its middle.
    stencil->setAnchorPoint(engine::Vector2(0.0f, 0.0f));
    _clipper->setStencil(stencil.get());
    _listView->setContentSize(engine::Size(size.width, 0.0f));
    _listView->setPositionY(size.height / 2);
}

void SlotNode::setGiftBoder(const std::string& imageName)
{
    engine::RefPtr<engine::ImageView> border = MenuWidgets::image(imageName);
    border->setPosition(engine::Vector2(_listView->getContentSize().width / 2, 0.0f));
    border->setVisible(false);
    _listView->addChild(border.get(), 1, "imgBorder");
}

void SlotNode::insertNode(engine::Node* node)
{
    if (node == nullptr) return;
    node->setAnchorPoint(engine::Vector2(0.5f, 0.5f));
    const float w = node->getContentSize().width;
    const float n = static_cast<float>(_items.size());
    const float listWidth = _listView->getContentSize().width;
    // Each slot is computed from this picture's own width, so the row is even only if all widths
    // match. Right alignment fills from the right end: in a strip 987 wide, pictures of 100 land
    // at 937, then 837.
    node->setPosition(engine::Vector2(_align == Align::Left ? w / 2 + n * w : listWidth - n * w - w / 2, 0.0f));
    _totalWidth += w;
    _items.push_back(node);
    _listView->addChild(node, 0);
    shapeDrum();
}

void SlotNode::shapeDrum()
{
    const float half = _listView->getContentSize().width / 2;
    // Until setShowSize() has run the width is zero, and the division below would be by zero.
    if (half <= 0.0f) return;
    for (engine::Node* item : _items) {
        // The reward's pulse at the end scales it; the drum shapes only its width.
        const DrumFace face = drumFace((item->getPositionX() - half) / half);
        item->setCascadeColorEnabled(true);
        item->setScaleX(face.scaleX * item->getScaleY());
        const auto level = static_cast<std::uint8_t>(std::lround(255.0f * face.brightness));
        item->setColor(engine::ColorRGB(level, level, level));
    }
}

void SlotNode::startTurn()
{
    _currentTime = 0.0f;
    _accelerating = true;
    _running = true;
    _homing = false;
    _idleDrift = false;
    if (engine::Node* border = _listView->getChildByName("imgBorder")) border->setVisible(true);
}

void SlotNode::moveItems(float dx)
{
    if (_items.empty()) return;
    const float listWidth = _listView->getContentSize().width;
    const float firstHalf = _items.front()->getContentSize().width / 2;
    const float itemWidth = _items.front()->getContentSize().width;
    for (engine::Node* item : _items) {
        item->setPositionX(item->getPositionX() + dx);
        // A picture wraps once its left edge is past the right end, so the jump starts out of
        // sight. Going back by count times width keeps the spacing. The left end has no such
        // check, so dx must not be negative.
        if (static_cast<float>(static_cast<int>(item->getPositionX())) - firstHalf > listWidth) {
            item->setPositionX(item->getPositionX() - static_cast<float>(_items.size()) * itemWidth);
        }
    }
    shapeDrum();
}

void SlotNode::update(float dt)
{
    if (_idleDrift) {
        // The drift is a fixed step per call, whatever dt is, and startTurn() ends it for good.
        moveItems(_driftStep);
        return;
    }
    if (!_running) {
        // The reward's last ease to the middle runs as actions: the drum follows it.
        shapeDrum();
        return;
    }
    _currentTime += dt;
    if (_accelerating) {
        _speed = std::min(_speed + dt, _maxSpeed);
        const float step = _speed * _speedUnits;
        moveItems(step);
        _distance += step;
        if (_distance >= 3.0f * _totalWidth && _rewardItem < _items.size()) {
            const float half = _listView->getContentSize().width / 2;
            const float x = _items[_rewardItem]->getPositionX();
            // Both branches equal 3 * _totalWidth + half - x, the rightward path that ends with
            // the reward in the middle, as a full turn of _totalWidth changes nothing. With a
            // total of 1000 and a half of 500, x = 700 gives 2800 and x = 300 gives 3200.
            _distance = x > half ? 3.0f * _totalWidth - (x - half) : 3.0f * _totalWidth + (half - x);
            _accelerating = false;
            _homing = true;
        }
        return;
    }
    if (_homing) {
        const float step = _speed * _speedUnits;
        moveItems(step);
        _distance -= step;
        if (_distance <= 0.0f) stop();
    }
}

void SlotNode::stop()
{
    _homing = false;
    _running = false;
    if (_rewardItem >= _items.size()) return;
    const float half = _listView->getContentSize().width / 2;
    engine::Node* reward = _items[_rewardItem];
    // Homing ends on a whole step and can overshoot by up to 50 units; one common shift takes that
    // back without changing the spacing.
    const engine::Vector2 shift(half - reward->getPositionX(), 0.0f);
    for (engine::Node* item : _items) {
        engine::RefPtr<engine::MoveBy> move = engine::MoveBy::create(0.5f, shift);
        item->runAction(engine::EaseIn::create(move.get(), 0.3f).get());
    }
    _currentItem = _rewardItem;
    // The delay equals the move's 0.5 seconds, so the pulse starts on a centred picture and the
    // listener runs after 0.7 seconds, when isRunning() has long been false.
    reward->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.5f).get(), engine::ScaleTo::create(0.1f, 1.1f).get(),
                                  engine::ScaleTo::create(0.1f, 1.0f).get(), engine::CallFunc::create([this] {
                                                                                 if (_rewardListener) _rewardListener();
                                                                             }).get()})
            .get());
}

}  // namespace vellmoor
