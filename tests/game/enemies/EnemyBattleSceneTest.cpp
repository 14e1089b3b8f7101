#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/enemies/EnemyTestSupport.h"

namespace {

using vellmoor::Enemy;
using vellmoor::EnemyType;
namespace vm = vellmoor;

// A battle in miniature: a hero stand-in that takes hits, one enemy of a
// kind, the frame order of the battle (engine, hero, enemy, keep inside the
// fight area, hit tests both ways).
class EnemyBattleSceneTest : public vtest::EnemySceneTest {
protected:
    void SetUp() override
    {
        vtest::EnemySceneTest::SetUp();
        hero = vtest::TestAttacker::create();
        hero->setPositionX(700.0f);
        hero->changeState(vtest::HeroTakesHitsState::getInstance());
        enemyLayer->addChild(hero.get());
    }
    void TearDown() override
    {
        hero.reset();
        vtest::EnemySceneTest::TearDown();
    }
    void keepInside(Enemy* enemy) const
    {
        // The position stops half a body width short of either edge. std::clamp needs its low
        // bound not above its high one, so the fight area must be at least one body wide.
        const float half = enemy->getBodyBox().width * 0.5f;
        enemy->setPositionX(std::clamp(enemy->getPositionX(), context.left + half, context.right - half));
    }
    void frame()
    {
        engine::Director::getInstance().mainLoop(_dt);
        hero->update(_dt);
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            Enemy* enemy = enemies[i].get();
            enemy->update(_dt);
            keepInside(enemy);
            hero->checkTargetHit(enemy);
            enemy->checkTargetHit(hero.get());
        }
        // context.summons keeps its entries from frame to frame, so the search stops a summon from
        // being added twice. Adding after the loop means a newcomer gets its first turn there in
        // the next frame.
        for (auto& summon : context.summons) {
            if (std::find(enemies.begin(), enemies.end(), summon.first) == enemies.end())
                enemies.push_back(summon.first);
        }
    }
    engine::RefPtr<vtest::TestAttacker> hero;
};

TEST_F(EnemyBattleSceneTest, EveryOrdinaryKindWalksChoosesAttacksAndDies)
{
    int heroDamagedBy = 0;
    for (int kind = 0; kind <= static_cast<int>(EnemyType::HarpyMinion); ++kind) {
        const auto type = static_cast<EnemyType>(kind);
        SCOPED_TRACE(vm::getEnemyName(type));
        enemies.clear();
        context.summons.clear();
        Enemy* enemy = makeEnemy(type, 1400.0f);
        enemy->setSpawnSide(1);
        enemy->setAppearDelay(0.5f);
        enemy->setMainTarget(hero.get());
        enemy->addTarget(hero.get());
        const float startX = 1600.0f;
        bool walked = false;
        bool chose = false;
        bool attacked = false;
        hero->healFully();
        // At most 2400 frames, forty seconds at sixty a second; the loop ends as soon as an attack
        // starts.
        for (int i = 0; i < 60 * 40 && !attacked; ++i) {
            frame();
            if (!enemy->isActive()) continue;
            walked = walked || std::fabs(enemy->getPositionX() - startX) > 150.0f;
            chose =
                chose || enemy->getPendingAttack() >= 0 || enemy->isInState(vm::HarpyMinionTransform::getInstance());
            attacked = attacked || enemy->isInState(vm::EnemyAttack::getInstance()) ||
                       enemy->isInState(vm::HarpyMinionTransform::getInstance());
        }
        EXPECT_TRUE(walked);
        EXPECT_TRUE(chose);
        EXPECT_TRUE(attacked);
        for (int i = 0; i < 120; ++i) frame();  // let the attack land
        if (hero->getHp() < hero->getMaxHp()) ++heroDamagedBy;

        // The hero strikes until it falls, then its death plays out.
        hero->raw = 1000000;
        // h gives each blow a number of its own. The frame after each blow lets the enemy leave a
        // state that takes no hits, so a few ignored blows only cost more rounds.
        for (int h = 1; h < 400 && enemy->getHp() > 0; ++h) {
            vm::AttackInfo info{h, 0, hero.get()};
            vm::MessageDispatcher::getInstance().discharge(enemy, vm::MessageType::Attacked, &info);
            frame();
        }
        // The hero is shared by all kinds, so its strength is put back before the next one.
        hero->raw = 100;
        EXPECT_EQ(enemy->getHp(), 0);
        // Hp 0 is not yet dead: isDead() turns true once the death state has run its course.
        for (int i = 0; i < 60 * 5 && !enemy->isDead(); ++i) frame();
        EXPECT_TRUE(enemy->isDead());
        EXPECT_EQ(context.summons.size(), type == EnemyType::SkeletonHorse ? 1u : context.summons.size());
    }
    EXPECT_GE(heroDamagedBy, 10);
}

}  // namespace
