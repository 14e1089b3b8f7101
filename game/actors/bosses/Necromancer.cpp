/*
 * Runs a boss that hurts with its own attack box or with orbs that outlive the attack that cast
 * them. setCurrentAttack schedules an orb, addBullet launches it after a delay, and from then on
 * the bullets component moves it and tests its hits. So update and checkTargetHit serve both boss
 * and orbs. loadConfigs has to set bulletX and bulletY before an orb attack starts, because the
 * start point is read when the orb is scheduled.
 */
#include "game/actors/bosses/Necromancer.h"

#include <cstdio>

#include "engine/base/ContentError.h"
#include "game/actors/bosses/NecromancerStates.h"
#include "game/actors/enemies/EnemyBattleContext.h"
#include "game/services/StrictReader.h"

namespace vellmoor {

namespace {

constexpr float _lowHpMark = 0.3f;

// Configuration keys of each attack, in the order they are read; an entry,
// once read, is never replaced.
struct ParamSource {
    NecromancerAttackType attack;
    const char* key;
};
constexpr ParamSource _paramSources[] = {
    {NecromancerAttackType::Near, "attackNear"},         {NecromancerAttackType::Near, "attackNear1"},
    {NecromancerAttackType::Range, "attackFar"},         {NecromancerAttackType::Charge, "attackCharge"},
    {NecromancerAttackType::Special, "attackSpecial"},   {NecromancerAttackType::Special1, "attackSpecial1"},
    {NecromancerAttackType::Special2, "attackSpecial2"},
};

}  // namespace

Necromancer::Necromancer(int skin, int stats, bool boss)
    : Enemy(EnemyType::Necromancer, skin, stats, boss), bullets(*this)
{
}

engine::RefPtr<Necromancer> Necromancer::create(int skinIndex, int statsIndex, bool isBoss)
{
    engine::RefPtr<Necromancer> boss(new Necromancer(skinIndex, statsIndex, isBoss));
    if (!boss->init()) return nullptr;
    return boss;
}

void Necromancer::loadConfigs(const engine::PropertyMap& config)
{
    Enemy::loadConfigs(config);
    for (const ParamSource& source : _paramSources) getAttackParam(static_cast<int>(source.attack), config, source.key);
    // Where the orbs start: required, the boss cannot shoot without them.
    const StrictReader reader(config, std::string(_configFile) + " (necromancer)");
    bulletX = reader.getFloat("bulletX");
    bulletY = reader.getFloat("bulletY");
}

State<Character>* Necromancer::getFirstState() const { return NecromancerAppearFirst::getInstance(); }

void Necromancer::update(float dt)
{
    Enemy::update(dt);
    bullets.update(dt);
}

void Necromancer::checkTargetHit(Character* target)
{
    // Orbs hit wherever they fly, also once the attack that cast them is over.
    bullets.checkTargetHit(target);
    // While an orb attack is current the boss's own box is not tested, so such an attack hurts
    // through its orbs alone.
    if (!isOrbAttack(getCurrentAttack())) Enemy::checkTargetHit(target);
}

void Necromancer::clearAttack()
{
    Character::clearAttack();
    endAttack();
    // NecromancerIdle takes -1 as nothing chosen, so a choice made before the interruption is not
    // carried out later.
    setPendingAttack(-1);
}

void Necromancer::setCurrentAttack(NecromancerAttackType attack)
{
    // The flag is worked out from the attack still in place: replacing Range (2) passes false,
    // replacing Near (0) passes true.
    Character::setCurrentAttack(static_cast<int>(attack), !isOrbAttack(getCurrentAttack()));
    // Has to follow the call above, since addBullet remembers the current attack and compares it
    // again at launch.
    if (attack == NecromancerAttackType::Range) addBullet(0.0f, bulletX, bulletY, _rangeOrbDelay);
    if (attack == NecromancerAttackType::Special1) addBullet(0.0f, bulletX, bulletY, _special1OrbDelay);
}

void Necromancer::endAttack() { Character::setCurrentAttack(-1, !isOrbAttack(getCurrentAttack())); }

void Necromancer::addBullet(float angle, float x, float y, float delay)
{
    // A new number for each orb gives its timer its own key, addBullet_1 and then addBullet_2, so
    // orbs waiting together do not share one.
    ++bulletCounter;
    char key[32];
    std::snprintf(key, sizeof key, _orbTimerFormat, bulletCounter);
    const int attack = getCurrentAttack();
    scheduleOnce(
        [this, angle, x, y, attack](float) {
            // A cast broken off before its orb leaves the hand shoots nothing.
            if (getCurrentAttack() != attack) return;
            // The hit number is raised at launch, so an orb that was broken off uses none up.
            setCurrentHit(getCurrentHit() + 1);
            engine::Node* parent = getParent();
            engine::Node* battleLayer = parent != nullptr ? parent->getParent() : nullptr;
            bullets.addBullet(battleLayer, _orbImage, angle, engine::Vector2(x, y), attack, getCurrentHit(), true);
        },
        delay, key);
}

void Necromancer::summon()
{
    const bool desperate = getHpPercent() <= _lowHpMark;
    const std::vector<float> places = desperate ? std::vector<float>{400.0f, 600.0f} : std::vector<float>{500.0f};
    for (const float place : places) {
        engine::RefPtr<Enemy> berserker = Enemy::create(EnemyType::Berserker, 0, _summonStatsRow, false);
        if (!berserker) continue;
        berserker->setSpawnSide(-1);
        berserker->setScale(_summonScale);
        berserker->setMainTarget(getMainTarget());
        berserker->markSummoned();
        berserker->setBattleContext(_context);
        for (BaseGameObject* target : getTargets()) berserker->addTarget(target);
        // Facing 180 puts them on the lower side: a boss at x = 1000 with 30 % hp gets them at 600
        // and 400, with any other facing at 1400 and 1600.
        berserker->setPositionX(getPositionX() + (getFacing() != 180.0f ? place : -place));
        getBattleContext().addSummonedEnemy(berserker.get(), this);
    }
}

void Necromancer::reappear()
{
    if (getMainTarget() == nullptr) return;
    const float tx = getMainTarget()->getPositionX();
    const float left = getFightAreaLeft() - _reappearMargin;
    const float right = getFightAreaRight() + _reappearMargin;
    // With a fight area from 0 to 1000 and the target at 700, the room is 800 on the left and 400
    // on the right, so the boss goes to -150 and faces 0. Equal room picks the right side.
    if (tx - left > right - tx) {
        setPositionX(tx - _reappearDistance);
        setFacing(0.0f);
    } else {
        setPositionX(tx + _reappearDistance);
        setFacing(180.0f);
    }
}

}  // namespace vellmoor
