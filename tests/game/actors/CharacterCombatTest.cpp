#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/text/Label.h"
#include "game/actors/BloodTextPool.h"
#include "game/actors/MessageDispatcher.h"
#include "game/common/GameEvents.h"
#include "tests/game/actors/ActorTestSupport.h"
#include "tests/game/actors/StatsPatch.h"

namespace vellmoor {
namespace {

using vtest::DummyActor;
using vtest::RecordingState;

// The largest draw below 1 of the shared generator (24 random bits).
constexpr float _highestDraw = 16777215.0f / 16777216.0f;

TEST(DamageFormulaTest, SpreadDefenceAndRatioInSinglePrecision)
{
    struct Case {
        int raw;
        float r;
        int def;
        float ratio;
        int loss;
    };
    const Case cases[] = {
        {100, 0.0f, 0, 1.0f, 95},   {100, 0.0f, 10, 1.0f, 73}, {100, _highestDraw, 0, 1.0f, 104},
        {100, 0.5f, 0, 1.0f, 100},  {100, 0.0f, 0, 0.5f, 47},  {0, 0.7f, 0, 1.0f, 0},
        {1000, 0.0f, 5, 1.0f, 826}, {3, 0.0f, 0, 1.0f, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Character::computeDamage(c.raw, c.r, c.def, c.ratio), c.loss)
            << c.raw << " r " << c.r << " def " << c.def << " ratio " << c.ratio;
    }
}

TEST(AttackerTableTest, RecordsMatchBySerialNotByAddress)
{
    AttackerTable table;
    auto* sameAddress = reinterpret_cast<Character*>(0x1000);
    table.add(7, sameAddress, 0, 1);
    // A later actor at the same address carries another serial.
    EXPECT_TRUE(table.contains(7, 0, 1));
    EXPECT_FALSE(table.contains(8, 0, 1));
    table.remove(8, 0, 1);
    table.remove(8);
    EXPECT_EQ(table.size(), 1u);

    table.add(7, sameAddress, 0, 2);
    table.add(9, sameAddress, 3, 1);
    EXPECT_EQ(table.records().back().serial, 9u);
    table.remove(7, 0, 1);
    EXPECT_TRUE(table.contains(7, 0, 2));
    table.remove(7, 0, 2);  // the last hit of the record: the record goes
    EXPECT_EQ(table.find(7), nullptr);
    table.remove(9);
    EXPECT_TRUE(table.empty());
}

TEST(AttackerTableTest, ARecordThatEmptiesLeavesTheOrderOfTheOthersAndItsSlotStartsClean)
{
    AttackerTable table;
    auto* a = reinterpret_cast<Character*>(0x1000);
    auto* b = reinterpret_cast<Character*>(0x2000);
    auto* c = reinterpret_cast<Character*>(0x3000);
    table.add(1, a, 0, 1);
    table.add(1, a, 0, 1);  // the same hit once
    table.add(2, b, 2, 1);
    table.add(3, c, 1, 1);
    table.add(1, a, 0, 2);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.records()[0].hits.size(), 2u);

    // The oldest record goes; the others keep their order, the newest stays last.
    table.remove(1);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.records()[0].serial, 2u);
    EXPECT_EQ(table.records()[1].serial, 3u);
    EXPECT_EQ(table.last(), c);

    // A new attacker takes a freed slot with none of the old hits.
    table.add(4, a, 5, 5);
    EXPECT_EQ(table.last(), a);
    EXPECT_FALSE(table.contains(4, 0, 1));
    EXPECT_FALSE(table.contains(4, 0, 2));
    EXPECT_FALSE(table.contains(1, 0, 2));
    EXPECT_TRUE(table.contains(4, 5, 5));
    EXPECT_EQ(table.records().back().hits.size(), 1u);

    // The middle one empties hit by hit.
    table.remove(3, 1, 2);  // not a hit it took: nothing happens
    EXPECT_EQ(table.size(), 3u);
    table.remove(3, 1, 1);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.records()[0].serial, 2u);
    EXPECT_EQ(table.records()[1].serial, 4u);
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.last(), nullptr);
    table.add(5, b, 0, 1);
    EXPECT_FALSE(table.contains(5, 2, 1));
    EXPECT_EQ(table.size(), 1u);
}

