/*
 * Drives skeleton nodes through the real frame loop and checks what they report: completion
 * callbacks, sleeping, slot boxes, skins, drawing and reuse. The fixture puts one node into a
 * running scene, and each call of frames() sends mainLoop through the shared Director, so
 * animation time moves only when a test asks for it. With the default step of 0.05 s, frame counts
 * translate directly into animation times. Listeners record into locals of the test, which the
 * test then compares with the expected count or frame.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/director/Director.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"

using namespace engine;

namespace {

// A skeleton node that counts its destruction.
class CountedSkeleton : public SkeletonNode {
public:
    // Sets the counter before init() and before the node is handed out, because the destructor
    // writes through that pointer without a null check. The int passed in must outlive the node.
    static RefPtr<CountedSkeleton> create(int* destroyed)
    {
        RefPtr<CountedSkeleton> node(new CountedSkeleton(skeltest::tiny()));
        node->_destroyed = destroyed;
        node->init();
        return node;
    }

protected:
    using SkeletonNode::SkeletonNode;
    ~CountedSkeleton() override { ++*_destroyed; }

private:
    int* _destroyed = nullptr;
};

class SkeletonNodeTest : public ::testing::Test {
protected:
    // The Director is one shared instance, so it is reset before the scene is built. The node has
    // to be in the running scene, or mainLoop would not reach it.
    void SetUp() override
    {
        Director::getInstance().reset();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        node = SkeletonNode::create(skeltest::tiny());
        scene->addChild(node);
    }
    // The fixture lets go of its own references first, then resets the Director, so the next test
    // does not inherit this scene.
    void TearDown() override
    {
        node.reset();
        scene.reset();
        Director::getInstance().reset();
    }
    void frames(int count, float dt = 0.05f)
    {
        for (int i = 0; i < count; ++i) Director::getInstance().mainLoop(dt);
    }
    // The slot name must exist, since the result of findSlot is dereferenced unchecked. The lookup
    // goes through the mutable node, which wakes a sleeping one; the sleep test therefore does its
    // own const lookup.
    BoxRect box(const char* slotName)
    {
        BoxRect r;
        node->getBoundingRect(*node->findSlot(slotName), r);
        return r;
    }
    // Frames of dt until the current entry's listener fires (-1: not within limit).
    int framesToComplete(float dt, int limit = 200)
    {
        bool done = false;
        // Needs a current entry. The count starts at 1, so the result is the number of frames run,
        // including the one in which the listener fired.
        node->getCurrent()->setCompleteListener([&](TrackEntry*) { done = true; });
        for (int i = 1; i <= limit; ++i) {
            frames(1, dt);
            if (done) return i;
        }
        return -1;
    }

    RefPtr<Scene> scene;
    RefPtr<SkeletonNode> node;
};

}  // namespace

TEST_F(SkeletonNodeTest, NonLoopingEntryCompletesOnce)
{
    TrackEntry* entry = node->setAnimation(0, "attack", false);
    ASSERT_NE(entry, nullptr);
    int completions = 0;
    entry->setCompleteListener([&](TrackEntry* e) {
        EXPECT_EQ(e->getAnimationName(), "attack");
        ++completions;
    });
    // Nine frames are 0.45 s, just short of the 0.5 s animation. The next 40 run far past its end,
    // so a second completion would show up in the count.
    frames(9);
    EXPECT_EQ(completions, 0);
    frames(40);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(entry->isComplete());
}

TEST_F(SkeletonNodeTest, ASleepingNodeHoldsItsPoseAndWakesToPlayAgain)
{
    // Beside an awake twin: asleep only between plays, the same boxes every frame.
    RefPtr<SkeletonNode> twin = SkeletonNode::create(skeltest::tiny());
    scene->addChild(twin);
    node->setSleepsWhenDone(true);
    frames(1);
    EXPECT_TRUE(node->isAsleep());  // nothing to play
    // Compares both the visible flag and the rectangle of each slot with the twin, which never had
    // sleeping switched on and so serves as the reference.
    auto same = [&](const char* when) {
        for (const char* slot : {"attack_box", "arm_box"}) {
            BoxRect mine, theirs;
            // (found through the const skeleton: a mutable slot would wake the node)
            const Slot* own = std::as_const(*node).getSkeleton().findSlot(slot);
            const bool shown = node->getBoundingRect(*own, mine);
            EXPECT_EQ(shown, twin->getBoundingRect(*twin->findSlot(slot), theirs)) << when << " " << slot;
            EXPECT_EQ(mine, theirs) << when << " " << slot;
        }
    };
    // The second round starts from a node already asleep, so it also proves that setAnimation
    // wakes it and that the pose held before does not leak into the new play.
    for (int round = 0; round < 2; ++round) {
        node->setAnimation(0, "attack", false);
        twin->setAnimation(0, "attack", false);
        EXPECT_FALSE(node->isAsleep());
        for (int i = 0; i < 15; ++i) {  // 0.75 s of a 0.5 s animation
            frames(1);
            same("playing");
            // Checked in every frame: the node must fall asleep in the very frame that completes
            // the entry, neither earlier nor later.
            EXPECT_EQ(node->isAsleep(), node->getCurrent()->isComplete()) << i;
        }
        EXPECT_TRUE(node->isAsleep());
        // The twin goes on updating during these frames while the node sleeps, and their boxes
        // must still agree.
        frames(5);
        same("asleep");
    }
    // A looping animation never lets it sleep; any change through the node wakes it.
    node->setAnimation(0, "idle", true);
    // 1.5 s, so the 1 s loop has passed its end once and the node still has to stay awake.
    frames(30);
    EXPECT_FALSE(node->isAsleep());
    node->clearTrack(0);
    frames(1);
    ASSERT_TRUE(node->isAsleep());
    // The returned skeleton is not used. Handing out mutable access is enough to wake the node,
    // since the caller could change the pose through it.
    node->getSkeleton();
    EXPECT_FALSE(node->isAsleep());
    frames(1);
    ASSERT_TRUE(node->isAsleep());
    // With sleeping switched off the node stays awake even though its track is empty.
    node->setSleepsWhenDone(false);
    frames(1);
    EXPECT_FALSE(node->isAsleep());
}

TEST_F(SkeletonNodeTest, LoopingEntryCompletesAtEachLoopEnd)
{
    int completions = 0;
    node->setAnimation(0, "idle", true)->setCompleteListener([&](TrackEntry*) { ++completions; });
    // The loop ends fall at 1 s and 2 s, frames 20 and 40; a third would need frame 60.
    frames(50);  // 2.5 s of a 1 s loop
    EXPECT_EQ(completions, 2);
}

TEST_F(SkeletonNodeTest, ReplacedEntryNeverCompletes)
{
    int replacedCompletions = 0;
    node->setAnimation(0, "attack", false)->setCompleteListener([&](TrackEntry*) { ++replacedCompletions; });
    // 0.25 s into a 0.5 s animation, so the first entry is replaced before it could complete.
    frames(5);
    int nextCompletions = 0;
    node->setAnimation(0, "vanish", false)->setCompleteListener([&](TrackEntry*) { ++nextCompletions; });
    frames(40);
    EXPECT_EQ(replacedCompletions, 0);
    EXPECT_EQ(nextCompletions, 1);
    // Clearing the track also means the entry never completes.
    int clearedCompletions = 0;
    node->setAnimation(0, "attack", false)->setCompleteListener([&](TrackEntry*) { ++clearedCompletions; });
    node->clearTrack(0);
    frames(40);
    EXPECT_EQ(clearedCompletions, 0);
}

TEST_F(SkeletonNodeTest, ListenerMayStartTheNextAnimation)
{
    std::vector<std::string> played;
    // The lambda captures itself by reference, so chain must stay alive while entries can still
    // call it. The name is read before setAnimation replaces the entry that e points to. The third
    // call starts nothing, which ends the chain.
    std::function<void(TrackEntry*)> chain = [&](TrackEntry* e) {
        played.push_back(e->getAnimationName());
        if (played.size() < 3) node->setAnimation(0, "attack", false)->setCompleteListener(chain);
    };
    node->setAnimation(0, "attack", false)->setCompleteListener(chain);
    // 3 s, twice the 1.5 s that three plays take, so a fourth play would have been recorded. The
    // finished third entry remains current.
    frames(60);
    EXPECT_EQ(played, (std::vector<std::string>{"attack", "attack", "attack"}));
    EXPECT_EQ(node->getCurrent()->getAnimationName(), "attack");
}

TEST_F(SkeletonNodeTest, MissingAnimationReturnsNoneAndKeepsTheCurrentOne)
{
    node->setAnimation(0, "idle", true);
    // An unknown name is refused by both calls, and so is a negative track index. A refusal must
    // leave the playing entry alone, which the last two checks confirm.
    EXPECT_EQ(node->setAnimation(0, "dance", false), nullptr);
    EXPECT_EQ(node->addAnimation(0, "dance", false), nullptr);
    EXPECT_EQ(node->setAnimation(-1, "idle", true), nullptr);
    EXPECT_FALSE(node->hasAnimation("dance"));
    ASSERT_NE(node->getCurrent(), nullptr);
    EXPECT_EQ(node->getCurrent()->getAnimationName(), "idle");
}

TEST_F(SkeletonNodeTest, TimeScaleTwoHalvesTheTimeToCompletion)
{
    node->setAnimation(0, "attack", false);
    const int normal = framesToComplete(0.05f);
    // The first run was counted at normal speed. At scale 2 each 0.05 s frame advances the
    // animation by 0.1 s, so 0.5 s takes 5 frames instead of 10.
    node->setTimeScale(2.0f);
    node->setAnimation(0, "attack", false);
    const int fast = framesToComplete(0.05f);
    EXPECT_EQ(normal, 10);
    EXPECT_EQ(fast, 5);
}

TEST_F(SkeletonNodeTest, PausedNodeDoesNotAdvance)
{
    TrackEntry* entry = node->setAnimation(0, "attack", false);
    frames(2);
    const float before = entry->getTrackTime();
    node->pause();
    // One second of frames would finish the animation if the pause let any time through.
    frames(20);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), before);
    EXPECT_FALSE(entry->isComplete());
    node->resume();
    frames(20);
    EXPECT_TRUE(entry->isComplete());
}

TEST_F(SkeletonNodeTest, AttackBoxRisesOnItsKeyAndDropsToZeroSize)
{
    node->setAnimation(0, "attack", false);
    // Read before any frame has run: the box has no width until its key at 0.2 s.
    EXPECT_EQ(box("attack_box").width, 0.0f);
    frames(5);  // 0.25 s: inside 0.2 .. 0.3
    EXPECT_EQ(box("attack_box"), BoxRect(10, 20, 100, 70));
    frames(2);  // 0.35 s
    EXPECT_EQ(box("attack_box").width, 0.0f);
    EXPECT_EQ(box("body_box"), BoxRect(-20, 0, 40, 100));
}

TEST_F(SkeletonNodeTest, BoundingBoxUnderAFlippedNodeMirrors)
{
    node->setPosition(200, 0);
    node->setAnimation(0, "attack", false);
    frames(5);
    // Taken once in the node's own space; the flip changes only the transform to the parent, so
    // the same box is applied again below.
    const BoxRect own = box("attack_box");
    EXPECT_EQ(node->getNodeToParentTransform().apply(own), BoxRect(210, 20, 100, 70));
    node->setSkewY(180);
    const BoxRect flipped = node->getNodeToParentTransform().apply(own);
    // Turning the skew by 180 degrees negates x. The box spans 10 to 110 in the node, so it lands
    // between 200 - 110 = 90 and 200 - 10 = 190, with its height position unchanged.
    EXPECT_NEAR(flipped.x, 90.0f, 1e-3);
    EXPECT_NEAR(flipped.width, 100.0f, 1e-3);
    EXPECT_NEAR(flipped.y, 20.0f, 1e-3);
}

TEST_F(SkeletonNodeTest, WorldVerticesFollowTheBone)
{
    node->setAnimation(0, "attack", false);
    frames(5);  // arm turned 90 degrees counter-clockwise, moved halfway to +20: at (20, 50)
    Vector2 v[4];
    ASSERT_EQ(node->computeWorldVertices(*node->findSlot("arm_box"), v, 4), 4u);
    EXPECT_NEAR(v[1].x, 20.0f, 1e-3);  // (30, 0) turned to (0, 30)
    EXPECT_NEAR(v[1].y, 80.0f, 1e-3);
    EXPECT_EQ(node->computeWorldVertices(*node->findSlot("look"), v, 4), 0u);  // a region, not a box
}

TEST_F(SkeletonNodeTest, SkinIndexRulesOfTheFactory)
{
    // The factory's rule: skins skin_1..skin_N; index k < N picks skins[k],
    // larger picks the last one, N = 0 keeps the default skin.
    auto pick = [](SkeletonNode& n, unsigned index, int numSkin) {
        if (numSkin == 0) return;
        unsigned k = index < static_cast<unsigned>(numSkin) ? index : static_cast<unsigned>(numSkin) - 1;
        ASSERT_TRUE(n.setSkin("skin_" + std::to_string(k + 1)));
    };
    struct Case {
        unsigned index;
        int numSkin;
        ColorRGBA look;
    };
    const Case cases[] = {{0, 3, {255, 0, 0}}, {2, 3, {0, 0, 255}}, {7, 3, {0, 0, 255}}, {1, 0, {128, 128, 128}}};
    for (const auto& c : cases) {
        auto fresh = SkeletonNode::create(skeltest::tiny());
        pick(*fresh, c.index, c.numSkin);
        const Attachment* look = fresh->findSlot("look")->getAttachment();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->color, c.look) << c.index << " of " << c.numSkin;
        // Attachments only in the default skin stay visible under any skin.
        EXPECT_NE(fresh->findSlot("body_box")->getAttachment(), nullptr);
    }
    // An unknown skin is refused and the node's skin name stays empty, as no skin was set on it.
    EXPECT_FALSE(node->setSkin("skin_9"));
    EXPECT_EQ(node->getSkinName(), "");
}

TEST_F(SkeletonNodeTest, SetupPoseRestoresSlotsAndBones)
{
    node->setSkin("skin_2");
    node->setAnimation(0, "vanish", false);
    frames(4);
    EXPECT_EQ(node->findSlot("look")->getAttachment(), nullptr);
    node->clearTracks();
    node->setSlotsToSetupPose();
    // The slot gets back the attachment of the skin in use, so the look is the green of skin_2 and
    // not the grey of the default skin.
    ASSERT_NE(node->findSlot("look")->getAttachment(), nullptr);
    EXPECT_EQ(node->findSlot("look")->getAttachment()->color, ColorRGBA(0, 255, 0));
    node->findBone("arm")->rotation = 45;
    node->setBonesToSetupPose();
    EXPECT_EQ(node->findBone("arm")->rotation, 0.0f);
    EXPECT_EQ(node->findSlot("missing"), nullptr);
}

TEST_F(SkeletonNodeTest, QueuedAnimationStartsWhenTheCurrentOneEnds)
{
    node->setAnimation(0, "attack", false);
    TrackEntry* next = node->addAnimation(0, "idle", true);
    ASSERT_NE(next, nullptr);
    frames(5);
    EXPECT_EQ(node->getCurrent()->getAnimationName(), "attack");
    // Eleven frames in total, 0.55 s, just past the end of the first animation. The entry returned
    // when queueing is the same object that becomes current.
    frames(6);
    EXPECT_EQ(node->getCurrent(), next);
}

TEST_F(SkeletonNodeTest, DrawsRegionsTintedByNodeAndSlot)
{
    RecordingRenderer recorder;
    node->setColor(ColorRGB(255, 0, 0));
    node->visit(recorder, AffineTransform::identity(), 255, ColorRGB::white());
    const auto quads = recorder.quads();
    ASSERT_EQ(quads.size(), 1u);  // only the look region; boxes are not drawn
    // The grey look (128, 128, 128) is multiplied by the red node colour: 128 x 255 / 255 = 128
    // for red, and 0 for the other two.
    EXPECT_EQ(quads[0].color, ColorRGBA(128, 0, 0, 255));
    // The lower left corner: (10 - 10, 50 - 20).
    EXPECT_EQ(quads[0].corners[0], Vector2(0, 30));  // 20 x 40 centred on the arm at (10, 50)
}

TEST_F(SkeletonNodeTest, AnEffectThatRemovesItselfOnCompletionGoesAfterTheFrame)
{
    int destroyed = 0;
    int completions = 0;
    {
        auto effect = CountedSkeleton::create(&destroyed);
        scene->addChild(effect);
        // The listener captures a plain pointer. A counted reference held by the node's own
        // listener would keep the node alive. When the block ends, the test's reference is gone as
        // well and the tree is what still holds the effect.
        SkeletonNode* raw = effect.get();
        effect->setAnimation(0, "idle", true)->setCompleteListener([&, raw](TrackEntry*) {
            ++completions;
            raw->removeFromParent();
            // The node's update is still on the call stack here, so removing it must not destroy
            // it yet.
            EXPECT_EQ(destroyed, 0);
        });
    }
    frames(21);  // the 1 s loop ends on the 20th frame
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(destroyed, 1);
    // Further frames must not reach the removed effect, so the count stays at 1.
    frames(40);
    EXPECT_EQ(completions, 1);
}

TEST_F(SkeletonNodeTest, AReusedNodeStartsLikeANewOne)
{
    TrackEntry* entry = node->setAnimation(0, "attack", false);
    bool stale = false;
    entry->setCompleteListener([&](TrackEntry*) { stale = true; });
    node->setTimeScale(2.0f);
    node->setSkewY(180.0f);
    node->setPosition(200, 0);
    frames(3);                    // halfway: the arm turned, the attack box up
    // Reuse is refused while the node has a parent. It is accepted below after the removal and one
    // more frame.
    EXPECT_FALSE(node->reuse());  // still in the tree
    node->removeFromParent();
    frames(1);
    ASSERT_TRUE(node->reuse());

    RefPtr<SkeletonNode> fresh = SkeletonNode::create(skeltest::tiny());
    EXPECT_EQ(node->getCurrent(), nullptr);
    EXPECT_EQ(node->getTimeScale(), 1.0f);
    EXPECT_EQ(node->getSkewY(), 0.0f);
    EXPECT_EQ(node->getPosition(), Vector2());
    Vector2 reused[4];
    Vector2 made[4];
    ASSERT_EQ(node->computeWorldVertices(*node->findSlot("arm_box"), reused, 4), 4u);
    ASSERT_EQ(fresh->computeWorldVertices(*fresh->findSlot("arm_box"), made, 4), 4u);
    // Compared exactly, without a tolerance: the reset pose must match that of a node just
    // created, not merely come close.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(reused[i], made[i]) << i;
    EXPECT_EQ(box("attack_box").width, 0.0f);

    // Back in the tree it plays again from its start, at the normal speed.
    scene->addChild(node);
    node->setAnimation(0, "attack", false);
    // Ten frames show that the earlier time scale of 2 is gone, as it would have given 5. The
    // listener set before the reuse must stay silent although an animation now plays to its end.
    EXPECT_EQ(framesToComplete(0.05f), 10);
    EXPECT_FALSE(stale);
}
