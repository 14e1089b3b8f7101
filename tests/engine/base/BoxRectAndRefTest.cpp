/*
 * Checks rectangle overlap with inclusive edges, and the life of counted objects held by smart
 * pointers. One part compares a fixed box with others in both directions. The other follows the
 * count of one object through copy, move and reset, and reads a destruction counter that lives
 * outside the object.
 */
#include <gtest/gtest.h>

#include "engine/base/BoxRect.h"
#include "engine/base/Ref.h"

using engine::BoxRect;
using engine::Ref;
using engine::RefPtr;
using engine::Vector2;

TEST(BoxRect, EdgesCountAsInside)
{
    // The box spans x 0 to 10 and y 0 to 20, so a neighbour starting at x 10 shares an edge and
    // still intersects.
    const BoxRect body(0, 0, 10, 20);
    struct Case {
        const char* name;
        BoxRect other;
        bool intersects;
    } cases[] = {
        {"overlapping", {5, 5, 10, 10}, true},
        {"touching the right edge", {10, 0, 5, 5}, true},
        {"touching the top edge", {0, 20, 5, 5}, true},
        {"touching a corner only", {-5, -5, 5, 5}, true},
        {"a hair to the right", {10.001f, 0, 5, 5}, false},
        {"a hair below", {0, -5.001f, 5, 5}, false},
        {"inside", {2, 2, 1, 1}, true},
        {"around", {-10, -10, 100, 100}, true},
        {"zero size inside", {3, 3, 0, 0}, true},
        {"zero size outside", {30, 3, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(body.intersectsRect(c.other), c.intersects);
        EXPECT_EQ(c.other.intersectsRect(body), c.intersects);
    }
    for (const Vector2 p : {Vector2(0, 0), Vector2(10, 20), Vector2(10, 0), Vector2(5, 20)})
        EXPECT_TRUE(body.containsPoint(p)) << p.x << "," << p.y;
    EXPECT_FALSE(body.containsPoint(Vector2(10.001f, 5)));
    // The union spans x -5 to 10 and y 0 to 25, hence width 15 and height 25.
    EXPECT_EQ(body.unionWith(BoxRect(-5, 15, 5, 10)), BoxRect(-5, 0, 15, 25));
}

namespace {

class Counted : public Ref {
public:
    explicit Counted(int* destroyed) : _destroyed(destroyed) {}

protected:
    // Counts through an outside pointer, so the result can be read after the object is gone.
    ~Counted() override { ++*_destroyed; }

private:
    int* _destroyed;
};

class Derived : public Counted {
public:
    using Counted::Counted;
};

}  // namespace

TEST(RefPtr, CountsReferencesAndDeletesWithTheLastOne)
{
    int destroyed = 0;
    auto* raw = new Derived(&destroyed);
    EXPECT_EQ(raw->referenceCount(), 0);  // a fresh object is owned by nobody yet
    {
        RefPtr<Derived> first(raw);
        EXPECT_EQ(raw->referenceCount(), 1);
        RefPtr<Counted> base = first;  // converting copy
        EXPECT_EQ(raw->referenceCount(), 2);
        RefPtr<Counted> moved = std::move(base);
        EXPECT_EQ(raw->referenceCount(), 2);
        EXPECT_FALSE(base);
        // The moved pointer still holds the last reference, so nothing is deleted until the block
        // ends.
        first.reset();
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(moved->referenceCount(), 1);
    }
    EXPECT_EQ(destroyed, 1);

    auto made = engine::makeRef<Derived>(&destroyed);
    EXPECT_EQ(made->referenceCount(), 1);
    made = nullptr;
    EXPECT_EQ(destroyed, 2);
}