class CharacterCombatTest : public vtest::ActorSceneTest {
protected:
    // attacker at 0 facing right, target 60 units ahead (inside the "hit" box),
    // both idle; the target takes hits through RecordingState.
    void SetUp() override
    {
        vtest::ActorSceneTest::SetUp();
        attacker = spawn(0.0f);
        target = spawn(60.0f);
        attacker->changeState(&attackerState);
        target->changeState(&targetState);
        target->setFullHp(100000);
        attacker->setFullHp(100000);
    }
    int hitsTaken() const
    {
        return static_cast<int>(std::count(targetState.calls.begin(), targetState.calls.end(), "attacked"));
    }
    void swing(const char* animation, bool notify)
    {
        attacker->setCurrentAttack(0, notify);
        attacker->setAnimation(animation, false);
    }

    RecordingState attackerState{"idle", true};
    RecordingState targetState{"idle", true};
    DummyActor* attacker = nullptr;
    DummyActor* target = nullptr;
};

TEST_F(CharacterCombatTest, ABoxUpForSeveralFramesHitsOnceAndASecondRisingEdgeHitsAsHit2)
{
    swing("double", false);
    run(0.25f);  // the box came up at 0.1 s and stayed up
    EXPECT_EQ(attacker->getCurrentHit(), 1);
    EXPECT_EQ(hitsTaken(), 1);
    EXPECT_FALSE(target->isNewAttacker(attacker, 0, 1));

    run(0.4f);  // down at 0.3 s, up again at 0.5 s
    EXPECT_EQ(attacker->getCurrentHit(), 2);
    EXPECT_EQ(hitsTaken(), 2);
    // The second rising edge announced hit 1 as over: only hit 2 is remembered.
    EXPECT_TRUE(target->isNewAttacker(attacker, 0, 1));
    EXPECT_FALSE(target->isNewAttacker(attacker, 0, 2));
    EXPECT_EQ(target->getCurrentAttacker(), attacker);
}

TEST_F(CharacterCombatTest, RestartingTheAttackWithNotifyLetsHit1LandAgain)
{
    swing("swing", false);
    run(0.2f);
    ASSERT_EQ(hitsTaken(), 1);
    swing("swing", true);
    run(0.2f);
    EXPECT_EQ(hitsTaken(), 2);
}

TEST_F(CharacterCombatTest, RestartingWithoutNotifyWaitsForTheNextRisingEdge)
{
    swing("swing", false);
    run(0.2f);
    ASSERT_EQ(hitsTaken(), 1);
    swing("double", false);
    run(0.25f);  // hit 1 again: already taken
    EXPECT_EQ(attacker->getCurrentHit(), 1);
    EXPECT_EQ(hitsTaken(), 1);
    run(0.4f);  // hit 2
    EXPECT_EQ(hitsTaken(), 2);
}

TEST_F(CharacterCombatTest, ThinBoxKeepsTestingAndAZeroBoxNeverHits)
{
    swing("shrink", false);
    run(0.4f);  // up at 0.1 s, then 0.5 wide from 0.3 s
    ASSERT_EQ(hitsTaken(), 1);
    EXPECT_FLOAT_EQ(attacker->getAttackBox().width, 0.5f);
    // A second target standing on the thin box is still hit by hit 1.
    DummyActor* second = spawn(0.0f);
    RecordingState secondState("idle", true);
    second->changeState(&secondState);
    second->setFullHp(1000);
    step();
    EXPECT_LT(second->getHp(), 1000);

    // After setCurrentAttack the box is zero: nothing is tested even though the
    // zero box at the attacker's feet lies inside the second target's body.
    attacker->setCurrentAttack(0, true);
    attacker->setCurrentHit(1);
    const int before = second->getHp();
    attacker->checkTargetHit(second);
    EXPECT_EQ(second->getHp(), before);
}

TEST_F(CharacterCombatTest, AnEmptyAttackSlotKeepsTheLastBox)
{
    swing("hold", false);
    run(0.5f);  // up at 0.1 s, slot emptied at 0.3 s
    EXPECT_EQ(attacker->getAttackBox().width, 100.0f);
    EXPECT_EQ(hitsTaken(), 1);
}

