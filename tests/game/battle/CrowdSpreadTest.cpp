/*
 * Checks how far a crowd's pictures are pushed apart and that the enemies themselves stay put. A
 * test places enemies on the layer, steps the spread, then reads the shift of an enemy and the x
 * at which its skeleton is drawn. One step of a whole second lets the pictures arrive, while
 * shorter steps catch them on the way.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/skeleton/SkeletonNode.h"
#include "game/battle/CrowdSpread.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace {

using vellmoor::CrowdSpread;
using vellmoor::Enemy;
using vellmoor::EnemyType;

class CrowdSpreadTest : public vtest::EnemySceneTest {
protected:
    // Steps the spread long enough for every picture to reach its place.
    void settle() { spread.step(enemyLayer.get(), 1.0f); }
    float drawnAt(const Enemy& enemy) const
    {
        // The skeleton's x is in the enemy's own space, which is mirrored when the enemy faces
        // left. An enemy at 800 with a local x of 20 is drawn at 820 facing right and at 780
        // facing left.
        const float local = enemy.getSkeleton()->getPositionX();
        return enemy.getPositionX() + (enemy.isFacingLeft() ? -local : local);
    }

    CrowdSpread spread;
};

// Shifts are listed in the order of places, so both lists need the same length.
struct Crowd {
    const char* name;
    std::vector<float> places;
    std::vector<float> shifts;
};

TEST_F(CrowdSpreadTest, EnemiesOnOneSpotAreDrawnApartAndThoseApartAreLeftAlone)
{
    const float m = CrowdSpread::_maxShift;
    const float half = CrowdSpread::_spacing / 2;
    // Two enemies 30 apart get 5 each, which makes up a spacing of 40. Three on one spot would
    // need -40, 0 and 40, so the outer two stop at the cap.
    for (const Crowd& c : {Crowd{"two on one spot", {800, 800}, {-half, half}}, Crowd{"two apart", {700, 900}, {0, 0}},
                           Crowd{"three on one spot, each shift capped", {800, 800, 800}, {-m, 0, m}},
                           Crowd{"two close: only the gap they lack", {800, 830}, {-5, 5}},
                           Crowd{"a pair and one apart", {600, 600, 1000}, {-half, half, 0}}}) {
        SCOPED_TRACE(c.name);
        // The crowd of the previous case has to leave the layer, or it would push the new one.
        enemies.clear();
        enemyLayer->removeAllChildren();
        std::vector<Enemy*> crowd;
        for (float x : c.places) crowd.push_back(makeEnemy(EnemyType::SkeletonMelee, x));
        settle();
        for (std::size_t k = 0; k < crowd.size(); ++k) {
            EXPECT_FLOAT_EQ(spread.shiftOf(*crowd[k]), c.shifts[k]) << k;
            EXPECT_FLOAT_EQ(drawnAt(*crowd[k]), c.places[k] + c.shifts[k]) << k;
            // only the picture moved
            EXPECT_FLOAT_EQ(crowd[k]->getPositionX(), c.places[k]);
        }
    }
}

TEST_F(CrowdSpreadTest, APictureFacingLeftSlidesTheSameWayOnTheField)
{
    Enemy* left = makeEnemy(EnemyType::SkeletonMelee, 800);
    Enemy* right = makeEnemy(EnemyType::SkeletonMelee, 800);
    left->setFacing(180.0f);
    right->setFacing(180.0f);
    settle();
    const float half = CrowdSpread::_spacing / 2;
    // The sum shows that the pair stays centred on 800 without fixing which of the two goes left.
    EXPECT_FLOAT_EQ(drawnAt(*left) + drawnAt(*right), 1600.0f);
    EXPECT_FLOAT_EQ(std::fabs(drawnAt(*left) - drawnAt(*right)), 2 * half);
    // The skeleton, mirrored with its enemy, is moved the other way in its own space.
    EXPECT_FLOAT_EQ(left->getSkeleton()->getPositionX(), -spread.shiftOf(*left));
    // Turning round keeps the picture where it is drawn.
    const float before = drawnAt(*left);
    left->setFacing(0.0f);
    // The shift is kept and only the local x changes sign, so a single frame is enough.
    spread.step(enemyLayer.get(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(drawnAt(*left), before);
}

TEST_F(CrowdSpreadTest, WhenTheCrowdPartsThePicturesSlideBackAtTheirSpeed)
{
    Enemy* a = makeEnemy(EnemyType::SkeletonMelee, 800);
    Enemy* b = makeEnemy(EnemyType::SkeletonMelee, 800);
    settle();
    const float half = CrowdSpread::_spacing / 2;
    ASSERT_FLOAT_EQ(spread.shiftOf(*b), half);
    // At 400 apart neither needs a shift, so both slide towards 0 from opposite sides.
    b->setPositionX(1200);
    const float dt = 0.05f;
    spread.step(enemyLayer.get(), dt);
    EXPECT_FLOAT_EQ(spread.shiftOf(*b), half - CrowdSpread::_speed * dt);
    EXPECT_FLOAT_EQ(spread.shiftOf(*a), -half + CrowdSpread::_speed * dt);
    settle();
    EXPECT_FLOAT_EQ(spread.shiftOf(*a), 0.0f);
    EXPECT_FLOAT_EQ(a->getSkeleton()->getPositionX(), 0.0f);
    // An enemy gone from the field is forgotten.
    enemyLayer->removeChild(a);
    settle();
    EXPECT_FLOAT_EQ(spread.shiftOf(*a), 0.0f);
}

}  // namespace
