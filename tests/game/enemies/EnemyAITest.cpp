/*
 * Checks how each kind of enemy picks its next action from distance, mana, hp and random draws. A
 * table row is played by decide, which builds the enemy, puts a target at the wanted distance,
 * seeds the shared random generator so that the listed draws come out as asked, and calls the
 * behaviour once. Besides the answer it compares the generator's state afterwards, so a rule that
 * makes more or fewer draws than listed fails even when its answer is right.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/actors/enemies/EnemyAI.h"
#include "tests/game/actors/StatsPatch.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace {

using engine::BoxRect;
using vellmoor::Enemy;
using vellmoor::EnemyAIState;
using vellmoor::EnemyType;
using vtest::Draw;

enum class At { TooNear, Near, Medium, Far, Out };

// Each offset lies well inside the matching box set in decide, away from the edges where two boxes
// meet: 50 in 10 to 100, 200 in 100 to 300, 450 in 300 to 600. 900 lies beyond them all.
float offsetOf(At at)
{
    switch (at) {
        case At::TooNear: return 0.0f;
        case At::Near: return 50.0f;
        case At::Medium: return 200.0f;
        case At::Far: return 450.0f;
        case At::Out: return 900.0f;
    }
    // Reached only by a value outside the enum, since the switch covers each name.
    return 0.0f;
}

struct Case {
    const char* what;
    EnemyType kind;
    At at;
    int mana;
    // Percent of a maximum of 1000, so 41 means 410 hp and a ratio of 0.41.
    int hpPercent;
    std::vector<Draw> draws;  // the draws the rule must make, with their outcomes
    EnemyAIState expected;
    // The last two members have defaults, so only the rows about transforming and summoning need
    // to spell them out.
    bool transformed = false;
    bool canDynamicBorn = true;
};

class EnemyAITest : public vtest::EnemySceneTest {
protected:
    EnemyAIState decide(const Case& c)
    {
        Enemy* enemy = makeEnemy(c.kind, 1000.0f);
        // Facing 0 keeps the boxes, which start at the enemy, pointing towards larger x, where the
        // target is placed.
        enemy->setFacing(0.0f);
        // The boxes meet without gaps up to 600 ahead. They reach from -1000 to 1000 in height, so
        // only the horizontal distance decides.
        enemy->setRangeBoxes(BoxRect(-10, -1000, 20, 2000), BoxRect(10, -1000, 90, 2000),
                             BoxRect(100, -1000, 200, 2000), BoxRect(300, -1000, 300, 2000));
        enemy->setMana(c.mana);
        vtest::patchStats(*enemy, {.maxHp = 1000, .hp = c.hpPercent * 10});
        if (c.transformed) enemy->markTransformed();
        // A global, so it is set on each call; otherwise the row that forbids summoning would
        // affect the rows after it.
        vellmoor::g_canDynamicBorn = c.canDynamicBorn;
        enemy->addTarget(makeTarget(1000.0f + offsetOf(c.at)));
        // Finds a seed under which the generator gives the listed outcomes in the listed order.
        const std::uint32_t seed = vtest::seedFor(c.draws);
        // Seeded only after the enemy and target exist, so random numbers taken while building
        // them cannot use up the scripted ones.
        engine::Random::shared().seed(seed);
        const EnemyAIState answer = enemy->getBehavior().onBehavior(enemy);
        // stateAfter gives the state the generator should have once the listed draws are made from
        // the same seed. For a row with an empty list this means that the rule must not draw at
        // all.
        EXPECT_TRUE(engine::Random::shared().generator() == vtest::stateAfter(seed, c.draws))
            << "the rule made other draws than " << c.draws.size();
        return answer;
    }
};

TEST_F(EnemyAITest, KindRulesAnswerWithTheirDrawsInOrder)
{
    // The p entries are draws that come out true, the f entries the same draws coming out false.
    const Draw p50{50, 100, true}, f50{50, 100, false};
    const Draw p20{20, 100, true}, f20{20, 100, false};
    // Many rows sit on both sides of a limit: 14 and 15 mana, 9 and 10 for the boom, 40 and 41
    // percent hp for the crawler and the minion. The berserker's second draw is 40 in 75 because
    // the first has already taken 25 of 100: overall the charge gets 25%, the second strike 0.75 x
    // 40/75 = 40% and the first strike 35%.
    const Case cases[] = {
        {"base near", EnemyType::SkeletonArcher, At::Near, 0, 100, {}, EnemyAIState::AttackNear},
        {"base far", EnemyType::SkeletonArcher, At::Far, 0, 100, {}, EnemyAIState::AttackFar},
        {"base too near", EnemyType::SkeletonArcher, At::TooNear, 0, 100, {}, EnemyAIState::Back},
        {"base medium", EnemyType::BoneFlier, At::Medium, 0, 100, {}, EnemyAIState::Move},
        {"melee second", EnemyType::SkeletonMelee, At::Near, 0, 100, {p50}, EnemyAIState::AttackNear1},
        {"melee first", EnemyType::SkeletonMelee, At::Near, 0, 100, {f50}, EnemyAIState::AttackNear},
        {"horse second", EnemyType::SkeletonHorse, At::Near, 0, 100, {p50}, EnemyAIState::AttackNear1},
        {"worm first", EnemyType::Worm, At::Near, 0, 100, {f50}, EnemyAIState::AttackNear},
        {"lamia charge", EnemyType::Lamia, At::Near, 0, 100, {{35, 100, true}}, EnemyAIState::AttackCharge},
        {"lamia near", EnemyType::Lamia, At::Near, 0, 100, {{35, 100, false}}, EnemyAIState::AttackNear},
        {"bee mana 14", EnemyType::Bee, At::Near, 14, 100, {}, EnemyAIState::AttackNear},
        {"bee mana 15", EnemyType::Bee, At::Near, 15, 100, {}, EnemyAIState::AttackCharge},
        {"beetle mana 15", EnemyType::Beetle, At::Near, 15, 100, {}, EnemyAIState::AttackCharge},
        {"dragon low mana backs off", EnemyType::Dragon, At::Near, 14, 100, {}, EnemyAIState::Back},
        {"dragon charge", EnemyType::Dragon, At::Near, 15, 100, {}, EnemyAIState::AttackCharge},
        {"rider low mana walks", EnemyType::SkeletonHorse1, At::Far, 14, 100, {}, EnemyAIState::Move},
        {"rider shoots", EnemyType::SkeletonHorse1, At::Far, 15, 100, {}, EnemyAIState::AttackFar},
        {"boom charge at 10", EnemyType::SkeletonBoom, At::Far, 10, 100, {}, EnemyAIState::AttackCharge},
        {"boom shoots at 9", EnemyType::SkeletonBoom, At::Far, 9, 100, {}, EnemyAIState::AttackFar},
        {"demon charge", EnemyType::Demon, At::Near, 15, 100, {}, EnemyAIState::AttackCharge},
        {"demon second", EnemyType::Demon, At::Near, 0, 100, {p50}, EnemyAIState::AttackNear1},
        {"demon first", EnemyType::Demon, At::Near, 0, 100, {f50}, EnemyAIState::AttackNear},
        {"rat charge", EnemyType::Rat, At::Near, 0, 100, {p20}, EnemyAIState::AttackCharge},
        {"rat second", EnemyType::Rat, At::Near, 0, 100, {f20, p50}, EnemyAIState::AttackNear1},
        {"rat first", EnemyType::Rat, At::Near, 0, 100, {f20, f50}, EnemyAIState::AttackNear},
        {"ghost low mana walks", EnemyType::Ghost, At::Far, 14, 100, {}, EnemyAIState::Move},
        {"ghost shoots", EnemyType::Ghost, At::Far, 15, 100, {}, EnemyAIState::AttackFar},
        {"ghost charge", EnemyType::Ghost, At::Near, 0, 100, {p20}, EnemyAIState::AttackCharge},
        {"fiend low mana walks", EnemyType::Fiend, At::Far, 14, 100, {}, EnemyAIState::Move},
        {"fiend first", EnemyType::Fiend, At::Near, 0, 100, {f20, f50}, EnemyAIState::AttackNear},
        {"berserker charge", EnemyType::Berserker, At::Near, 0, 100, {{25, 100, true}}, EnemyAIState::AttackCharge},
        {"berserker second",
         EnemyType::Berserker,
         At::Near,
         0,
         100,
         {{25, 100, false}, {40, 75, true}},
         EnemyAIState::AttackNear1},
        {"berserker first",
         EnemyType::Berserker,
         At::Near,
         0,
         100,
         {{25, 100, false}, {40, 75, false}},
         EnemyAIState::AttackNear},
        {"crawler healthy walks in", EnemyType::BoneCrawler, At::Far, 0, 41, {}, EnemyAIState::Move},
        {"crawler hurt shoots", EnemyType::BoneCrawler, At::Far, 0, 40, {}, EnemyAIState::AttackFar},
        {"crawler backs off", EnemyType::BoneCrawler, At::Near, 0, 100, {{70, 100, false}}, EnemyAIState::Back},
        {"crawler second", EnemyType::BoneCrawler, At::Near, 0, 100, {{70, 100, true}, p50}, EnemyAIState::AttackNear1},
        {"crawler first", EnemyType::BoneCrawler, At::Near, 0, 100, {{70, 100, true}, f50}, EnemyAIState::AttackNear},
        {"minion at 0.4 transforms", EnemyType::HarpyMinion, At::TooNear, 0, 40, {}, EnemyAIState::AttackNear1},
        {"minion at 0.41 backs off", EnemyType::HarpyMinion, At::TooNear, 0, 41, {}, EnemyAIState::Back},
        {"transformed minion backs off", EnemyType::HarpyMinion, At::TooNear, 0, 10, {}, EnemyAIState::Back, true},
        {"minion charge", EnemyType::HarpyMinion, At::Near, 15, 100, {}, EnemyAIState::AttackCharge},
        {"lich summons", EnemyType::Lich, At::Near, 20, 100, {}, EnemyAIState::AttackNear, false, true},
        {"lich charges when three are summoned",
         EnemyType::Lich,
         At::Near,
         20,
         100,
         {},
         EnemyAIState::AttackCharge,
         false,
         false},
        {"lich low mana walks", EnemyType::Lich, At::Near, 14, 100, {}, EnemyAIState::Move},
        {"lich far charge", EnemyType::Lich, At::Far, 0, 100, {p20}, EnemyAIState::AttackCharge},
        {"lich far shot", EnemyType::Lich, At::Far, 0, 100, {f20}, EnemyAIState::AttackFar},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure, including one raised inside decide.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decide(c), c.expected);
    }
}

TEST_F(EnemyAITest, NoKindAttacksWhatIsOutOfRangeOrAtMediumRange)
{
    // Counts through the numeric values from 0 to HarpyMinion, so a new kind placed before
    // HarpyMinion is covered without a change here.
    for (int kind = 0; kind <= static_cast<int>(EnemyType::HarpyMinion); ++kind) {
        for (At at : {At::Medium, At::Out}) {
            // The kind is shown as its number, which is enough to find the failing enum value.
            SCOPED_TRACE(testing::Message() << kind << (at == At::Medium ? " medium" : " out"));
            // 20 mana and full hp leave enough for the mana attacks in the table above, so it is
            // the distance alone that holds them back. The empty draw list also requires that the
            // answer is reached without touching the generator.
            EXPECT_EQ(decide({"", static_cast<EnemyType>(kind), at, 20, 100, {}, EnemyAIState::Move}),
                      EnemyAIState::Move);
        }
    }
}

TEST_F(EnemyAITest, TheBaseRuleSetsTheCurrentTarget)
{
    Enemy* enemy = makeEnemy(EnemyType::SkeletonArcher, 1000.0f);
    // 50 ahead of the enemy. This test does not go through decide, so the enemy's own range boxes
    // apply.
    vtest::BoxTarget* target = makeTarget(1050.0f);
    enemy->addTarget(target);
    EXPECT_EQ(vellmoor::EnemyAI::forKind(EnemyType::SkeletonArcher).onBehavior(enemy), EnemyAIState::AttackNear);
    // Choosing the target is a side effect of onBehavior: the test only added it to the enemy's
    // targets and never made it the current one.
    EXPECT_EQ(enemy->getCurrentTarget(), target);
    // This kind has no rule of its own and gets the shared base instance, which the equal
    // addresses prove.
    EXPECT_EQ(&vellmoor::EnemyAI::forKind(EnemyType::BoneFlier), vellmoor::EnemyAI::getInstance());
}

}  // namespace
