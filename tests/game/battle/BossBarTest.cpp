/*
 * Checks the boss bar's name lookup and how it follows its boss. The tests call the bar's update()
 * by hand with chosen time steps, so the fractions it shows can be worked out exactly.
 */
#include "game/battle/BossBar.h"

#include <gtest/gtest.h>

#include "engine/text/Label.h"
#include "game/actors/enemies/Enemy.h"
#include "game/actors/enemies/EnemyTypes.h"
#include "game/ui/LanguageManager.h"
#include "tests/game/actors/StatsPatch.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace vellmoor {
namespace {

class BossBarTest : public vtest::EnemySceneTest {};

TEST_F(BossBarTest, EveryBossHasANameAndNoOtherEnemy)
{
    for (EnemyType boss : {EnemyType::Fenrir, EnemyType::Harpy, EnemyType::Necromancer, EnemyType::SpiderQueen}) {
        EXPECT_NE(BossBar::titleKey(getEnemyName(boss)), nullptr) << getEnemyName(boss);
    }
    // The rat stands for the ordinary enemies: no title key, and an empty name in place of an
    // error.
    EXPECT_EQ(BossBar::titleKey(getEnemyName(EnemyType::Rat)), nullptr);
    EXPECT_EQ(BossBar::nameOf(getEnemyName(EnemyType::Rat)), "");
    EXPECT_FALSE(BossBar::create(nullptr));
}

TEST_F(BossBarTest, FollowsTheBossDrainsAfterAHitAndHidesOnceItFalls)
{
    Enemy* boss = makeEnemy(EnemyType::Fenrir, 800.0f, 0, true);
    activate(boss);
    // With a maximum of 1000, the 600 hp set below reads as a fraction of 0.6.
    vtest::patchStats(*boss, {.maxHp = 1000, .hp = 1000});
    engine::RefPtr<BossBar> bar = BossBar::create(boss);
    ASSERT_TRUE(bar);
    ASSERT_NE(bar->getNameLabel(), nullptr);
    EXPECT_EQ(bar->getNameLabel()->getString(), LanguageManager::getInstance().getString("key_boss_fenrir"));
    _scene->addChild(bar.get());
    bar->update(_dt);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FLOAT_EQ(bar->getShownFraction(), 1.0f);

    // A blow: the bar shows the loss at once, the drained part follows.
    vtest::setHp(*boss, 600);
    bar->update(0.1f);
    EXPECT_FLOAT_EQ(bar->getShownFraction(), 0.6f);
    // The drained part starts from the old 1.0 and falls by _drainSpeed a second, already in the
    // update that shows the loss.
    EXPECT_NEAR(bar->getDrainFraction(), 1.0f - BossBar::_drainSpeed * 0.1f, 1e-4);
    // Two more seconds let it catch up; it must then stop at 0.6 and not run past.
    for (int i = 0; i < 20; ++i) bar->update(0.1f);
    EXPECT_FLOAT_EQ(bar->getDrainFraction(), 0.6f);

    // Not on the field: no bar.
    boss->setVisible(false);
    bar->update(_dt);
    EXPECT_FALSE(bar->isVisible());
    // Shown again first, so that only the lack of hp can be what hides the bar next.
    boss->setVisible(true);
    vtest::setHp(*boss, 0);
    bar->update(_dt);
    EXPECT_FALSE(bar->isVisible());
}

}  // namespace
}  // namespace vellmoor
