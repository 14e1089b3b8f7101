/*
 * Plays one animation through the engine's SkeletonNode and through the benchmark's FloorPose side
 * by side, and requires equal attachments, boxes, bone transforms and quads on each frame. Both
 * sides are advanced by the same time step and compared before the next one, so the first
 * difference is reported with its frame, bone, slot or quad. A second test runs a whole
 * FloorBattle for ten simulated seconds and checks that hits land and that quads are built only
 * when asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "bench/floor/FloorBattle.h"
#include "bench/floor/FloorPose.h"
#include "engine/director/Director.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"

using namespace engine;

namespace {

// The floor benchmark must do the engine's work: frame after frame it poses
// the same bones, shows the same box attachments, builds the same boxes and
// the same quads as a skeleton node playing the same animation.
struct Case {
    // Base name shared by the .skel and .atlas files in the animations folder.
    const char* skeleton;
    const char* animation;  // one of the kind's idle, walk and attack
    bool loop;
};

// The Director is a singleton that outlives each case, so it is reset on both sides to keep state
// from passing between cases.
class FloorPoseTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { Director::getInstance().reset(); }
    void TearDown() override { Director::getInstance().reset(); }
};

// Compares with EXPECT_EQ, not a tolerance: the benchmark has to reach the very same floats, so
// even a reordered multiplication in one of the two can fail here.
void expectSameTransform(const AffineTransform& engineWorld, const AffineTransform& floorWorld, int bone, int frame)
{
    SCOPED_TRACE("bone " + std::to_string(bone) + ", frame " + std::to_string(frame));
    EXPECT_EQ(engineWorld.a, floorWorld.a);
    EXPECT_EQ(engineWorld.b, floorWorld.b);
    EXPECT_EQ(engineWorld.c, floorWorld.c);
    EXPECT_EQ(engineWorld.d, floorWorld.d);
    EXPECT_EQ(engineWorld.tx, floorWorld.tx);
    EXPECT_EQ(engineWorld.ty, floorWorld.ty);
}

void expectSameBox(const BoxRect& engineBox, const BoxRect& floorBox)
{
    EXPECT_EQ(engineBox.x, floorBox.x);
    EXPECT_EQ(engineBox.y, floorBox.y);
    EXPECT_EQ(engineBox.width, floorBox.width);
    EXPECT_EQ(engineBox.height, floorBox.height);
}

TEST_P(FloorPoseTest, PosesTheEnginesBonesAndBuildsItsBoxesAndQuads)
{
    const Case c = GetParam();
    const std::string dir = skeltest::animsDir() + "/";
    auto data = SkeletonLoader::load(dir + c.skeleton + ".skel", dir + c.skeleton + ".atlas");
    ASSERT_TRUE(data);
    // Skeletons name their attack differently: "attack1" is taken when there is one, otherwise
    // "attack".
    const std::string attack = data->findAnimation("attack1") ? "attack1" : "attack";
    const bench::FloorKind kind = bench::FloorKind::make(data, "skin_1", "idle", "move", attack);
    ASSERT_TRUE(kind.valid());
    // Both slot numbers are cast to size_t to index the slots below, so a missing attack slot has
    // to stop the test here.
    ASSERT_GE(kind.attackSlot, 0);
    const Animation* animation = data->findAnimation(c.animation);
    ASSERT_NE(animation, nullptr);

    RefPtr<SkeletonNode> node = SkeletonNode::create(data);
    node->setSkin("skin_1");
    ASSERT_NE(node->setAnimation(0, c.animation, c.loop), nullptr);
    bench::FloorPose box(kind);    // the box bones only
    bench::FloorPose whole(kind);  // every bone, for the quads
    box.play(animation, c.loop);
    whole.play(animation, c.loop);

    const float dt = 1.0f / 60.0f;
    // The division gives the frames of one pass, and 20 more go beyond it: about 80 for a
    // one-second animation. That covers the held end of a one-shot and the wrap of a loop.
    const int frames = static_cast<int>(animation->duration / dt) + 20;  // past the end (or a loop)
    RecordingRenderer recorder;
    recorder.setKeepOnlyLastFrame(true);
    std::vector<QuadCommand> floorQuads;
    for (int frame = 0; frame < frames; ++frame) {
        node->update(dt);
        box.advance(dt);
        // false poses only the bones the boxes need and true poses them all. Both have to give the
        // same boxes, so the shortcut is checked against the full pose as well as the engine.
        box.pose(false);
        box.buildBoxes();
        whole.advance(dt);
        whole.pose(true);
        whole.buildBoxes();

        Skeleton& skeleton = node->getSkeleton();
        for (int slotIndex : {kind.bodySlot, kind.attackSlot}) {
            const Slot& slot = skeleton.slots()[static_cast<std::size_t>(slotIndex)];
            // Compares pointers: both sides must show the very same attachment of the shared data,
            // not just an equal one.
            ASSERT_EQ(slot.getAttachment(), box.attachment(slotIndex)) << "frame " << frame;
            BoxRect engineBox;
            // No box is showing in this slot on this frame, so there is nothing to compare beyond
            // the attachment.
            if (!skeleton.getBoundingRect(slot, engineBox)) continue;
            SCOPED_TRACE("slot " + slot.getName() + ", frame " + std::to_string(frame));
            expectSameBox(engineBox, slotIndex == kind.bodySlot ? box.bodyBox() : box.attackBox());
            expectSameBox(engineBox, slotIndex == kind.bodySlot ? whole.bodyBox() : whole.attackBox());
        }
        // The loops below read each bone's world transform directly, so the transforms are brought
        // up to date first.
        skeleton.updateWorldTransform();
        const auto& bones = std::as_const(skeleton).bones();
        // box was posed for these bones only, so its other transforms are not compared; whole is
        // checked for each bone below.
        for (int b : kind.boxBones)
            expectSameTransform(bones[static_cast<std::size_t>(b)].world, box.world(b), b, frame);
        for (std::size_t b = 0; b < bones.size(); ++b)
            expectSameTransform(bones[b].world, whole.world(static_cast<int>(b)), static_cast<int>(b), frame);

        recorder.beginFrame(Size(1280.0f, 720.0f));
        node->draw(recorder, AffineTransform::identity());
        recorder.endFrame();
        floorQuads.clear();
        // The same identity transform as the node's draw, with floorQuads emptied first so that it
        // holds this frame alone, as the recorder does.
        whole.buildQuads(AffineTransform::identity(), ColorRGBA(), floorQuads);
        const std::vector<QuadCommand> engineQuads = recorder.quads();
        // Guards against a comparison that passes because neither side drew anything.
        ASSERT_FALSE(engineQuads.empty());
        ASSERT_EQ(engineQuads.size(), floorQuads.size()) << "frame " << frame;
        // Quads are matched by position in the list, so the drawing order has to agree as well as
        // the corners and colours.
        for (std::size_t q = 0; q < engineQuads.size(); ++q) {
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(engineQuads[q].corners[k].x, floorQuads[q].corners[k].x)
                    << "quad " << q << " frame " << frame;
                EXPECT_EQ(engineQuads[q].corners[k].y, floorQuads[q].corners[k].y)
                    << "quad " << q << " frame " << frame;
            }
            EXPECT_EQ(engineQuads[q].color, floorQuads[q].color);
        }
        // Stops after the first frame that differs; later frames would mostly repeat the same
        // failure.
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedSkeletons, FloorPoseTest,
                         ::testing::Values(Case{"ghost", "attack", false}, Case{"skeleton-melee", "move", true},
                                           Case{"bone-crawler", "attack", false}, Case{"skeleton-archer", "idle", true},
                                           Case{"swordman", "attack1", false}, Case{"swordman", "move", true}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "skeleton-melee" with "move" becomes "skeleton_melee_move". The
                             // animation is part of the name because swordman appears twice and
                             // names must be unique.
                             std::string name = std::string(info.param.skeleton) + "_" + info.param.animation;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

// The floor battle runs its fighters: the hero keeps attacking, enemies walk
// to it and attack, hits land both ways, and the quads are built.
TEST(FloorBattleTest, FightersWalkAttackAndHit)
{
    const std::string dir = skeltest::animsDir() + "/";
    auto heroData = SkeletonLoader::load(dir + "swordman.skel", dir + "swordman.atlas");
    auto enemyData = SkeletonLoader::load(dir + "skeleton-melee.skel", dir + "skeleton-melee.atlas");
    const bench::FloorKind hero = bench::FloorKind::make(heroData, "skin_1", "idle", "move", "attack1");
    const bench::FloorKind enemy = bench::FloorKind::make(enemyData, "skin_1", "idle", "move", "attack");
    ASSERT_TRUE(hero.valid());
    ASSERT_TRUE(enemy.valid());
    // One hero and 12 enemies make the 13 actors. The enemy kind is passed by address and is
    // declared before the battle, so it outlives it.
    bench::FloorBattle battle(hero, {&enemy}, 12);
    EXPECT_EQ(battle.actors(), 13u);
    // 600 frames of 1/60 s are ten seconds, time for the enemies to walk up and for attacks to
    // land.
    for (int i = 0; i < 600; ++i) battle.frame(1.0f / 60.0f);
    EXPECT_GT(battle.hits(), 0);
    // frame() builds no quads, so the count is still 0 until frameWithQuads() runs; after that
    // there must be more than one quad per actor on average.
    EXPECT_EQ(battle.quads(), 0u);
    battle.frameWithQuads(1.0f / 60.0f);
    EXPECT_GT(battle.quads(), 13u);
}

}  // namespace