TEST_F(CharacterCombatTest, AttackedRecordsTheHitClampsAtZeroAndTintsRed)
{
    vtest::setHp(*target, 50);
    attacker->raw = 1000;
    target->attacked(attacker, 3, 1, 1.0f);
    EXPECT_EQ(target->getHp(), 0);
    EXPECT_FALSE(target->isNewAttacker(attacker, 3, 1));
    EXPECT_EQ(target->getSkeleton()->getColor(), Character::_hitTint);
    EXPECT_GT(Character::_hitTint.g, 0);  // a tint: the figure's colours still show
    run(0.35f);
    EXPECT_EQ(target->getSkeleton()->getColor(), engine::ColorRGB(255, 255, 255));

    // Nothing for no attacker, no attack or hit 0.
    vtest::setHp(*target, 500);
    target->attacked(nullptr, 0, 1, 1.0f);
    target->attacked(attacker, -1, 1, 1.0f);
    target->attacked(attacker, 0, 0, 1.0f);
    EXPECT_EQ(target->getHp(), 500);
}

TEST_F(CharacterCombatTest, AttackedDrawsTheSpreadFromTheSharedGenerator)
{
    attacker->raw = 100;
    for (int hit = 1; hit <= 50; ++hit) {
        vtest::setHp(*target, 1000);
        target->attacked(attacker, 0, hit, 1.0f);
        EXPECT_GE(1000 - target->getHp(), 95);
        EXPECT_LE(1000 - target->getHp(), 104);
    }
}

TEST_F(CharacterCombatTest, TheAttackerIgnoresItsOwnRemovalEvent)
{
    // The target has hit the attacker with (0, 1).
    attacker->addAttacker(target, 0, 1);
    target->addAttacker(attacker, 0, 1);
    AttackInfo own{1, 0, attacker, attacker->getSerial()};
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(GameEvents::AttackerRemoved, &own);
    // The target forgot the attacker's hit; the attacker kept what the target did.
    EXPECT_TRUE(target->isNewAttacker(attacker, 0, 1));
    EXPECT_FALSE(attacker->isNewAttacker(target, 0, 1));
    // Hit 0 is never a hit to forget.
    AttackInfo zero{0, 0, target, target->getSerial()};
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(GameEvents::AttackerRemoved, &zero);
    EXPECT_FALSE(attacker->isNewAttacker(target, 0, 1));
}

TEST_F(CharacterCombatTest, AGoneAttackerNeverMatchesALaterActor)
{
    target->removeAttacker(attacker);
    DummyActor* gone = spawn(0.0f);
    target->addAttacker(gone, 0, 1);
    const std::uint64_t goneSerial = gone->getSerial();
    // Destroy it: off the field, released at the end of the frame.
    gone->removeFromParent();
    _actors.pop_back();
    step();
    // Its record left with it, and the newest attacker is no dangling pointer.
    EXPECT_EQ(target->getAttackers().find(goneSerial), nullptr);
    EXPECT_EQ(target->getCurrentAttacker(), nullptr);
    // A late announcement naming it (a projectile that outlived its owner)
    // is matched without touching it.
    AttackInfo late{1, 0, gone, goneSerial};
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(GameEvents::AttackerRemoved, &late);

    // Actors made afterwards (possibly at the same address) start clean.
    for (int i = 0; i < 8; ++i) {
        DummyActor* later = spawn(0.0f);
        EXPECT_GT(later->getSerial(), goneSerial);
        EXPECT_TRUE(target->isNewAttacker(later, 0, 1));
    }
}

