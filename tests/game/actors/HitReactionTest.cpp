/*
 * Drives reactToHit with made-up hooks to pin down which hook is asked, in what order, and what
 * each is given. The hooks write into the one file-level _seen record and read their answers from
 * it. A test sets the answers, lets the attacker strike, and compares the record with the HP and
 * state of the actor that was hit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/HitReaction.h"
#include "tests/game/actors/ActorTestSupport.h"
#include "tests/game/actors/StatsPatch.h"

namespace vellmoor {
namespace {

using vtest::DummyActor;
using vtest::RecordingState;

// The hooks of a made-up kind: each records what it was given, and the test
// says which of them acts.
struct Seen {
    // The defaults let a hit through unscaled: not ignored, not answered, armour factor 1.
    bool ignore = false;
    bool answer = false;
    float armour = 1.0f;
    std::vector<std::string> calls;
    // HP fractions are never negative, so a value still at -1 shows that the hook was not called.
    float armourBefore = -1.0f;
    float before = -1.0f;
    float after = -1.0f;
    const State<Character>* found = nullptr;
    State<Character>* dying = nullptr;
};
// The hooks capture nothing, so what they share with the tests has to live outside the fixture.
Seen _seen;

// The armour and dying hooks add nothing to calls; the lists compared below therefore cover just
// the other three.
const HitHooks<DummyActor> _hooks{
    [](const DummyActor&, HitHooks<DummyActor>::Current current) {
        _seen.calls.push_back("ignores");
        _seen.found = current;
        return _seen.ignore;
    },
    [](DummyActor&, Character&, HitHooks<DummyActor>::Current) {
        _seen.calls.push_back("answers");
        return _seen.answer;
    },
    [](const DummyActor&, float before) {
        _seen.armourBefore = before;
        return _seen.armour;
    },
    []() -> State<Character>* { return _seen.dying; },
    [](DummyActor&, Character&, HitHooks<DummyActor>::Current, float before, float after) {
        _seen.calls.push_back("afterBlow");
        _seen.before = before;
        _seen.after = after;
    },
};

class HitReactionTest : public vtest::ActorSceneTest {
protected:
    void SetUp() override
    {
        ActorSceneTest::SetUp();
        // The record outlives a single test, so it is emptied here before the dying state is set;
        // the other order would wipe that pointer.
        _seen = Seen{};
        _seen.dying = &_die;
        self = spawn(0.0f);
        // Placed to the left of an actor that faces right, so that turning to the attacker is a
        // visible change.
        attacker = spawn(-50.0f);
        attacker->raw = 200;
        self->changeState(&_idle);
        self->setFullHp(1000);
    }

    RecordingState _idle{"idle", true};
    RecordingState _die{"die", true};
    DummyActor* self = nullptr;
    DummyActor* attacker = nullptr;
};

TEST_F(HitReactionTest, AnIgnoredOrAnsweredHitDoesNoDamage)
{
    // Without an attacker the reaction ends before the first hook is asked.
    EXPECT_FALSE(reactToHit(_hooks, *self, nullptr, 0, 1));
    EXPECT_TRUE(_seen.calls.empty());

    _seen.ignore = true;
    EXPECT_FALSE(reactToHit(_hooks, *self, attacker, 0, 1));
    EXPECT_EQ(_seen.found, &_idle);
    _seen.ignore = false;
    _seen.answer = true;
    // An answered hit reports true although no HP is lost, while an ignored one reports false and
    // never reaches the answering hook.
    EXPECT_TRUE(reactToHit(_hooks, *self, attacker, 0, 2));
    EXPECT_EQ(_seen.calls, (std::vector<std::string>{"ignores", "ignores", "answers"}));
    EXPECT_EQ(self->getHp(), 1000);
}

TEST_F(HitReactionTest, TheBlowIsScaledByTheArmourAndItsEffectPassedOn)
{
    vtest::setHp(*self, 800);
    _seen.armour = 0.5f;
    EXPECT_TRUE(reactToHit(_hooks, *self, attacker, 0, 1));
    // The armour hook receives the HP fraction from before the blow, 800 of 1000.
    EXPECT_FLOAT_EQ(_seen.armourBefore, 0.8f);
    // 200 raw, halved, with the spread of 0.95 to 1.05.
    EXPECT_GE(self->getHp(), 800 - 105);
    EXPECT_LE(self->getHp(), 800 - 95);
    EXPECT_FLOAT_EQ(_seen.before, 0.8f);
    EXPECT_FLOAT_EQ(_seen.after, self->getHpPercent());
    EXPECT_EQ(_seen.calls, (std::vector<std::string>{"ignores", "answers", "afterBlow"}));
    EXPECT_TRUE(self->isInState(&_idle));
}

TEST_F(HitReactionTest, TheKillingBlowTurnsToTheAttackerAndDiesWithoutAfterBlow)
{
    vtest::setHp(*self, 10);
    ASSERT_FALSE(self->isFacingLeft());
    // Even the weakest blow, 190 of 200, exceeds the 10 HP left, so the result does not depend on
    // the random spread; the HP stops at 0.
    EXPECT_TRUE(reactToHit(_hooks, *self, attacker, 0, 1));
    EXPECT_EQ(self->getHp(), 0);
    EXPECT_TRUE(self->isInState(&_die));
    EXPECT_TRUE(self->isFacingLeft());
    EXPECT_EQ(_seen.calls, (std::vector<std::string>{"ignores", "answers"}));
}

}  // namespace
}  // namespace vellmoor
