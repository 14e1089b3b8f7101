/*
 * Chooses an ally's next step from its target lists, mana and distance to the hero, and stores the
 * picked enemy in ally->target on the way. Near enemies are looked at before the middle zone, and
 * the shared follow-or-stay rule is the fallback. The result is only a decision, which the ally's
 * states carry out. The instances hold no data, so one object serves all allies of its kind.
 */
#include "game/actors/allies/AllyAI.h"

#include <algorithm>

#include "game/actors/allies/Ally.h"
#include "game/actors/enemies/Enemy.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

bool chance(int percent) { return Utils::isPercentRate(percent, 100); }

}  // namespace

AllyAIState AllyAI::onBehavior(Ally* ally)
{
    return ally->getDistanceToPlayer() > _followDistance ? AllyAIState::FollowPlayer : AllyAIState::Stay;
}

AllyAIState AllyAI::onAttacked(Ally* /*ally*/) { return AllyAIState::TakeHit; }

ArcherAI& ArcherAI::getInstance()
{
    static ArcherAI instance;
    return instance;
}

AllyAIState ArcherAI::onBehavior(Ally* ally)
{
    if (!ally->nearTargets.empty()) {
        ally->target = ally->nearTargets.front();
        return AllyAIState::Retreat;
    }
    if (ally->midTargets.empty()) return AllyAI::onBehavior(ally);
    Enemy* first = ally->midTargets.front();
    // Set before an attack is returned, because beginAttack turns the ally towards ally->target.
    ally->target = first;
    if (ally->getMana() < _strongMana) return first->isFlier() ? AllyAIState::UseAttack3 : AllyAIState::UseAttack2;
    // From 10 mana on the whole zone counts, not just the first enemy: one flier behind a walker
    // is enough for UseAttack4, though the target stays the walker.
    const bool anyFlier =
        std::any_of(ally->midTargets.begin(), ally->midTargets.end(), [](const Enemy* e) { return e->isFlier(); });
    return anyFlier ? AllyAIState::UseAttack4 : AllyAIState::UseAttack0;
}

AllyAIState ArcherAI::onAttacked(Ally* /*ally*/) { return chance(10) ? AllyAIState::Evade : AllyAIState::TakeHit; }

MageAI& MageAI::getInstance()
{
    static MageAI instance;
    return instance;
}

AllyAIState MageAI::onBehavior(Ally* ally)
{
    if (!ally->nearTargets.empty()) {
        ally->target = ally->nearTargets.front();
        return AllyAIState::Retreat;
    }
    if (ally->midTargets.empty()) return AllyAI::onBehavior(ally);
    Enemy* first = ally->midTargets.front();
    ally->target = first;
    if (ally->getMana() < _strongMana) return first->isFlier() ? AllyAIState::UseAttack1 : AllyAIState::UseAttack0;
    // The reverse of the archer's test: a single walker brings UseAttack2, so UseAttack3 needs a
    // zone of fliers alone.
    const bool anyWalker =
        std::any_of(ally->midTargets.begin(), ally->midTargets.end(), [](const Enemy* e) { return !e->isFlier(); });
    return anyWalker ? AllyAIState::UseAttack2 : AllyAIState::UseAttack3;
}

TankerAI& TankerAI::getInstance()
{
    static TankerAI instance;
    return instance;
}

AllyAIState TankerAI::onBehavior(Ally* ally)
{
    if (!ally->nearTargets.empty()) {
        ally->target = ally->nearTargets.front();
        // The second draw happens only if the first fails, so the shares are 20 % UseAttack4, 40 %
        // UseAttack1 (half of the remaining 80) and 40 % UseAttack0.
        if (chance(20)) return AllyAIState::UseAttack4;
        if (chance(50)) return AllyAIState::UseAttack1;
        return AllyAIState::UseAttack0;
    }
    if (ally->midTargets.empty() || ally->getMana() < _strongMana) return AllyAI::onBehavior(ally);
    ally->target = ally->midTargets.front();
    return AllyAIState::UseAttack2;
}

AllyAIState TankerAI::onAttacked(Ally* ally)
{
    if (chance(10)) return AllyAIState::UseAttack5;
    // A roar is not drawn while an earlier one still changes hurtRatio. At the normal ratio the
    // shares are 10 % counter, 9 % roar and 81 % hit.
    if (ally->hurtRatio == 1.0f && chance(10)) return AllyAIState::Roar;
    return AllyAIState::TakeHit;
}

}  // namespace vellmoor
