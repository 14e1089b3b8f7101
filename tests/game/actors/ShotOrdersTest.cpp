/*
 * Checks a store of callbacks that run at most once each. add returns a slot number, run calls the
 * order in that slot with a hit number and frees the slot, and clear drops all waiting orders. The
 * tests watch the calls through a Log and the slots through the numbers handed out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/player/ShotOrders.h"

namespace vellmoor {
namespace {

// What the orders of a test ran: "name:hit" each.
struct Log {
    std::vector<std::string> runs;
    void note(const char* name, int hit) { runs.push_back(std::string(name) + ":" + std::to_string(hit)); }
};

TEST(ShotOrdersTest, AnOrderRunsOnceWithItsHitAndItsSlotServesTheNext)
{
    ShotOrders orders;
    Log log;
    const float angle = 15.0f;
    // The angle is captured by value when the order is added; 15 is above 10, so the run notes
    // "steep".
    const int a = orders.add([&log, angle](int hit) { log.note(angle > 10.0f ? "steep" : "flat", hit); });
    const int b = orders.add([&log](int hit) { log.note("b", hit); });
    EXPECT_NE(a, b);
    EXPECT_EQ(orders.pending(), 2u);
    orders.run(b, 7);
    orders.run(a, 8);
    orders.run(a, 9);  // already run: nothing
    // Numbers outside the slots, below or above, must be ignored.
    orders.run(-1, 1);
    orders.run(40, 1);
    EXPECT_EQ(log.runs, (std::vector<std::string>{"b:7", "steep:8"}));
    EXPECT_EQ(orders.pending(), 0u);
    const int c = orders.add([&log](int hit) { log.note("c", hit); });
    EXPECT_TRUE(c == a || c == b);
}

TEST(ShotOrdersTest, AnOrderMayOrderMoreWhileItRuns)
{
    ShotOrders orders;
    Log log;
    int next = -1;
    // Enough new orders to move the storage while the first one runs.
    const int first = orders.add([&orders, &log, &next](int hit) {
        log.note("first", hit);
        // The running order still uses its captures on each turn of this loop, so it must not sit
        // in storage that these adds can move.
        for (int i = 0; i < 20; ++i) next = orders.add([&log](int h) { log.note("later", h); });
    });
    orders.run(first, 1);
    // 20 and not 21: the order that ran no longer counts as pending.
    EXPECT_EQ(orders.pending(), 20u);
    orders.run(next, 2);
    EXPECT_EQ(log.runs, (std::vector<std::string>{"first:1", "later:2"}));
}

TEST(ShotOrdersTest, ClearedOrdersNeverRunAndTheirSlotsAreReused)
{
    ShotOrders orders;
    Log log;
    const int a = orders.add([&log](int hit) { log.note("a", hit); });
    orders.add([&log](int hit) { log.note("b", hit); });
    orders.clear();
    EXPECT_EQ(orders.pending(), 0u);
    orders.run(a, 1);
    EXPECT_TRUE(log.runs.empty());
    const int c = orders.add([&log](int hit) { log.note("c", hit); });
    const int d = orders.add([&log](int hit) { log.note("d", hit); });
    // The cleared orders held slots 0 and 1, so a number below 2 shows reuse and not growth.
    EXPECT_LT(c, 2);
    EXPECT_LT(d, 2);
    orders.run(d, 3);
    EXPECT_EQ(log.runs, (std::vector<std::string>{"d:3"}));
}

}  // namespace
}  // namespace vellmoor
