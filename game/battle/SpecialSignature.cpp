/*
 * Plays the opening show of a special in one call: play() starts a flash on the display layer, two
 * bursts on the hero's field and a shake of the screen, and everything after that runs through
 * actions that clean up after themselves. It keeps no state, so calls do not depend on each other.
 * colourOf() is also the source of the hero colour for the effects drawn where the special
 * strikes.
 */
#include "game/battle/SpecialSignature.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "game/actors/player/Player.h"
#include "game/battle/ViewShake.h"
#include "game/services/HitSpark.h"

namespace vellmoor {

engine::ColorRGB SpecialSignature::colourOf(PlayerType type)
{
    switch (type) {
        case PlayerType::Swordman: return engine::ColorRGB(120, 180, 255);
        case PlayerType::Warrius: return engine::ColorRGB(255, 110, 60);
        case PlayerType::Mage: return engine::ColorRGB(200, 130, 255);
        case PlayerType::BladeDancer: return engine::ColorRGB(90, 240, 210);
        case PlayerType::Archer: return engine::ColorRGB(170, 240, 90);
    }
    // White for a value that matches no case.
    return engine::ColorRGB(255, 255, 255);
}

void SpecialSignature::play(engine::Node* screen, engine::Node* ui, Player* hero)
{
    if (ui == nullptr || hero == nullptr) return;
    const engine::ColorRGB colour = colourOf(hero->getType());
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // A window taller or wider than the design shows more around it: the flash covers it too.
    if (engine::RefPtr<engine::LayerColor> flash = engine::LayerColor::create(
            engine::ColorRGBA(colour.r, colour.g, colour.b, _flashAlpha), win.width * 2.0f, win.height * 2.0f)) {
        // Twice the window, moved back by half of it, leaves half a window to spare on every side:
        // a width of 800 covers -400 to 1200. The order of -1 puts it beneath the layer's children
        // of order 0 and up.
        flash->setPosition(-win.width / 2, -win.height / 2);
        ui->addChild(flash.get(), -1);
        flash->runAction(
            engine::Sequence::create({engine::FadeOut::create(_flashTime).get(), engine::RemoveSelf::create().get()})
                .get());
    }
    engine::Node* field = hero->getParent();
    if (field != nullptr) {
        const engine::BoxRect body = hero->getBodyBox();
        const engine::Vector2 centre(body.getMidX(), body.getMidY());
        HitSpark::burst(field, centre, _burstSize, hero->getLocalZOrder(), colour);
        // The second burst a moment later, from a holder node that goes with it.
        engine::RefPtr<engine::Node> holder = engine::Node::create();
        field->addChild(holder.get());
        // A plain pointer, because a counted one inside the holder's own action would keep the
        // holder alive through itself. It is valid when the call runs, since the holder is the
        // node running the action. Centre and order are copied, so the second burst opens where
        // the special was fired, even if the hero has moved or gone.
        engine::Node* raw = holder.get();
        const int z = hero->getLocalZOrder();
        holder->runAction(engine::Sequence::create({engine::DelayTime::create(_secondBurstDelay).get(),
                                                    engine::CallFunc::create([raw, centre, z] {
                                                        HitSpark::burst(raw->getParent(), centre, _burstSize * 0.7f, z,
                                                                        engine::ColorRGB(255, 250, 220));
                                                    }).get(),
                                                    engine::RemoveSelf::create().get()})
                              .get());
    }
    // Runs even when the hero has no field and the bursts were left out.
    ViewShake::run(screen, _shakeTime, _shakeSize);
}

}  // namespace vellmoor
