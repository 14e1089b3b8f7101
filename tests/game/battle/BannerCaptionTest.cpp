#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "game/battle/BannerCaption.h"
#include "game/ui/LanguageManager.h"
#include "tests/support/TestEngine.h"

namespace vellmoor {
namespace {

// A banner of that name: a plate of 200 x 40 on the bone "fx"; "doublekill"
// pops it from half size to full in 1 s and fades it to half, "triplekill"
// holds it, "hit" and "hits" show their plates, "gone" empties the plate.
std::shared_ptr<const engine::SkeletonData> banner(const std::string& name)
{
    const std::string json = R"({
      "skeleton": {"name": ")" +
                             name + R"(", "format": 1},
      "bones": [{"name": "root"}, {"name": "body", "parent": "root"}, {"name": "fx", "parent": "body", "y": 10}],
      "slots": [{"name": "plate", "bone": "fx", "attachment": "doublekill"}],
      "skins": [{"name": "default", "attachments": {"plate": {
        "doublekill": {"width": 200, "height": 40}, "triplekill": {"width": 200, "height": 40},
        "hit": {"width": 200, "height": 40}, "hits": {"width": 200, "height": 40}}}}],
      "animations": {
        "doublekill": {"duration": 1.0,
          "bones": {"body": {"scale": [{"time": 0, "x": 0.5, "y": 0.5}, {"time": 1, "x": 1, "y": 1}]}},
          "slots": {"plate": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ffffff80"}]}}},
        "triplekill": {"duration": 1.0, "slots": {"plate": {"attachment": [{"time": 0, "name": "triplekill"}]}}},
        "hit": {"duration": 1.0, "slots": {"plate": {"attachment": [{"time": 0, "name": "hit"}]}}},
        "hits": {"duration": 1.0, "slots": {"plate": {"attachment": [{"time": 0, "name": "hits"}]}}},
        "gone": {"duration": 1.0, "slots": {"plate": {"attachment": [{"time": 0, "name": null}]}}}
      }})";
    return std::make_shared<const engine::SkeletonData>(engine::readSkeletonJson(json, name + ".json"));
}

class BannerCaptionTest : public vtest::HeadlessEngineTest {
protected:
    void SetUp() override
    {
        HeadlessEngineTest::SetUp();
        engine().useGameSearchPaths();
        // No language file: a word is its key (an earlier test in the same
        // process may have loaded one).
        LanguageManager::reset();
    }
    // The banner playing the animation, stepped by seconds.
    engine::RefPtr<engine::SkeletonNode> play(const std::string& name, const std::string& animation, float seconds)
    {
        engine::RefPtr<engine::SkeletonNode> node = engine::SkeletonNode::create(banner(name));
        node->setAnimation(0, animation, false);
        caption = BannerCaption::attach(node.get());
        step(node.get(), seconds);
        return node;
    }
    void step(engine::SkeletonNode* node, float seconds)
    {
        node->update(seconds);
        if (caption) caption->update(seconds);
    }
    engine::RefPtr<BannerCaption> caption;
};

TEST_F(BannerCaptionTest, OnlyTheBattlesBannersGetACaption)
{
    engine::RefPtr<engine::SkeletonNode> other = engine::SkeletonNode::create(banner("portal"));
    EXPECT_FALSE(BannerCaption::attach(other.get()));
    EXPECT_FALSE(BannerCaption::attach(nullptr));
    engine::RefPtr<engine::SkeletonNode> kill = play("kill", "doublekill", 0.0f);
    ASSERT_TRUE(caption);
    // The caption hangs under the banner's node and so moves along with it.
    EXPECT_EQ(caption->getParent(), kill.get());
}

TEST_F(BannerCaptionTest, WritesTheLocalisedWordOfTheAnimationPlaying)
{
    engine::RefPtr<engine::SkeletonNode> kill = play("kill", "doublekill", 0.1f);
    ASSERT_TRUE(caption && caption->getLabel());
    const LanguageManager& texts = LanguageManager::getInstance();
    EXPECT_EQ(caption->getLabel()->getString(), texts.getString("key_banner_double_kill"));
    kill->setAnimation(0, "triplekill", false);
    step(kill.get(), 0.1f);
    EXPECT_EQ(caption->getLabel()->getString(), texts.getString("key_banner_triple_kill"));
    // An animation without a word keeps the last one (here: it empties the plate, so nothing shows).
    kill->setAnimation(0, "gone", false);
    step(kill.get(), 0.1f);
    EXPECT_EQ(caption->getLabel()->getString(), texts.getString("key_banner_triple_kill"));
    // The text is kept while the plate is empty; only the visibility changes.
    EXPECT_FALSE(caption->getLabel()->isVisible());
}

TEST_F(BannerCaptionTest, AWordShownAgainIsTheLabelMadeTheFirstTime)
{
    // A combo's counter goes "hit", "hits", then "hit" again for the next combo.
    engine::RefPtr<engine::SkeletonNode> hit = play("hit", "hit", 0.1f);
    ASSERT_TRUE(caption && caption->getLabel());
    const engine::Label* first = caption->getLabel();
    hit->setAnimation(0, "hits", false);
    step(hit.get(), 0.1f);
    const engine::Label* second = caption->getLabel();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getParent(), caption.get());
    // The unused label leaves the tree but must stay alive, since the same address is expected
    // back below.
    EXPECT_EQ(first->getParent(), nullptr);
    hit->setAnimation(0, "hit", false);
    step(hit.get(), 0.1f);
    EXPECT_EQ(caption->getLabel(), first);
    EXPECT_EQ(first->getParent(), caption.get());
    // Labels are swapped, not stacked: one child remains after three changes.
    EXPECT_EQ(caption->getChildrenCount(), 1u);
    // The key comes from the caption's own table, so a change of wording does not break the test.
    EXPECT_EQ(first->getString(), LanguageManager::getInstance().getString(BannerCaption::find("hit", "hit")->key));
}

TEST_F(BannerCaptionTest, FollowsThePlatesPlaceScaleAndFade)
{
    struct Case {
        float seconds;
        float scale;  // of the plate, by the animation
        int opacity;
    };
    for (const Case& c : {Case{0.0f, 0.5f, 255}, Case{0.5f, 0.75f, 191}, Case{1.0f, 1.0f, 128}}) {
        SCOPED_TRACE(c.seconds);
        engine::RefPtr<engine::SkeletonNode> kill = play("kill", "doublekill", c.seconds);
        ASSERT_TRUE(caption && caption->getLabel());
        const engine::Label& label = *caption->getLabel();
        EXPECT_TRUE(label.isVisible());
        // Centred on the plate, which stands on "fx" 10 up in the scaled "body".
        EXPECT_NEAR(label.getPositionX(), 0.0f, 0.01f);
        EXPECT_NEAR(label.getPositionY(), 10.0f * c.scale, 0.01f);
        const BannerCaption::Word* word = BannerCaption::find("kill", "doublekill");
        ASSERT_NE(word, nullptr);
        const float fit = std::min(1.0f, word->room / label.getContentSize().width);
        EXPECT_NEAR(label.getScaleX(), fit * c.scale, 0.001f);
        EXPECT_NEAR(label.getOpacity(), c.opacity, 1);
    }
}

TEST_F(BannerCaptionTest, AWordWiderThanItsRoomIsScaledIntoIt)
{
    // Without a language file the key itself is the text: wider than the hit plate's room.
    engine::RefPtr<engine::SkeletonNode> hit = play("hit", "hit", 0.0f);
    ASSERT_TRUE(caption && caption->getLabel());
    const engine::Label& label = *caption->getLabel();
    const BannerCaption::Word* word = BannerCaption::find("hit", "hit");
    ASSERT_NE(word, nullptr);
    // Without this the word would fit unscaled and the check below would not test the shrinking.
    ASSERT_GT(label.getContentSize().width, word->room);
    // The "hit" animation does not scale its bones, so the label's scale is the fit alone and the
    // drawn width equals the room.
    EXPECT_NEAR(label.getContentSize().width * label.getScaleX(), word->room, 0.01f);
}

}  // namespace
}  // namespace vellmoor
