#include "engine/base/Ref.h"
#include "game/actors/enemies/Enemy.h"

namespace vellmoor {

// The one place where a kind picks its class. The four bosses are plain
// enemies until their own classes join this switch.
engine::RefPtr<Enemy> Enemy::create(EnemyType type, int skinIndex, int statsIndex, bool isBoss)
{
    engine::RefPtr<Enemy> enemy;
    switch (type) {
    case EnemyType::Harpy:        // Harpy
    case EnemyType::Fenrir:       // Fenrir
    case EnemyType::Necromancer:  // Necromancer
    case EnemyType::SpiderQueen:  // SpiderQueen
    default: enemy = new Enemy(type, skinIndex, statsIndex, isBoss); break;
    }
    if (!enemy->init()) return nullptr;
    return enemy;
}

}  // namespace vellmoor
