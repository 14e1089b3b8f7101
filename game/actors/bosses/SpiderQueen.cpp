#include "game/actors/bosses/SpiderQueen.h"

#include <cstdio>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/actors/AttackInfo.h"
#include "game/actors/MessageDispatcher.h"
#include "game/actors/bosses/SpiderQueenStates.h"
#include "game/actors/player/Player.h"
#include "game/common/GameEvents.h"
#include "game/services/SkeletonManager.h"

namespace vellmoor {

namespace {

int id(SpiderQueenAttackType attack) { return static_cast<int>(attack); }

void raise(const char* event) { engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(event); }

}  // namespace

SpiderQueen::SpiderQueen(int skin, int stats, bool boss)
    : Enemy(EnemyType::SpiderQueen, skin, stats, boss), spikes(*this)
{
}

engine::RefPtr<SpiderQueen> SpiderQueen::create(int skinIndex, int statsIndex, bool isBoss)
{
    engine::RefPtr<SpiderQueen> boss(new SpiderQueen(skinIndex, statsIndex, isBoss));
    if (!boss->init()) return nullptr;
    return boss;
}

void SpiderQueen::loadConfigs(const engine::PropertyMap& config)
{
    Enemy::loadConfigs(config);
    // Her attack ids mean other attacks than an ordinary enemy's: only her own keys count.
    clearAttackParams();
    for (int i = 0; i < SpiderQueenAttackTypeCount; ++i) {
        getAttackParam(i, config, getSpiderQueenAttackInfo(static_cast<SpiderQueenAttackType>(i))->configKey);
    }
}

State<Character>* SpiderQueen::getFirstState() const { return SpiderQueenAppear::getInstance(); }

void SpiderQueen::update(float dt)
{
    Enemy::update(dt);
    spikes.update(dt);
}

void SpiderQueen::setCurrentAttack(SpiderQueenAttackType attack)
{
    Character::setCurrentAttack(id(attack), true);
    if (attack != SpiderQueenAttackType::Spikes) return;
    for (int i = 1; i <= 3; ++i) {
        addSpike(i, 300.0f + static_cast<float>(i - 1) * 200.0f, 0.5f + static_cast<float>(i - 1) * 0.2f);
    }
}

void SpiderQueen::addSpike(int index, float distance, float delay)
{
    char key[32];
    std::snprintf(key, sizeof key, _spikeTimerFormat, index);
    // The line runs the way she faces as it begins, whatever she does next.
    const float offset = isFacingLeft() ? -distance : distance;
    scheduleOnce(
        [this, index, offset](float) {
            engine::Node* parent = getParent();
            engine::Node* battleLayer = parent != nullptr ? parent->getParent() : nullptr;
            if (battleLayer == nullptr) return;
            spikes.addSkeleton(battleLayer, _spikeSkeleton, _spikeAnim, engine::Vector2(offset, 0.0f),
                               id(SpiderQueenAttackType::Spikes), index);
        },
        delay, key);
}

void SpiderQueen::startQueenAttack(SpiderQueenAttackType attack)
{
    const BossAttackInfo* info = getSpiderQueenAttackInfo(attack);
    if (info == nullptr) return;
    attackAnim = info->anim;
    attackSfx = info->sfx;
    faceTo(getCurrentTarget());
    setCurrentAttack(attack);
    changeState(SpiderQueenAttack::getInstance());
}

void SpiderQueen::checkTargetHit(Character* target)
{
    if (target == nullptr) return;
    const int attack = getCurrentAttack();
    // The web: the first touch of her attack box catches; it does no damage
    // until it bursts.
    if (attack == id(SpiderQueenAttackType::Web)) {
        if (!webActive && _attackBox.width > 0.0f && target->bodyIntersects(getAttackRange())) castWeb(target);
    }
    // The spikes hit wherever they stand, also once the attack that raised them
    // is over; a hit that hurts slows the target, one slow at a time.
    const int before = target->getHp();
    spikes.checkTargetHit(target);
    auto* player = dynamic_cast<Player*>(target);
    if (target->getHp() < before && !slowApplied && player != nullptr) {
        slowApplied = true;
        engine::RefPtr<SpiderQueen> self(this);
        player->setBuff(PlayerBuff::Slow, [self] { self->slowApplied = false; });
    }
    if (attack == id(SpiderQueenAttackType::Web) || attack == id(SpiderQueenAttackType::Spikes)) return;
    // Any other attack: her own box; the burning strike burns, one burn at a time.
    const int hpBefore = target->getHp();
    Enemy::checkTargetHit(target);
    if (attack == id(SpiderQueenAttackType::Burn) && target->getHp() < hpBefore && !burnApplied && player != nullptr) {
        burnApplied = true;
        engine::RefPtr<SpiderQueen> self(this);
        player->setBuff(PlayerBuff::Burn, [self] { self->burnApplied = false; });
    }
}

void SpiderQueen::castWeb(Character* target)
{
    engine::Node* layer = target->getParent();
    engine::RefPtr<engine::SkeletonNode> web = SkeletonManager::getInstance().newSkeleton(_webSkeleton, 0);
    if (layer == nullptr || !web) return;
    webActive = true;
    web->setAnimation(0, "appear", false);
    web->setPosition(target->getPosition());
    layer->addChild(web.get(), target->getLocalZOrder());
    _web = web;
    raise(GameEvents::PlayerFrozen);
    engine::RefPtr<Character> held(target);
    scheduleOnce(
        [this, held](float) {
            engine::TrackEntry* gone = _web ? _web->setAnimation(0, "disappear", false) : nullptr;
            engine::RefPtr<SpiderQueen> self(this);
            auto burst = [self, held](engine::TrackEntry*) {
                // Out of the animation's completion: the burst runs at the start of the next frame.
                engine::Director::getInstance().getScheduler().performFunctionInMainThread(
                    [self, held] { self->burstWeb(held.get()); });
            };
            if (gone != nullptr) {
                gone->setCompleteListener(burst);
            } else {
                burst(nullptr);
            }
        },
        _webHold, _webTimer);
}

void SpiderQueen::burstWeb(Character* target)
{
    if (!webActive) return;
    if (_web) _web->removeFromParent();
    _web.reset();
    // The burst goes through the ordinary hit path: an immune target takes nothing.
    Character::setCurrentAttack(id(SpiderQueenAttackType::Web), true);
    AttackInfo info{1, id(SpiderQueenAttackType::Web), this};
    if (target != nullptr) MessageDispatcher::getInstance().discharge(target, MessageType::Attacked, &info);
    Character::setCurrentAttack(-1, true);
    raise(GameEvents::PlayerUnfrozen);
    webActive = false;
}

void SpiderQueen::cleanup()
{
    if (webActive) {
        webActive = false;
        if (_web) _web->removeFromParent();
        _web.reset();
        raise(GameEvents::PlayerUnfrozen);
    }
    Enemy::cleanup();
}

}  // namespace vellmoor
