/*
 * Sets up the winged boss and carries out its attacks, above all the lightning spell. An attack
 * start checks the distance, stores the animation and sound for the HarpyAttack state, sets the
 * attack and changes state. For the spell, setting the attack also schedules three strikes, and
 * while it is current the attack box comes from the lightning skeleton, a child of the harpy.
 */
#include "game/actors/bosses/Harpy.h"

#include <cmath>
#include <cstdio>

#include "engine/skeleton/SkeletonNode.h"
#include "game/actors/bosses/HarpyStates.h"
#include "game/actors/bosses/SlotBox.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"

namespace vellmoor {

namespace {

constexpr float _strikeDelays[3] = {1.93f, 2.86f, 3.8f};

bool isSpell(int attack) { return attack == static_cast<int>(HarpyAttackType::Spell); }

}  // namespace

Harpy::Harpy(int skin, int stats, bool boss) : Enemy(EnemyType::Harpy, skin, stats, boss) {}

engine::RefPtr<Harpy> Harpy::create(int skinIndex, int statsIndex, bool isBoss)
{
    engine::RefPtr<Harpy> boss(new Harpy(skinIndex, statsIndex, isBoss));
    if (!boss->init()) return nullptr;
    return boss;
}

bool Harpy::initialize()
{
    if (!Enemy::initialize()) return false;
    engine::RefPtr<engine::SkeletonNode> node = SkeletonManager::getInstance().newSkeleton(_lightningSkeleton, 0);
    // Without the skeleton the boss still initializes: lightning stays null, and update,
    // getAttackRange and strike each test for that.
    if (node) {
        addChild(node.get());
        lightning = node.get();
        lightningBoxSlot = lightning->findSlot(_attackSlotName);
    }
    return true;
}

void Harpy::loadConfigs(const engine::PropertyMap& config)
{
    Enemy::loadConfigs(config);
    // The enemy's own keys were read first and are never replaced.
    for (int i = 0; i < HarpyAttackTypeCount; ++i) {
        getAttackParam(i, config, getHarpyAttackInfo(static_cast<HarpyAttackType>(i))->configKey);
    }
}

State<Character>* Harpy::getFirstState() const { return HarpyAppear::getInstance(); }

void Harpy::update(float dt)
{
    Enemy::update(dt);
    // Done after the enemy's own update so that the lightning's box is the one that remains for
    // this frame.
    if (isSpell(getCurrentAttack()) && lightning != nullptr) getSlotBox(*lightning, lightningBoxSlot, _attackBox);
}

engine::BoxRect Harpy::getAttackRange() const
{
    if (!isSpell(getCurrentAttack()) || lightning == nullptr) return Enemy::getAttackRange();
    // The lightning is the harpy's child: its box stands at its x along the facing.
    return getNodeToParentTransform().concat(lightning->getNodeToParentTransform()).apply(_attackBox);
}

bool Harpy::needToFly() const
{
    const float x = getPositionX();
    // In an area from 0 to 2000 this is true below 200 and above 1800, but not at exactly 200 or
    // 1800.
    return x < getFightAreaLeft() + _edgeMargin || x > getFightAreaRight() - _edgeMargin;
}

void Harpy::setCurrentAttack(HarpyAttackType attack)
{
    Character::setCurrentAttack(static_cast<int>(attack), true);
    if (attack != HarpyAttackType::Spell) return;
    setCurrentHit(1);
    for (int strikeNumber = 1; strikeNumber <= 3; ++strikeNumber) {
        setLightning(strikeNumber, _strikeDelays[strikeNumber - 1]);
    }
}

void Harpy::setLightning(int strikeNumber, float delay)
{
    char key[32];
    // Each strike gets its own key, from setLightning1 to setLightning3, so the three timers can
    // wait side by side.
    std::snprintf(key, sizeof key, _strikeTimerFormat, strikeNumber);
    scheduleOnce([this](float) { strike(); }, delay, key);
}

void Harpy::strike()
{
    SoundUtils::playSound(_strikeSound);
    // Turning comes first because the lightning's x is measured along the facing, hence the
    // absolute distance. A harpy at 900 and a target centred at 600 give x = 300, in front of her.
    // With no main target the lightning keeps its last x.
    faceTo(getMainTarget());
    if (lightning == nullptr) return;
    if (getMainTarget() != nullptr)
        lightning->setPositionX(std::fabs(getMainTarget()->getBodyBox().getMidX() - getPositionX()));
    lightning->setAnimation(0, _lightningAnim, false);
}

bool Harpy::startHarpyAttack(HarpyAttackType attack, bool keepFacing)
{
    const BossAttackInfo* info = getHarpyAttackInfo(attack);
    if (info == nullptr) return false;
    // Both distance tests come before any change, so a refused attack leaves the boss as it was.
    if (attack == HarpyAttackType::Near && getTargetDistance() != TargetDistance::NearRange) return false;
    if (attack == HarpyAttackType::Far && getTargetDistance() != TargetDistance::FarRange) return false;
    lastWasFar1 = attack == HarpyAttackType::Far1;
    // Stored before changeState, since HarpyAttack reads both when it starts.
    attackAnim = info->anim;
    attackSfx = info->sfx;
    if (!keepFacing) faceTo(getCurrentTarget());
    setCurrentAttack(attack);
    changeState(HarpyAttack::getInstance());
    return true;
}

}  // namespace vellmoor
