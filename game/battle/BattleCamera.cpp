/*
 * Moves the world layer by letting a follow action track an invisible target near the hero. The
 * target's x is the hero's x plus an offset, and a change of the follow's limits first sets that
 * offset so that the view does not jump; step() then shrinks it. Entering a fight point replaces
 * the follow with a scheduled scroll, and a new follow begins when the scroll ends. build() must
 * come first, because the other methods use the battle, world and target it stores.
 */
#include "game/battle/BattleCamera.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/actions/FollowAction.h"
#include "engine/director/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "game/battle/BattleActors.h"
#include "game/battle/BattleModel.h"
#include "game/battle/StageManager.h"
#include "game/common/GameEvents.h"
#include "game/services/ActionShake.h"

namespace vellmoor {

namespace {

engine::Size winSize() { return engine::Director::getInstance().getWinSize(); }

}  // namespace

void BattleCamera::build(engine::Node* screen, BattleModel& battle)
{
    _battle = &battle;
    _world = battle.getWorldLayer();
    _target = engine::Node::create();
    _target->setPosition(battle.getHero()->getPosition());
    screen->addChild(_target.get());
    const float width = winSize().width;
    // In a 1280 wide window the limits are 0 to 1280 for a defence stage, and 0 to 1740 otherwise
    // (1280 + 10 + the 450 margin).
    followView(0.0f, battle.isDefence() ? width : width + 10.0f, 0.0f);
}

void BattleCamera::listenToShakes(engine::Node* screen)
{
    screen->getEventDispatcher().addCustomEventListener(
        GameEvents::ShakeScreen,
        [this](engine::EventCustom* event) {
            // The event's user data is read as two floats, so a sender must pass at least two or
            // null.
            const float* values = static_cast<const float*>(event->getUserData());
            if (values == nullptr) return;
            ActionShake* shake = nullptr;
            for (const engine::RefPtr<ActionShake>& kept : _shakes) {
                // A count of 1 means that only this list still holds the shake, so it can be
                // restarted; one that is still running is left alone and the list grows instead.
                if (kept->referenceCount() == 1) {
                    shake = kept.get();
                    shake->restart(values[0], values[1]);
                    break;
                }
            }
            if (shake == nullptr) {
                _shakes.push_back(ActionShake::create(values[0], values[1]));
                shake = _shakes.back().get();
            }
            _world->runAction(shake);
        },
        screen);
}

void BattleCamera::step(float dt)
{
    _target->setPositionX(_battle->getHero()->getPositionX() + _offset);
    const float back = _cameraSpeed * dt;
    // The clamps stop the offset at 0 instead of letting it swing to the other side. With an
    // offset of 100 and a dt of 0.05 it drops by 20 to 80, which the target shows on the next
    // step.
    _offset = _offset > 0.0f ? std::max(0.0f, _offset - back) : std::min(0.0f, _offset + back);
}

void BattleCamera::newFollowAction(float left, float width)
{
    followView(left, width, _battle->isDefence() ? 0.0f : _viewBehind);
}

void BattleCamera::followView(float left, float width, float behind)
{
    _world->stopAllActionsByTag(_followTag);
    // Past the fight area's right end the view goes on by the width of the
    // button cluster, so a hero at that end still stands left of the buttons;
    // before its left end by a little, so a hero there is seen whole.
    const float reach = _battle->isDefence() ? width : width + _controlsMargin + behind;
    engine::RefPtr<engine::Follow> follow =
        engine::Follow::create(_target.get(), engine::BoxRect(left - behind, 0.0f, reach, winSize().height));
    follow->setTag(_followTag);
    _world->runAction(follow.get());
}

void BattleCamera::holdView()
{
    // The view's centre now; a camera target left of it would make the new
    // follow jump there. The offset returns to 0 at the camera's speed.
    const float centre = winSize().width / 2 - _world->getPositionX();
    const float heroX = _battle->getHero()->getPositionX();
    // A target already at or right of the centre needs no holding, and its offset stays as it is.
    // Otherwise, with the centre at 1640 and the hero at 1100, the offset becomes 540 and takes
    // 1.35 seconds to run out.
    if (heroX + _offset >= centre) return;
    _offset = centre - heroX;
    _target->setPositionX(centre);
}

void BattleCamera::fightPointEntered(float left)
{
    // The view's left edge stands at left when the world's x is -left, so this is how far the view
    // still has to go. With the world at -840 and left at 1000 it is 160; a negative value scrolls
    // the other way.
    const float distance = _world->getPositionX() + left;
    if (distance == 0.0f) {
        arrive(left);
        return;
    }
    scrollTo(left, distance);
}

void BattleCamera::scrollTo(float left, float distance)
{
    // The follow also positions the world, so it has to stop before the scroll does.
    _world->stopAllActionsByTag(_followTag);
    auto moved = std::make_shared<float>(0.0f);
    engine::Node* world = _world;
    world->schedule(
        [this, world, moved, distance, left](float dt) {
            // The last step is cut to what remains, so the view does not run past the fight point.
            // A distance of 160 takes 0.4 seconds.
            const float step = std::min(_scrollSpeed * dt, std::fabs(distance) - *moved);
            world->setPositionX(world->getPositionX() - (distance > 0.0f ? step : -step));
            *moved += step;
            if (*moved < std::fabs(distance)) return;
            // Called before the new follow starts, because it reads where the scroll has left the
            // view.
            holdView();
            newFollowAction(left, StageManager::_fightPointLength);
            world->unschedule("move");
            _battle->fightPointInView();
        },
        "move");
}

void BattleCamera::arrive(float left)
{
    holdView();
    newFollowAction(left, StageManager::_fightPointLength);
    _battle->fightPointInView();
}

void BattleCamera::fightPointCleared(float clearedRight)
{
    const StageManager& stages = StageManager::getInstance();
    const float heroX = _battle->getHero()->getPositionX();
    // The furthest right the view's centre could go under the old limits. With clearedRight 2000
    // and a 1280 wide window it is 1810; a hero at 1900 gets the offset -90, so the wider follow
    // starts from the present view and slides on.
    const float viewRight = clearedRight + _controlsMargin - winSize().width / 2;
    if (heroX > viewRight) {
        _offset = -(heroX - viewRight);
        _target->setPositionX(heroX + _offset);
    }
    newFollowAction(stages.getFightAreaLeft(), stages.getFightAreaRight() - stages.getFightAreaLeft());
}

}  // namespace vellmoor
