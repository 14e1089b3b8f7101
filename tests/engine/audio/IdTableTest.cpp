#include "engine/audio/IdTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> ids(const engine::IdTable<std::string>& table)
{
    std::vector<int> out;
    for (const auto& [id, value] : table) out.push_back(id);
    return out;
}

}  // namespace

TEST(IdTableTest, KeepsIdsInOrderAndReusesErasedValues)
{
    engine::IdTable<std::string> table;
    for (int id : {1, 2, 3, 4}) table.add(id) = "sound-" + std::to_string(id) + "-with-a-long-name.mp3";
    EXPECT_EQ(ids(table), (std::vector<int>{1, 2, 3, 4}));
    // Erasing hands back the value after the one erased.
    auto next = table.erase(table.find(2));
    ASSERT_NE(next, table.end());
    EXPECT_EQ(next->first, 3);
    table.erase(4);
    table.erase(9);  // not there: nothing
    EXPECT_EQ(ids(table), (std::vector<int>{1, 3}));
    EXPECT_EQ(table.find(3)->second, "sound-3-with-a-long-name.mp3");
    EXPECT_EQ(table.count(2), 0u);
    // A new id goes at the end with a reused value the caller sets.
    table.add(5).assign("next.mp3");
    table.add(0) = "first.mp3";  // an older id still finds its place
    EXPECT_EQ(ids(table), (std::vector<int>{0, 1, 3, 5}));
    EXPECT_EQ(table.find(5)->second, "next.mp3");
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.find(1), table.end());
}

namespace {

// A value that counts how often values are moved.
struct Counted {
    static inline long moves = 0;
    int value = 0;
    Counted() = default;
    explicit Counted(int v) : value(v) {}
    Counted(Counted&& other) noexcept : value(other.value) { ++moves; }
    Counted& operator=(Counted&& other) noexcept
    {
        value = other.value;
        ++moves;
        return *this;
    }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
};

}  // namespace

TEST(IdTableTest, ErasingManyAtOnceMovesEachValueOnce)
{
    // Thousands of sounds ending in one frame cost one pass, not one pass each.
    constexpr int count = 4000;
    engine::IdTable<Counted> table;
    for (int id = 0; id < count; ++id) table.add(id).value = id;
    Counted::moves = 0;
    table.eraseIf([](int id, const Counted&) { return id % 4 != 3; });
    // Linear: each value moved once, the spare list's growth at most twice
    // more (erasing one at a time moves about count * count / 2).
    EXPECT_LE(Counted::moves, 3L * count);
    ASSERT_EQ(table.size(), static_cast<std::size_t>(count / 4));
    int expected = 3;
    for (const auto& [id, value] : table) {
        EXPECT_EQ(id, expected);
        EXPECT_EQ(value.value, expected);
        expected += 4;
    }
    // The erased values are kept for reuse.
    Counted::moves = 0;
    table.clear();
    EXPECT_LE(Counted::moves, 3L * count);
    EXPECT_TRUE(table.empty());
}
