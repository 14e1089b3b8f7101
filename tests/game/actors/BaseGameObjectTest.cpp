/*
 * Checks how a game object turns the body slot of its skeleton into a hit box, and how two boxes
 * are compared. TestObject is a minimal concrete object that only names its skeleton; the fixture
 * writes three skeletons and an atlas into a test root and loads the skeleton manager from it. The
 * tests rest on a split: update() samples the slot into a local box in skeleton space, and
 * getBodyBox() gives that box with position, flip and scale applied.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "game/actors/BaseGameObject.h"
#include "game/services/SkeletonManager.h"
#include "tests/game/services/SkeletonTestRoot.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::BoxRect;
using vellmoor::BaseGameObject;
using vellmoor::SkeletonManager;

class TestObject : public BaseGameObject {
public:
    static engine::RefPtr<TestObject> create(const std::string& skeleton)
    {
        engine::RefPtr<TestObject> object(new TestObject(skeleton));
        // init() runs after the constructor, so _name and the getSkeletonName() override are in
        // place when the skeleton is looked up. A name missing from the table makes it fail, and
        // the caller gets null.
        if (!object->init()) return nullptr;
        return object;
    }
    std::string getSkeletonName() const override { return _name; }

private:
    explicit TestObject(std::string name) : _name(std::move(name)) {}
    std::string _name;
};

class BaseGameObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The manager is shared by the whole process, so a table left by an earlier test must go
        // before this one is loaded.
        SkeletonManager::getInstance().reset();
        _root.addSkeleton("dummy", "dummy");
        _root.addSkeleton("plain", "plain");
        _root.addSkeleton("round", "round");
        _root.addAtlas("flat");
        _root.writeParams(vtest::skelParam("dummy", "flat") + vtest::skelParam("plain", "flat") +
                          vtest::skelParam("round", "flat"));
        // The engine boots on a root that is already filled, and loadData() follows the search
        // paths because it finds the table through them.
        _engine.emplace(_root.path());
        _engine->useGameSearchPaths();
        SkeletonManager::getInstance().loadData();
    }
    void TearDown() override
    {
        SkeletonManager::getInstance().reset();
        _engine.reset();
    }

    vtest::SkeletonTestRoot _root;
    std::optional<vtest::HeadlessEngine> _engine;
};

// The fixture's "body_box" spans x 10..50, y 0..100 in skeleton space.
constexpr BoxRect _localBox{10, 0, 40, 100};

TEST_F(BaseGameObjectTest, SkeletonIsAChildAtTheOriginAndTheBodySlotIsFound)
{
    auto object = TestObject::create("dummy");
    ASSERT_TRUE(object);
    ASSERT_NE(object->getSkeleton(), nullptr);
    EXPECT_EQ(object->getSkeleton()->getParent(), object.get());
    EXPECT_EQ(object->getSkeleton()->getPosition(), engine::Vector2(0, 0));
    ASSERT_NE(object->getBodySlot(), nullptr);
    EXPECT_EQ(object->getBodySlot()->getName(), "body_box");
    EXPECT_FALSE(TestObject::create("unlisted"));
}

TEST_F(BaseGameObjectTest, BodyBoxGoesThroughPositionFlipAndScale)
{
    struct Case {
        const char* what;
        float x, y, skewY, scale;
        BoxRect expected;
    };
    // A skewY of 180 mirrors x about the position: local 10..50 at 200 becomes 150..190. In the
    // last case scale 0.5 shrinks 10..50 to 5..25, and mirroring about 100 gives 75..95.
    const Case cases[] = {
        {"facing right", 200, 50, 0, 1, {210, 50, 40, 100}},
        {"facing left mirrors about the position", 200, 50, 180, 1, {150, 50, 40, 100}},
        {"scaled", 0, 0, 0, 2, {20, 0, 80, 200}},
        {"scaled and facing left", 100, 0, 180, 0.5f, {75, 0, 20, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto object = TestObject::create("dummy");
        ASSERT_TRUE(object);
        object->setPosition(c.x, c.y);
        object->setSkewY(c.skewY);
        object->setScale(c.scale);
        object->update(1.0f / 60.0f);
        EXPECT_EQ(object->getLocalBodyBox(), _localBox);
        const BoxRect box = object->getBodyBox();
        // Flip and scale go through float arithmetic, so this box is compared with a tolerance,
        // while the local one must match exactly.
        EXPECT_NEAR(box.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(box.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(box.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(box.height, c.expected.height, 1e-3f);
    }
}

TEST_F(BaseGameObjectTest, NoBodyBeforeTheFirstUpdateOrWhileDisabled)
{
    auto object = TestObject::create("dummy");
    ASSERT_TRUE(object);
    object->setPosition(300, 40);
    EXPECT_EQ(object->getBodyBox(), BoxRect());
    EXPECT_FALSE(object->hasBody());

    // A step of no time is enough, since update() samples the slot whatever dt is.
    object->update(0.0f);
    EXPECT_TRUE(object->hasBody());
    // At (300, 40) the body covers x 310..350 and y 40..140, so this small probe lies inside it.
    EXPECT_TRUE(object->bodyIntersects({320, 60, 5, 5}));

    object->setBodyEnabled(false);
    EXPECT_EQ(object->getBodyBox(), BoxRect());
    EXPECT_FALSE(object->bodyIntersects({320, 60, 5, 5}));
    // A disabled body must count as no body, not as a zero-size box: intersects() would find an
    // empty box at the origin inside this huge one.
    EXPECT_FALSE(object->bodyIntersects({-1000, -1000, 5000, 5000}));
    object->setBodyEnabled(true);
    EXPECT_TRUE(object->bodyIntersects({320, 60, 5, 5}));
}

TEST_F(BaseGameObjectTest, SkeletonWithoutBodySlotIsNeverHit)
{
    auto object = TestObject::create("plain");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->getBodySlot(), nullptr);
    object->setPosition(0, 0);
    // Several updates show that the box does not turn up later either.
    for (int i = 0; i < 3; ++i) object->update(1.0f / 60.0f);
    EXPECT_EQ(object->getBodyBox(), BoxRect());
    EXPECT_FALSE(object->hasBody());
    // Even a box over the object's own position finds nothing.
    EXPECT_FALSE(object->bodyIntersects({-10, -10, 20, 20}));
}

TEST_F(BaseGameObjectTest, EmptiedBodySlotKeepsTheLastBox)
{
    auto object = TestObject::create("dummy");
    ASSERT_TRUE(object);
    object->getSkeleton()->setAnimation(0, "idle", true);
    // No director loop runs in this test, so the skeleton is advanced by hand before update()
    // samples the slot.
    object->getSkeleton()->update(0.1f);
    object->update(0.1f);
    ASSERT_EQ(object->getLocalBodyBox(), _localBox);

    // Move the object: the box follows the node, although the slot is empty.
    object->getSkeleton()->setAnimation(0, "vanish", true);
    object->getSkeleton()->update(0.1f);
    ASSERT_EQ(object->getBodySlot()->getAttachment(), nullptr);
    object->setPosition(100, 0);
    object->update(0.1f);
    EXPECT_EQ(object->getLocalBodyBox(), _localBox);
    // The kept local box starts at x 10, so with the object at 100 it starts at 110.
    EXPECT_EQ(object->getBodyBox(), BoxRect(110, 0, 40, 100));
}

TEST_F(BaseGameObjectTest, PolygonOfManyVerticesIsEnclosedWhole)
{
    auto object = TestObject::create("round");  // a 20-gon of radius 30 about the origin
    ASSERT_TRUE(object);
    object->update(0.0f);
    // Twenty vertices lie 18 degrees apart, so one can fall on each end of both axes and the box
    // is 2 x 30 wide and high. Reading only the first few vertices would give a smaller box.
    const BoxRect box = object->getLocalBodyBox();
    EXPECT_NEAR(box.x, -30.0f, 1e-3f);
    EXPECT_NEAR(box.width, 60.0f, 1e-3f);
    EXPECT_NEAR(box.y, -30.0f, 1e-3f);
    EXPECT_NEAR(box.height, 60.0f, 1e-3f);
}

// intersects() is static and works on plain rectangles, so this test needs neither the fixture nor
// an engine.
TEST(BaseGameObjectRectangleRule, EdgesAndPointsAreInclusive)
{
    struct Case {
        const char* what;
        BoxRect a, b;
        bool hit;
    };
    // Shared edges count as a hit: 0..10 meets a box that starts at 10 but not one at 10.01. The
    // box just below ends at -5.01 + 5 = -0.01 and misses.
    const Case cases[] = {
        {"overlap", {0, 0, 10, 10}, {5, 5, 10, 10}, true},
        {"touching right edge", {0, 0, 10, 10}, {10, 0, 10, 10}, true},
        {"touching top edge", {0, 0, 10, 10}, {0, 10, 10, 10}, true},
        {"touching corner", {0, 0, 10, 10}, {10, 10, 5, 5}, true},
        {"just right of", {0, 0, 10, 10}, {10.01f, 0, 10, 10}, false},
        {"just below", {0, 0, 10, 10}, {0, -5.01f, 10, 5}, false},
        {"zero-size point on the edge", {0, 0, 10, 10}, {10, 3, 0, 0}, true},
        {"zero-size point inside", {0, 0, 10, 10}, {4, 4, 0, 0}, true},
        {"zero-size point outside", {0, 0, 10, 10}, {11, 3, 0, 0}, false},
        {"two equal points", {3, 3, 0, 0}, {3, 3, 0, 0}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BaseGameObject::intersects(c.a, c.b), c.hit) << c.what;
        // The swapped call holds the rule to the same answer whichever box comes first.
        EXPECT_EQ(BaseGameObject::intersects(c.b, c.a), c.hit) << c.what << " (swapped)";
    }
}

}  // namespace
