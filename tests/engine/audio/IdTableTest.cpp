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
