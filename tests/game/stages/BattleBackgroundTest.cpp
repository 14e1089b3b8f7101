/*
 * Checks how a battle background is put together from zone data: the layer set chosen by stage,
 * the row of chunks in each layer, the tint of the sprites, and the ambient objects that repeat or
 * spawn along the stage. The fixture loads real content into the shared managers, and tests take
 * the first zone from there or build one by hand. Backgrounds are made by static calls and looked
 * at as node trees, so a parallax node has to refresh its children's positions before they are
 * read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "engine/base/ContentError.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "game/battle/BattleBackground.h"
#include "game/battle/StageManager.h"
#include "game/services/SkeletonManager.h"
#include "tests/support/TestEngine.h"

namespace {

using vellmoor::BattleBackground;
using vellmoor::StageManager;
using vellmoor::Zone;

// The managers and caches are singletons that outlive a test, so they are emptied both before and
// after each one. A test then sees just what SetUp loaded, whichever test ran before it.
class BattleBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine has to stand and know its search paths before the loads below can find their
        // content.
        _engine.emplace();
        _engine->useGameSearchPaths();
        vellmoor::SkeletonManager::getInstance().reset();
        engine::SkeletonCache::shared().clear();
        vellmoor::SkeletonManager::getInstance().loadData();
        // load() keeps zones that were already read, so without this clear it would leave an
        // earlier test's zones in place.
        StageManager::getInstance().clear();
        StageManager::getInstance().load();
    }
    void TearDown() override
    {
        // The director goes first, since a test may leave a scene running. The engine goes last,
        // after the caches have dropped what they hold.
        engine::Director::getInstance().reset();
        StageManager::getInstance().clear();
        vellmoor::SkeletonManager::getInstance().reset();
        engine::SkeletonCache::shared().clear();
        engine::SpriteFrameCache::shared().removeAll();
        _engine.reset();
    }
    // The reference points into the manager's own list and needs at least one loaded zone. A test
    // that wants to change the zone copies it first.
    const Zone& highland() const { return StageManager::getInstance().getZones()[0]; }

    // The chunks of each layer (children of the parallax node other than the emitter), by z-order.
    static std::map<int, std::vector<engine::Node*>> chunks(engine::ParallaxNode& parallax)
    {
        // The returned pointers are not owning: they hold as long as the parallax node lives, even
        // when the map itself was a temporary.
        parallax.updateChildPositions();
        std::map<int, std::vector<engine::Node*>> layers;
        for (const auto& child : parallax.getChildren()) {
            if (child->getName() == BattleBackground::_particleName) continue;
            layers[child->getLocalZOrder()].push_back(child.get());
        }
        return layers;
    }

    std::optional<vtest::HeadlessEngine> _engine;
};

TEST_F(BattleBackgroundTest, TheLayerSetFollowsTheStageIndex)
{
    // The indices are zero-based and sit on the edges of the ranges: 3 is the last tested stage of
    // set 0, 4 and 8 both give set 1, and 9 gives set 2.
    const std::pair<int, int> cases[] = {{0, 0}, {3, 0}, {4, 1}, {8, 1}, {9, 2}};
    for (const auto& [stage, set] : cases) EXPECT_EQ(BattleBackground::layerSetFor(stage), set) << stage;
    for (const auto& [stage, layers] : std::vector<std::pair<int, std::size_t>>{{0, 4}, {4, 4}, {9, 3}}) {
        SCOPED_TRACE(stage);
        // The arguments are zone, stage index, difficulty and number of fight points.
        auto parallax = BattleBackground::createBackground(highland(), stage, 0, 2);
        EXPECT_EQ(chunks(*parallax).size(), layers);
    }
    // Stage 5's third layer holds two sprites per chunk.
    auto parallax = BattleBackground::createBackground(highland(), 4, 0, 2);
    EXPECT_EQ(chunks(*parallax)[2].front()->getChildrenCount(), 2u);
}

TEST_F(BattleBackgroundTest, ChunksCoverTheStageAndTheViewsMarginAndTheFarthestLayerHasOne)
{
    auto parallax = BattleBackground::createBackground(highland(), 0, 0, 3);
    const auto layers = chunks(*parallax);
    EXPECT_EQ(layers.at(0).size(), 1u);
    // Despite its name this is the window's height. Chunks of the nearer layers are placed at half
    // of it.
    const float win = engine::Director::getInstance().getWinSize().height;
    // The sky stays on screen, centred on it when it is wider.
    const engine::Node* sky = layers.at(0).front();
    const float skyWidth = sky->getChildren().front()->getContentSize().width * 2.0f;
    const float winWidth = engine::Director::getInstance().getWinSize().width;
    // With a window 1000 wide and a sky of 1200 the sky starts at -100. A sky of 800 would give
    // +100, which the minimum turns into 0.
    EXPECT_FLOAT_EQ(sky->getPositionX(), std::min(0.0f, (winWidth - skyWidth) / 2));
    for (int j = 1; j < 4; ++j) {
        SCOPED_TRACE(j);
        const auto& list = layers.at(j);
        // They begin left of the world's start by more than the view looks before it.
        EXPECT_FLOAT_EQ(list.front()->getPositionX(), BattleBackground::_otherLayersStart);
        EXPECT_LT(list.front()->getPositionX(), -BattleBackground::_viewBehind);
        EXPECT_FLOAT_EQ(list.front()->getPositionY(), win * 0.5f);
        EXPECT_FLOAT_EQ(list.front()->getScale(), 2.0f);
        const engine::Node* last = list.back();
        // The content size leaves out scaling, so it is doubled to match the chunk's scale of 2.
        const float width = last->getChildren().front()->getContentSize().width * 2.0f;
        // The chunks reach past the last fight point by the view's margin (the camera looks that far) and a wide
        // window's bleed.
        const float end = 3.0f * 1600.0f + BattleBackground::_viewMargin + BattleBackground::_sideBleed;
        // The two bounds together fix the number of chunks: the last one starts before the end, so
        // none is surplus, and it reaches the end, so no gap shows there.
        EXPECT_LT(last->getPositionX(), end);
        EXPECT_GE(last->getPositionX() + width, end);
        for (std::size_t k = 1; k < list.size(); ++k) {
            // Neighbours touch without gap or overlap. The width was measured on the last chunk,
            // so this holds only while the chunks of a layer are equally wide.
            EXPECT_FLOAT_EQ(list[k]->getPositionX(), list[k - 1]->getPositionX() + width);
        }
    }
    // One emitter; the sheet's frames are unloaded again.
    const auto emitters =
        std::count_if(parallax->getChildren().begin(), parallax->getChildren().end(),
                      [](const auto& child) { return child->getName() == BattleBackground::_particleName; });
    EXPECT_EQ(emitters, 1);
    // The parallax node and its sprites are still alive here, so the unloading does not wait for
    // the background to be destroyed.
    EXPECT_FALSE(engine::SpriteFrameCache::shared().isSpriteFramesWithFileLoaded("highland.plist"));
}

TEST_F(BattleBackgroundTest, SpritesTakeTheDifficultyTint)
{
    // Difficulty 0 is plain white, which leaves the sprite's own colours unchanged. The other two
    // lower green and blue and keep red full.
    const std::pair<int, engine::ColorRGB> cases[] = {
        {0, {255, 255, 255}}, {1, {0xFF, 0xD8, 0xB0}}, {2, {0xFF, 0xA8, 0xA8}}};
    for (const auto& [difficulty, colour] : cases) {
        auto parallax = BattleBackground::createBackground(highland(), 0, difficulty, 1);
        const engine::Node* sprite = chunks(*parallax).at(1).front()->getChildren().front().get();
        EXPECT_EQ(sprite->getColor(), colour) << difficulty;
    }
    // Text that is no colour, be it empty or holding a digit outside hex such as G, falls back to
    // white instead of throwing.
    EXPECT_EQ(BattleBackground::parseColor(""), engine::ColorRGB(255, 255, 255));
    EXPECT_EQ(BattleBackground::parseColor("12345G"), engine::ColorRGB(255, 255, 255));
}

TEST_F(BattleBackgroundTest, LayerTokensAndMissingSets)
{
    // Commas part the tokens and a colon parts x from the frame name. What follows the space after
    // a frame name is dropped, so "b.png extra" gives "b.png".
    const auto tokens = BattleBackground::parseLayer("0:a.png,420:b.png extra");
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[1].x, 420);
    EXPECT_EQ(tokens[1].frame, "b.png");
    EXPECT_THROW(BattleBackground::parseLayer("a.png"), engine::ContentError);
    Zone bare = highland();
    // Only set 0 is left while stage index 9 asks for set 2. That is an error, with no fallback to
    // a set that exists.
    bare.layerSets.resize(1);
    EXPECT_THROW(BattleBackground::createBackground(bare, 9, 0, 1), engine::ContentError);
}

TEST_F(BattleBackgroundTest, FromStageLimitsTheStagesOfAnAmbientObject)
{
    // The text is first and last stage, both included: "2:4" admits 2 and 4 but not 5. A last
    // stage of 0 means no upper limit, and empty text means no limit at all.
    const struct {
        const char* text;
        int stage;
        bool used;
    } cases[] = {{"", 0, true},     {"2:0", 1, false}, {"2:0", 2, true}, {"2:0", 9, true},
                 {"2:4", 1, false}, {"2:4", 2, true},  {"2:4", 4, true}, {"2:4", 5, false}};
    for (const auto& c : cases)
        EXPECT_EQ(BattleBackground::isUsedAtStage(c.text, c.stage), c.used) << c.text << c.stage;

    Zone zone = highland();
    zone.animObjects[0]["fromStage"] = std::string("2:4");
    auto parallaxOf = [](const engine::RefPtr<engine::Node>& layer) {
        return layer->getChildByName<engine::ParallaxNode>(BattleBackground::_parallaxName);
    };
    // The layer is a temporary that lives until the end of the statement, long enough for the raw
    // pointer from the lambda. Zero children also shows that no other object of this zone adds to
    // the parallax node at stage 1.
    EXPECT_EQ(parallaxOf(BattleBackground::createAnimObjectLayer(zone, 1, 2))->getChildrenCount(), 0u);
    EXPECT_GT(parallaxOf(BattleBackground::createAnimObjectLayer(zone, 3, 2))->getChildrenCount(), 0u);
}

TEST_F(BattleBackgroundTest, ParticleObjectsRepeatAlongTheStage)
{
    // "ambient-leaves" at 400,520 every 900: 2 x ceil(1600 / 400) = 8 copies for two fight points.
    auto layer = BattleBackground::createAnimObjectLayer(highland(), 0, 2);
    auto* parallax = layer->getChildByName<engine::ParallaxNode>(BattleBackground::_parallaxName);
    ASSERT_NE(parallax, nullptr);
    parallax->updateChildPositions();
    ASSERT_EQ(parallax->getChildrenCount(), 8u);
    for (std::size_t k = 0; k < 8; ++k) {
        // The copies start at 400 and the last stands at 400 + 7 x 900 = 6700.
        EXPECT_FLOAT_EQ(parallax->getChildren()[k]->getPositionX(), 400.0f + 900.0f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(parallax->getChildren()[k]->getPositionY(), 520.0f);
    }
}

TEST_F(BattleBackgroundTest, SkeletonSpawnersFlyAcrossOrStandAndLeave)
{
    Zone zone;
    zone.name = "highland";
    auto spawner = [](bool moving, int direction) {
        engine::PropertyMap object;
        object["name"] = std::string("ambient-bird");
        object["scale"] = 1.0f;
        object["delay"] = 1.0f;
        object["anim"] = std::string("fly");
        object["isMove"] = moving;
        object["speed"] = 200;
        object["direction"] = direction;
        // Both ends of each range are equal, so the random pick has one possible result and
        // positions can be checked exactly.
        object["yRange"] = std::string("300:300");
        object["xRange"] = std::string("50,50");
        return object;
    };
    zone.animObjects = {spawner(true, 0), spawner(true, 1), spawner(false, 0)};
    StageManager::getInstance().setFightArea(1600.0f, 3200.0f);
    auto scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene.get());
    auto layer = BattleBackground::createAnimObjectLayer(zone, 0, 2);
    scene->addChild(layer.get());
    const float dt = 1.0f / 60.0f;
    // 59 frames come to about 0.98 s, just short of the delay of 1 s, so the parallax node is
    // still the only child. Two more frames are run because a float sum of 60 steps may fall
    // slightly below 1.
    for (int i = 0; i < 59; ++i) engine::Director::getInstance().mainLoop(dt);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    engine::Director::getInstance().mainLoop(dt);
    engine::Director::getInstance().mainLoop(dt);
    ASSERT_EQ(layer->getChildrenCount(), 4u);
    const engine::Node* left = layer->getChildren()[1].get();
    const engine::Node* right = layer->getChildren()[2].get();
    const engine::Node* standing = layer->getChildren()[3].get();
    // Direction 0 enters 100 beyond the right edge of the fight area and direction 1 as far beyond
    // the left. The tolerance covers the little way flown since the spawn.
    EXPECT_NEAR(left->getPositionX(), 3200.0f + 100.0f, 10.0f);
    EXPECT_FLOAT_EQ(left->getPositionY(), 300.0f);
    EXPECT_EQ(left->getSkewY(), 0.0f);
    EXPECT_NEAR(right->getPositionX(), 1600.0f - 100.0f, 10.0f);
    EXPECT_EQ(right->getSkewY(), 180.0f);
    EXPECT_FLOAT_EQ(standing->getPositionX(), 1600.0f + 50.0f);
    EXPECT_FLOAT_EQ(standing->getPositionY(), engine::Director::getInstance().getWinSize().height);
    // The standing one leaves when its animation has played once.
    const auto* node = dynamic_cast<const engine::SkeletonNode*>(standing);
    ASSERT_NE(node, nullptr);
    const float duration = node->getCurrent(0)->getDuration();
    // This reference keeps the node alive once the layer lets go of it, so that its parent can
    // still be asked for.
    engine::RefPtr<engine::Node> keep(const_cast<engine::Node*>(standing));
    for (float t = 0.0f; t < duration + 0.1f; t += dt) engine::Director::getInstance().mainLoop(dt);
    EXPECT_EQ(keep->getParent(), nullptr);
}

}  // namespace
