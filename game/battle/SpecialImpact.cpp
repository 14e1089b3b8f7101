/*
 * Adds the lights and shakes that go with a hero's special. Two paths lead in: step() polls the
 * hero once a frame for a new blow of the body or new arrows in flight, and enemyHurt() answers a
 * hit that has landed. Both take the hero from the battle model and its look from styleOf() and
 * SpecialSignature::colourOf(). Pictures are handed to the field node with an action that ends by
 * removing them, so nothing here keeps track of them. The frame count that step() advances also
 * spaces the shakes started by enemyHurt().
 */
#include "game/battle/SpecialImpact.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"
#include "game/actors/enemies/Enemy.h"
#include "game/actors/field/BulletComponent.h"
#include "game/actors/player/Archer.h"
#include "game/actors/player/Player.h"
#include "game/battle/BattleModel.h"
#include "game/battle/SpecialSignature.h"
#include "game/battle/ViewShake.h"
#include "game/services/HitSpark.h"

namespace vellmoor {

namespace {

// Held as an int because the hero, the projectiles and the hit records are all compared with it as
// plain numbers.
constexpr int _specialAttack = static_cast<int>(PlayerAttackType::Special);

// How each hero's special strikes.
struct ImpactStyle {
    engine::ColorRGB second;  // the other colour of its blows (the first is the hero's)
    bool ownBlows;            // its special is blows of the hero's own body
    // Has an effect only together with ownBlows, since showSwing(), which draws the ring, is not
    // reached without it.
    bool groundRing;          // each blow also runs along the ground
    float landSize;           // the burst where it lands
    float landShake;
};

ImpactStyle styleOf(PlayerType type)
{
    switch (type) {
        case PlayerType::Swordman: return {engine::ColorRGB(255, 255, 255), false, false, 1.0f, 4.0f};
        case PlayerType::Warrius: return {engine::ColorRGB(255, 214, 110), true, true, 1.3f, 8.0f};
        case PlayerType::Mage: return {engine::ColorRGB(255, 230, 255), false, false, 1.0f, 4.0f};
        case PlayerType::BladeDancer: return {engine::ColorRGB(255, 120, 180), true, false, 0.9f, 4.5f};
        case PlayerType::Archer: return {engine::ColorRGB(255, 255, 200), false, false, 0.8f, 3.0f};
    }
    // Reached for a value that matches no case; such a hero gets the same plain look as the
    // swordman.
    return {engine::ColorRGB(255, 255, 255), false, false, 1.0f, 4.0f};
}

// A picture that opens from small to size on layer, then fades and goes.
void flare(engine::Node* layer, const char* image, const engine::Vector2& at, float scaleX, float scaleY,
           float rotation, const engine::ColorRGB& colour, int z, float time)
{
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create(image);
    // Without the picture the effect is left out and the caller goes on.
    if (!sprite) return;
    sprite->setPosition(at);
    sprite->setRotation(rotation);
    sprite->setColor(colour);
    // Starts at 55% of the final size. A negative scaleX stays negative through both scalings, so
    // a mirrored picture stays mirrored.
    sprite->setScale(scaleX * 0.55f, scaleY * 0.55f);
    layer->addChild(sprite.get(), z);
    // Opens over the first 35% of the time, quick at first and then slowing, and spends the other
    // 65% fading while it still grows a little. With a time of 0.22 that is about 0.08 s and 0.14
    // s. RemoveSelf has to come last, as it takes the sprite off the layer.
    sprite->runAction(
        engine::Sequence::create(
            {engine::EaseOut::create(engine::ScaleTo::create(time * 0.35f, scaleX, scaleY).get(), 2.0f).get(),
             engine::Spawn::create({engine::FadeOut::create(time * 0.65f).get(),
                                    engine::ScaleTo::create(time * 0.65f, scaleX * 1.12f, scaleY * 1.05f).get()})
                 .get(),
             engine::RemoveSelf::create().get()})
            .get());
}

}  // namespace

void SpecialImpact::step()
{
    ++_frame;
    Player* hero = _model.getHero();
    // Comes before the attack check because arrows can still be in flight after the hero has gone
    // on to another attack.
    if (hero != nullptr) trailVolley(*hero);
    if (hero == nullptr || hero->getCurrentAttack() != _specialAttack) {
        // Back to zero, so the first hit of the next special counts as a rise again.
        _lastHit = 0;
        return;
    }
    const int hit = hero->getCurrentHit();
    const engine::BoxRect& box = hero->getAttackBox();
    // A blow is a rise of the hit number: going from 0 to 1 draws once, and the frames that stay
    // at 1 draw nothing. A box narrower than 1 counts as no box.
    if (hit > _lastHit && box.width >= 1.0f && styleOf(hero->getType()).ownBlows) showSwing(*hero, box);
    // Stored whether or not anything was drawn, and also when the number falls, so a later rise is
    // measured from the latest value.
    _lastHit = hit;
}

void SpecialImpact::showSwing(Player& hero, const engine::BoxRect& ownBox)
{
    engine::Node* field = hero.getParent();
    // A hero outside a field draws nothing, and the blow is not counted either.
    if (field == nullptr) return;
    // The attack box is in the hero's own space; the field's is its parent's.
    const engine::BoxRect box = hero.getNodeToParentTransform().apply(ownBox);
    const ImpactStyle style = styleOf(hero.getType());
    const engine::ColorRGB first = SpecialSignature::colourOf(hero.getType());
    const bool left = hero.isFacingLeft();
    // One above the hero, so the light lies over the body.
    const int z = hero.getLocalZOrder() + 1;
    ++_swingsShown;
    // The arc spans the box. The warrius cleaves down through it; the blade
    // dancer's cuts cross each other, one rising in her first colour, one
    // falling in her second, turned a little further with every blow.
    const float across = std::max(box.width * 1.15f, 160.0f) / 256.0f;
    // Applied to the horizontal scale and to the angle alike; a blow to the left is then the exact
    // mirror of one to the right.
    const float flip = left ? -1.0f : 1.0f;
    const engine::Vector2 centre(box.getMidX(), box.getMidY());
    if (style.groundRing) {
        flare(field, _slashImage, centre, flip * across, across * 1.25f, flip * 12.0f, first, z, _swingTime);
    } else {
        // The count has already gone up, so the first blow turns by 12 degrees, the second by 24,
        // the third by 0, and then it repeats. Facing right, the first blow's cuts lie at -42 and
        // 222 degrees. The count runs on from one special to the next.
        const float turn = static_cast<float>(_swingsShown % 3) * 12.0f;
        flare(field, _slashImage, centre, flip * across, across * 0.9f, flip * (-30.0f - turn), first, z, _swingTime);
        flare(field, _slashImage, centre, flip * across, across * 0.9f, flip * (210.0f + turn), style.second, z,
              _swingTime);
    }
    if (!style.groundRing) return;
    // The warrius's blow cracks the ground: a ring runs out from under it.
    const float ring = std::max(box.width * 1.6f, 220.0f) / 256.0f;
    // Takes its height from the hero's position rather than from the middle of the box, which
    // keeps the ring at the hero's feet however high the blow is. Both are in the field's space by
    // now.
    flare(field, _ringImage, engine::Vector2(box.getMidX(), hero.getPositionY()), ring, ring, 0.0f, style.second, z,
          _ringTime);
}

void SpecialImpact::trailVolley(Player& hero)
{
    auto* archer = dynamic_cast<Archer*>(&hero);
    if (archer == nullptr) return;
    const ProjectileList& shots = archer->getBullets().getShots();
    // Rebuilt from the live shots each frame, so an arrow that is gone drops out by itself. The
    // pointers kept in the two lists are only compared, never followed, and own nothing.
    _inFlight.clear();
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const Projectile& shot = shots.at(i);
        engine::Node* arrow = shot.getNode();
        engine::Node* field = arrow != nullptr ? arrow->getParent() : nullptr;
        if (shot.getAttack() != _specialAttack || field == nullptr) continue;
        // Noted before the checks below, so an arrow that already has its streak stays known for
        // the next frame, and one whose picture could not be made is not tried again.
        _inFlight.push_back(arrow);
        if (std::find(_trailed.begin(), _trailed.end(), arrow) != _trailed.end()) continue;
        engine::RefPtr<engine::Sprite> trail = engine::Sprite::create(_streakImage);
        if (!trail) continue;
        ++_streaksShown;
        // The arrow's picture is turned by minus the angle it flies at; the
        // streak's head sits on the arrow and its tail trails behind.
        const float degrees = -arrow->getRotation();
        const float radians = degrees * 3.14159265f / 180.0f;
        // Speed times lifetime, so that moving this far in _streakTime matches the arrow's pace.
        // With any other distance the streak would slide off the arrow.
        const float reach = BulletComponent::_speed * _streakTime;
        trail->setAnchorPoint(engine::Vector2(1.0f, 0.5f));
        trail->setPosition(arrow->getPosition());
        trail->setRotation(arrow->getRotation());
        trail->setColor(SpecialSignature::colourOf(hero.getType()));
        trail->setScale(0.75f, 0.9f);
        field->addChild(trail.get(), arrow->getLocalZOrder());
        // Moves for the whole 1.4 s, at full strength for the first 0.84 s and fading over the
        // last 0.56 s. It hangs on the field and not on the arrow, so it flies on to its end even
        // if the arrow is gone sooner.
        trail->runAction(
            engine::Sequence::create(
                {engine::Spawn::create({engine::MoveBy::create(_streakTime, engine::Vector2(std::cos(radians) * reach,
                                                                                            std::sin(radians) * reach))
                                            .get(),
                                        engine::Sequence::create({engine::DelayTime::create(_streakTime * 0.6f).get(),
                                                                  engine::FadeOut::create(_streakTime * 0.4f).get()})
                                            .get()})
                     .get(),
                 engine::RemoveSelf::create().get()})
                .get());
    }
    // This frame's arrows become the known ones. Swapping keeps the storage of both lists for the
    // next frame.
    _trailed.swap(_inFlight);
}

