/*
 * Sets up the boss, starts its attacks and runs the special attack, in which spikes rise around
 * the target in three waves. The spikes are created once as hidden children, and each wave uses
 * its own block of them. Choosing the special attack schedules the waves, raiseSpikes places and
 * shows them, and checkTargetHit tests only the visible ones, so a spike's visibility also decides
 * whether it can strike.
 */
#include "game/actors/bosses/Fenrir.h"

#include <cstdio>

#include "engine/core/Random.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/actors/AttackInfo.h"
#include "game/actors/MessageDispatcher.h"
#include "game/actors/bosses/FenrirStates.h"
#include "game/actors/bosses/SlotBox.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"

namespace vellmoor {

// Each row names three of five places in a line, place 3 being the target's own. Of the ten
// possible choices only 1-2-3 and 3-4-5 are left out.
const std::array<std::array<int, 3>, 8> Fenrir::_spikePatterns = {{
    {1, 2, 5},
    {1, 2, 4},
    {1, 3, 4},
    {1, 3, 5},
    {1, 4, 5},
    {2, 3, 4},
    {2, 3, 5},
    {2, 4, 5},
}};

namespace {

// Seconds from the start of the attack, not from the previous wave, as all three timers are set
// together.
constexpr float _waveDelays[3] = {0.0f, 0.8f, 1.6f};

// The distance class an attack needs to start; OutOfRange for none.
TargetDistance neededDistance(FenrirAttackType attack)
{
    switch (attack) {
        case FenrirAttackType::Near:
        case FenrirAttackType::Near1: return TargetDistance::NearRange;
        case FenrirAttackType::Medium: return TargetDistance::MediumRange;
        case FenrirAttackType::Far: return TargetDistance::FarRange;
        default: return TargetDistance::OutOfRange;
    }
}

}  // namespace

Fenrir::Fenrir(int skin, int stats, bool boss) : Enemy(EnemyType::Fenrir, skin, stats, boss) {}

engine::RefPtr<Fenrir> Fenrir::create(int skinIndex, int statsIndex, bool isBoss)
{
    engine::RefPtr<Fenrir> boss(new Fenrir(skinIndex, statsIndex, isBoss));
    if (!boss->init()) return nullptr;
    return boss;
}

bool Fenrir::initialize()
{
    if (!Enemy::initialize()) return false;
    for (engine::SkeletonNode*& spike : spikes) {
        engine::RefPtr<engine::SkeletonNode> node = SkeletonManager::getInstance().newSkeleton(_spikeSkeleton, 0);
        // A spike that can't be made is skipped and the boss still starts; the loops over spikes
        // therefore test for null.
        if (!node) continue;
        node->setVisible(false);
        // The local RefPtr ends with this pass. From then on the node lives as the boss's child,
        // and spikes holds a plain pointer to it.
        addChild(node.get());
        spike = node.get();
    }
    return true;
}

void Fenrir::loadConfigs(const engine::PropertyMap& config)
{
    Enemy::loadConfigs(config);
    // The enemy's own keys were read first and are never replaced.
    for (int i = 0; i < FenrirAttackTypeCount; ++i) {
        getAttackParam(i, config, getFenrirAttackInfo(static_cast<FenrirAttackType>(i))->configKey);
    }
}

State<Character>* Fenrir::getFirstState() const { return FenrirAppear::getInstance(); }

void Fenrir::setCurrentAttack(FenrirAttackType attack)
{
    Character::setCurrentAttack(static_cast<int>(attack), true);
    if (attack != FenrirAttackType::Special) return;
    // checkTargetHit passes this number on with each spike that strikes.
    setCurrentHit(1);
    for (int wave = 0; wave < 3; ++wave) setSpecialAttack(wave, _waveDelays[wave]);
}

void Fenrir::setSpecialAttack(int wave, float delay)
{
    char key[32];
    // The wave number makes each key different, so the three timers can wait side by side.
    std::snprintf(key, sizeof key, _waveTimerFormat, wave);
    scheduleOnce([this, wave](float) { raiseSpikes(wave); }, delay, key);
}

void Fenrir::raiseSpikes(int wave)
{
    if (wave < 0 || wave >= 3) return;
    SoundUtils::playSound(_waveSound);
    // The target's distance in the boss's own coordinates.
    float x = 0.0f;
    // Without a target x stays 0 and the spikes rise around the boss itself.
    if (getMainTarget() != nullptr) x = getMainTarget()->getBodyBox().getMidX() - getPositionX();
    // Children are placed along the boss's facing, so the sign turns with it: a target at 300 and
    // a boss at 500 facing left give -200, then 200 ahead.
    if (isFacingLeft()) x = -x;
    const auto& pattern = _spikePatterns[static_cast<std::size_t>(engine::Random::shared().nextInt(0, 7))];
    for (int i = 0; i < _spikesPerWave; ++i) {
        // The offset by wave keeps a later wave from taking spikes that an earlier one is still
        // showing.
        engine::SkeletonNode* spike = spikes[static_cast<std::size_t>(wave * _spikesPerWave + i)];
        if (spike == nullptr) continue;
        spike->setVisible(true);
        // The pattern 1, 2, 5 puts spikes at -2, -1 and +2 spacings from the target.
        spike->setPositionX(x + static_cast<float>(pattern[static_cast<std::size_t>(i)] - 3) * _spikeSpacing);
        if (engine::TrackEntry* entry = spike->setAnimation(0, _spikeAnim, false)) {
            entry->setCompleteListener([spike](engine::TrackEntry*) { spike->setVisible(false); });
        } else {
            // With no animation there is no listener to hide the spike later, so it would stay up
            // and keep striking.
            spike->setVisible(false);
        }
    }
}

void Fenrir::checkTargetHit(Character* target)
{
    if (getCurrentAttack() != static_cast<int>(FenrirAttackType::Special)) {
        Enemy::checkTargetHit(target);
        return;
    }
    if (target == nullptr) return;
    const engine::AffineTransform& toParent = getNodeToParentTransform();
    for (engine::SkeletonNode* spike : spikes) {
        if (spike == nullptr || !spike->isVisible()) continue;
        engine::BoxRect box;
        if (!getSlotBox(*spike, spike->findSlot(_attackSlotName), box) || box.width <= 0.0f) continue;
        // The spike stands at its x along the boss's facing (it is the boss's child).
        if (!target->bodyIntersects(toParent.concat(spike->getNodeToParentTransform()).apply(box))) continue;
        // One message goes out for each spike that touches, so two overlapping spikes report two
        // hits. info is a local and its address holds only within this pass.
        AttackInfo info{getCurrentHit(), getCurrentAttack(), this};
        MessageDispatcher::getInstance().discharge(target, MessageType::Attacked, &info);
    }
}

bool Fenrir::startFenrirAttack(FenrirAttackType attack, bool keepFacing)
{
    const BossAttackInfo* info = getFenrirAttackInfo(attack);
    // All refusals come before the first change, so a false leaves the boss's attack, facing and
    // state as they were.
    if (info == nullptr || attack == FenrirAttackType::Special) return false;
    const TargetDistance needed = neededDistance(attack);
    if (needed != TargetDistance::OutOfRange && getTargetDistance() != needed) return false;
    // Animation, sound and attack number are stored before changeState, so that they are ready
    // when FenrirAttack is entered.
    attackAnim = info->anim;
    attackSfx = info->sfx;
    if (!keepFacing) faceTo(getCurrentTarget());
    setCurrentAttack(attack);
    changeState(FenrirAttack::getInstance());
    return true;
}

void Fenrir::landBehindTarget()
{
    if (getMainTarget() == nullptr) return;
    const float tx = getMainTarget()->getPositionX();
    // The boss lands on the far side: from 500 with the target at 300 it goes to 300 -
    // _leapLanding. At equal x it lands on the right.
    setPositionX(tx - getPositionX() < 0.0f ? tx - _leapLanding : tx + _leapLanding);
    // Turning comes after the move, because the target now lies on the other side.
    faceTo(getMainTarget());
}

}  // namespace vellmoor
