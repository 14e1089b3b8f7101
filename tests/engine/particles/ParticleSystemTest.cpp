/*
 * Exercises ParticleSystem from loading its configuration out of plist files through emission,
 * motion and ageing to removal from the scene. The tests advance time by hand, through update or
 * the Director's mainLoop, and then look at particle counts or at the quads a RecordingRenderer
 * captures when the system is visited. The checks therefore rest on final geometry and colour, not
 * on internal particle state. Birth values are random within a variance, so a test checks bounds,
 * sets variances to zero or seeds the shared generator.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/ContentError.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "tests/engine/textures/MediaTestSupport.h"

using engine::ParticleSystem;
using engine::Vector2;

class ParticleSystemTest : public vtest::MediaTest {
protected:
    // Visits the node with an identity transform, full opacity and white, so the corners come back
    // in the coordinates of the node's parent and the colours unmodified. The quads are returned
    // by value because the renderer dies with the call.
    std::vector<engine::QuadCommand> drawn(engine::Node& node)
    {
        engine::RecordingRenderer renderer;
        node.visit(renderer, engine::AffineTransform::identity(), 255, engine::ColorRGB::white());
        return renderer.quads();
    }
};

TEST_F(ParticleSystemTest, ReadsEveryKeyOfItsFile)
{
    auto system = ParticleSystem::create("particle/sparks.plist");
    ASSERT_TRUE(system);
    const auto& c = system->getConfig();
    EXPECT_EQ(c.maxParticles, 50);
    EXPECT_EQ(c.duration, -1.0f);
    EXPECT_EQ(c.emissionRate, 20.0f);
    EXPECT_EQ(c.lifespan, 1.0f);
    EXPECT_EQ(c.lifespanVariance, 0.25f);
    EXPECT_EQ(system->getAngle(), 90.0f);
    EXPECT_EQ(c.angleVariance, 10.0f);
    EXPECT_EQ(c.speed, 100.0f);
    EXPECT_EQ(c.speedVariance, 20.0f);
    EXPECT_EQ(system->getPosVar(), Vector2(30, 0));
    EXPECT_EQ(system->getGravity(), Vector2(0, -50));
    EXPECT_EQ(c.startSize, 16.0f);
    EXPECT_EQ(c.startSizeVariance, 4.0f);
    EXPECT_EQ(c.endSize, 4.0f);
    EXPECT_EQ(c.startColor, engine::ColorRGBA(255, 200, 100, 255));
    EXPECT_EQ(c.endColor, engine::ColorRGBA(255, 0, 0, 0));
    // Compares pointers: the system must hold the shared dot texture itself, not a texture that
    // merely looks like it.
    EXPECT_EQ(system->getTexture(), ParticleSystem::defaultDotTexture());
    EXPECT_TRUE(system->isActive());

    auto burst = ParticleSystem::create("particle/burst.plist");
    EXPECT_EQ(burst->getTexture()->width(), 4);
}

TEST_F(ParticleSystemTest, BrokenFilesThrowNamingTheKey)
{
    struct Case {
        const char* file;
        const char* key;
    };
    const Case cases[] = {
        {"particle/missing-key.plist", "emissionRate"},
        {"particle/bad-color.plist", "startColor"},
        {"particle/missing-texture.plist", "texture"},
        {"particle/absent.plist", ""},
    };
    for (const Case& c : cases) {
        try {
            ParticleSystem::create(c.file);
            // Reached only when create did not throw. An exception of another type passes the
            // catch below and fails the test through the framework.
            ADD_FAILURE() << c.file;
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), c.file);
            EXPECT_EQ(e.key(), c.key) << e.what();
        }
    }
}

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToTheMaximumWithinTheVariance)
{
    auto system = ParticleSystem::create("particle/sparks.plist");
    system->update(0.5f);  // 20 per second
    EXPECT_EQ(system->getParticleCount(), 10u);
    system->setEmissionRate(1000);
    // The new life keeps later births from expiring during the test. The next half second asks for
    // 1000 * 0.5 = 500 particles, far above the 50 allowed.
    system->setLife(100);
    system->update(0.5f);
    EXPECT_EQ(system->getParticleCount(), 50u);  // capped at maxParticles

    system->setAngle(0);
    EXPECT_EQ(system->getAngle(), 0.0f);
    // With no position variance the births after the reset sit exactly on the origin, so a
    // particle's later position is purely its travel.
    system->setPosVar(Vector2(0, 0));
    system->resetSystem();
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->setAnchorPoint(Vector2(0, 0));
    system->setGravity(Vector2(0, 0));
    // At 1000 per second, 0.01 s gives about 10 births, which do not move in the step that creates
    // them. The rate then drops to 0 so that the next 0.1 s moves these without adding unmoved
    // ones.
    system->update(0.01f);
    system->setEmissionRate(0);
    system->update(0.1f);
    const auto quads = drawn(*system);
    ASSERT_FALSE(quads.empty());
    for (const auto& q : quads) {
        // Fired to the right (angle 0 +- 10) at 100 +- 20 for 0.1 s from the origin.
        const Vector2 centre = (q.corners[0] + q.corners[2]) * 0.5f;
        // Speeds of 80 to 120 give 8 to 12 units of travel. At 10 degrees off the axis x shrinks
        // to about 7.9 at the least and y reaches about 2.1, so the bounds leave a little slack.
        EXPECT_GT(centre.x, 7.0f);
        EXPECT_LT(centre.x, 12.5f);
        EXPECT_LT(std::abs(centre.y), 2.5f);
        EXPECT_EQ(q.texture, system->getTexture());
    }
}

TEST_F(ParticleSystemTest, SameSeedSameParticles)
{
    auto run = [] {
        // Reseeding inside the lambda puts both runs at the same point of the shared generator;
        // without it the second run would continue the first one's sequence. The positions are
        // then compared for exact equality.
        engine::Random::shared().seed(42);
        auto system = ParticleSystem::create("particle/sparks.plist");
        system->update(0.3f);
        system->update(0.3f);
        engine::RecordingRenderer renderer;
        system->visit(renderer, engine::AffineTransform::identity(), 255, engine::ColorRGB::white());
        std::vector<float> xs;
        for (const auto& q : renderer.quads()) xs.push_back(q.corners[0].x);
        return xs;
    };
    const auto first = run();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, run());
}

TEST_F(ParticleSystemTest, ColoursAndSizesMoveFromStartToEnd)
{
    auto system = ParticleSystem::create("particle/sparks.plist");
    system->setEmissionRate(1);
    system->setLife(1);
    system->setStartSize(16);
    system->setEndSize(4);
    // This copy is taken after the setters, so it carries their values. The variances are zeroed
    // in the copy and a second system is built from it, which makes the single particle's size and
    // life exact.
    auto config = system->getConfig();
    config.lifespanVariance = 0;
    config.startSizeVariance = 0;
    auto exact = ParticleSystem::createWithConfig(config);
    exact->update(1.0f);  // one particle, just born
    auto quads = drawn(*exact);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].corners[2].x - quads[0].corners[0].x, 16.0f, 1e-3f);
    EXPECT_EQ(quads[0].color, engine::ColorRGBA(255, 200, 100, 255));
    // Ends emission while the living particle goes on ageing, so there is still one quad to
    // measure.
    exact->stopSystem();
    exact->update(0.5f);
    quads = drawn(*exact);
    ASSERT_EQ(quads.size(), 1u);
    // At half of a life of 1 s the values lie midway: size (16 + 4) / 2 = 10, green 200 to 0 gives
    // 100, blue 100 to 0 gives 50, and alpha 255 to 0 gives 127.5, rounded to 128.
    EXPECT_NEAR(quads[0].corners[2].x - quads[0].corners[0].x, 10.0f, 1e-3f);
    EXPECT_EQ(quads[0].color, engine::ColorRGBA(255, 100, 50, 128));
}

TEST_F(ParticleSystemTest, FinishesAfterItsDurationAndCanRemoveItself)
{
    auto scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene.get());
    auto burst = ParticleSystem::create("particle/burst.plist");  // 0.5 s
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst.get());
    engine::Director& director = engine::Director::getInstance();
    // The frame limit of half a second matches the burst's duration and keeps a system that fails
    // to stop from hanging the test.
    for (int i = 0; i < 30 && burst->isActive(); ++i) director.mainLoop(1.0f / 60.0f);
    EXPECT_FALSE(burst->isActive());
    EXPECT_GT(burst->getParticleCount(), 0u);
    EXPECT_EQ(burst->getParent(), scene.get());
    // Emission has ended but particles are still alive, and the node must stay in the scene until
    // they are gone. The local reference keeps the system valid for the checks after it has
    // removed itself.
    for (int i = 0; i < 120 && burst->getParent() != nullptr; ++i) director.mainLoop(1.0f / 60.0f);
    EXPECT_EQ(burst->getParent(), nullptr);
    EXPECT_EQ(burst->getParticleCount(), 0u);

    auto forever = ParticleSystem::create("particle/sparks.plist");
    // The file's duration of -1 means no end, so ten seconds of updates must leave it active.
    for (int i = 0; i < 10; ++i) forever->update(1.0f);
    EXPECT_TRUE(forever->isActive());
}

TEST_F(ParticleSystemTest, NewParticlesStartInsideThePositionVarianceAndTravelAtTheAngle)
{
    // Born at the origin +- the variance, then 0.1 s at 100 units per second
    // along the angle; the emitter is moved afterwards and takes them along.
    struct Case {
        float angle;
        Vector2 posVar;
        Vector2 emitterAt;
        Vector2 travel;
    } cases[] = {
        {90, {30, 0}, {0, 0}, {0, 10}},
        {0, {0, 20}, {50, 60}, {10, 0}},
        {180, {8, 8}, {-5, 5}, {-10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        engine::ParticleConfig config;
        config.maxParticles = 200;
        // 2000 per second for 0.1 s fills the maximum of 200 exactly, and a life of 10 s lets none
        // expire before the check.
        config.emissionRate = 2000;
        config.lifespan = 10;
        config.speed = 100;
        config.startSize = 2;
        config.endSize = 2;
        auto system = ParticleSystem::createWithConfig(config);
        system->setAngle(c.angle);
        system->setPosVar(c.posVar);
        system->update(0.1f);  // 200 new particles, not moved yet
        system->setEmissionRate(0);
        system->update(0.1f);
        system->setPosition(c.emitterAt);
        const auto quads = drawn(*system);
        ASSERT_EQ(quads.size(), 200u);
        Vector2 low(1e9f, 1e9f), high(-1e9f, -1e9f);
        for (const auto& q : quads) {
            // Taking the emitter position and the expected travel off the quad's centre leaves the
            // offset at birth. In the second case a particle born at (0, 7) is drawn at (60, 67),
            // and subtracting (50, 60) and (10, 0) gives (0, 7) back.
            const Vector2 offset = (q.corners[0] + q.corners[2]) * 0.5f - c.emitterAt - c.travel;
            low = Vector2(std::min(low.x, offset.x), std::min(low.y, offset.y));
            high = Vector2(std::max(high.x, offset.x), std::max(high.y, offset.y));
        }
        EXPECT_GE(low.x, -c.posVar.x - 1e-3f);
        EXPECT_LE(high.x, c.posVar.x + 1e-3f);
        EXPECT_GE(low.y, -c.posVar.y - 1e-3f);
        EXPECT_LE(high.y, c.posVar.y + 1e-3f);
        // 200 draws cover most of the range.
        EXPECT_GE(high.x - low.x, 1.6f * c.posVar.x);
        // The full range is twice the variance, so 1.6 asks for 80 percent of it. On an axis
        // without variance the bound is 0 and holds trivially.
        EXPECT_GE(high.y - low.y, 1.6f * c.posVar.y);
    }
}
