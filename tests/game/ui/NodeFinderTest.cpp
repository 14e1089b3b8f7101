/*
 * Checks how nodes are found by name or by a path of names, and how a tap on a found node is
 * simulated. A search looks at the direct children before it goes deeper, and the shown variant
 * leaves out hidden nodes with everything below them. A path is tried on the screens of the layer
 * stack from the top down and then on the rest of the scene. The tap sends its touches through the
 * dispatcher and calls a step function after each, in which a caller can run frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "game/ui/NodeFinder.h"
#include "tests/game/ui/UiTestSupport.h"

namespace {

namespace NodeFinder = vellmoor::NodeFinder;

// The returned raw pointer stays valid because the parent holds the node once it is added; it must
// not be used after the node is removed.
engine::Node* addNamed(engine::Node* parent, const std::string& name)
{
    engine::RefPtr<engine::Node> node = engine::Node::create();
    parent->addChild(node.get(), 0, name);
    return node.get();
}

class NodeFinderTest : public vtest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        loadTexts();
    }

    // A screen with no scene description ("Bare..." names none), pushed on the stack.
    vtest::TestScreen* pushScreen(const std::string& name)
    {
        engine::RefPtr<vtest::TestScreen> screen = makeScreen(name, false);
        // The push pauses the screen below, which does not keep the path search from looking
        // there.
        layers().pushLayer(screen.get(), true, nullptr);
        return screen.get();
    }
};

TEST_F(NodeFinderTest, FindLooksAtTheDirectChildrenBeforeTheSubtreesAndSeesHiddenNodes)
{
    engine::RefPtr<engine::Node> root = engine::Node::create();
    engine::Node* first = addNamed(root.get(), "first");
    // This target sits under the first child, so a plain depth-first search would meet it before
    // the direct child of the same name. Expecting direct below rules that order out.
    engine::Node* deep = addNamed(addNamed(first, "inner"), "target");
    engine::Node* direct = addNamed(root.get(), "target");
    EXPECT_EQ(NodeFinder::find(root.get(), "target"), direct);
    EXPECT_EQ(NodeFinder::find(first, "target"), deep);
    direct->setVisible(false);
    EXPECT_EQ(NodeFinder::find(root.get(), "target"), direct);
    // find() ignores visibility and still returns the hidden node, while findShown() passes over
    // it and goes on to the deeper one.
    EXPECT_EQ(NodeFinder::findShown(root.get(), "target"), deep);
    // deep itself stays visible; a hidden ancestor is enough to rule it out.
    first->setVisible(false);
    EXPECT_EQ(NodeFinder::findShown(root.get(), "target"), nullptr);
    EXPECT_EQ(NodeFinder::find(root.get(), "missing"), nullptr);
    EXPECT_EQ(NodeFinder::find(nullptr, "target"), nullptr);
}

TEST_F(NodeFinderTest, PathsLookOnTheTopScreenFirstAndEachNameBelowTheOneBefore)
{
    vtest::TestScreen* below = pushScreen("BareBelow");
    vtest::TestScreen* top = pushScreen("BareTop");
    engine::Node* belowOnly = addNamed(below, "onlyBelow");
    engine::Node* belowBoth = addNamed(below, "both");
    engine::Node* topBoth = addNamed(top, "both");
    engine::Node* panel = addNamed(top, "panel");
    engine::Node* row = addNamed(panel, "row");
    engine::Node* inRow = addNamed(row, "both");
    engine::Node* hiddenBox = addNamed(top, "box");
    addNamed(hiddenBox, "inBox");
    hiddenBox->setVisible(false);
    // Added to the scene itself and not to a layer, as something drawn over the screens would be.
    engine::Node* over = addNamed(scene.get(), "advert");
    engine::Node* close = addNamed(over, "close");

    struct Case {
        std::string path;
        engine::Node* expected;
    };
    // Two nodes on the top screen are called "both". The bare name gives the direct child topBoth,
    // but "panel/both" gives inRow, because topBoth does not lie below panel.
    const std::vector<Case> cases = {
        {"both", topBoth},              // the top screen before the one below
        {"onlyBelow", belowOnly},       // then the screens below it
        {"BareTop", top},               // a screen by its own name
        {"BareBelow/both", belowBoth},  // OUTER/NAME: the NAME below OUTER
        {"panel/both", inRow},          //   at any depth below OUTER
        {"panel/row/both", inRow},      // each name below the one before it
        {"BareTop/panel/row", row},     //   from a screen down
        {"row/both", inRow},            // OUTER itself found anywhere on the screens
        {"advert/close", close},        // what lies over the screens, last
        {"box", nullptr},               // hidden
        {"box/inBox", nullptr},         // below a hidden node
        {"panel/onlyBelow", nullptr},   // not below OUTER
        {"missing/both", nullptr},      // no OUTER
        {"panel/missing", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(NodeFinder::findShownByPath(c.path), c.expected) << c.path;
}

TEST_F(NodeFinderTest, TapMiddleTouchesAndLiftsAtTheNodesMiddleWithAStepAfterEach)
{
    vtest::TestScreen* screen = pushScreen("BareTop");
    engine::Node* target = addNamed(screen, "target");
    target->setPosition(100.0f, 200.0f);
    // With the position 100,200 as the lower left corner, half of 40 by 20 is added: the middle is
    // 120,210.
    target->setContentSize(engine::Size(40.0f, 20.0f));
    std::vector<std::string> seen;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch* touch, engine::Event*) {
        const engine::Vector2 at = touch->getLocation();
        seen.push_back("began " + std::to_string(touch->getId()) + " " + std::to_string(int(at.x)) + "," +
                       std::to_string(int(at.y)));
        return true;
    };
    listener->onTouchEnded = [&](engine::Touch* touch, engine::Event*) {
        const engine::Vector2 at = touch->getLocation();
        seen.push_back("ended " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
    };
    dispatcher().addEventListenerWithFixedPriority(listener.get(), -1);
    // The 5 arrives as the touch id. The step returns true to let the tap go on, and it runs once
    // after the touch and once after the lift.
    EXPECT_TRUE(NodeFinder::tapMiddle(target, 5, [&] {
        seen.push_back("step");
        return true;
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"began 5 120,210", "step", "ended 120,210", "step"}));
    // No frame could run after the touch: the tap ends there, the finger still down.
    seen.clear();
    // A step that returns false ends the tap at once: no "ended" entry follows, and tapMiddle
    // reports false.
    EXPECT_FALSE(NodeFinder::tapMiddle(target, 6, [&] {
        seen.push_back("no frame");
        return false;
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"began 6 120,210", "no frame"}));
}

}  // namespace