TEST_F(CharacterCombatTest, AHitOverReachesEveryHolderAndNoHolderThatWent)
{
    DummyActor* second = spawn(30.0f);
    DummyActor* third = spawn(90.0f);
    target->addAttacker(attacker, 0, 1);
    second->addAttacker(attacker, 0, 1);
    second->addAttacker(attacker, 0, 2);
    third->addAttacker(attacker, 0, 1);
    // The third holder goes before the attacker announces.
    third->removeFromParent();
    _actors.pop_back();
    step();
    AttackInfo over{1, 0, attacker, attacker->getSerial()};
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(GameEvents::AttackerRemoved, &over);
    EXPECT_TRUE(target->isNewAttacker(attacker, 0, 1));
    EXPECT_EQ(target->getAttackers().find(attacker->getSerial()), nullptr);
    EXPECT_TRUE(second->isNewAttacker(attacker, 0, 1));
    EXPECT_FALSE(second->isNewAttacker(attacker, 0, 2));
    // A holder that forgot everything and hears the attacker again starts over.
    target->addAttacker(attacker, 1, 1);
    AttackInfo next{1, 1, attacker, attacker->getSerial()};
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(GameEvents::AttackerRemoved, &next);
    EXPECT_TRUE(target->isNewAttacker(attacker, 1, 1));
    // The attacker goes while the second still holds a hit of it.
    const std::uint64_t serial = attacker->getSerial();
    attacker->removeFromParent();
    _actors.erase(std::find_if(_actors.begin(), _actors.end(), [this](const auto& a) { return a.get() == attacker; }));
    attacker = nullptr;
    step();
    EXPECT_EQ(second->getAttackers().find(serial), nullptr);
}

TEST_F(CharacterCombatTest, RemoveAttackerForgetsTheWholeRecord)
{
    target->addAttacker(attacker, 0, 1);
    target->addAttacker(attacker, 4, 2);
    target->removeAttacker(attacker, 0, 1);
    EXPECT_EQ(target->getCurrentAttacker(), attacker);
    target->removeAttacker(attacker);
    EXPECT_EQ(target->getCurrentAttacker(), nullptr);
    EXPECT_TRUE(target->isNewAttacker(attacker, 4, 2));
}

TEST_F(CharacterCombatTest, HpPercentNeverDividesByZero)
{
    vtest::patchStats(*target, {.maxHp = 0, .hp = 0});
    EXPECT_EQ(target->getHpPercent(), 0.0f);
    vtest::patchStats(*target, {.maxHp = 200, .hp = 50});
    EXPECT_FLOAT_EQ(target->getHpPercent(), 0.25f);
}

TEST_F(CharacterCombatTest, HpChangesStayWithinZeroAndMaxHp)
{
    struct Case {
        const char* name;
        int maxHp;
        int hp;
        void (*change)(Character&);
        int after;
    };
    const Case cases[] = {
        {"damage", 200, 150, [](Character& c) { c.takeDamage(60); }, 90},
        {"damage beyond what is left", 200, 50, [](Character& c) { c.takeDamage(60); }, 0},
        {"damage at 0", 200, 0, [](Character& c) { c.takeDamage(1); }, 0},
        {"heal", 200, 50, [](Character& c) { c.heal(60); }, 110},
        {"heal beyond the maximum", 200, 180, [](Character& c) { c.heal(60); }, 200},
        {"full heal", 200, 1, [](Character& c) { c.healFully(); }, 200},
        {"full heal of a negative maximum", -5, 0, [](Character& c) { c.healFully(); }, 0},
        {"kill", 200, 150, [](Character& c) { c.kill(); }, 0},
    };
    for (const Case& c : cases) {
        target->setFullHp(c.maxHp);
        if (c.maxHp > 0) vtest::setHp(*target, c.hp);
        if (c.maxHp < 0) target->kill();
        c.change(*target);
        EXPECT_EQ(target->getHp(), c.after) << c.name;
        EXPECT_EQ(target->getMaxHp(), c.maxHp) << c.name;
    }
}