void SpecialImpact::enemyHurt(Enemy* enemy)
{
    Player* hero = _model.getHero();
    if (hero == nullptr || enemy == nullptr || !enemy->hasBody()) return;
    const Character::HitTaken& hit = enemy->getLastHitTaken();
    // Lets through only hits dealt by this hero with the special; ordinary blows and other
    // attackers end here.
    if (hit.serial != hero->getSerial() || hit.attack != _specialAttack) return;
    engine::Node* parent = enemy->getParent();
    // The burst goes two levels up from the enemy, while the hero's effects go to the hero's
    // direct parent.
    engine::Node* field = parent != nullptr ? parent->getParent() : nullptr;
    if (field == nullptr) return;
    const ImpactStyle style = styleOf(hero->getType());
    const engine::BoxRect body = enemy->getBodyBox();
    ++_landingsShown;
    HitSpark::burst(field, engine::Vector2(body.getMidX(), body.getMidY()), style.landSize, enemy->getLocalZOrder(),
                    SpecialSignature::colourOf(hero->getType()));
    // Holds back the shake alone; the burst above is drawn for every landing. Blows at frames 10,
    // 13 and 16 shake at 10 and 16.
    if (_frame - _lastShakeFrame < _shakeGap) return;
    // Set only when a shake runs. If held-back blows moved it too, a steady stream of hits would
    // put off the next shake for as long as it lasted.
    _lastShakeFrame = _frame;
    ViewShake::run(_screen, _landShakeTime, style.landShake);
}

}  // namespace vellmoor
