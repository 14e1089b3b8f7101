#include "game/services/HitSpark.h"

#include <gtest/gtest.h>

#include <vector>

namespace vellmoor {
namespace {

TEST(HitSparkTest, OnlyHeavyBlowsAndKillsFlash)
{
    struct Case {
        int lost, maxHp, hpLeft;
        float size;
    };
    const std::vector<Case> cases = {
        {0, 1000, 1000, 0.0f},                   // nothing lost
        {59, 1000, 941, 0.0f},                   // a light blow
        {60, 1000, 940, HitSpark::_heavySize},   // six in a hundred: heavy
        {500, 1000, 500, HitSpark::_heavySize},  //
        {10, 1000, 0, HitSpark::_killSize},      // a kill, however light
        {10, 0, 5, 0.0f},                        // no hit points to compare with
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(HitSpark::sizeFor(c.lost, c.maxHp, c.hpLeft), c.size) << c.lost << " of " << c.maxHp;
    }
}

}  // namespace
}  // namespace vellmoor
