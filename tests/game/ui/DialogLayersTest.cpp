/*
 * Opens the dialogs through the real layer stack and checks what stays on top after each answer.
 * Every test starts with the texts loaded and a layer named "Screen" at the bottom, so the name of
 * the top layer tells whether a dialog is still open. Input comes as a back key press or as a
 * release on a widget found by name, and frames() lets timed steps run. What the rating prompt
 * remembers is read back from the shared key-value store.
 */
#include <gtest/gtest.h>

#include "engine/store/KeyValueStore.h"
#include "engine/text/Label.h"
#include "engine/ui/Widget.h"
#include "game/ui/DialogLayer.h"
#include "game/ui/RateDialogLayer.h"
#include "game/ui/WaitingLayer.h"
#include "tests/game/ui/UiTestSupport.h"

namespace vellmoor {
namespace {

class DialogLayersTest : public vtest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        loadTexts();
        // The RefPtr from makeScreen is gone at the end of this statement; from then on the stack
        // keeps the screen alive.
        layers().setLayer(makeScreen("Screen", false).get(), nullptr);
    }
    static std::string topName()
    {
        BaseLayer* top = layers().getTopLayer();
        return top ? top->getName() : "";
    }
    // The name must belong to a Widget: the cast gives null for anything else, and the callers use
    // the result without a check.
    static engine::Widget* button(BaseLayer* layer, const char* name)
    {
        return dynamic_cast<engine::Widget*>(BaseLayer::findNode(layer, name));
    }
};

TEST_F(DialogLayersTest, OkDialogShowsTheTextAndOnlyOkAndTheBackKeyClosesIt)
{
    engine::RefPtr<DialogLayer> dialog = DialogLayer::show("Hello there");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(topName(), "Dialog");
    EXPECT_TRUE(dialog->isBannerEnabled());
    auto* label = dynamic_cast<engine::Label*>(BaseLayer::findNode(dialog.get(), "msgText"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hello there");
    EXPECT_FLOAT_EQ(label->getDimensions().width, DialogLayer::_textWidth);
    // show() got a text and no action, which is what selects the single OK button instead of the
    // yes/no pair.
    EXPECT_FALSE(dialog->getYesButton()->isVisible());
    EXPECT_FALSE(dialog->getNoButton()->isVisible());
    EXPECT_TRUE(dialog->getOkButton()->isVisible());
    pressBack();
    EXPECT_EQ(topName(), "Screen");
}

TEST_F(DialogLayersTest, YesAndNoPopFirstThenRunTheirAction)
{
    struct Case {
        const char* button;
        bool withNo;
        int yesRuns;
        int noRuns;
    };
    for (const Case& c : {Case{"yesButton", true, 1, 0}, Case{"noButton", true, 0, 1}, Case{"noButton", false, 0, 0}}) {
        SCOPED_TRACE(std::string(c.button) + (c.withNo ? " with no" : " without no"));
        int yes = 0;
        int no = 0;
        // Filled from inside the action. Reading "Screen" there proves that the dialog had left
        // the stack before the action ran.
        std::string topWhenRun;
        // Stays empty in the third case: the no button must then still close the dialog, with both
        // counters left at 0.
        DialogLayer::Action noAction;
        if (c.withNo)
            noAction = [&] {
                ++no;
                topWhenRun = topName();
            };
        engine::RefPtr<DialogLayer> dialog = DialogLayer::show(
            "Sure?",
            [&] {
                ++yes;
                topWhenRun = topName();
            },
            noAction);
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(dialog->getOkButton()->isVisible());
        EXPECT_TRUE(dialog->getYesButton()->isVisible());
        button(dialog.get(), c.button)->releaseUpEvent();
        EXPECT_EQ(yes, c.yesRuns);
        EXPECT_EQ(no, c.noRuns);
        EXPECT_EQ(topName(), "Screen");
        // When no action ran, topWhenRun is still empty and says nothing about the order.
        if (c.yesRuns + c.noRuns > 0) {
            EXPECT_EQ(topWhenRun, "Screen");
        }
    }
}

TEST_F(DialogLayersTest, BackKeyClicksNoWhenThereIsAChoice)
{
    int yes = 0;
    int no = 0;
    DialogLayer::show(
        "Sure?", [&] { ++yes; }, [&] { ++no; });
    pressBack();
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(topName(), "Screen");
}

TEST_F(DialogLayersTest, PopupGrowsFromNothingInAFifthOfASecond)
{
    engine::RefPtr<DialogLayer> dialog = DialogLayer::show("Grow");
    engine::Node* popup = BaseLayer::findNode(dialog.get(), "popupNode");
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->getScale(), 0.0f);
    frames(15);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
}

TEST_F(DialogLayersTest, WaitingOverlayPopsTheTopScreenAfterFiveSeconds)
{
    engine::RefPtr<WaitingLayer> waiting = WaitingLayer::create();
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(waiting->isBannerEnabled());
    layers().pushLayer(waiting.get(), true, nullptr);
    // The two waits bracket five seconds, taken at 60 frames a second: 290 frames are about 4.8 s,
    // 310 about 5.2 s.
    frames(290);
    EXPECT_EQ(topName(), "Waiting");
    frames(20);
    EXPECT_EQ(topName(), "Screen");
}

TEST_F(DialogLayersTest, RatePromptRemembersTheAnswerAndRefusesOnceRated)
{
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    struct Case {
        const char* button;
        int stored;
    };
    // "rate" has to come last: it stores 0, after which show() returns null. The values 1 and 2
    // let the prompt appear again for the next case.
    for (const Case& c : {Case{"later", 1}, Case{"dislike", 2}, Case{"rate", 0}}) {
        SCOPED_TRACE(c.button);
        engine::RefPtr<RateDialogLayer> prompt = RateDialogLayer::show();
        ASSERT_TRUE(prompt);
        EXPECT_EQ(topName(), "RateDialog");
        button(prompt.get(), c.button)->releaseUpEvent();
        EXPECT_EQ(store.getIntegerForKey("KEY_RATE_ME", -1), c.stored);
        // "rate" waits half a second before it opens the store and closes.
        if (c.stored == 0) {
            EXPECT_EQ(topName(), "RateDialog");
            frames(40);
        }
        EXPECT_EQ(topName(), "Screen");
    }
    EXPECT_FALSE(RateDialogLayer::show());
    EXPECT_FALSE(RateDialogLayer::create("KEY_RATE_ME", 1, 2, -1));
    // The plain prompt remembers nothing and always shows.
    engine::RefPtr<RateDialogLayer> plain = RateDialogLayer::create();
    ASSERT_TRUE(plain);
    layers().pushLayer(plain.get(), true, nullptr);
    // None of the answers above stores 5, so finding it unchanged proves that "later" wrote
    // nothing for the plain prompt.
    store.setIntegerForKey("KEY_RATE_ME", 5);
    button(plain.get(), "later")->releaseUpEvent();
    EXPECT_EQ(store.getIntegerForKey("KEY_RATE_ME", -1), 5);
    EXPECT_EQ(topName(), "Screen");
}

}  // namespace
}  // namespace vellmoor