TEST_F(CharacterCombatTest, FacingMovesAndBoxes)
{
    DummyActor* a = attacker;
    a->setPositionX(100.0f);
    a->faceTo(target);  // target at 60: to the left
    EXPECT_TRUE(a->isFacingLeft());
    a->moveForward(10.0f);
    EXPECT_FLOAT_EQ(a->getPositionX(), 90.0f);
    a->moveBackward(10.0f);
    EXPECT_FLOAT_EQ(a->getPositionX(), 100.0f);
    a->moveAgainstTargetPos(5.0f, {100.0f, 0.0f});  // same x counts as ahead: moves left
    EXPECT_FLOAT_EQ(a->getPositionX(), 95.0f);
    a->moveAgainstTargetPos(5.0f, {0.0f, 0.0f});
    EXPECT_FLOAT_EQ(a->getPositionX(), 100.0f);

    target->setPositionX(100.0f);
    a->faceTo(target);  // same x: faces right
    EXPECT_FALSE(a->isFacingLeft());
    a->faceTo(nullptr);
    EXPECT_FALSE(a->isFacingLeft());

    // A box ahead of the actor also finds points behind it.
    const float y = a->getPositionY();
    const engine::BoxRect ahead(20.0f, 0.0f, 30.0f, 10.0f);
    EXPECT_TRUE(a->isPointInBox({130.0f, y + 5.0f}, ahead));
    EXPECT_TRUE(a->isPointInBox({70.0f, y + 5.0f}, ahead));
    EXPECT_FALSE(a->isPointInBox({100.0f, y + 5.0f}, ahead));
    EXPECT_FALSE(a->isPointInBox({130.0f, y + 20.0f}, ahead));
}

TEST_F(CharacterCombatTest, AttackRangeAndBodyBoxFollowTheFlip)
{
    swing("swing", false);
    run(0.2f);
    engine::BoxRect right = attacker->getAttackRange();
    EXPECT_FLOAT_EQ(right.x, 0.0f);
    EXPECT_FLOAT_EQ(right.width, 100.0f);
    attacker->setFacing(180.0f);
    engine::BoxRect left = attacker->getAttackRange();
    EXPECT_FLOAT_EQ(left.x, -100.0f);
    EXPECT_FLOAT_EQ(left.width, 100.0f);
}

TEST_F(CharacterCombatTest, CreationPutsTheActorOnTheGround)
{
    const engine::Size win = engine::Director::getInstance().getWinSize();
    EXPECT_FLOAT_EQ(target->getPositionY(), win.height * 0.5f - 160.0f);
    EXPECT_EQ(target->getAnchorPoint(), engine::Vector2(0.5f, 0.0f));
    EXPECT_NE(target->getAttackSlot(), nullptr);
    EXPECT_EQ(target->getCurrentAttack(), -1);
}

