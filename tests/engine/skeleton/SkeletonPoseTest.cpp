// How bone chains, scale and colour timelines and region offsets pose a
// skeleton, read from both encodings of the pose fixture.
#include <gtest/gtest.h>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonBinary.h"
#include "engine/skeleton/SkeletonJson.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"

using namespace engine;

namespace {

// Bones root, upper (at (100, 0), turned 90 degrees, scale 2) and lower (10
// along upper). Slot "tile" shows a 4 x 2 region at (5, 0) turned 90 degrees;
// slot "box" a unit square. "grow" scales upper from 1 to (2, 3) and keys the
// tile's colour red, then blue (stepped), then green.
std::shared_ptr<const SkeletonData> load(bool binary)
{
    SkeletonData json = readSkeletonJson(skeltest::readText(skeltest::fixture("pose.json")), "pose.json");
    if (!binary) return std::make_shared<const SkeletonData>(std::move(json));
    return std::make_shared<const SkeletonData>(readSkeletonBinary(writeSkeletonBinary(json), "pose.skel"));
}

void expectRect(const BoxRect& actual, const BoxRect& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace

TEST(SkeletonPose, ScaleAndColourTimelinesPoseTheChain)
{
    // upper's scale is 2 x the keyed factor (sx, sy); lower's unit box then
    // spans x from 100 - sy to 100 and y from 10 sx to 11 sx.
    struct Case {
        float time;
        BoxRect box;
        ColorRGBA tile;
    } cases[] = {
        {0.0f, {98, 20, 2, 2}, {255, 0, 0, 255}},
        {0.25f, {97, 25, 3, 2.5f}, {128, 0, 128, 255}},
        {0.75f, {95, 35, 5, 3.5f}, {0, 0, 255, 255}},  // stepped: blue until the last key
        {1.0f, {94, 40, 6, 4}, {0, 255, 0, 255}},
        {1.5f, {94, 40, 6, 4}, {0, 255, 0, 255}},  // an ended entry holds its last pose
    };
    for (bool binary : {false, true}) {
        auto data = load(binary);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (binary ? "binary" : "json") << " at " << c.time);
            Skeleton pose(data);
            AnimationState state(pose);
            ASSERT_NE(state.setAnimation(0, "grow", false), nullptr);
            state.update(c.time);
            BoxRect box;
            ASSERT_TRUE(pose.getBoundingRect(*pose.findSlot("box"), box));
            expectRect(box, c.box);
            EXPECT_EQ(pose.findSlot("tile")->color, c.tile);
        }
    }
}

TEST(SkeletonPose, RegionOffsetAndRotationFollowTheBoneAndSetupPoseRestoresTheSlotColour)
{
    Skeleton pose(load(false));
    const Slot& tile = *pose.findSlot("tile");
    EXPECT_EQ(tile.color, ColorRGBA(255, 255, 255, 128));
    Vector2 corners[4];
    pose.computeRegionCorners(tile, *tile.getAttachment(), corners);
    // (+-2, +-1) turned to (-+1, +-2), moved to (5, 0), then through lower.
    const Vector2 expected[4] = {{104, 32}, {96, 32}, {96, 28}, {104, 28}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f) << i;
    }

    AnimationState state(pose);
    state.setAnimation(0, "grow", false);
    state.update(1.0f);
    state.clearTracks();
    pose.setSlotsToSetupPose();
    EXPECT_EQ(pose.findSlot("tile")->color, ColorRGBA(255, 255, 255, 128));
}

TEST(SkeletonPose, BonesEditedByHandMoveTheBoxesAtTheNextQuery)
{
    Skeleton pose(load(false));
    BoxRect box;
    ASSERT_TRUE(pose.getBoundingRect(*pose.findSlot("box"), box));
    expectRect(box, {98, 20, 2, 2});
    pose.findBone("upper")->rotation = 0;  // lower now lies along +x: (120, 0)
    ASSERT_TRUE(pose.getBoundingRect(*pose.findSlot("box"), box));
    expectRect(box, {120, 0, 2, 2});
    pose.bones()[1].y = 50;
    ASSERT_TRUE(pose.getBoundingRect(*pose.findSlot("box"), box));
    expectRect(box, {120, 50, 2, 2});
}

TEST(SkeletonPose, AHeldPoseStandsUntilTheSkeletonOrTheEntriesChange)
{
    Skeleton pose(load(false));
    AnimationState state(pose);
    const BoxRect end{94, 40, 6, 4};
    const BoxRect quarter{97, 25, 3, 2.5f};
    BoxRect box;
    auto boxNow = [&] {
        EXPECT_TRUE(pose.getBoundingRect(*pose.findSlot("box"), box));
        return box;
    };
    state.setAnimation(0, "grow", false);
    state.update(1.5f);  // ended: held on its last frame
    expectRect(boxNow(), end);
    // A bone edited by hand, the slots reset: the next update poses again.
    pose.findBone("upper")->rotation = 0;
    pose.setSlotsToSetupPose();
    state.update(0.1f);
    expectRect(boxNow(), end);
    EXPECT_EQ(pose.findSlot("tile")->color, ColorRGBA(0, 255, 0, 255));
    // A new entry (reusing the old one's storage) starts from its first keys.
    state.setAnimation(0, "grow", false);
    state.update(0.25f);
    expectRect(boxNow(), quarter);
    // Looping back to an earlier key gives that key's pose.
    state.setAnimation(0, "grow", true);
    state.update(0.75f);
    state.update(0.5f);
    expectRect(boxNow(), quarter);
    EXPECT_EQ(pose.findSlot("tile")->color, ColorRGBA(128, 0, 128, 255));
}

// Each pose starts from the setup pose: bones the animation before keyed go
// back when the next keys none of them, and so do bones edited by hand
// (through findBone, bones() or a pointer kept from them, followed by
// markPoseChanged) that no animation keys.
TEST(SkeletonPose, EveryPoseStartsFromTheSetupPose)
{
    SkeletonData data = readSkeletonJson(skeltest::readText(skeltest::fixture("pose.json")), "pose.json");
    Animation still;
    still.name = "still";
    still.duration = 1.0f;
    data.animations.push_back(still);
    data.finalize();
    Skeleton pose(std::make_shared<const SkeletonData>(std::move(data)));
    AnimationState state(pose);
    const BoxRect setup{98, 20, 2, 2};
    BoxRect box;
    auto boxNow = [&] {
        EXPECT_TRUE(pose.getBoundingRect(*pose.findSlot("box"), box));
        return box;
    };
    state.setAnimation(0, "grow", true);
    state.update(0.5f);
    EXPECT_GT(boxNow().height, setup.height);
    state.setAnimation(0, "still", true);
    expectRect(boxNow(), setup);
    state.update(0.25f);
    expectRect(boxNow(), setup);

    Bone* lower = pose.findBone("lower");
    lower->x = 50.0f;
    state.update(0.25f);
    expectRect(boxNow(), setup);
    lower->x = 50.0f;
    pose.markPoseChanged();
    state.update(0.25f);
    expectRect(boxNow(), setup);
    pose.bones()[2].y = 30.0f;
    state.update(0.25f);
    expectRect(boxNow(), setup);
}
