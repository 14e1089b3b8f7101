/*
 * Stress-tests the scene graph by letting nodes alter each other while the engine is walking its
 * timers, actions, updates and listeners. Every spawned node carries callbacks that call mischief,
 * which picks a random node and removes, pauses, resumes, strips or extends it. The test keeps the
 * population going for 300 frames and mixes in custom events and touches. Its main demand is to
 * get through without touching freed memory.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/scene/EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;

// Nodes that add, remove, pause and re-parent each other from timers, actions,
// updates and listeners, frame after frame. Run under the sanitizers this
// catches any use of a released node or callback.
class SceneChurnTest : public EngineTest {
protected:
    // Gathers the current tree anew for every pick, so no pointer is kept from before a removal.
    // The scene itself is not in the list and cannot become a victim; an empty tree gives null.
    Node* pick()
    {
        std::vector<Node*> all;
        collect(scene, all);
        if (all.empty()) return nullptr;
        return all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(rng)];
    }
    void collect(Node* n, std::vector<Node*>& out)
    {
        for (const auto& c : n->getChildren()) {
            out.push_back(c.get());
            collect(c.get(), out);
        }
    }
    int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    void mischief()
    {
        Node* victim = pick();
        if (!victim) return;
        switch (roll(7)) {
            case 0: victim->removeFromParent(); break;
            case 1: victim->removeFromParentAndCleanup(false); break;
            case 2: victim->pause(); break;
            case 3: victim->resume(); break;
            case 4: victim->stopAllActions(); break;
            case 5: victim->unscheduleAllCallbacks(); break;
            case 6: spawn(victim); break;
        }
    }

    void spawn(Node* parent)
    {
        RefPtr<Node> n = roll(2) ? Node::create() : RefPtr<Node>(LayerColor::create(ColorRGBA(1, 2, 3), 4, 4));
        parent->addChild(n, roll(5) - 2);
        ++spawned;
        // The interval varies from 0 to 0.15 s, so timers of different nodes fall due in differing
        // frames.
        n->schedule([this](float) { mischief(); }, 0.05f * static_cast<float>(roll(4)), "mischief");
        n->scheduleOnce([this](float) { mischief(); }, 0.1f, "once");
        // The listener captures a plain pointer, since a counted reference held by the node's own
        // listener could keep the node alive. This relies on the listener going away with its
        // node.
        Node* raw = n.get();
        // The casts give both branches of the choice one pointer type. The temporary references
        // behind the get() calls last until the whole statement ends, so the actions are alive
        // while Sequence::create takes them.
        n->runAction(Sequence::create(
            {DelayTime::create(0.1f * static_cast<float>(1 + roll(5))), CallFunc::create([this] { mischief(); }),
             roll(2) ? static_cast<FiniteTimeAction*>(RemoveSelf::create().get())
                     : static_cast<FiniteTimeAction*>(MoveBy::create(0.2f, Vector2(1, 1)).get())}));
        Director::getInstance().getEventDispatcher().addCustomEventListener(
            "EVENT_CHURN",
            [this, raw](EventCustom*) {
                if (roll(3) == 0) raw->removeFromParent();
                mischief();
            },
            raw);
        auto touch = EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(roll(2) == 0);
        touch->onTouchBegan = [this](Touch*, Event*) {
            mischief();
            return roll(2) == 0;
        };
        touch->onTouchEnded = [this](Touch*, Event*) { mischief(); };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, raw);
    }

    // The fixed seed makes a failing run repeatable with the same standard library.
    std::mt19937 rng{1234};
    int spawned = 0;
};

TEST_F(SceneChurnTest, SurvivesNodesTearingEachOtherDown)
{
    RecordingRenderer renderer;
    renderer.setKeepOnlyLastFrame(true);
    Director::getInstance().setRenderer(&renderer);
    auto& dispatcher = Director::getInstance().getEventDispatcher();
    for (int i = 0; i < 40; ++i) spawn(scene);
    for (int frame = 0; frame < 300; ++frame) {
        // Random removals can empty the scene, which would leave nothing to test.
        if (scene->getChildrenCount() < 10) spawn(scene);
        Director::getInstance().mainLoop(1.0f / 30.0f);
        if (frame % 3 == 0) dispatcher.dispatchCustomEvent("EVENT_CHURN");
        // The finger id alternates so that an end meets its own beginning: frame 0 begins touch 0
        // and frame 2 ends it, frame 5 begins touch 1 and frame 7 ends it.
        if (frame % 5 == 0) dispatcher.handleTouchBegan(frame % 2, Vector2());
        if (frame % 5 == 2) dispatcher.handleTouchEnded(frame % 2, Vector2());
    }
    // 40 nodes come from the start alone; passing 100 shows that the churn really went on.
    EXPECT_GT(spawned, 100);
}
