/*
 * Checks how a fighter turns a configuration and a stats block into attacks, damage and falls. The
 * table tests pass hand-built property maps straight to readAttackTable and look at the parsed
 * attacks or at the error text. The fixture tests put a TestFighter, loaded with the same sample
 * map, on the field of the scene and then drive it frame by frame. Damage tests depend on the
 * fixed atk of 57, and fall tests on the fixed 1000 HP, so a change to either number changes the
 * expected values further down.
 */
#include <gtest/gtest.h>

#include "engine/base/ContentError.h"
#include "game/actors/player/Fighter.h"
#include "game/common/Stats.h"
#include "tests/game/actors/ActorTestSupport.h"
#include "tests/game/actors/StatsPatch.h"

namespace vellmoor {
namespace {

using engine::PropertyMap;
using engine::PropertyValue;
using engine::PropertyVector;

// Builds one dictionary value from braces. The pair type spells out the const key so that a nested
// brace list converts directly, and the elements of an initializer list are copied into the map,
// so temporaries may be passed.
PropertyValue entry(std::initializer_list<std::pair<const std::string, PropertyValue>> values)
{
    return PropertyValue(PropertyMap(values));
}

// Entries: 0 a single hit, 1 a gap, 2 three hits with hit 2 overridden, 3 a
// hit added above numHits, 4 an attack-wide fall flag with one hit standing
// up, 5 a special attack without hit 1.
PropertyMap sampleConfig()
{
    // The position in this vector is the attack number the tests ask for, so inserting an entry in
    // the middle would renumber the attacks after it.
    PropertyVector attacks;
    attacks.push_back(entry({{"name", PropertyValue("attack1")},
                             {"damage", PropertyValue(150)},
                             {"isBlockable", PropertyValue(true)},
                             {"move", PropertyValue(160.0)},
                             {"startMove", PropertyValue(0.02)},
                             {"endMove", PropertyValue(0.15)}}));
    attacks.push_back(entry({{"name", PropertyValue("unused")}, {"damage", PropertyValue(0)}}));
    // Hits 1 to 3 come from numHits and take the entry's 40; the dictionary with id 2 then
    // replaces the damage of that one hit with 100.
    attacks.push_back(entry(
        {{"damage", PropertyValue(40)},
         {"numHits", PropertyValue(3)},
         {"hits", PropertyValue(PropertyVector{entry({{"id", PropertyValue(2)}, {"damage", PropertyValue(100)}})})}}));
    // numHits alone would give just hit 1. The id 4 adds a further hit, and 2 and 3 stay absent
    // rather than being filled in.
    attacks.push_back(entry(
        {{"damage", PropertyValue(50)},
         {"numHits", PropertyValue(1)},
         {"hits", PropertyValue(PropertyVector{entry({{"id", PropertyValue(4)}, {"damage", PropertyValue(200)}})})}}));
    // The override for hit 1 names only isFall and leaves damage out, so the test can see that
    // unnamed values still come from the entry.
    attacks.push_back(entry({{"damage", PropertyValue(80)},
                             {"numHits", PropertyValue(2)},
                             {"isFall", PropertyValue(true)},
                             {"isHurt", PropertyValue(true)},
                             {"hits", PropertyValue(PropertyVector{
                                          entry({{"id", PropertyValue(1)}, {"isFall", PropertyValue(false)}})})}}));
    // With numHits 0 the sole hit is the one listed, number 2. Asking for the damage of hit 1 then
    // has to fall back on the entry's 300.
    attacks.push_back(entry({{"damage", PropertyValue(300)},
                             {"numHits", PropertyValue(0)},
                             {"isSpecial", PropertyValue(true)},
                             {"hits", PropertyValue(PropertyVector{entry({{"id", PropertyValue(2)}})})}}));
    return PropertyMap{{"attacks", PropertyValue(attacks)},
                       {"startFallTime", PropertyValue(0.05)},
                       {"endFallTime", PropertyValue(0.4)}};
}

TEST(AttackTableTest, GapsHitsOverridesAndDefaults)
{
    const Fighter::AttackTable table = Fighter::readAttackTable(sampleConfig(), "sample.plist");
    // Six entries are read and one of them is a gap, which leaves five keys: 0, 2, 3, 4 and 5.
    EXPECT_EQ(table.size(), 5u);
    EXPECT_EQ(table.count(1), 0u);  // the gap: later numbers do not shift
    const Fighter::Attack& first = table.at(0);
    // The entry gives no numHits, and one hit numbered 1 results.
    EXPECT_EQ(first.hits.size(), 1u);
    EXPECT_EQ(first.hits.at(1).damage, 150);
    EXPECT_FLOAT_EQ(first.move, 160.0f);
    EXPECT_FLOAT_EQ(first.startMove, 0.02f);
    EXPECT_FLOAT_EQ(first.endMove, 0.15f);
    EXPECT_TRUE(first.isBlockable);
    // From here on the values belong to keys the entry leaves out, so these are the reader's
    // defaults. A start time of -1 lies before any attack time.
    EXPECT_FLOAT_EQ(first.startVibrate, -1.0f);
    EXPECT_FLOAT_EQ(first.startShake, -1.0f);
    EXPECT_FLOAT_EQ(first.shakeDuration, 0.5f);
    EXPECT_EQ(first.shakeRange, 10);
    EXPECT_EQ(first.manaCharge, 0);

    const Fighter::Attack& three = table.at(2);
    ASSERT_EQ(three.hits.size(), 3u);
    EXPECT_EQ(three.hits.at(1).damage, 40);
    EXPECT_EQ(three.hits.at(2).damage, 100);
    EXPECT_EQ(three.hits.at(3).damage, 40);

    const Fighter::Attack& added = table.at(3);
    EXPECT_EQ(added.hits.size(), 2u);
    // Looking up the count, and not at(), keeps the check from throwing when the hit is absent.
    EXPECT_EQ(added.hits.count(2), 0u);
    EXPECT_EQ(added.hits.at(4).damage, 200);

    const Fighter::Attack& falling = table.at(4);
    EXPECT_FALSE(falling.hits.at(1).isFall);
    EXPECT_EQ(falling.hits.at(1).damage, 80);  // an override keeps the entry's damage
    EXPECT_TRUE(falling.hits.at(2).isFall);
    EXPECT_TRUE(falling.isHurt);
}

TEST(AttackTableTest, PackagingErrorsNameTheFileAndKey)
{
    // A hit count outside 0..100 (two billion ran the reader out of memory).
    for (int numHits : {-1, Fighter::_maxHits + 1, 2147483647}) {
        // Adds the current count to any failure message inside the loop, because the assertions
        // themselves do not show which value was tried.
        SCOPED_TRACE(numHits);
        PropertyMap many{{"attacks", PropertyValue(PropertyVector{entry(
                                         {{"damage", PropertyValue(10)}, {"numHits", PropertyValue(numHits)}})})}};
        try {
            Fighter::readAttackTable(many, "hero.plist");
            // Reached when the reader accepts the bad count. FAIL returns from the whole test, so
            // the remaining counts and cases are then not tried.
            FAIL() << "no error";
        } catch (const engine::ContentError& error) {
            // The message must hold the path to the value, with the index of the attack, so that
            // the faulty entry can be found in a long list.
            EXPECT_NE(std::string(error.what()).find("attacks[0].numHits"), std::string::npos) << error.what();
        }
    }
    // The limit itself is still accepted, and gives exactly that many hits. Together with the
    // rejected _maxHits + 1 this pins the upper bound from both sides.
    PropertyMap most{
        {"attacks", PropertyValue(PropertyVector{
                        entry({{"damage", PropertyValue(10)}, {"numHits", PropertyValue(Fighter::_maxHits)}})})}};
    EXPECT_EQ(Fighter::readAttackTable(most, "hero.plist").at(0).hits.size(),
              static_cast<std::size_t>(Fighter::_maxHits));
    // An absent attack list is an error and does not count as a fighter without attacks.
    EXPECT_THROW(Fighter::readAttackTable(PropertyMap{}, "hero.plist"), engine::ContentError);
    PropertyMap notADictionary{{"attacks", PropertyValue(PropertyVector{PropertyValue(3)})}};
    EXPECT_THROW(Fighter::readAttackTable(notADictionary, "hero.plist"), engine::ContentError);
    // A listed hit is placed by its id, so one without an id cannot be assigned to any hit number.
    PropertyMap hitWithoutId{
        {"attacks", PropertyValue(PropertyVector{
                        entry({{"damage", PropertyValue(10)},
                               {"hits", PropertyValue(PropertyVector{entry({{"damage", PropertyValue(5)}})})}})})}};
    try {
        Fighter::readAttackTable(hitWithoutId, "hero.plist");
        FAIL() << "no error";
    } catch (const engine::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("hero.plist"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("id"), std::string::npos);
    }
}

// A minimal concrete fighter: it supplies a skeleton name and loads fixed stats and the sample
// attacks in place of files of its own.
class TestFighter : public Fighter {
public:
    static engine::RefPtr<TestFighter> create()
    {
        engine::RefPtr<TestFighter> fighter(new TestFighter());
        // A failed init gives a null pointer, which the ASSERT_TRUE in SetUp turns into a failed
        // test before anything is dereferenced.
        if (!fighter->init()) return nullptr;
        return fighter;
    }
    std::string getSkeletonName() const override { return "actor-dummy"; }
    bool initialize() override
    {
        Stats stats;
        stats.addValue("hp", "1000");
        stats.addValue("atk", "57");
        stats.addValue("def", "2");
        stats.addValue("spd", "300");
        loadStats(stats);
        loadConfigs(sampleConfig());
        return true;
    }
};

class FighterTest : public vtest::ActorSceneTest {
protected:
    void SetUp() override
    {
        vtest::ActorSceneTest::SetUp();
        fighter = TestFighter::create();
        // A fatal failure here makes the framework skip the test body, while TearDown still runs;
        // resetting an empty pointer there does nothing.
        ASSERT_TRUE(fighter);
        _field->addChild(fighter.get());
    }
    void TearDown() override
    {
        // The fixture's reference is given up before the base class takes the scene down.
        fighter.reset();
        vtest::ActorSceneTest::TearDown();
    }
    void frames(float seconds)
    {
        // Rounds to the nearest whole frame. Without the 0.5, a quotient that comes out as 5.99 in
        // floating point would run five frames where six are meant.
        const int n = static_cast<int>(seconds / _dt + 0.5f);
        for (int i = 0; i < n; ++i) {
            // The director advances first and the fighter's own update follows in the same frame,
            // so both see the same amount of time.
            engine::Director::getInstance().mainLoop(_dt);
            fighter->update(_dt);
        }
    }
    engine::RefPtr<TestFighter> fighter;
};

TEST_F(FighterTest, StatsAndConfigurationAreLoaded)
{
    EXPECT_EQ(fighter->getHp(), 1000);
    EXPECT_EQ(fighter->getMaxHp(), 1000);
    EXPECT_EQ(fighter->getAtk(), 57);
    EXPECT_EQ(fighter->getBaseAtk(), 57);
    EXPECT_EQ(fighter->getDef(), 2);
    EXPECT_EQ(fighter->getSpd(), 300);
    // The reference HP, from which the fall rule measures losses, starts at full HP.
    EXPECT_EQ(fighter->getReferenceHp(), 1000);
    EXPECT_FLOAT_EQ(fighter->getStartFallTime(), 0.05f);
    EXPECT_FLOAT_EQ(fighter->getEndFallTime(), 0.4f);
}

TEST_F(FighterTest, DamageOfEachHit)
{
    // Attack numbers count from 0 like the configuration entries, while hit numbers count from 1.
    struct Case {
        int attack;
        int hit;
        int damage;
    };
    const Case cases[] = {
        {0, 1, 85},                                        // truncate(1.5 x 57)
        {1, 1, 57},                                        // the gap: no entry, atk unchanged
        {99, 1, 57},                                       // absent
        {2, 1, 22},  {2, 2, 57},  {2, 3, 22}, {3, 2, 28},  // a hit the attack lacks falls back to hit 1
        {3, 4, 114}, {5, 1, 171},                          // no hit 1: the entry's damage
    };
    for (const Case& c : cases) EXPECT_EQ(fighter->getDamage(c.attack, c.hit), c.damage) << c.attack << "/" << c.hit;
}

TEST_F(FighterTest, AttackFlagsFollowTheCurrentAttackAndHit)
{
    // Before any attack is set the flag queries must cope with a null current attack and answer
    // false.
    EXPECT_FALSE(fighter->isBlockableAttacking());
    EXPECT_FALSE(fighter->isFallAttacking());
    EXPECT_EQ(fighter->getCurAttack(), nullptr);
    fighter->setCurrentAttack(0, false);
    EXPECT_TRUE(fighter->isBlockableAttacking());
    EXPECT_FALSE(fighter->isSpecialAttacking());
    // Setting an attack starts it at hit 0, which is no real hit. The attack-wide hurt flag
    // already applies, whereas the fall flag is looked up for each hit.
    fighter->setCurrentAttack(4, false);
    EXPECT_TRUE(fighter->isHurtAttacking());
    EXPECT_FALSE(fighter->isFallAttacking());  // hit 0
    fighter->setCurrentHit(1);
    EXPECT_FALSE(fighter->isFallAttacking());
    // Hit 2 has no override and so takes the attack-wide fall flag that hit 1 switched off.
    fighter->setCurrentHit(2);
    EXPECT_TRUE(fighter->isFallAttacking());
    fighter->setCurrentAttack(5, false);
    EXPECT_TRUE(fighter->isSpecialAttacking());
    // The number of a gap is accepted as the current attack although no entry stands behind it,
    // hence the null entry and the false flag.
    fighter->setCurrentAttack(1, false);
    EXPECT_EQ(fighter->getCurAttack(), nullptr);
    EXPECT_FALSE(fighter->isBlockableAttacking());
    fighter->setCurrentAttack(-5, false);  // ignored
    EXPECT_EQ(fighter->getCurrentAttack(), 1);
}

TEST_F(FighterTest, DamageWindowWithinAndBeyondTwoSeconds)
{
    frames(0.1f);
    // A fall is due once the loss from the reference HP reaches a tenth of the maximum, 100 of
    // 1000 here. This blow alone falls short of it.
    fighter->takeDamage(60);
    frames(1.0f);
    fighter->takeDamage(45);
    EXPECT_TRUE(fighter->isFalling());  // 105 >= 100 within the window

    fighter->healFully();
    // Healing and resetting bring the reference back to 1000, so the second half starts without
    // the losses of the first.
    fighter->resetDamageWindow();
    frames(0.1f);
    fighter->takeDamage(60);
    frames(2.5f);  // the window closed: the 60 are forgotten
    // When the window closes the reference moves down to the current HP, 1000 - 60. The next 45
    // are measured from 940 and stay under 100.
    EXPECT_EQ(fighter->getReferenceHp(), 940);
    fighter->takeDamage(45);
    EXPECT_FALSE(fighter->isFalling());
    frames(0.1f);
    // The HP falls from 895 to 840, and 940 - 840 is exactly 100; the limit itself already counts
    // as a fall.
    fighter->takeDamage(55);  // 100 within the new window
    EXPECT_TRUE(fighter->isFalling());
}

TEST_F(FighterTest, HealingOpensAWindowAndLowersTheMeasuredLoss)
{
    vtest::setHp(*fighter, 900);
    // Fixes the reference at 900 before the healing to 950, so the 50 regained points work as a
    // cushion.
    fighter->resetDamageWindow();
    vtest::setHp(*fighter, 950);
    frames(0.5f);
    fighter->takeDamage(120);
    EXPECT_FALSE(fighter->isFalling());  // 70 below the reference
    // The HP goes from 830 to 800, which is 100 below the reference of 900, although 150 points of
    // damage were dealt.
    fighter->takeDamage(30);
    EXPECT_TRUE(fighter->isFalling());
}

}  // namespace
}  // namespace vellmoor
