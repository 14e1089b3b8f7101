#include <gtest/gtest.h>

#include "tests/game/actors/PlayerTestSupport.h"

namespace vellmoor {
namespace {

using vtest::DummyActor;
using vtest::TakeHitsState;

constexpr float _highestDraw = 16777215.0f / 16777216.0f;

// A warrius hero and a dummy enemy that keeps 80 units in front of it, driven
// only by the control messages, through a full combo, a charged attack, a
// jump attack and a fall.
class HeroScriptTest : public vtest::PlayerSceneTest {
protected:
    void SetUp() override
    {
        vtest::PlayerSceneTest::SetUp();
        makeHero(PlayerType::Warrius, 6);
        target = makeTarget(480.0f, &targetState);
    }
    void frame()
    {
        target->setPositionX(hero->getPositionX() + (hero->isFacingLeft() ? -80.0f : 80.0f));
        step();
    }
    void frames(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / _dt + 0.5f); ++i) frame();
    }
    bool framesUntil(const State<Character>* state, float limit)
    {
        for (float t = 0.0f; t < limit; t += _dt) {
            if (hero->isInState(state)) return true;
            frame();
        }
        return hero->isInState(state);
    }
    // The table damage of the hero's attack, as a percentage of atk.
    int raw(int percent) const
    {
        return static_cast<int>(static_cast<float>(percent) / 100.0f * static_cast<float>(hero->getAtk()));
    }
    void expectHits(const std::vector<std::pair<int, int>>& expected, const std::vector<int>& percents)
    {
        ASSERT_EQ(targetState.hits.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const TakeHitsState::Hit& h = targetState.hits[i];
            EXPECT_EQ(h.attack, expected[i].first) << i;
            EXPECT_EQ(h.hit, expected[i].second) << i;
            EXPECT_EQ(h.raw, raw(percents[i])) << i;
            EXPECT_GE(h.loss, Character::computeDamage(h.raw, 0.0f, 0, 1.0f)) << i;
            EXPECT_LE(h.loss, Character::computeDamage(h.raw, _highestDraw, 0, 1.0f)) << i;
        }
        targetState.hits.clear();
    }

    TakeHitsState targetState;
    DummyActor* target = nullptr;
};

TEST_F(HeroScriptTest, ComboChargeJumpAttackAndFall)
{
    ASSERT_EQ(hero->getMaxCombo(), 5);
    frame();

    // A full combo: five presses, 0.2 s apart.
    for (int press = 0; press < 5; ++press) {
        EXPECT_TRUE(send(MessageType::Attack));
        frames(0.2f);
    }
    ASSERT_TRUE(framesUntil(PlayerIdle::getInstance(), 5.0f));
    // configs/players/warrius.plist: 112, 123, 146, 84 x 2, then 112 and 168.
    expectHits({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {4, 1}, {4, 2}}, {112, 123, 146, 84, 84, 112, 168});
    EXPECT_FLOAT_EQ(hero->getSkeleton()->getTimeScale(), 1.0f);

    // A charged attack: held (Charge), kept charging, then released.
    EXPECT_TRUE(send(MessageType::Charge));
    frames(0.6f);
    EXPECT_TRUE(hero->isInState(PlayerCharging::getInstance()));
    EXPECT_TRUE(send(MessageType::AttackRelease));
    ASSERT_TRUE(framesUntil(PlayerIdle::getInstance(), 5.0f));
    expectHits({{5, 1}}, {246});

    // A jump attack with its second part.
    EXPECT_TRUE(send(MessageType::Jump));
    while (hero->getStateTime() < 0.2f) frame();
    EXPECT_TRUE(send(MessageType::Attack));
    ASSERT_TRUE(hero->isInState(PlayerAttackJump::getInstance()));
    const int air = hero->getCurrentAttack();
    frame();
    EXPECT_TRUE(send(MessageType::Attack));
    ASSERT_TRUE(framesUntil(PlayerIdle::getInstance(), 5.0f));
    // Each part hits once as hit 1 of the same attack: 134 % (first air
    // attack) or 157 % (second).
    const int airPercent = air == 7 ? 134 : 157;
    expectHits({{air, 1}, {air, 1}}, {airPercent, airPercent});

    // The dummy strikes back with a falling hit.
    target->fallAttack = true;
    target->raw = 50;
    const int hp = hero->getHp();
    AttackInfo info{1, 0, target};
    EXPECT_TRUE(MessageDispatcher::getInstance().discharge(hero.get(), MessageType::Attacked, &info));
    EXPECT_GE(hp - hero->getHp(), Character::computeDamage(50, 0.0f, hero->getDef(), 1.0f));
    EXPECT_LE(hp - hero->getHp(), Character::computeDamage(50, _highestDraw, hero->getDef(), 1.0f));
    EXPECT_TRUE(hero->isInState(PlayerFall::getInstance()));
    ASSERT_TRUE(framesUntil(PlayerIdle::getInstance(), 3.0f));
    EXPECT_TRUE(hero->isInvincible());
    frames(2.1f);
    EXPECT_FALSE(hero->isInvincible());

    EXPECT_EQ(states, (std::vector<std::string>{"idle", "attack", "idle", "charge", "charging", "attack", "idle",
                                                "jump", "attackJump", "attack", "idle", "fall", "idle"}));
}

}  // namespace
}  // namespace vellmoor
