/*
 * Chooses a spark size from a blow's damage and plays it as a sprite that grows, fades and then
 * removes itself, so callers keep no reference to it.
 */
#include "game/services/HitSpark.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"

namespace vellmoor {

namespace {

// Each spark turned a little from the last, so stacked ones do not look alike.
int _turn = 0;

}  // namespace

float HitSpark::sizeFor(int lost, int maxHp, int hpLeft)
{
    if (lost < 1) return 0.0f;
    // Tested before the heavy share, so a killing blow gets the larger spark however small it was.
    if (hpLeft < 1) return _killSize;
    // With 100 maximum hit points, a loss of 7 is heavy and 5 is not.
    if (maxHp > 0 && static_cast<float>(lost) >= _heavyShare * static_cast<float>(maxHp)) return _heavySize;
    return 0.0f;
}

void HitSpark::burst(engine::Node* layer, const engine::Vector2& at, float size, int zOrder,
                     const engine::ColorRGB& colour)
{
    if (layer == nullptr || size <= 0.0f) return;
    engine::RefPtr<engine::Sprite> spark = engine::Sprite::create(_image);
    if (!spark) return;
    // 37 and 360 share no factor, so every whole degree comes up before one repeats: 333 is
    // followed by 10.
    _turn = (_turn + 37) % 360;
    spark->setPosition(at);
    spark->setRotation(static_cast<float>(_turn));
    spark->setColor(colour);
    // A size of 1.4 starts at 0.35, opens to 1.4 and drifts to 1.61 while fading.
    spark->setScale(size * 0.25f);
    layer->addChild(spark.get(), zOrder + 1);
    spark->runAction(
        engine::Sequence::create({engine::EaseOut::create(engine::ScaleTo::create(_openTime, size).get(), 2.0f).get(),
                                  engine::Spawn::create({engine::FadeOut::create(_fadeTime).get(),
                                                         engine::ScaleTo::create(_fadeTime, size * 1.15f).get()})
                                      .get(),
                                  engine::RemoveSelf::create().get()})
            .get());
}

}  // namespace vellmoor
