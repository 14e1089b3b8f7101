#include "engine/base/Ref.h"
#include "game/actors/bosses/Fenrir.h"
#include "game/actors/bosses/Harpy.h"
#include "game/actors/bosses/Necromancer.h"
#include "game/actors/bosses/SpiderQueen.h"
#include "game/actors/enemies/Enemy.h"

namespace vellmoor {

// The one place where a kind picks its class: each boss is its own, every
// other kind a plain enemy. It lives with the bosses, above the plain enemies,
// so that enemies/ never includes bosses/.
engine::RefPtr<Enemy> Enemy::create(EnemyType type, int skinIndex, int statsIndex, bool isBoss)
{
    switch (type) {
        case EnemyType::Fenrir: return Fenrir::create(skinIndex, statsIndex, isBoss);
        case EnemyType::Harpy: return Harpy::create(skinIndex, statsIndex, isBoss);
        case EnemyType::Necromancer: return Necromancer::create(skinIndex, statsIndex, isBoss);
        case EnemyType::SpiderQueen: return SpiderQueen::create(skinIndex, statsIndex, isBoss);
        default: break;
    }
    engine::RefPtr<Enemy> enemy(new Enemy(type, skinIndex, statsIndex, isBoss));
    if (!enemy->init()) return nullptr;
    return enemy;
}

}  // namespace vellmoor