TEST_F(CharacterCombatTest, BloodTextFloatsUpFadesAndRemovesItself)
{
    run(0.05f);
    target->showBloodText("-42", engine::ColorRGB(255, 0, 0));
    ASSERT_EQ(_field->getChildrenCount(), 3u);
    auto* label = dynamic_cast<engine::Label*>(_field->getChildren().back().get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "-42");
    // This content has no "digit.fnt": a system-font label stands in.
    EXPECT_FALSE(label->isBitmapFont());
    EXPECT_EQ(label->getAnchorPoint(), engine::Vector2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(label->getPositionX(), 60.0f);
    EXPECT_FLOAT_EQ(label->getPositionY(), target->getBodyBox().getMaxY());
    EXPECT_FLOAT_EQ(label->getScale(), 0.5f);
    EXPECT_EQ(label->getColor(), engine::ColorRGB(255, 0, 0));
    const float y0 = label->getPositionY();
    run(0.5f);
    EXPECT_NEAR(label->getPositionY(), y0 + 50.0f, 3.0f);
    run(0.6f);
    EXPECT_EQ(_field->getChildrenCount(), 2u);
}

TEST_F(CharacterCombatTest, ADamageNumberWhoseRiseIsOverComesBackAsCleanAsANewOne)
{
    // This content with a bitmap digit font.
    const std::filesystem::path fonts = std::filesystem::path(_root->path()) / "fonts";
    std::filesystem::create_directories(fonts);
    for (const char* file : {"digit.fnt", "digit.png"}) {
        std::filesystem::copy_file(std::filesystem::path(vtest::fixturesDir("media")) / "fonts" / file, fonts / file);
    }
    engine::FileUtils::shared().purgeCache();
    BloodTextPool::shared().clear();
    auto newest = [&] { return dynamic_cast<engine::Label*>(_field->getChildren().back().get()); };

    run(0.5f);
    target->showBloodText("-42", engine::ColorRGB(255, 0, 0));
    engine::Label* first = newest();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->isBitmapFont());
    run(0.1f);
    // One still rising is not taken.
    target->showBloodText("-7", engine::ColorRGB(255, 255, 255));
    engine::Label* second = newest();
    EXPECT_NE(second, first);
    EXPECT_EQ(BloodTextPool::shared().size(), 2u);
    run(1.1f);
    EXPECT_EQ(_field->getChildrenCount(), 2u);

    target->showBloodText("-1234", engine::ColorRGB(0, 255, 0));
    engine::Label* again = newest();
    EXPECT_TRUE(again == first || again == second);
    EXPECT_EQ(BloodTextPool::shared().size(), 2u);
    EXPECT_EQ(again->getString(), "-1234");
    EXPECT_EQ(again->getColor(), engine::ColorRGB(0, 255, 0));
    EXPECT_EQ(again->getOpacity(), 255);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->getAnchorPoint(), engine::Vector2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(again->getScale(), 0.5f);
    // The first of the four places: the last number is old.
    EXPECT_FLOAT_EQ(again->getPositionX(), target->getPositionX());
    EXPECT_FLOAT_EQ(again->getPositionY(), target->getBodyBox().getMaxY());
    EXPECT_EQ(again->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(again->getContentSize(), engine::Label::createWithBMFont("digit.fnt", "-1234")->getContentSize());
    // It rises from the start again, whole at first, fades over its last
    // stretch, then leaves.
    const float y0 = again->getPositionY();
    run(0.5f);
    EXPECT_NEAR(again->getPositionY(), y0 + 50.0f, 3.0f);
    EXPECT_EQ(again->getOpacity(), 255);
    run(0.275f);
    EXPECT_NEAR(again->getOpacity(), 128, 8);
    run(0.325f);
    EXPECT_EQ(_field->getChildrenCount(), 2u);
    BloodTextPool::shared().clear();
}

TEST_F(CharacterCombatTest, DamageNumbersOfQuickHitsOnNeighboursNeverCoverEachOther)
{
    run(1.5f);  // every number of an earlier test has gone
    const std::size_t before = _field->getChildrenCount();
    // Series of hits on two actors 60 apart, a hit every other frame (thirty
    // numbers a second, more than a combo on a crowd brings): long and short
    // numbers, more than fit in the rows above one actor.
    const char* texts[] = {"-8", "-1234", "-56", "+7", "-999", "-3"};
    engine::Vector2 first;
    for (int k = 0; k < 24; ++k) {
        Character* who = k % 2 == 0 ? target : attacker;
        who->showBloodText(texts[k % 6], engine::ColorRGB(255, 255, 255));
        if (k == 0) first = _field->getChildren().back()->getPosition();
        run(2.0f / 60.0f);
    }
    struct Drawn {
        engine::Vector2 at;
        engine::Size size;
    };
    std::vector<Drawn> numbers;
    for (std::size_t i = before; i < _field->getChildrenCount(); ++i) {
        const engine::Node* n = _field->getChildren()[i].get();
        numbers.push_back({n->getPosition(),
                           {n->getContentSize().width * n->getScaleX(), n->getContentSize().height * n->getScaleY()}});
    }
    ASSERT_EQ(numbers.size(), 24u);
    // They all rise at one speed: apart now, apart for good.
    for (std::size_t a = 0; a < numbers.size(); ++a) {
        for (std::size_t b = a + 1; b < numbers.size(); ++b) {
            const Drawn& p = numbers[a];
            const Drawn& q = numbers[b];
            const bool apartX = std::fabs(p.at.x - q.at.x) * 2.0f >= p.size.width + q.size.width;
            const bool apartY = p.at.y + p.size.height <= q.at.y || q.at.y + q.size.height <= p.at.y;
            EXPECT_TRUE(apartX || apartY) << a << " and " << b;
        }
    }
    // The first number of a series stands right above its actor.
    EXPECT_FLOAT_EQ(first.x, target->getPositionX());
    EXPECT_FLOAT_EQ(first.y, target->getBodyBox().getMaxY());
    // Once the series has risen away, the next number starts there again.
    run(1.2f);
    target->showBloodText("-9", engine::ColorRGB(255, 255, 255));
    EXPECT_FLOAT_EQ(_field->getChildren().back()->getPositionX(), target->getPositionX());
    EXPECT_FLOAT_EQ(_field->getChildren().back()->getPositionY(), target->getBodyBox().getMaxY());
}

}  // namespace
}  // namespace vellmoor
