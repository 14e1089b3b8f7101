/*
 * Checks what an enemy is made of and what it computes, apart from its behaviour in states:
 * settings and sounds by kind, stats scaled by difficulty, entry into the field, mana, target
 * ranges, damage, movement limits and death. An enemy from makeEnemy() is hidden and without a
 * state until its first update past the appear delay, so tests of data read it straight away,
 * while tests of movement or hits call activate() first. Expected values are mostly worked out
 * from the same settings and stats the enemy was built from, so tuning the content does not break
 * them. The range tests replace the boxes with fixed ones for the same reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/events/EventDispatcher.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "engine/textures/Texture2D.h"
#include "game/actors/field/HealthBar.h"
#include "game/common/GameEvents.h"
#include "game/services/HitSpark.h"
#include "game/services/Utils.h"
#include "tests/game/actors/StatsPatch.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace {

using engine::BoxRect;
using vellmoor::Enemy;
using vellmoor::EnemySfx;
using vellmoor::EnemyType;
using vellmoor::TargetDistance;

class EnemyTest : public vtest::EnemySceneTest {};

TEST_F(EnemyTest, EveryKindIsCreatedWithItsSkeletonAndFirstState)
{
    // Kinds that start in idle; the others checked here start in EnemyAppear. The same split
    // decides which sides a random spawn may use.
    const std::set<EnemyType> idleFirst = {EnemyType::Demon,     EnemyType::Rat,        EnemyType::SkeletonBoom,
                                           EnemyType::Berserker, EnemyType::Beetle,     EnemyType::SkeletonHorse,
                                           EnemyType::Lamia,     EnemyType::HarpyMinion};
    // The bosses, each of its own class, are in the bosses' tests.
    for (int kind = 0; kind < static_cast<int>(EnemyType::Harpy); ++kind) {
        const auto type = static_cast<EnemyType>(kind);
        SCOPED_TRACE(vellmoor::getEnemyName(type));
        Enemy* enemy = makeEnemy(type);
        EXPECT_EQ(enemy->getSkeletonName(), vellmoor::getEnemyName(type));
        EXPECT_EQ(enemy->getSkeleton()->getData().findAnimation("idle") != nullptr, true);
        EXPECT_FALSE(enemy->isVisible());
        EXPECT_EQ(enemy->getStateMachine().getCurrentState(), nullptr);
        const vellmoor::State<vellmoor::Character>* expected =
            idleFirst.count(type)
                ? static_cast<vellmoor::State<vellmoor::Character>*>(vellmoor::EnemyIdle::getInstance())
                : vellmoor::EnemyAppear::getInstance();
        EXPECT_EQ(enemy->getFirstState(), expected);
        ASSERT_NE(enemy->getBloodSplash(), nullptr);
        EXPECT_EQ(enemy->getBloodSplash()->getParent(), enemy);
    }
}

TEST_F(EnemyTest, ConfigurationComesFromTheKindsEntry)
{
    // The values are whatever the kind's entry says (tuning them is the
    // content's business): each field is compared with its key.
    Enemy* melee = makeEnemy(EnemyType::SkeletonMelee);
    // The settings are indexed by the numeric value of the kind, so entry 0 is SkeletonMelee and
    // reordering the enum would pair kinds with the wrong entries.
    const engine::PropertyMap& entry = Enemy::getConfigs().at(0).asMap();
    EXPECT_EQ(melee->getBlockRate(), entry.at("blockRate").asInt());
    // A box is stored as one text of four numbers parted by commas: x, y, width and height.
    const std::vector<std::string> box = vellmoor::Utils::parseString(entry.at("nearBox").asString(), ',');
    ASSERT_EQ(box.size(), 4u);
    EXPECT_EQ(melee->getNearBox(), BoxRect(std::stof(box[0]), std::stof(box[1]), std::stof(box[2]), std::stof(box[3])));
    // The missing key is part of the test: it makes sure that the empty box comes from the
    // default. If the entry gains a farBox, this line fails first and says why. The check on
    // endBack further down does the same for its default of 10.
    EXPECT_EQ(entry.count("farBox"), 0u);
    EXPECT_EQ(melee->getFarBox(), BoxRect());
    const vellmoor::AttackParam* near1 = melee->findAttackParam(1);
    ASSERT_NE(near1, nullptr);
    const engine::PropertyMap& attack = entry.at("attackNear1").asMap();
    EXPECT_FLOAT_EQ(near1->atkFactor, attack.at("atkFactor").asFloat());
    EXPECT_EQ(near1->move, attack.at("move").asInt());
    EXPECT_FLOAT_EQ(near1->endMove, attack.at("endMove").asFloat());
    EXPECT_EQ(attack.count("endBack"), 0u);
    EXPECT_FLOAT_EQ(near1->endBack, 10.0f);  // default
    // An attack without an entry has no parameters, so callers of findAttackParam() must expect
    // null.
    EXPECT_EQ(melee->findAttackParam(2), nullptr);
    EXPECT_FLOAT_EQ(melee->getStartFallTime(), entry.at("startFallTime").asFloat());

    // "addedPos" (0 when the entry has none) raises the flier.
    Enemy* flier = makeEnemy(EnemyType::BoneFlier);
    const engine::PropertyMap& flierEntry = Enemy::getConfigs().at(static_cast<int>(EnemyType::BoneFlier)).asMap();
    const auto added = flierEntry.find("addedPos");
    const float lift = added != flierEntry.end() ? added->second.asFloat() : 0.0f;
    // Both enemies are made the same way, so their difference in height is the added lift alone.
    EXPECT_FLOAT_EQ(flier->getPositionY(), melee->getPositionY() + lift);
    EXPECT_TRUE(flier->isFlier());
}

TEST_F(EnemyTest, SoundNamesComeFromTheAlias)
{
    Enemy* melee = makeEnemy(EnemyType::SkeletonMelee);
    // A name is the kind's alias followed by the number of the sound, as in skm and 01.
    EXPECT_EQ(melee->getSfx(EnemySfx::Appear), "skm01");
    EXPECT_EQ(melee->getSfx(EnemySfx::AttackRange), "skm09");
    EXPECT_EQ(melee->getSfx(EnemySfx::AttackCounter), "skm11");
    Enemy* fenrir = makeEnemy(EnemyType::Fenrir);
    // This kind has no sound names, so each slot gives an empty text, and playing one returns -1
    // instead of a sound id.
    for (int slot = 0; slot < vellmoor::EnemySfxCount; ++slot) {
        EXPECT_EQ(fenrir->getSfx(static_cast<EnemySfx>(slot)), "");
    }
    EXPECT_EQ(fenrir->playSfx(EnemySfx::Appear), -1);
}

TEST_F(EnemyTest, StatsAreScaledByDifficultyAndRewardsFollowThePoints)
{
    const vellmoor::Stats& stats = vellmoor::StatsManager::getInstance().getEnemyStats(EnemyType::SkeletonMelee, 0);
    const int baseHp = stats.getInt("hp", 0);
    const int baseAtk = stats.getInt("atk", 0);
    const int basePoint = stats.getInt("point", 0);
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        SCOPED_TRACE(difficulty);
        // Difficulty has to be set before the enemy is made, because the scaled stats are read
        // right after creation without any update.
        ASSERT_TRUE(vellmoor::StageManager::getInstance().setCurrentDiffIndex(difficulty));
        Enemy* enemy = makeEnemy(EnemyType::SkeletonMelee);
        const float hpFactor = difficulty == 1   ? vellmoor::Difficulty::hard().Hp
                               : difficulty == 2 ? vellmoor::Difficulty::insane().Hp
                                                 : 1.0f;
        const float atkFactor = difficulty == 1   ? vellmoor::Difficulty::hard().Atk
                                : difficulty == 2 ? vellmoor::Difficulty::insane().Atk
                                                  : 1.0f;
        const float pointFactor = difficulty == 1   ? vellmoor::Difficulty::hard().Point
                                  : difficulty == 2 ? vellmoor::Difficulty::insane().Point
                                                    : 1.0f;
        // Adding 0.5 before the cast rounds to the nearest whole number: 10 * 1.25 = 12.5 becomes
        // 13, while 101 * 1.25 = 126.25 becomes 126.
        const int hp = static_cast<int>(0.5f + static_cast<float>(baseHp) * hpFactor);
        EXPECT_EQ(enemy->getHp(), hp);
        EXPECT_EQ(enemy->getMaxHp(), hp);
        EXPECT_EQ(enemy->getAtk(), static_cast<int>(0.5f + static_cast<float>(baseAtk) * atkFactor));
        EXPECT_EQ(enemy->getBaseAtk(), enemy->getAtk());
        const int point = static_cast<int>(0.5f + static_cast<float>(basePoint) * pointFactor);
        EXPECT_EQ(enemy->getPoint(), point);
        // Experience and gold grow from the points after scaling and rounding, not from the base
        // points. The power is taken in double, with the float parameters widened first, because
        // another order of conversions could round to a different whole number.
        EXPECT_EQ(enemy->getExp(),
                  static_cast<int>(0.5 + std::pow(static_cast<double>(point),
                                                  static_cast<double>(vellmoor::Commons::tuning().EnemyExpParam1)) *
                                             static_cast<double>(vellmoor::Commons::tuning().EnemyExpParam2)));
        EXPECT_EQ(enemy->getGold(),
                  static_cast<int>(0.5 + std::pow(static_cast<double>(point),
                                                  static_cast<double>(vellmoor::Commons::tuning().EnemyGoldParam1)) *
                                             static_cast<double>(vellmoor::Commons::tuning().EnemyGoldParam2)));
    }
}

TEST_F(EnemyTest, AnEnemyWithAnAppearDelayIsHiddenAndInertUntilItPasses)
{
    Enemy* enemy = makeEnemy(EnemyType::SkeletonMelee, 700.0f);
    enemy->setAppearDelay(2.0f);
    enemy->setSpawnSide(1);
    // The edge is moved after the side was chosen, so the final 1500 + 400 = 1900 shows that the
    // place is worked out when the enemy appears.
    context.right = 1500.0f;
    // 119 frames are about 1.98 seconds, just inside the delay of 2. The further 0.05 seconds
    // carry it past.
    for (int frame = 0; frame < 119; ++frame) {
        step();
        ASSERT_FALSE(enemy->isVisible()) << frame;
        ASSERT_EQ(enemy->getStateMachine().getCurrentState(), nullptr);
        ASSERT_FLOAT_EQ(enemy->getPositionX(), 700.0f);
    }
    run(0.05f);
    EXPECT_TRUE(enemy->isVisible());
    EXPECT_TRUE(enemy->isActive());
    EXPECT_TRUE(enemy->isInState(vellmoor::EnemyAppear::getInstance()));
    EXPECT_FLOAT_EQ(enemy->getPositionX(), 1500.0f + 400.0f);
}

TEST_F(EnemyTest, SpawnSidePlacesTheEnemy)
{
    vtest::BoxTarget* hero = makeTarget(600.0f);
    context.left = 100.0f;
    context.right = 1700.0f;
    // Sides 1 and 2 lie 400 outside the area: 1700 + 400 = 2100 and 100 - 400 = -300. Sides 3 and
    // 4 lie 400 to the right and left of the main target: 600 + 400 = 1000 and 600 - 400 = 200.
    // Side -1 leaves the enemy where it was made.
    const struct {
        int side;
        float x;
    } cases[] = {{1, 2100.0f}, {2, -300.0f}, {3, 1000.0f}, {4, 200.0f}, {-1, 777.0f}};
    for (const auto& c : cases) {
        Enemy* enemy = makeEnemy(EnemyType::SkeletonMelee, 777.0f);
        enemy->setMainTarget(hero);
        enemy->setSpawnSide(c.side);
        enemy->update(_dt);
        EXPECT_FLOAT_EQ(enemy->getPositionX(), c.x) << c.side;
    }
}

TEST_F(EnemyTest, ARandomSideIsOneOrTwoForIdleFirstKindsAndOneToFourOtherwise)
{
    std::set<int> idleSides;
    std::set<int> appearSides;
    // Side 0 asks for a random one, and the first update writes the choice back, where
    // getSpawnSide() reads it. If four sides are equally likely, 40 tries miss one of them about 4
    // times in 100000, so the sets are practically complete.
    for (int i = 0; i < 40; ++i) {
        Enemy* rat = makeEnemy(EnemyType::Rat);
        rat->setSpawnSide(0);
        rat->update(_dt);
        idleSides.insert(rat->getSpawnSide());
        Enemy* melee = makeEnemy(EnemyType::SkeletonMelee);
        melee->setSpawnSide(0);
        melee->update(_dt);
        appearSides.insert(melee->getSpawnSide());
    }
    EXPECT_EQ(idleSides, (std::set<int>{1, 2}));
    EXPECT_EQ(appearSides, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(EnemyTest, TheManaTimerStopsAtTwentyButManaMayGoBelowZero)
{
    Enemy* enemy = makeEnemy(EnemyType::SkeletonMelee);
    // The timer adds one point a second: 18, 19, 20, and then three more seconds change nothing.
    enemy->setMana(18);
    run(1.0f);
    EXPECT_EQ(enemy->getMana(), 19);
    run(1.0f);
    EXPECT_EQ(enemy->getMana(), 20);
    run(3.0f);
    EXPECT_EQ(enemy->getMana(), 20);
    // An attack with a negative mana charge takes it below zero; the timer counts up again.
    enemy->setMana(20 - 25);
    run(1.0f);
    EXPECT_EQ(enemy->getMana(), -4);
}

// Adds an enemy with known range boxes, so that the expected distances can be worked out by hand
// and do not depend on tuned settings.
class DistanceTest : public EnemyTest {
protected:
    // An enemy at x 1000 facing right with boxes: too near |x| <= 10, near
    // 10..100, medium 100..300, far 300..600 (ahead; the mirrors behind).
    Enemy* boxedEnemy(float facing = 0.0f)
    {
        Enemy* enemy = makeEnemy(EnemyType::SkeletonArcher, 1000.0f);
        enemy->setFacing(facing);
        // Boxes are relative to the enemy and given as x, y, width and height, so 100 with width
        // 200 covers 100 to 300. They reach from -1000 to 1000 vertically, which leaves the
        // horizontal distance to decide.
        enemy->setRangeBoxes(BoxRect(-10, -1000, 20, 2000), BoxRect(10, -1000, 90, 2000),
                             BoxRect(100, -1000, 200, 2000), BoxRect(300, -1000, 300, 2000));
        return enemy;
    }
};

TEST_F(DistanceTest, TargetsAreClassifiedByTheBoxesAndTheirMirrors)
{
    // dx is the target's offset from the enemy. At facing 0 an offset of -450 matches the mirror
    // of the far box, -600 to -300, and at facing 180 an offset of 200 matches the mirrored medium
    // box. 900 is past the end of the far box at 600.
    const struct {
        float facing;
        float dx;
        TargetDistance expected;
    } cases[] = {
        {0, 0, TargetDistance::TooNear},         {0, 50, TargetDistance::NearRange},
        {0, 200, TargetDistance::MediumRange},   {0, 450, TargetDistance::FarRange},
        {0, 900, TargetDistance::OutOfRange},    {0, -50, TargetDistance::NearRange},
        {0, -450, TargetDistance::FarRange},     {180, -50, TargetDistance::NearRange},
        {180, 200, TargetDistance::MediumRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.facing << " " << c.dx);
        Enemy* enemy = boxedEnemy(c.facing);
        vtest::BoxTarget* target = makeTarget(1000.0f + c.dx);
        enemy->addTarget(target);
        EXPECT_EQ(enemy->getTargetDistance(), c.expected);
        // The target that matched also becomes the current one; a target out of range leaves none.
        EXPECT_EQ(enemy->getCurrentTarget(), c.expected == TargetDistance::OutOfRange ? nullptr : target);
    }
}

TEST_F(DistanceTest, ATargetBehindIsNearButNeverTooNear)
{
    // The too-near box lies only ahead: 5..15; behind at -10 only the near mirror matches.
    Enemy* enemy = boxedEnemy();
    // The mirror of the too-near box would be -15 to -5 and would contain the target at -10, so
    // the answer NearRange shows that this box is not mirrored. The near box is, and covers -100
    // to 0 behind.
    enemy->setRangeBoxes(BoxRect(5, -1000, 10, 2000), BoxRect(0, -1000, 100, 2000), enemy->getMediumBox(),
                         enemy->getFarBox());
    vtest::BoxTarget* ahead = makeTarget(1010.0f);
    vtest::BoxTarget* behind = makeTarget(990.0f);
    enemy->addTarget(behind);
    EXPECT_EQ(enemy->getTargetDistance(), TargetDistance::NearRange);
    // Removing the current target also clears it, so no pointer to a target that has left the list
    // remains.
    enemy->removeTarget(behind);
    EXPECT_EQ(enemy->getCurrentTarget(), nullptr);
    // At +10 the target lies in both boxes, 5 to 15 and 0 to 100, so the too-near box has to be
    // tried before the near one.
    enemy->addTarget(ahead);
    EXPECT_EQ(enemy->getTargetDistance(), TargetDistance::TooNear);
}

TEST_F(DistanceTest, TheEarlierTargetInTheListWins)
{
    Enemy* enemy = boxedEnemy();
    vtest::BoxTarget* far = makeTarget(1450.0f);
    vtest::BoxTarget* tooNear = makeTarget(1000.0f);
    // The order of adding matters here: the target at +450 is listed first and wins although the
    // other stands right on the enemy. The search takes a target through the ranges before it
    // looks at the next target.
    enemy->addTarget(far);
    enemy->addTarget(tooNear);
    EXPECT_EQ(enemy->getTargetDistance(), TargetDistance::FarRange);
    EXPECT_EQ(enemy->getCurrentTarget(), far);
}

TEST_F(DistanceTest, EmptyBoxesNeverMatch)
{
    Enemy* enemy = boxedEnemy();
    // A range missing from the settings is an empty box at the enemy's own position. The target
    // stands exactly there, the one place where such a box could match by mistake.
    enemy->setRangeBoxes(BoxRect(), BoxRect(), BoxRect(), BoxRect());
    vtest::BoxTarget* target = makeTarget(1000.0f);
    enemy->addTarget(target);
    EXPECT_EQ(enemy->getTargetDistance(), TargetDistance::OutOfRange);
}

TEST_F(EnemyTest, DamageDealtUsesTheAttackFactorsAndTheMultiplier)
{
    Enemy* crawler = makeEnemy(EnemyType::BoneCrawler);  // attackNear1: 0.75, fallId 2, fall 1.1
    // With an attack of 100 the results read as percentages of the factors. Hit 2 is the fall hit
    // and uses 1.1, while hits 1 and 3 use 0.75.
    vtest::patchStats(*crawler, {.atk = 100});
    EXPECT_EQ(crawler->getDamage(1, 1), 75);
    EXPECT_EQ(crawler->getDamage(1, 2), 110);
    EXPECT_EQ(crawler->getDamage(1, 3), 75);
    EXPECT_EQ(crawler->getDamage(4, 1), 100);  // no entry: factor 1
    crawler->setDamageMultiplier(1.5f);
    EXPECT_EQ(crawler->getDamage(4, 1), 150);
    // 100 * 0.75 * 1.5 = 112.5, and the fraction is dropped rather than rounded up.
    EXPECT_EQ(crawler->getDamage(1, 1), 112);

    // Without "fallAtkFactor" the fall hit uses the ordinary factor.
    Enemy* melee = makeEnemy(EnemyType::SkeletonMelee);
    vtest::patchStats(*melee, {.atk = 100});
    // The entry is built by hand, so the case does not depend on which attacks the settings happen
    // to leave without a fall factor.
    engine::PropertyMap entry;
    entry["atkFactor"] = 0.5f;
    entry["fallId"] = 2;
    engine::PropertyMap config;
    config["attackCharge"] = entry;
    melee->getAttackParam(3, config, "attackCharge");
    EXPECT_EQ(melee->getDamage(3, 2), 50);
    // An existing entry is kept.
    entry["atkFactor"] = 2.0f;
    config["attackCharge"] = entry;
    // Had the second call replaced the entry, the factor of 2 would give 200 instead of 50.
    melee->getAttackParam(3, config, "attackCharge");
    EXPECT_EQ(melee->getDamage(3, 1), 50);
}

TEST_F(EnemyTest, TheFallHitAndTheSpecialFlagAnswerTheAttackQueries)
{
    Enemy* crawler = makeEnemy(EnemyType::BoneCrawler);
    crawler->setCurrentAttack(1, false);
    // The fall query depends on both the attack and the hit: attack 1 has its fall at hit 2, so
    // hit 1 answers no and hit 2 yes.
    crawler->setCurrentHit(1);
    EXPECT_FALSE(crawler->isFallAttacking());
    crawler->setCurrentHit(2);
    EXPECT_TRUE(crawler->isFallAttacking());
    EXPECT_FALSE(crawler->isSpecialAttacking());
    // With attack and pending attack both at -1, the query answers no even though hit 2 was the
    // last one set, and the end of the move goes back to 10.
    crawler->clearAttack();
    EXPECT_EQ(crawler->getCurrentAttack(), -1);
    EXPECT_EQ(crawler->getPendingAttack(), -1);
    EXPECT_FALSE(crawler->isFallAttacking());
    EXPECT_EQ(crawler->getAtkMoveEnd(), 10.0f);
}

TEST_F(EnemyTest, ALossShowsANumberAndTheSplashButNoLossShowsNothing)
{
    Enemy* enemy = makeEnemy(EnemyType::Rat);
    activate(enemy, vellmoor::EnemyIdle::getInstance());
    engine::RefPtr<vtest::TestAttacker> attacker = vtest::TestAttacker::create();
    // The layer may already hold other nodes, so later checks compare with this count instead of
    // with fixed numbers.
    const std::size_t before = battleLayer->getChildrenCount();
    attacker->raw = 0;
    enemy->attacked(attacker.get(), 0, 1, 1.0f);
    EXPECT_EQ(battleLayer->getChildrenCount(), before);
    EXPECT_EQ(enemy->getBloodSplash()->getCurrent(0), nullptr);

    attacker->raw = 100;
    const int hp = enemy->getHp();
    // This hit has a new number, 2, so it counts as a separate blow from the one that did nothing.
    enemy->attacked(attacker.get(), 0, 2, 1.0f);
    ASSERT_LT(enemy->getHp(), hp);
    // The number, and a spark: a hundred off a rat is a heavy blow.
    ASSERT_EQ(battleLayer->getChildrenCount(), before + 2);
    engine::Label* label = nullptr;
    int sparks = 0;
    // The new nodes are told apart by type and, for the spark, by the path of its image, so their
    // order in the layer does not matter.
    for (const auto& child : battleLayer->getChildren()) {
        if (auto* l = dynamic_cast<engine::Label*>(child.get())) label = l;
        if (auto* s = dynamic_cast<engine::Sprite*>(child.get());
            s && s->getTexture() && s->getTexture()->path().find(vellmoor::HitSpark::_image) != std::string::npos) {
            ++sparks;
        }
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(sparks, 1);
    // The text is compared with the hp really lost, so the random part of the damage needs no seed
    // here.
    EXPECT_EQ(label->getString(), "-" + std::to_string(hp - enemy->getHp()));
    ASSERT_NE(enemy->getBloodSplash()->getCurrent(0), nullptr);
    EXPECT_EQ(enemy->getBloodSplash()->getCurrent(0)->getAnimationName(), "splash");
    // The splash comes in two skins and either is accepted.
    const std::string skin = enemy->getBloodSplash()->getSkinName();
    EXPECT_TRUE(skin == "blood-splash-1" || skin == "blood-splash-2") << skin;
}

TEST_F(EnemyTest, TheSpeedEventSetsTheBonusFromTheBaseSpeed)
{
    Enemy* enemy = makeEnemy(EnemyType::SkeletonMelee);
    vtest::patchStats(*enemy, {.spd = 123});
    float factor = 0.2f;
    // The event carries a pointer to the factor, so the variable must outlive the dispatch. 123 *
    // 0.2 = 24.6 is cut to 24. The bonus is set from the base speed and not added up, so a factor
    // of 0 takes it away entirely.
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(vellmoor::GameEvents::SpeedChanged,
                                                                             &factor);
    EXPECT_EQ(enemy->getSpeedBonus(), 24);
    factor = 0.0f;
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(vellmoor::GameEvents::SpeedChanged,
                                                                             &factor);
    EXPECT_EQ(enemy->getSpeedBonus(), 0);
}

TEST_F(EnemyTest, ABossGetsAHealthBarOnItsFirstActiveFrame)
{
    Enemy* boss = makeEnemy(EnemyType::Fenrir, 800.0f, 0, true);
    Enemy* plain = makeEnemy(EnemyType::SkeletonMelee);
    EXPECT_EQ(boss->getHealthBar(), nullptr);
    step();
    ASSERT_NE(boss->getHealthBar(), nullptr);
    EXPECT_EQ(boss->getHealthBar()->getParent(), boss);
    EXPECT_EQ(plain->getHealthBar(), nullptr);
    // The bar catches up with the hp during an update, hence the step before it is measured. The
    // tolerance of one unit allows for an odd maximum, whose half is cut by the integer division.
    vtest::setHp(*boss, boss->getMaxHp() / 2);
    step();
    EXPECT_NEAR(boss->getHealthBar()->getBar()->getContentSize().width, boss->getHealthBar()->getFullWidth() * 0.5f,
                1.0f);
}

TEST_F(EnemyTest, MovesStayInsideTheFightArea)
{
    Enemy* enemy = makeEnemy(EnemyType::SkeletonMelee, 1000.0f);
    activate(enemy, vellmoor::EnemyIdle::getInstance());
    const float half = enemy->getBodyBox().width * 0.5f;
    ASSERT_GT(half, 0.0f);
    // The position may come no closer to the edge than half the body, so this leaves room for
    // exactly 5 units, up to 1005.
    context.right = 1000.0f + half + 5.0f;
    // The argument is an offset and not a target position. The first call uses up the room; the
    // second is refused and leaves the enemy in place.
    EXPECT_TRUE(enemy->moveTo(5.0f));
    EXPECT_FALSE(enemy->moveTo(1.0f));
    EXPECT_FLOAT_EQ(enemy->getPositionX(), 1005.0f);
    // Walking into the edge turns the enemy around.
    enemy->setFacing(0.0f);
    EXPECT_FALSE(enemy->move(1.0f));
    EXPECT_TRUE(enemy->isFacingLeft());
    // Backing off moves away from where it faces and reports a refusal.
    EXPECT_FALSE(enemy->back(1.0f));
    enemy->setFacing(0.0f);
    EXPECT_TRUE(enemy->back(0.1f));
    EXPECT_FLOAT_EQ(enemy->getPositionX(), 1005.0f - 20.0f);
}

TEST_F(EnemyTest, DieGoesThroughTheDeathStateOnce)
{
    Enemy* enemy = makeEnemy(EnemyType::SkeletonMelee);
    activate(enemy, vellmoor::EnemyIdle::getInstance());
    // An attack still waiting must be dropped by die(), or it could start from a dead enemy.
    enemy->setPendingAttack(1);
    enemy->die();
    EXPECT_EQ(enemy->getHp(), 0);
    EXPECT_EQ(enemy->getPendingAttack(), -1);
    EXPECT_TRUE(enemy->isInState(vellmoor::EnemyDie::getInstance()));
    // die() sets hp and state at once, but isDead() needs the death state to finish, which takes
    // less than these three seconds.
    run(3.0f);
    EXPECT_TRUE(enemy->isDead());
}

}  // namespace
