/*
 * Keeps a ring at ground level under a jumping hero. The marker is the hero's child and moves with
 * him, so each update shifts it back down by his height and shrinks it, down to half size.
 */
#include "game/battle/HeroMarker.h"

#include <algorithm>

#include "engine/sprites/Sprite.h"
#include "game/actors/player/Player.h"

namespace vellmoor {

engine::RefPtr<HeroMarker> HeroMarker::attach(Player* hero)
{
    if (hero == nullptr) return nullptr;
    engine::RefPtr<engine::Sprite> ring = engine::Sprite::create(_image);
    if (!ring) return nullptr;
    // The hero starts on the ground.
    engine::RefPtr<HeroMarker> marker(new HeroMarker(hero, hero->getPositionY()));
    if (!marker->init()) return nullptr;
    ring->setOpacity(_opacity);
    marker->addChild(ring.get());
    hero->addChild(marker.get(), -1);
    marker->scheduleUpdate();
    // Places the ring at once, without waiting for the first scheduled update.
    marker->update(0.0f);
    return marker;
}

void HeroMarker::update(float dt)
{
    Node::update(dt);
    const float height = std::max(0.0f, _hero->getPositionY() - _groundY);
    // In the hero's own space (the hero may be drawn scaled).
    const float scale = _hero->getScaleY() != 0.0f ? _hero->getScaleY() : 1.0f;
    // A hero 200 above the ground and drawn at scale 2 needs -100 here; the ring's own scale is
    // then 1 - 0.5 * 200 / 400 = 0.75.
    setPositionY(-height / scale);
    setScale(1.0f - 0.5f * std::min(1.0f, height / _fadeHeight));
}

}  // namespace vellmoor
