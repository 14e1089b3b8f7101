/*
 * Checks when a list's scroll hint shows its two arrows and how a view length is cut down to whole
 * items. The fixture runs on a headless engine, and row() builds a list under a parent node, to
 * which ScrollHint::attach adds the hint. The tests then move the list and call update() by hand
 * instead of running frames, so each arrow state belongs to a known list position. The static
 * wholeItems() is plain arithmetic and is tested from a table without an engine.
 */
#include "game/ui/ScrollHint.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "tests/support/TestEngine.h"

namespace vellmoor {
namespace {

class ScrollHintTest : public vtest::HeadlessEngineTest {
protected:
    void SetUp() override
    {
        HeadlessEngineTest::SetUp();
        engine().useGameSearchPaths();
        parent = engine::Node::create();
    }
    // A horizontal list 300 wide with n items 100 wide, 10 apart.
    engine::RefPtr<engine::ListView> row(int n)
    {
        // The content is n * 100 + (n - 1) * 10 wide: 650 for six items, which overflows the 300
        // wide view, and 210 for two, which fits. The list is added to the parent before it is
        // returned, because a list without a parent gets no hint.
        engine::RefPtr<engine::ListView> list = engine::ListView::create();
        list->setDirection(engine::ListView::Direction::Horizontal);
        list->setContentSize(engine::Size(300, 100));
        list->setItemsMargin(10);
        for (int i = 0; i < n; ++i) {
            engine::RefPtr<engine::Layout> item = engine::Layout::create();
            item->setContentSize(engine::Size(100, 100));
            list->pushBackCustomItem(item.get());
        }
        parent->addChild(list.get());
        return list;
    }
    engine::RefPtr<engine::Node> parent;
};

TEST_F(ScrollHintTest, ArrowsPointWhereMoreItemsLie)
{
    engine::RefPtr<engine::ListView> list = row(6);
    engine::RefPtr<ScrollHint> hint = ScrollHint::attach(list.get());
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->getParent(), parent.get());
    EXPECT_FALSE(hint->showsBefore());
    EXPECT_TRUE(hint->showsAfter());
    // The list can scroll by 650 - 300 = 350, so half way leaves 175 out of view on either side
    // and both arrows show.
    list->jumpToPercentHorizontal(50.0f);
    hint->update(0.1f);
    EXPECT_TRUE(hint->showsBefore());
    EXPECT_TRUE(hint->showsAfter());
    list->jumpToRight();
    hint->update(0.1f);
    EXPECT_TRUE(hint->showsBefore());
    EXPECT_FALSE(hint->showsAfter());
    // A hidden list (another tab) shows none.
    list->setVisible(false);
    hint->update(0.1f);
    EXPECT_FALSE(hint->showsBefore());
    EXPECT_FALSE(hint->showsAfter());
}

TEST_F(ScrollHintTest, AListThatFitsShowsNoneAndAListWithoutParentGetsNoHint)
{
    engine::RefPtr<engine::ListView> list = row(2);
    engine::RefPtr<ScrollHint> hint = ScrollHint::attach(list.get());
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->showsBefore());
    EXPECT_FALSE(hint->showsAfter());
    engine::RefPtr<engine::ListView> loose = engine::ListView::create();
    EXPECT_FALSE(ScrollHint::attach(loose.get()));
    EXPECT_FALSE(ScrollHint::attach(nullptr));
}

TEST(ScrollHintWholeItemsTest, AViewShowsWholeItemsOnlyAndAtLeastOne)
{
    const struct {
        float room, item, length;
    } cases[] = {
        {1170.0f, 333.0f, 999.0f},  // three cards, not three and a half
        {999.0f, 333.0f, 999.0f},   // an exact fit stays
        {100.0f, 333.0f, 333.0f},   // too little room: still one
        {450.0f, 140.0f, 420.0f},   // rows down a list
        {450.0f, 0.0f, 450.0f},     // no item size: the room as it is
    };
    // 1170 / 333 is 3.51, cut to three items or 999; 100 / 333 is cut to zero and then raised to
    // one item, 333.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(ScrollHint::wholeItems(c.room, c.item), c.length) << c.room << " / " << c.item;
    }
}

}  // namespace
}  // namespace vellmoor
