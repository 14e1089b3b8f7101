/*
 * Checks the skill table, the values computed for each level, and the upgrade that trades a skill
 * point and gold or gems for one level. An upgrade reads level, points and balance from the save,
 * so the tests write those first and read the same records back. A success also reaches the
 * quests, the analytics recorder and the balance event, and the tests look at these side effects
 * too. Refusals come in two kinds: a missing point or balance opens a dialog, while a locked,
 * maxed or fixed skill is turned down silently.
 */
#include "game/progression/SkillManager.h"

#include "tests/game/progression/ProgressionTestSupport.h"
#include "tests/game/ui/UiTestSupport.h"

namespace vellmoor {
namespace {

class SkillManagerTest : public vtest::ProgressionTest {
protected:
    void SetUp() override
    {
        // The recorder already exists here because members are initialised before SetUp runs.
        // Quests are loaded as well, since a gold upgrade reports to the achievements.
        ProgressionTest::SetUp();
        AppUtils::setAnalyticsService(analytics);
        SkillManager::getInstance().load();
        QuestManager::getInstance().load();
    }
    static SkillManager& skills() { return SkillManager::getInstance(); }
    // Levels and points are read from the save rather than from the manager, so the tests see what
    // was stored. Levels are indexed by skill, points by hero.
    static std::vector<int> levels() { return save().getIntVec(SaveKey::SkillLevels, ""); }
    static std::vector<int> points() { return save().getIntVec(SaveKey::SkillPoints, ""); }
    std::shared_ptr<vtest::RecordingAnalytics> analytics = std::make_shared<vtest::RecordingAnalytics>();
};

TEST_F(SkillManagerTest, TableKeepsOnlyTheNameOfEntriesThatAreNotUpgradable)
{
    ASSERT_EQ(skills().getSkillCount(), 4u);
    const Skill& plain = skills().getSkill(3);
    EXPECT_EQ(plain.name, "attack2");
    EXPECT_FALSE(plain.isUpgradable());
    // The table entry is cut down to its name, so damage stays at its default of 0.
    EXPECT_EQ(plain.damage, 0);
    EXPECT_EQ(skills().getSkill(0).type, SkillType::NotUpgradable);
    EXPECT_EQ(skills().getSkill(1).type, SkillType::Special);
    // The fraction is dropped, not rounded: 12.7 would otherwise become 13.
    EXPECT_FLOAT_EQ(skills().getSkill(1).cooldown, 12.0f);  // 12.7 in the file
}

TEST_F(SkillManagerTest, PerLevelDamageCooldownAndPrices)
{
    const Skill& slash = skills().getSkill(1);  // damage 100 +10, cooldown 12 -0.5, goldUp 450
    struct Case {
        int level, damage, cooldown, gold, gem;
    };
    // Growth counts from level 1, so level 3 has two steps: 100 + 2 * 10 = 120 damage and 12 - 2 *
    // 0.5 = 11 seconds. Halves go up: level 4 gives 10.5, shown as 11, and level 10 gives 7.5,
    // shown as 8. Gold is 450 times the level, and a started thousand costs a whole gem, so 1350
    // gold is 2 gems.
    for (const Case& c :
         {Case{1, 100, 12, 450, 1}, Case{3, 120, 11, 1350, 2}, Case{4, 130, 11, 1800, 2}, Case{10, 190, 8, 4500, 5}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(slash.getDamage(c.level), c.damage);
        EXPECT_EQ(slash.getCooldown(c.level), c.cooldown);
        EXPECT_EQ(slash.getGold(c.level), c.gold);
        EXPECT_EQ(slash.getGem(c.level), c.gem);
    }
    EXPECT_EQ(skills().getSkill(2).getCooldown(5), 0);  // no cooldown in the table
    // An attack with base damage 37 at level 3 (120 percent) deals 44.
    EXPECT_EQ(static_cast<int>(static_cast<float>(slash.getDamage(3)) / 100.0f * 37.0f), 44);
}

TEST_F(SkillManagerTest, TitlesIconsFollowTheCurrentHero)
{
    struct Case {
        PlayerType hero;
        const char* title;
        const char* icon;
    };
    for (const Case& c :
         {Case{PlayerType::Swordman, "Slash", "ic-swordman-slash"}, Case{PlayerType::Mage, "Bolt", "ic-mage-slash"},
          Case{PlayerType::Archer, "Slash", "ic-archer-slash"}}) {
        // Title and icon are looked up for the hero loaded at the time of the call, so the same
        // skill object answers differently after each load.
        save().loadData(c.hero);
        EXPECT_EQ(skills().getSkill(1).getTitle(), c.title);
        EXPECT_EQ(skills().getSkill(1).getIcon(), c.icon);
        EXPECT_EQ(skills().getSkill(2).getTitle(), "Combo");  // one key serves every hero
        EXPECT_EQ(skills().getSkill(2).getIcon(), "ic-combo");
    }
}

TEST_F(SkillManagerTest, GoldUpgradeSpendsPointAndGoldAndReports)
{
    setGold(1000);
    ASSERT_EQ(levels()[1], 0);  // skill 1 starts at level 0 in the default records
    // The price depends on the current level, so level 1 fixes it at 450 gold and leaves 550 of
    // the 1000.
    save().setIntVec(SaveKey::SkillLevels, {0, 1, 1, 1});
    EXPECT_EQ(skills().upgrade(1, Currency::Gold), SkillManager::UpgradeResult::Upgraded);
    EXPECT_EQ(levels()[1], 2);
    EXPECT_EQ(points()[0], 0);
    EXPECT_EQ(points()[1], 1);  // other heroes' entries untouched
    EXPECT_EQ(gold(), 550);
    // One upgrade announces the new balance exactly once.
    EXPECT_EQ(balanceEvents, 1);
    // Quest reports: the gold-spent achievement counted the 450 gold.
    const auto& book = QuestManager::getInstance().getQuests(QuestType::Achievement);
    // Entry 5 of the achievements is the one that counts gold spent.
    EXPECT_EQ(book[5].progress, 450);
    ASSERT_FALSE(analytics->events.empty());
    EXPECT_EQ(analytics->events.back().name, "spend_virtual_currency");
    EXPECT_EQ(layerCount(), 0u);
}

TEST_F(SkillManagerTest, GemUpgradeDoesNotCountAsGoldSpent)
{
    setGems(3);
    save().setIntVec(SaveKey::SkillLevels, {0, 3, 1, 1});
    EXPECT_EQ(skills().upgrade(1, Currency::Gem), SkillManager::UpgradeResult::Upgraded);
    EXPECT_EQ(gems(), 1);  // 1350 gold = 2 gems
    EXPECT_EQ(levels()[1], 4);
    // The gem price is derived from the gold price, yet the 1350 gold behind it must not reach the
    // gold-spent achievement.
    EXPECT_EQ(QuestManager::getInstance().getQuests(QuestType::Achievement)[5].progress, 0);
}

TEST_F(SkillManagerTest, RefusalsShowTheirDialogAndChangeNothing)
{
    struct Case {
        const char* name;
        int points, gold, gems;
        Currency currency;
        SkillManager::UpgradeResult result;
        const char* text;
        int shopTab;  // -1: the dialog has no shop action
    };
    const Case cases[] = {
        {"no point, plenty of gold", 0, 99999, 0, Currency::Gold, SkillManager::UpgradeResult::NoSkillPoint, "E3", -1},
        {"no point, no gold", 0, 0, 0, Currency::Gold, SkillManager::UpgradeResult::NoSkillPoint, "E3", -1},
        {"too little gold", 1, 449, 0, Currency::Gold, SkillManager::UpgradeResult::NotEnoughGold, "E2", 1},
        {"too few gems", 1, 0, 0, Currency::Gem, SkillManager::UpgradeResult::NotEnoughGems, "E1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The current hero's points are the first entry; the others keep a point that must not be
        // used in its place.
        save().setIntVec(SaveKey::SkillPoints, {c.points, 1, 1, 1, 1});
        save().setIntVec(SaveKey::SkillLevels, {0, 1, 1, 1});
        setGold(c.gold);
        setGems(c.gems);
        int opened = -1;
        // The callback receives the shop tab and runs after Yes is pressed, so opened remains -1
        // until the dialog is confirmed.
        EXPECT_EQ(skills().upgrade(1, c.currency, [&opened](int tab) { opened = tab; }), c.result);
        ASSERT_NE(topDialog(), nullptr);
        EXPECT_EQ(topDialog()->getText(), c.text);
        EXPECT_EQ(levels()[1], 1);
        EXPECT_EQ(points()[0], c.points);
        EXPECT_EQ(gold(), c.gold);
        EXPECT_EQ(gems(), c.gems);
        if (c.shopTab >= 0) {
            confirmTopDialog();
            EXPECT_EQ(opened, c.shopTab);
        } else {
            // With no shop to offer, the Yes button is hidden.
            EXPECT_FALSE(topDialog()->getYesButton()->isVisible());
        }
        // A dialog left open would be taken for the next case's answer.
        closeDialogs();
    }
    EXPECT_EQ(balanceEvents, 0);
}

TEST_F(SkillManagerTest, LockedAndMaxedSkillsAreNotOffered)
{
    setGold(99999);
    save().setIntVec(SaveKey::SkillLevels, {0, 10, 1, 1});
    EXPECT_EQ(skills().upgrade(1, Currency::Gold), SkillManager::UpgradeResult::NotAllowed);  // level 10
    EXPECT_EQ(skills().upgrade(2, Currency::Gold), SkillManager::UpgradeResult::NotAllowed);  // unlocks at 3
    EXPECT_EQ(skills().upgrade(0, Currency::Gold), SkillManager::UpgradeResult::NotAllowed);  // not upgradable
    save().setInt(SaveKey::Level, 3);
    EXPECT_EQ(skills().upgrade(2, Currency::Gold), SkillManager::UpgradeResult::Upgraded);
    // The hero's level 3 unlocks skill 2, and its first upgrade costs 800.
    EXPECT_EQ(gold(), 99999 - 800);
    // The three refusals above opened no dialog, unlike a missing point or balance.
    EXPECT_EQ(layerCount(), 0u);
}

}  // namespace
}  // namespace vellmoor
