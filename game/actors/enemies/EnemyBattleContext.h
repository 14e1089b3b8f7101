#pragma once

namespace vellmoor {

class Enemy;

// What an enemy needs from the battle it fights in. The battle scene
// implements it; without one an enemy uses the stage manager's fight area and
// puts summoned enemies beside their summoner in its parent node.
class EnemyBattleContext {
public:
    virtual ~EnemyBattleContext() = default;

    // The horizontal edges of the area enemies walk in.
    virtual float getFightAreaLeft() const = 0;
    virtual float getFightAreaRight() const = 0;
    // A summoned enemy (a lich's rider, a fallen horse's rider) joins the
    // field. Its kind, main target, targets, placement and isSummoned are set;
    // it is not in any node yet. The battle takes it into its enemy layer and
    // drives it like the others.
    virtual void addSummonedEnemy(Enemy* summoned, Enemy* summoner) = 0;

    // The stand-in used when an enemy has no context.
    static EnemyBattleContext& fallback();
};

}  // namespace vellmoor
