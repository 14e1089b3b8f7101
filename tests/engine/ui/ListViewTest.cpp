/*
 * Tests the scrolling list: item layout, jumps, animated scrolling, dragging, bouncing, coasting,
 * snapping and changes to the items. The state to follow is the position of the inner container,
 * which is negative at the top of a vertical list and 0 at its bottom. Simulated touches and
 * frames move it, and the list reports its progress as events, which the fixture collects in one
 * vector for the tests to count. Tests with several phases clear that vector or expect the counts
 * to add up. Letting go at once after a drag leaves speed for coasting, while some still frames
 * before the release take it away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/RecordingRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "tests/engine/ui/WidgetTestSupport.h"

using engine::Button;
using engine::Layout;
using engine::ListView;
using engine::RefPtr;
using engine::ScrollEventType;
using engine::Size;
using engine::Vector2;
using engine::Widget;

namespace {

// With the default anchor (0, 0) an item's position is its lower left corner, so expected
// positions can be read as edges.
RefPtr<Layout> item(float w, float h, Vector2 anchor = Vector2(0, 0))
{
    RefPtr<Layout> it = Layout::create();
    it->setContentSize(Size(w, h));
    it->setAnchorPoint(anchor);
    return it;
}

}  // namespace

// Adds a ready-made list, a log of its scroll events and a drag helper to the widget fixture.
class ListViewTest : public vtest::WidgetTest {
protected:
    // A vertical 200 x 300 list at (100, 100) with five 200 x 100 items, 10 apart:
    // 540 of content, 240 of scrolling; the container starts at y = -240.
    RefPtr<ListView> verticalList()
    {
        RefPtr<ListView> list = ListView::create();
        list->setContentSize(Size(200, 300));
        list->setPosition(100, 100);
        list->setItemsMargin(10);
        // The RefPtr from item() is gone after this statement; from then on the list's own
        // reference keeps the item alive.
        for (int i = 0; i < 5; ++i) list->pushBackCustomItem(item(200, 100).get());
        list->addEventListener([this](engine::Ref*, ScrollEventType t) { events.push_back(t); });
        scene->addChild(list.get());
        return list;
    }
    int count(ScrollEventType type) const { return static_cast<int>(std::count(events.begin(), events.end(), type)); }
    // Drags from (x, y0) to (x, y1) in steps, one frame per step.
    void dragVertically(float x, float y0, float y1, int steps)
    {
        // Leaves the finger down, so the caller decides whether to hold still, let go or move on.
        // The frame before each move makes time pass, which gives the drag a speed. The last step
        // lands on y1 exactly.
        press(x, y0);
        for (int i = 1; i <= steps; ++i) {
            frames(1);
            move(x, y0 + (y1 - y0) * static_cast<float>(i) / static_cast<float>(steps));
        }
    }

    // Filled by the listeners the tests attach, in the order the events arrive.
    std::vector<ScrollEventType> events;
};

TEST_F(ListViewTest, ItemsAreLaidOutFromTheStartAtTheirRealSize)
{
    RefPtr<ListView> list = verticalList();
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 540));
    // 300 of view minus 540 of content. The range of the container is -240 (top) to 0 (bottom).
    EXPECT_EQ(list->getInnerContainerPosition(), Vector2(0, -240));
    // Item i sits at 540 - 100 - 110 * i, since y grows upwards and the first item is at the top.
    const float ys[] = {440, 330, 220, 110, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list->getItem(i)->getPosition(), Vector2(0, ys[i])) << i;
    // The first item's top is the list's top.
    EXPECT_FLOAT_EQ(list->getItem(0)->convertToWorldSpace(Vector2(0, 100)).y, 400.0f);

    // Horizontal, centred items with scale; gravity puts them across.
    RefPtr<ListView> row = ListView::create();
    row->setDirection(ListView::Direction::Horizontal);
    row->setContentSize(Size(300, 100));
    row->setItemsMargin(5);
    row->pushBackCustomItem(item(80, 50, Vector2(0.5f, 0.5f)).get());
    RefPtr<Layout> big = item(80, 50, Vector2(0.5f, 0.5f));
    big->setScale(1.5f);
    row->pushBackCustomItem(big.get());
    // Half of 80 along the row, and the middle of the 100 high view across it.
    EXPECT_EQ(row->getItem(0)->getPosition(), Vector2(40, 50));
    // Item 0 ends at 80 and the margin adds 5. The scaled item is 120 wide, so its middle is at 85
    // + 60 = 145.
    EXPECT_EQ(row->getItem(1)->getPosition(), Vector2(145, 50));
    row->setGravity(ListView::Gravity::Top);
    // The item is 50 high, so touching the top puts its middle at 100 - 25 = 75. The scaled item
    // below is 75 high and stands on the bottom with its middle at 37.5.
    EXPECT_EQ(row->getItem(0)->getPosition(), Vector2(40, 75));
    row->setGravity(ListView::Gravity::Bottom);
    EXPECT_EQ(row->getItem(1)->getPosition(), Vector2(145, 37.5f));

    // Drawing is clipped to the view.
    engine::RecordingRenderer renderer;
    list->visit(renderer, engine::AffineTransform::identity(), 255, engine::ColorRGB::white());
    ASSERT_FALSE(renderer.commands().empty());
    EXPECT_EQ(renderer.commands().front().kind, engine::RecordingRenderer::Kind::PushClip);
    // The upper right corner of the view in the scene: (100 + 200, 100 + 300).
    EXPECT_EQ(renderer.commands().front().polygon[2], Vector2(300, 400));
}

TEST_F(ListViewTest, JumpsPlaceTheContainerWithinItsRange)
{
    RefPtr<ListView> list = verticalList();
    // The cases share one list and run in this order, so each starts where the one before left the
    // container. The percentage counts from the top: y = -240 + 240 * percent / 100.
    struct Case {
        const char* what;
        void (*jump)(ListView&);
        float y;
        float percent;
    };
    const Case cases[] = {
        {"50 %", [](ListView& l) { l.jumpToPercentVertical(50); }, -120, 50},
        {"bottom", [](ListView& l) { l.jumpToBottom(); }, 0, 100},
        {"past 100 %", [](ListView& l) { l.jumpToPercentVertical(150); }, 0, 100},
        {"top", [](ListView& l) { l.jumpToTop(); }, -240, 0},
        {"item 2 centred",
         [](ListView& l) {
             // The middle of item 2 is at 220 + 50 = 270 in the container. Bringing it to the
             // middle of the view, 150, needs y = 150 - 270 = -120.
             l.jumpToItem(2, {0.5f, 0.5f}, {0.5f, 0.5f});
         },
         -120, 50},
        {"item 4 centred (clamped)",
         [](ListView& l) {
             // The middle of item 4 is at 50, which would need y = 100. That is beyond the range,
             // so the container stops at 0.
             l.jumpToItem(4, {0.5f, 0.5f}, {0.5f, 0.5f});
         },
         0, 100},
        {"item 1 at the top",
         [](ListView& l) {
             // The top of item 1 is at 430 and the top of the view at 300, so y = -130, which is
             // 110 of the 240 scrolled.
             l.jumpToItem(1, {0, 1}, {0, 1});
         },
         -130, 110.0f / 240.0f * 100},
        {"no such item",
         [](ListView& l) {
             // There is no item 9. The expected values repeat those of the case before, because
             // the list must stay where it is.
             l.jumpToItem(9, {0, 1}, {0, 1});
         },
         -130, 110.0f / 240.0f * 100},
    };
    for (const Case& c : cases) {
        c.jump(*list);
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, c.y) << c.what;
        EXPECT_NEAR(list->getScrolledPercentVertical(), c.percent, 1e-3) << c.what;
    }
    // Jumps move the container without scrolling.
    EXPECT_GT(count(ScrollEventType::ContainerMoved), 0);
    EXPECT_EQ(count(ScrollEventType::Scrolling), 0);
    // Jumping past 100 % adds no event, as the list is at the bottom already.
    EXPECT_EQ(count(ScrollEventType::ScrollToBottom), 2);  // "bottom" and "item 4"
    EXPECT_EQ(count(ScrollEventType::ScrollToTop), 1);
}

TEST_F(ListViewTest, ScrollToItemAnimatesAndReportsTheEnd)
{
    RefPtr<ListView> list = verticalList();
    list->scrollToItem(1, Vector2(0, 1), Vector2(0, 1), 0.5f);
    EXPECT_TRUE(list->isAutoScrolling());
    // Still within the half second of the animation, so the container has to be between the start
    // and the target.
    frames(15);
    const float halfway = list->getInnerContainerPosition().y;
    EXPECT_GT(halfway, -240.0f);
    EXPECT_LT(halfway, -130.0f);
    frames(30);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -130.0f);
    EXPECT_FALSE(list->isAutoScrolling());
    EXPECT_GT(count(ScrollEventType::Scrolling), 0);
    EXPECT_EQ(count(ScrollEventType::AutoscrollEnded), 1);
    EXPECT_EQ(count(ScrollEventType::ScrollingEnded), 1);

    list->scrollToPercentVertical(100, 0.3f, false);
    frames(30);
    // The percentage scroll ends at the bottom and reports it once. The first scroll stopped at
    // -130 and added nothing to this count.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0.0f);
    EXPECT_EQ(count(ScrollEventType::ScrollToBottom), 1);
}

TEST_F(ListViewTest, DraggingMovesTheContentWithTheFinger)
{
    RefPtr<ListView> list = verticalList();
    dragVertically(200, 150, 200, 5);  // up by 50
    frames(10);                        // held still: no speed left
    release(200, 200);
    frames(30);
    // The full 50 of the drag arrive, -240 + 50, so the distance up to the drag threshold is not
    // lost.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -190.0f);
    EXPECT_EQ(count(ScrollEventType::ScrollingBegan), 1);
    EXPECT_GT(count(ScrollEventType::Scrolling), 0);
    EXPECT_EQ(count(ScrollEventType::ScrollingEnded), 1);
    EXPECT_EQ(count(ScrollEventType::AutoscrollEnded), 0);

    // The list's own handlers: a drag ends its press without a click, a tap clicks.
    vtest::TouchLog own;
    own.attach(*list);
    dragVertically(200, 150, 200, 2);
    release(200, 200);
    EXPECT_EQ(own.clicks, 0);
    EXPECT_EQ(own.events.back(), engine::TouchEventType::Canceled);
    tap(200, 200);
    EXPECT_EQ(own.clicks, 1);
    // Puts the container at -240 + 50 = -190 again, wherever the quick drag and the tap left it.
    list->jumpToPercentVertical(50.0f / 240.0f * 100.0f);

    // A move below the threshold is no drag.
    events.clear();
    // Five units stay below the threshold: the container keeps its place and the list reports
    // nothing.
    press(200, 200);
    move(200, 205);
    release(200, 205);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -190.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(ListViewTest, PulledPastTheEndItBouncesBackOnlyWithBounce)
{
    for (bool bounce : {true, false}) {
        events.clear();
        RefPtr<ListView> list = verticalList();
        list->setBounceEnabled(bounce);
        dragVertically(200, 300, 200, 2);  // down by 100 at the top
        // Past the end the content follows at half the distance: a drag of 100 moves it by 50,
        // from -240 to -290. Without bounce it stays at the end.
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, bounce ? -290.0f : -240.0f) << bounce;
        frames(10);
        release(200, 200);
        frames(30);
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -240.0f) << bounce;
        EXPECT_EQ(count(ScrollEventType::BounceTop), bounce ? 1 : 0) << bounce;
        EXPECT_EQ(count(ScrollEventType::ScrollingEnded), 1) << bounce;
        // The next round puts its list in the same place, so this one must not be there to take
        // the touches.
        list->removeFromParent();
    }
}

TEST_F(ListViewTest, AFlingCoastsOnAndStopsAtTheEnd)
{
    RefPtr<ListView> list = verticalList();
    // No still frames before the release here, unlike in the dragging test, so the list keeps its
    // speed and coasts on.
    dragVertically(200, 110, 230, 4);  // up by 120 in four frames, then let go
    release(200, 230);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -120.0f);
    EXPECT_TRUE(list->isAutoScrolling());
    frames(90);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0.0f);  // coasted to the end, not past it
    EXPECT_EQ(count(ScrollEventType::ScrollToBottom), 1);
    EXPECT_EQ(count(ScrollEventType::ScrollingEnded), 1);

    // With bounce it may coast past the end, then comes back to it.
    events.clear();
    list->setBounceEnabled(true);
    list->jumpToTop();
    dragVertically(200, 110, 230, 4);
    release(200, 230);
    // Follows the highest position frame by frame, because the final position alone would not show
    // that the list went past the end and came back.
    float furthest = -240.0f;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        furthest = std::max(furthest, list->getInnerContainerPosition().y);
    }
    EXPECT_GT(furthest, 0.0f);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0.0f);
    EXPECT_EQ(count(ScrollEventType::BounceBottom), 1);
    EXPECT_EQ(count(ScrollEventType::ScrollingEnded), 1);
    list->setBounceEnabled(false);

    // Without inertia the list stops where the finger left it.
    list->setInertiaScrollEnabled(false);
    // The same drag as before. With neither inertia nor bounce, the position is just -240 + 120.
    list->jumpToTop();
    dragVertically(200, 110, 230, 4);
    release(200, 230);
    frames(30);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -120.0f);
}

TEST_F(ListViewTest, ItemButtonsClickOnTapButADragTakesThePressOver)
{
    RefPtr<ListView> list = ListView::create();
    list->setContentSize(Size(200, 300));
    list->setPosition(100, 100);
    list->setItemsMargin(10);
    // Sized up front, so no log moves after it has been attached to its button.
    std::vector<vtest::TouchLog> logs(5);
    for (int i = 0; i < 5; ++i) {
        RefPtr<Button> b = Button::create("btn.png");
        // The buttons take a fixed size of 200 x 100 to fill their rows; otherwise they would keep
        // the size of the image.
        b->ignoreContentAdaptWithSize(false);
        b->setContentSize(Size(200, 100));
        logs[static_cast<std::size_t>(i)].attach(*b);
        list->pushBackCustomItem(b.get());
    }
    scene->addChild(list.get());

    tap(200, 350);  // item 0
    EXPECT_EQ(logs[0].clicks, 1);

    press(200, 310);
    frames(1);
    // A move of 30 is a drag. The list takes the touch from the button, which gets Canceled and
    // loses its highlight.
    move(200, 340);  // past the threshold: the list scrolls
    EXPECT_EQ(logs[0].events.back(), engine::TouchEventType::Canceled);
    EXPECT_FALSE(list->getItem(0)->isHighlighted());
    frames(1);
    move(200, 360);
    frames(10);
    release(200, 360);  // still on item 0, but the press was taken over
    EXPECT_EQ(logs[0].clicks, 1);
    // The total move is 360 - 310 = 50. Item 0 now starts at 100 - 190 + 440 = 350, so the release
    // at 360 is still over it and yet gives no click.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -190.0f);

    // Item 3 lies below the view: its button is under the finger but clipped away.
    list->jumpToTop();
    // At the top, item 3 covers y = -30 to 70 in the scene, while the view starts at 100. The
    // button's own area alone would accept this tap.
    tap(200, 50);
    EXPECT_EQ(logs[3].clicks, 0);
    EXPECT_TRUE(logs[3].events.empty());
}

TEST_F(ListViewTest, MagneticCentreSnapsTheNearestItemToTheMiddle)
{
    // The costume strip: 430 wide, three items 160 wide centred in turn.
    RefPtr<ListView> list = ListView::create();
    list->setDirection(ListView::Direction::Horizontal);
    list->setContentSize(Size(430, 500));
    list->setMagneticType(ListView::MagneticType::Center);
    list->setBounceEnabled(true);
    for (int i = 0; i < 3; ++i) list->pushBackCustomItem(item(160, 500, Vector2(0.5f, 0.5f)).get());
    list->addEventListener([this](engine::Ref*, ScrollEventType t) { events.push_back(t); });
    scene->addChild(list.get());

    EXPECT_EQ(list->getCenterItemInCurrentView(), list->getItem(0));  // the first can be centred
    // The middle of the 430 wide view. An item is 160 wide, so (430 - 160) / 2 = 135 of space
    // before the first item lets it stand there.
    EXPECT_EQ(list->getItem(0)->convertToWorldSpace(Vector2(80, 0)).x, 215.0f);
    list->jumpToItem(2, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    // Two item widths from the start: the resting places are 0, -160 and -320.
    EXPECT_EQ(list->getInnerContainerPosition().x, -320.0f);
    EXPECT_EQ(list->getCenterItemInCurrentView(), list->getItem(2));
    list->jumpToItem(0, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));

    // Dragged 100 to the left and let go slowly: item 1 (160 away) is nearer than item 0.
    press(300, 250);
    for (int i = 1; i <= 5; ++i) {
        frames(1);
        move(300.0f - 20.0f * static_cast<float>(i), 250);
    }
    // Held still, so the list has no speed and the snap depends on the position alone. It is at
    // -100, which is 60 from item 1 and 100 from item 0.
    frames(10);
    release(200, 250);
    frames(30);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, -160.0f);
    EXPECT_EQ(list->getCenterItemInCurrentView(), list->getItem(1));
    EXPECT_EQ(count(ScrollEventType::ScrollingEnded), 1);

    // A tap that stops a moving list settles it: it snaps and reports the rest.
    list->scrollToItem(2, Vector2(0.5f, 0.5f), 1.0f);
    frames(20);
    // The scroll is still running after 20 frames, so this tap interrupts it between two items.
    tap(300, 250);
    frames(30);
    EXPECT_EQ(count(ScrollEventType::ScrollingEnded), 2);
    const float settled = list->getInnerContainerPosition().x;
    // Either neighbour is right, as it depends on how far the animation had come; between them the
    // list may not rest.
    EXPECT_TRUE(settled == -160.0f || settled == -320.0f) << settled;
    list->jumpToItem(1, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    events.clear();

    // A fling comes to rest on an item too.
    press(300, 250);
    for (int i = 1; i <= 3; ++i) {
        frames(1);
        move(300.0f - 30.0f * static_cast<float>(i), 250);
    }
    release(210, 250);
    frames(90);
    const float x = list->getInnerContainerPosition().x;
    EXPECT_TRUE(x == 0.0f || x == -160.0f || x == -320.0f) << x;
    EXPECT_EQ(count(ScrollEventType::ScrollingEnded), 1);
}

TEST_F(ListViewTest, ItemsCanBeInsertedRemovedAndCopied)
{
    RefPtr<ListView> list = verticalList();
    list->jumpToPercentVertical(50);
    RefPtr<Layout> extra = item(200, 40);
    extra->setName("extra");
    list->insertCustomItem(extra.get(), 1);
    EXPECT_EQ(list->getItemCount(), 6u);
    EXPECT_EQ(list->getIndex(extra.get()), 1);
    EXPECT_EQ(list->getItems()[1], extra.get());
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 590));
    // The 590 of content less item 0 with its margin (110) and the new item's own height gives
    // 440.
    EXPECT_EQ(extra->getPosition(), Vector2(0, 590 - 110 - 40));
    // The scrolled distance from the top is kept.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 300.0f - 590.0f + 120.0f);

    list->pushBackCustomItem(extra.get());  // already an item: ignored
    list->pushBackCustomItem(nullptr);
    EXPECT_EQ(list->getItemCount(), 6u);

    // clone() hands back a temporary RefPtr to the base type. The cast pointer goes into a RefPtr
    // within the same statement, before the temporary lets go of the copy.
    RefPtr<ListView> copy = engine::RefPtr<ListView>(dynamic_cast<ListView*>(list->clone().get()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getItemCount(), 6u);
    EXPECT_EQ(copy->getContentSize(), Size(200, 300));
    EXPECT_EQ(copy->getItemsMargin(), 10.0f);
    // The items are copied too and not shared, so the two lists can change independently.
    EXPECT_NE(copy->getItem(1), extra.get());
    EXPECT_EQ(copy->getItem(1)->getName(), "extra");

    list->removeItem(1);
    EXPECT_EQ(list->getItemCount(), 5u);
    // The test still holds extra, so it can be looked at after its removal; it no longer has a
    // parent.
    EXPECT_EQ(extra->getParent(), nullptr);
    EXPECT_EQ(list->getItem(1)->getPosition(), Vector2(0, 330));
    // An index out of range is ignored.
    list->removeItem(42);
    list->removeAllItems();
    EXPECT_EQ(list->getItemCount(), 0u);
    // The container does not get smaller than the view, so an empty list has a range of zero
    // instead of a negative one.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 300));
    EXPECT_EQ(list->getCenterItemInCurrentView(), nullptr);
    frames(1);
}
