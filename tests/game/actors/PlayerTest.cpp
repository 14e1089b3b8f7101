/*
 * Sends control messages and enemy hits to a real hero and follows its states, stats, buffs and
 * attack numbers. Heroes are made from the shipped configurations, with costumes and skill levels
 * read from the save data, so a test that needs special values writes them before makeHero. After
 * that a test sends a message, steps frames until a state or time is reached, and compares. Where
 * exact numbers matter, patchStats overwrites single stats first. Tests that go through several
 * attacks return the hero to idle with clearAttack and changeState in between.
 */
#include <gtest/gtest.h>

#include "engine/base/ContentError.h"
#include "engine/io/FileUtils.h"
#include "engine/text/Label.h"
#include "tests/game/actors/PlayerTestSupport.h"
#include "tests/game/actors/StatsPatch.h"

namespace vellmoor {
namespace {

using vtest::DummyActor;

class PlayerTest : public vtest::PlayerSceneTest {
protected:
    // The labels the hero has put on the field.
    std::vector<std::string> labels() const
    {
        std::vector<std::string> texts;
        for (const auto& child : _field->getChildren()) {
            // The field also holds the hero and any targets, so the cast picks out the labels;
            // their order is that of the field's children.
            if (const auto* label = dynamic_cast<const engine::Label*>(child.get()))
                texts.push_back(label->getString());
        }
        return texts;
    }
};

TEST_F(PlayerTest, EveryClassIsCreatedIdleWithItsStatsAndSounds)
{
    const std::pair<PlayerType, const char*> classes[] = {{PlayerType::Swordman, "sm"},
                                                          {PlayerType::Warrius, "wr"},
                                                          {PlayerType::Mage, "mg"},
                                                          {PlayerType::BladeDancer, "bd"},
                                                          {PlayerType::Archer, "ar"}};
    for (const auto& [type, stem] : classes) {
        Player* p = makeHero(type);
        EXPECT_EQ(p->getType(), type);
        EXPECT_EQ(p->getSkeletonName(), Commons::getPlayerName(type));
        EXPECT_TRUE(p->isInState(PlayerIdle::getInstance()));
        EXPECT_GT(p->getMaxHp(), 0);
        EXPECT_EQ(p->getHp(), p->getMaxHp());
        EXPECT_EQ(p->getReferenceHp(), p->getMaxHp());
        EXPECT_GT(p->getAtk(), 0);
        // A sound name is the class stem followed by a two-digit number, 01 for the first attack
        // and 19 for dying.
        EXPECT_EQ(p->getSound(PlayerSfx::Attack1), std::string(stem) + "01");
        EXPECT_EQ(p->getSound(PlayerSfx::Die), std::string(stem) + "19");
        // -1 stands for no attack, since 0 is already the first combo attack.
        EXPECT_EQ(p->getCurrentAttack(), -1);
        EXPECT_GT(p->getJumpAttack1End(), 0.0f);
        p->removeFromParent();
    }
    // A value outside the known types yields null and no default hero.
    EXPECT_EQ(Player::createWithType(static_cast<PlayerType>(9)), nullptr);
}

TEST_F(PlayerTest, AConfigurationWithoutSoundsOrAttacksIsAPackagingError)
{
    makeHero(PlayerType::Warrius);
    engine::PropertyMap config = engine::FileUtils::shared().readPropertyMap("configs/players/warrius.plist");
    for (const char* key : {"sfxAlias", "attacks"}) {
        // Each round breaks a fresh copy, so just one key is missing at a time and the error can
        // be tied to it.
        engine::PropertyMap broken = config;
        broken.erase(key);
        try {
            hero->loadConfigs(broken);
            // Unlike FAIL this does not leave the test, so the second key is still tried.
            ADD_FAILURE() << key;
        } catch (const engine::ContentError& error) {
            // The map is handed over directly, yet the message has to name the file the hero's
            // class is configured from.
            EXPECT_NE(std::string(error.what()).find("configs/players/warrius.plist"), std::string::npos) << key;
            EXPECT_NE(std::string(error.what()).find(key), std::string::npos) << key;
        }
    }
}

TEST_F(PlayerTest, TheWornCostumeAddsItsBonusAndSkin)
{
    // The bonuses come from the costume manager's table, costume 0's included.
    const CostumeManager& costumes = CostumeManager::getInstance();
    const Costume& base = *costumes.findCostume(PlayerType::Warrius, 0);
    const Costume& worn = *costumes.findCostume(PlayerType::Warrius, 2);
    Player* plain = makeHero(PlayerType::Warrius);
    // Subtracting costume 0's bonus leaves the bare stats, to which the worn costume's bonus is
    // added below. Using the plain hero's stats as they stand would count costume 0 as well.
    const int hp0 = plain->getMaxHp() - base.hp, atk0 = plain->getAtk() - base.atk, def0 = plain->getDef() - base.def,
              spd0 = plain->getSpd() - base.spd;
    EXPECT_EQ(plain->getSkeletonIndex(), 0);
    plain->removeFromParent();

    // One number for each class in the order of the types, so the 2 belongs to Warrius. It is
    // written before makeHero, which dresses the hero.
    SaveManager::getInstance().setIntVec(SaveKey::PlayerCostumes, {0, 2, 0, 0, 0});
    Player* dressed = makeHero(PlayerType::Warrius);
    EXPECT_EQ(dressed->getSkeletonIndex(), 2);
    // Skins are numbered from 1 and costumes from 0, so costume 2 wears skin_3.
    EXPECT_EQ(dressed->getSkeleton()->getSkinName(), "skin_3");
    EXPECT_EQ(dressed->getMaxHp(), hp0 + worn.hp);
    EXPECT_EQ(dressed->getHp(), dressed->getMaxHp());
    EXPECT_EQ(dressed->getAtk(), atk0 + worn.atk);
    // The bonus goes into the base attack as well as the current one.
    EXPECT_EQ(dressed->getBaseAtk(), atk0 + worn.atk);
    EXPECT_EQ(dressed->getDef(), def0 + worn.def);
    EXPECT_EQ(dressed->getSpd(), spd0 + worn.spd);
    EXPECT_EQ(dressed->getReferenceHp(), dressed->getMaxHp());
}

TEST_F(PlayerTest, SkillLevelsScaleTheDamageOfUpgradableAttacks)
{
    const SkillManager& skills = SkillManager::getInstance();
    // The two skills chosen must differ in this property, or the comparisons below would prove
    // nothing.
    ASSERT_TRUE(skills.getSkill(2).isUpgradable());
    ASSERT_FALSE(skills.getSkill(0).isUpgradable());
    SaveManager::getInstance().loadData(PlayerType::Warrius);
    // The list is indexed by skill number, which is also the attack number: skill 2 is at level 3,
    // skill 13 at level 1.
    SaveManager::getInstance().setIntVec(SaveKey::SkillLevels, {0, 0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    Player* p = makeHero(PlayerType::Warrius);
    // The qualified call bypasses the player's override and gives the damage before the skill
    // level is applied.
    EXPECT_EQ(p->getDamage(2, 1), Player::skillDamage(p->Fighter::getDamage(2, 1), skills.getSkill(2).getDamage(3)));
    EXPECT_EQ(p->getDamage(0, 1), p->Fighter::getDamage(0, 1));  // not upgradable: unchanged
    EXPECT_EQ(p->getDamage(13, 1), Player::skillDamage(p->Fighter::getDamage(13, 1), skills.getSkill(13).getDamage(1)));
    // An attack missing from the table gives plain atk, with no skill scaling on top.
    EXPECT_EQ(p->getDamage(40, 1), p->getAtk());
}

TEST_F(PlayerTest, ASkillsDamageIsTheBaseTimesThePercentThenAHundredth)
{
    // Single precision, truncated; the product comes first, so no tenth of
    // a point is lost where percent / 100 has no exact float (1.3, 1.56).
    const struct {
        int base;
        int percent;
        // The pair 99 and 150 is the one with a fraction to drop: 14850 / 100 is 148.5 and gives
        // 148. The others come out whole, and a result one lower would reveal a rounding loss.
        int damage;
    } cases[] = {{90, 130, 117},  {170, 130, 221}, {75, 156, 117}, {150, 156, 234},
                 {100, 110, 110}, {99, 150, 148},  {0, 130, 0},    {1000, 100, 1000}};
    for (const auto& c : cases) {
        EXPECT_EQ(Player::skillDamage(c.base, c.percent), c.damage) << c.base << " at " << c.percent << " %";
    }
}

TEST_F(PlayerTest, TheComboGrowsWithTheUnlockLevelsOfSkills3And4)
{
    std::vector<Skill> skills(14);
    skills[3].lvlUnlock = 5;
    skills[4].lvlUnlock = 10;
    // Three presses are there from the start, and each of the two skills adds one as soon as its
    // unlock level is reached: with 5 and 10, level 5 gives 4 and level 10 gives 5.
    const std::pair<int, int> cases[] = {{1, 3}, {4, 3}, {5, 4}, {7, 4}, {10, 5}, {50, 5}};
    for (const auto& [level, combo] : cases) EXPECT_EQ(Player::computeMaxCombo(level, skills), combo) << level;
    // The loaded skill table's unlock levels decide it for a hero.
    const std::vector<Skill>& table = SkillManager::getInstance().getSkills();
    // Tries the shipped table at the lowest level and exactly at both unlock levels, where an
    // off-by-one would show.
    for (int level : {1, table[3].lvlUnlock, table[4].lvlUnlock}) {
        EXPECT_EQ(makeHero(PlayerType::Warrius, level)->getMaxCombo(), Player::computeMaxCombo(level, table)) << level;
        hero->removeFromParent();
    }
}

TEST_F(PlayerTest, MaxCombo3IgnoresTheFourthAndFifthPress)
{
    makeHero(PlayerType::Warrius, 1);
    ASSERT_EQ(hero->getMaxCombo(), 3);
    std::vector<int> attacks;
    // A press every 0.2 s (past the input lock), then 3 s more.
    for (int f = 0; f < 5 * 12 + 180; ++f) {
        // Twelve frames make 0.2 s, so the five presses fall on frames 0, 12, 24, 36 and 48.
        if (f % 12 == 0 && f < 5 * 12) send(MessageType::Attack);
        step();
        // Stores a number when it changes, so an attack lasting many frames appears once.
        if (attacks.empty() || attacks.back() != hero->getCurrentAttack()) attacks.push_back(hero->getCurrentAttack());
    }
    // Drops the idle stretches. Had the fourth or fifth press started a new combo, a second 0
    // would remain in the list.
    attacks.erase(std::remove(attacks.begin(), attacks.end(), -1), attacks.end());
    EXPECT_EQ(attacks, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(hero->isInState(PlayerIdle::getInstance()));
    EXPECT_EQ(hero->getQueuedAttacks(), 0);
    EXPECT_EQ(hero->getComboIndex(), -1);
    EXPECT_FLOAT_EQ(hero->getSkeleton()->getTimeScale(), 1.0f);
}

TEST_F(PlayerTest, PressesAreLockedBrieflyAndIgnoredDuringOtherAttacks)
{
    makeHero(PlayerType::Warrius, 1);
    send(MessageType::Attack);
    send(MessageType::Attack);  // inside the lock
    // The second press came in the same frame as the first and left no trace in the queue.
    EXPECT_EQ(hero->getQueuedAttacks(), 1);
    EXPECT_TRUE(hero->isAttackInputLocked());
    run(0.15f);
    EXPECT_FALSE(hero->isAttackInputLocked());

    // Ends the combo attack by hand, so that the skill starts from idle with nothing queued.
    hero->clearAttack();
    hero->changeState(PlayerIdle::getInstance());
    EXPECT_TRUE(send(MessageType::Skill1));
    EXPECT_EQ(hero->getCurrentAttack(), 9);
    EXPECT_TRUE(send(MessageType::Attack));  // handled, but not queued
    EXPECT_EQ(hero->getQueuedAttacks(), 0);
    ASSERT_TRUE(runUntil(PlayerIdle::getInstance()));
    // Gives a wrongly remembered press time to start an attack after the skill has ended.
    run(0.2f);
    EXPECT_TRUE(hero->isInState(PlayerIdle::getInstance()));
    EXPECT_EQ(hero->getCurrentAttack(), -1);
}

TEST_F(PlayerTest, PercentageOperations)
{
    makeHero();
    run(0.02f);
    // A maximum that does not divide evenly makes the rounding visible: 2 % of 1234 is 24.68 and
    // heals 25.
    vtest::patchStats(*hero, {.maxHp = 1234, .hp = 1000});
    hero->increaseHpPercent(2.0f, true);  // truncate(0.5 + 24.68)
    EXPECT_EQ(hero->getHp(), 1025);
    EXPECT_EQ(labels(), std::vector<std::string>{"25"});
    // The number just shown is the field's newest child, hence the look at the back of the list.
    const auto* label = dynamic_cast<const engine::Label*>(_field->getChildren().back().get());
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isBitmapFont());  // the shipped "digit.fnt"
    EXPECT_EQ(label->getColor(), engine::ColorRGB(0, 255, 0));
    // Valid percentages lie above 0 and go up to and including 100. All five operations must
    // ignore the rest, and the label count shows that no number is displayed either.
    for (float bad : {0.0f, -5.0f, 100.5f}) {
        hero->increaseHpPercent(bad, true);
        hero->decreaseHpPercent(bad, true);
        hero->increaseAtkPercent(bad);
        hero->increaseDefPercent(bad);
        hero->decreaseDefPercent(bad);
    }
    EXPECT_EQ(hero->getHp(), 1025);
    EXPECT_EQ(labels().size(), 1u);
    hero->increaseHpPercent(100.0f, false);
    // Healing stops at the maximum; 1025 + 1234 would go past it.
    EXPECT_EQ(hero->getHp(), 1234);
    hero->decreaseHpPercent(100.0f, false);
    EXPECT_EQ(hero->getHp(), 0);

    vtest::patchStats(*hero, {.atk = 57});
    hero->increaseAtkPercent(50.0f);
    // Attack is truncated where healing is rounded: 57 + 28.5 gives 85 and not 86.
    EXPECT_EQ(hero->getAtk(), 85);
    vtest::patchStats(*hero, {.def = 10});
    hero->increaseDefPercent(50.0f);
    EXPECT_EQ(hero->getDef(), 15);
    hero->decreaseDefPercent(100.0f);
    // The 100 % is taken from the unraised def of 10 and not from the current 15, so 5 remain. A
    // second decrease would reach -5 and is held at 0.
    EXPECT_EQ(hero->getDef(), 5);
    hero->decreaseDefPercent(100.0f);
    EXPECT_EQ(hero->getDef(), 0);
}

TEST_F(PlayerTest, ProtectTwiceWithinFiveSecondsRaisesAndLowersDefOnce)
{
    makeHero();
    vtest::patchStats(*hero, {.def = 10});
    vtest::patchStats(*hero, {.maxHp = 1000, .hp = 500});
    int ended = 0;
    // The callback writes to a local by reference, so the buff has to end before the test does; it
    // runs out within the frames below.
    hero->setBuff(PlayerBuff::Protect, [&ended] { ++ended; });
    EXPECT_EQ(hero->getDef(), 15);
    ASSERT_TRUE(hero->hasBuff(PlayerBuff::Protect));
    run(3.0f);
    hero->setBuff(PlayerBuff::Protect, [&ended] { ++ended; });
    // A second Protect does not add another 5 to the 15 already reached.
    EXPECT_EQ(hero->getDef(), 15);
    run(4.9f);
    // 7.9 s after the first buff and 4.9 s after the second: still active, so the second call
    // restarted the five seconds.
    EXPECT_EQ(hero->getDef(), 15);
    EXPECT_TRUE(hero->hasBuff(PlayerBuff::Protect));
    run(0.2f);
    EXPECT_EQ(hero->getDef(), 10);
    EXPECT_FALSE(hero->hasBuff(PlayerBuff::Protect));
    // Two callbacks were handed over but one buff ended, so just one of them may run.
    EXPECT_EQ(ended, 1);
    EXPECT_GT(hero->getHp(), 500);  // it healed 2 % a second meanwhile
}

TEST_F(PlayerTest, SlowAndBurn)
{
    makeHero();
    vtest::patchStats(*hero, {.spd = 300});
    hero->setBuff(PlayerBuff::Slow);
    // Slowing takes a fixed 200 off the speed and does not scale it.
    EXPECT_EQ(hero->getSpd(), 100);
    run(5.1f);
    EXPECT_EQ(hero->getSpd(), 300);
    EXPECT_FALSE(hero->hasBuff(PlayerBuff::Slow));

    vtest::patchStats(*hero, {.spd = 150});  // would go below 0: unchanged
    hero->setBuff(PlayerBuff::Slow);
    EXPECT_EQ(hero->getSpd(), 150);
    run(5.1f);
    // Adding 200 back regardless would give 350; the end of the buff undoes no more than was
    // really taken.
    EXPECT_EQ(hero->getSpd(), 150);  // and it ends with the speed it had

    // With a single point left, the first burn tick empties the HP, and the idle state afterwards
    // shows that the burn does not lead to the dying state.
    vtest::setHp(*hero, 1);
    hero->setBuff(PlayerBuff::Burn);
    run(1.1f);
    EXPECT_EQ(hero->getHp(), 0);
    EXPECT_TRUE(hero->isInState(PlayerIdle::getInstance()));  // the burn changes no state
    run(4.1f);
    EXPECT_FALSE(hero->hasBuff(PlayerBuff::Burn));
}

TEST_F(PlayerTest, OrdinaryHitsNeverInterruptButATenthOfMaxHpInTwoSecondsFells)
{
    makeHero();
    DummyActor* enemy = makeTarget(480.0f, nullptr);
    hero->setFullHp(10000);
    // Moves the reference up to the new 10000, so losses are measured from there.
    hero->resetDamageWindow();
    vtest::patchStats(*hero, {.def = 0});
    // With a spread of 5 % a hit costs 285 to 315. Three hits stay at or below 945 and four reach
    // at least 1140, so the fall at 1000 comes with the fourth whatever is drawn.
    enemy->raw = 300;  // about 3 % of maxHp a hit
    send(MessageType::Attack);
    step();
    ASSERT_TRUE(hero->isInState(PlayerAttack::getInstance()));
    EXPECT_TRUE(hitHero(enemy, 0, 1));
    EXPECT_TRUE(hero->isInState(PlayerAttack::getInstance()));
    EXPECT_LT(hero->getHp(), 10000);
    EXPECT_EQ(labels().size(), 1u);
    // The enemy's attack and hit number identify a blow, which is why the later calls count the
    // hit number up.
    EXPECT_FALSE(hitHero(enemy, 0, 1));  // the same hit again
    step();
    EXPECT_TRUE(hitHero(enemy, 0, 2));
    step();
    EXPECT_TRUE(hitHero(enemy, 0, 3));
    EXPECT_TRUE(hero->isInState(PlayerAttack::getInstance()));
    step();
    EXPECT_TRUE(hitHero(enemy, 0, 4));  // about 12 % within 2 s
    EXPECT_TRUE(hero->isInState(PlayerFall::getInstance()));
    EXPECT_TRUE(hero->isInvincible());
    // Falling also drops the attack the hero was in the middle of.
    EXPECT_EQ(hero->getCurrentAttack(), -1);
    // Falling: hits are ignored.
    const int hp = hero->getHp();
    // The hit number is new, so the refusal comes from the fall and not from the check for
    // repeated hits.
    EXPECT_FALSE(hitHero(enemy, 0, 5));
    EXPECT_EQ(hero->getHp(), hp);
}

TEST_F(PlayerTest, AFallingHitFellsTheHeroWhoSlidesAwayAndBlinks)
{
    makeHero();
    DummyActor* enemy = makeTarget(480.0f, nullptr);
    enemy->fallAttack = true;
    // A single point of damage is far from a tenth of the maximum, so the fall must come from the
    // enemy's fall flag.
    enemy->raw = 1;
    EXPECT_TRUE(hitHero(enemy, 2, 1));
    ASSERT_TRUE(hero->isInState(PlayerFall::getInstance()));
    EXPECT_FALSE(hero->isFacingLeft());  // towards an enemy that faces left
    const float x0 = hero->getPositionX();
    ASSERT_TRUE(runUntil(PlayerIdle::getInstance(), 3.0f));
    // startFallTime 0.05 to endFallTime 0.4 at Commons::tuning().FallMove per second, away from the enemy.
    EXPECT_NEAR(x0 - hero->getPositionX(), 0.35f * static_cast<float>(Commons::tuning().FallMove), 10.0f);
    // Getting up does not end the invincibility: it lasts while the hero blinks, for about two
    // seconds in the idle state.
    EXPECT_TRUE(hero->isInvincible());
    EXPECT_FALSE(hitHero(enemy, 2, 2));
    run(2.1f);
    EXPECT_FALSE(hero->isInvincible());
    EXPECT_TRUE(hero->isVisible());
    EXPECT_TRUE(hitHero(enemy, 2, 3));
}

TEST_F(PlayerTest, AttackingWhileBlinkingEndsTheBlinkTwoSecondsAfterGettingUp)
{
    makeHero();
    DummyActor* enemy = makeTarget(480.0f, nullptr);
    enemy->fallAttack = true;
    enemy->raw = 1;
    ASSERT_TRUE(hitHero(enemy, 2, 1));
    ASSERT_TRUE(runUntil(PlayerIdle::getInstance(), 3.0f));
    ASSERT_TRUE(hero->isInvincible());
    // Single attacks, each back to idle, for longer than the blink.
    float t = 0.0f;
    for (; t < 2.1f; t += _dt) {
        // Attacks only from idle, so the hero keeps leaving and re-entering that state. The blink
        // must run on time alone and neither stop nor start over with it.
        if (hero->isInState(PlayerIdle::getInstance())) send(MessageType::Attack);
        step();
    }
    EXPECT_FALSE(hero->isInvincible());
    EXPECT_TRUE(hero->isVisible());
}

TEST_F(PlayerTest, SpecialWorksDuringTheFallAndEndsInvincibility)
{
    makeHero();
    DummyActor* enemy = makeTarget(480.0f, nullptr);
    enemy->fallAttack = true;
    hitHero(enemy, 2, 1);
    ASSERT_TRUE(hero->isInState(PlayerFall::getInstance()));
    // The fall refuses a jump but lets the special attack through.
    EXPECT_FALSE(send(MessageType::Jump));
    EXPECT_TRUE(send(MessageType::Special));
    EXPECT_TRUE(hero->isInState(PlayerAttack::getInstance()));
    EXPECT_EQ(hero->getCurrentAttack(), 13);
    EXPECT_FALSE(hero->isInvincible());
    EXPECT_FALSE(send(MessageType::Special));  // not during a special attack
    EXPECT_FALSE(send(MessageType::Jump));
    // Invincibility is over by now, so the refusal comes from the special attack itself.
    EXPECT_FALSE(hitHero(enemy, 2, 2));  // a special attack ignores hits
}

TEST_F(PlayerTest, AKillingHitMeansDeathAndSaveMeRevives)
{
    makeHero();
    DummyActor* enemy = makeTarget(480.0f, nullptr);
    // Far above the hero's HP, so the blow kills whatever the def and the random spread are.
    enemy->raw = 1000000;
    EXPECT_TRUE(hitHero(enemy, 0, 1));
    EXPECT_EQ(hero->getHp(), 0);
    ASSERT_TRUE(hero->isInState(PlayerDie::getInstance()));
    EXPECT_TRUE(hero->isPaused());
    EXPECT_FALSE(send(MessageType::Special));
    // Time still passes for a paused hero, and the dying animation can finish.
    run(1.3f);
    EXPECT_TRUE(hero->isDead());
    EXPECT_TRUE(hero->isInState(PlayerDie::getInstance()));

    // HP is given back first, since saveMe is expected to end the dying state and the pause and to
    // leave the HP as it is.
    hero->increaseHpPercent(50.0f, false);
    hero->saveMe();
    EXPECT_FALSE(hero->isDead());
    EXPECT_FALSE(hero->isPaused());
    EXPECT_TRUE(hero->isInState(PlayerIdle::getInstance()));
    EXPECT_EQ(hero->getHp(), hero->getMaxHp() / 2);
}

TEST_F(PlayerTest, TheAirAttackWindowEdges)
{
    struct Case {
        float pressAt;
        bool attacks;
    };
    // The margins allow for the wait loop running past the wanted time by up to one frame, about
    // 0.017 s: a press at End - 0.02 still falls inside, one at Start - 0.03 still before.
    const Case cases[] = {{Commons::tuning().AttackJumpStart - 0.03f, false},
                          {Commons::tuning().AttackJumpStart + 0.02f, true},
                          {Commons::tuning().AttackJumpEnd - 0.02f, true},
                          {Commons::tuning().AttackJumpEnd + 0.03f, false}};
    makeHero();
    for (const Case& c : cases) {
        hero->clearAttack();
        hero->changeState(PlayerIdle::getInstance());
        ASSERT_TRUE(send(MessageType::Jump));
        ASSERT_TRUE(hero->isInState(PlayerJump::getInstance()));
        while (hero->getStateTime() < c.pressAt) step();
        EXPECT_EQ(send(MessageType::Attack), c.attacks) << c.pressAt;
        EXPECT_EQ(hero->isInState(PlayerAttackJump::getInstance()), c.attacks) << c.pressAt;
        if (c.attacks) {
            const int attack = hero->getCurrentAttack();
            // Either air attack may be chosen, so the expected animation follows from the number
            // found.
            EXPECT_TRUE(attack == 7 || attack == 8);
            EXPECT_EQ(currentAnimation(), attack == 7 ? "jump_attack1_1" : "jump_attack2_1");
        }
    }
}

TEST_F(PlayerTest, ASecondPressBeforeTheJumpAttackEndPlaysTheSecondPart)
{
    makeHero();
    // The first round presses again straight away, the second waits until the first part's time
    // limit has passed.
    for (bool early : {true, false}) {
        hero->clearAttack();
        hero->changeState(PlayerIdle::getInstance());
        send(MessageType::Jump);
        while (hero->getStateTime() < 0.2f) step();
        ASSERT_TRUE(send(MessageType::Attack));
        const int attack = hero->getCurrentAttack();
        const float end = hero->getJumpAttackEnd();
        EXPECT_FLOAT_EQ(end, attack == 7 ? hero->getJumpAttack1End() : hero->getJumpAttack2End());
        if (!early) {
            while (hero->getStateTime() <= end) step();
        }
        EXPECT_TRUE(send(MessageType::Attack));  // handled either way
        // Starts with the current animation and adds a name at each change, giving the sequence
        // without repeats. The 90 frames are an upper limit in case idle is never reached.
        std::vector<std::string> animations{currentAnimation()};
        for (int f = 0; f < 90 && !hero->isInState(PlayerIdle::getInstance()); ++f) {
            step();
            if (animations.back() != currentAnimation()) animations.push_back(currentAnimation());
        }
        const std::string first = attack == 7 ? "jump_attack1_1" : "jump_attack2_1";
        const std::string second = attack == 7 ? "jump_attack1_2" : "jump_attack2_2";
        if (early) {
            EXPECT_EQ(animations, (std::vector<std::string>{first, second, "idle"}));
        } else {
            // The late press is reported as handled but has no effect: the first part leads
            // directly back to idle.
            EXPECT_EQ(animations, (std::vector<std::string>{first, "idle"}));
        }
    }
}

TEST_F(PlayerTest, TheMageDashesExactly600UnitsWithoutABody)
{
    makeHero(PlayerType::Mage);
    for (bool left : {false, true}) {
        hero->clearAttack();
        hero->changeState(PlayerIdle::getInstance());
        // Leaves room for 600 units in both directions.
        hero->setPositionX(1000.0f);
        hero->setFacing(left ? 180.0f : 0.0f);
        run(0.1f);
        ASSERT_TRUE(send(MessageType::Dash));
        EXPECT_EQ(currentAnimation(), "dash");
        EXPECT_FALSE(hero->hasBody());
        // During the dash the hero counts as idle; the attack state begins where the dash ends.
        EXPECT_TRUE(hero->isInState(PlayerIdle::getInstance()));
        ASSERT_TRUE(runUntil(PlayerAttack::getInstance(), 1.0f));
        EXPECT_TRUE(hero->hasBody());
        EXPECT_EQ(hero->getCurrentAttack(), 6);
        // The dash attack steps forward by itself from then on.
        const float moved = hero->getPositionX() - 1000.0f;
        // The tolerance takes in the steps of the frame in which the attack starts.
        EXPECT_NEAR(moved, left ? -600.0f : 600.0f, 20.0f);
    }
    // A jump during the dash gives the body back.
    hero->clearAttack();
    hero->changeState(PlayerIdle::getInstance());
    send(MessageType::Dash);
    EXPECT_TRUE(send(MessageType::Jump));
    EXPECT_TRUE(hero->isBodyEnabled());
    // The jump has to cancel the dash as well, or its end would still start attack 6 in mid-air.
    EXPECT_FALSE(hero->isDashing());
}

TEST_F(PlayerTest, OtherClassesDashAtOnce)
{
    makeHero(PlayerType::Warrius);
    EXPECT_TRUE(send(MessageType::Dash));
    EXPECT_TRUE(hero->isInState(PlayerAttack::getInstance()));
    EXPECT_EQ(hero->getCurrentAttack(), 6);
    // The attack plays at the dash's own speed, with no separate run-up as for the mage.
    EXPECT_FLOAT_EQ(hero->getSkeleton()->getTimeScale(), Commons::tuning().TimeScaleDash);
}

TEST_F(PlayerTest, TurningDuringComboAttacksButNotDuringSkills)
{
    makeHero();
    send(MessageType::Attack);
    step();
    ASSERT_EQ(hero->getCurrentAttack(), 0);
    // Past the attack's own forward step.
    while (hero->getStateTime() < 0.2f) step();
    const float x0 = hero->getPositionX();
    send(MessageType::MoveLeft);
    // Turning does not interrupt the combo attack; the hero walks at the AttackMove speed while it
    // plays.
    EXPECT_TRUE(hero->isInState(PlayerAttack::getInstance()));
    run(0.1f);
    EXPECT_TRUE(hero->isFacingLeft());
    EXPECT_NEAR(x0 - hero->getPositionX(), 0.1f * static_cast<float>(Commons::tuning().AttackMove), 1.0f);

    // A direction holds until Stop arrives. Without it the old MoveLeft would carry over into the
    // part with the skill.
    send(MessageType::Stop);
    hero->clearAttack();
    hero->setFacing(0.0f);
    hero->changeState(PlayerIdle::getInstance());
    send(MessageType::Skill1);
    while (hero->getStateTime() < 0.5f) step();
    // Measured late enough in the skill that its own movement is over, since the position is then
    // compared without a tolerance.
    const float x1 = hero->getPositionX();
    send(MessageType::MoveLeft);
    run(0.1f);
    EXPECT_FALSE(hero->isFacingLeft());
    EXPECT_FLOAT_EQ(hero->getPositionX(), x1);
}

TEST_F(PlayerTest, RunningStartsStopsAndMoves)
{
    makeHero();
    vtest::patchStats(*hero, {.spd = 300});
    send(MessageType::MoveRight);
    step();
    EXPECT_TRUE(hero->isInState(PlayerIdleToRun::getInstance()));
    ASSERT_TRUE(runUntil(PlayerRun::getInstance(), 1.0f));
    const float x0 = hero->getPositionX();
    run(0.5f);
    // 300 units a second for half a second; the tolerance is a little more than one frame's step
    // of 5 units.
    EXPECT_NEAR(hero->getPositionX() - x0, 150.0f, 6.0f);
    send(MessageType::MoveLeft);
    step();
    EXPECT_TRUE(hero->isFacingLeft());
    send(MessageType::Stop);
    step();
    EXPECT_TRUE(hero->isInState(PlayerRunToIdle::getInstance()));
    ASSERT_TRUE(runUntil(PlayerIdle::getInstance(), 1.0f));
    // Stopping keeps the last direction and does not turn the hero back.
    EXPECT_TRUE(hero->isFacingLeft());
    // Releasing the button means nothing when no charge is held, so the message is not handled.
    EXPECT_FALSE(send(MessageType::AttackRelease));
}

TEST_F(PlayerTest, ChargeAndRelease)
{
    makeHero();
    ASSERT_TRUE(send(MessageType::Charge));
    EXPECT_TRUE(hero->isInState(PlayerCharge::getInstance()));
    // While the charge builds up, an ordinary attack is refused.
    EXPECT_FALSE(send(MessageType::Attack));
    ASSERT_TRUE(runUntil(PlayerCharging::getInstance(), 1.0f));
    send(MessageType::MoveLeft);
    step();
    EXPECT_TRUE(hero->isFacingLeft());
    EXPECT_TRUE(send(MessageType::AttackRelease));
    EXPECT_TRUE(hero->isInState(PlayerAttack::getInstance()));
    // The release starts attack 5 whichever way the hero was turned while charging.
    EXPECT_EQ(hero->getCurrentAttack(), 5);
    EXPECT_EQ(currentAnimation(), "charge_attack");
}

}  // namespace
}  // namespace vellmoor
