/*
 * Builds a frame with a fill on top and shows a fraction by cutting the fill's texture rectangle,
 * so the picture is cropped rather than squeezed.
 */
#include "game/actors/field/HealthBar.h"

#include <algorithm>

#include "engine/sprites/Sprite.h"

namespace vellmoor {

engine::RefPtr<HealthBar> HealthBar::create(const std::string& frameImage, const std::string& barImage)
{
    engine::RefPtr<engine::Sprite> frame = engine::Sprite::create(frameImage);
    engine::RefPtr<engine::Sprite> bar = engine::Sprite::create(barImage);
    if (!frame || !bar) return nullptr;
    engine::RefPtr<HealthBar> node(new HealthBar());
    if (!node->init()) return nullptr;
    frame->setAnchorPoint({0.5f, 0.0f});
    node->addChild(frame.get());
    bar->setAnchorPoint({0.0f, 0.0f});
    node->_fullWidth = bar->getContentSize().width;
    node->_fullHeight = bar->getContentSize().height;
    // The fill is anchored at its left edge, so a width of 100 starts at x -50 and the bar empties
    // from the right.
    bar->setPosition(-(node->_fullWidth * 0.5f), 0.0f);
    node->addChild(bar.get());
    node->_bar = bar.get();
    return node;
}

void HealthBar::updateHp(float p)
{
    if (_bar == nullptr) return;
    p = std::clamp(p, 0.0f, 1.0f);
    // _shown starts at -1, outside the clamped range, so the first call gets through.
    if (p == _shown) return;  // called every frame: only a change touches the sprite
    _shown = p;
    _bar->setTextureRect(engine::BoxRect(0.0f, 0.0f, p * _fullWidth, _fullHeight));
}

}  // namespace vellmoor
