/*
 * Checks how RecordingRenderer counts and stores what is drawn between beginFrame and endFrame.
 * One test feeds short command sequences through a single renderer and compares its quad, batch
 * and command counts; the other checks that storage reused from one frame to the next carries
 * nothing over, and that frames accumulate when reuse is off. Textures are made-up pointers, since
 * only their identity matters here.
 */
#include <gtest/gtest.h>

#include "engine/render/RecordingRenderer.h"

using namespace engine;

namespace {

QuadCommand quadOf(const Texture2D* texture)
{
    QuadCommand q;
    q.texture = texture;
    return q;
}

// Turns a small number into a distinct, aligned pointer value: 1 becomes address 16, 2 becomes 32,
// and 0 is a null texture. Nothing lives at these addresses, so they may be compared but not
// dereferenced.
const Texture2D* fakeTexture(int n) { return reinterpret_cast<const Texture2D*>(static_cast<std::uintptr_t>(n * 16)); }

// Batches as a backend would submit them: a run of draws of one texture, cut
// by a clip, an outline or another texture.
TEST(RecordingRendererTest, CountsTheFramesQuadsAndBatches)
{
    struct Step {
        const char* what;
        int texture;  // for a quad or triangles
    };
    struct Case {
        std::vector<Step> steps;
        std::size_t quads;
        std::size_t batches;
    };
    // Triangles join the batch of a quad with the same texture but do not count as quads. In the
    // clip case the first quad is one batch, the quad inside the clip a second, and the quad after
    // the pop a third, although the texture never changes.
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{{"quad", 1}, {"quad", 1}, {"quad", 1}}, 3, 1},
        {{{"quad", 1}, {"quad", 2}, {"quad", 1}}, 3, 3},
        {{{"quad", 0}, {"quad", 0}}, 2, 1},  // untextured quads batch too
        {{{"quad", 1}, {"triangles", 1}, {"quad", 1}}, 2, 1},
        {{{"quad", 1}, {"clip", 0}, {"quad", 1}, {"pop", 0}, {"quad", 1}}, 3, 3},
        {{{"quad", 1}, {"outline", 0}, {"quad", 1}}, 2, 2},
    };
    // Shared by the cases on purpose: the per-frame counters must start again at beginFrame, while
    // frames() keeps running to the end.
    RecordingRenderer renderer;
    renderer.setKeepOnlyLastFrame(true);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        renderer.beginFrame(Size(1280, 720));
        for (const Step& s : cases[i].steps) {
            // Made a std::string so that the comparisons below look at the text and not at
            // pointers.
            const std::string what = s.what;
            if (what == "quad") renderer.drawQuad(quadOf(fakeTexture(s.texture)));
            if (what == "triangles") renderer.drawTriangles(fakeTexture(s.texture), {Vertex{}, Vertex{}, Vertex{}});
            if (what == "clip") renderer.pushClip({Vector2(0, 0), Vector2(1, 0), Vector2(1, 1)}, false);
            if (what == "pop") renderer.popClip();
            if (what == "outline") renderer.drawPolygonOutline({Vector2(0, 0)}, ColorRGBA());
        }
        renderer.endFrame();
        EXPECT_EQ(renderer.frameQuads(), cases[i].quads);
        EXPECT_EQ(renderer.frameBatches(), cases[i].batches);
        // The two extra commands are the frame's begin and end.
        EXPECT_EQ(renderer.commands().size(), cases[i].steps.size() + 2);
        EXPECT_EQ(renderer.count(RecordingRenderer::Kind::Quad), cases[i].quads);
    }
    EXPECT_EQ(renderer.frames(), static_cast<int>(cases.size()));
}

// A slot used again holds only what the new command gave it.
TEST(RecordingRendererTest, ReusedCommandsCarryNothingOfTheLastFrame)
{
    RecordingRenderer renderer;
    renderer.setKeepOnlyLastFrame(true);
    renderer.beginFrame(Size(100, 100));
    // Fills slot 1 with a polygon and the inverted flag and slot 2 with vertices and a texture.
    // The second frame puts a quad and a pop into the same slots, so leftovers would show there.
    renderer.pushClip({Vector2(1, 2), Vector2(3, 4), Vector2(5, 6)}, true);
    renderer.drawTriangles(fakeTexture(3), {Vertex{}, Vertex{}, Vertex{}});
    renderer.endFrame();
    renderer.beginFrame(Size(200, 200));
    renderer.drawQuad(quadOf(fakeTexture(1)));
    renderer.popClip();
    renderer.endFrame();
    const auto commands = renderer.commands();
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].designSize, Size(200, 200));
    EXPECT_EQ(commands[1].kind, RecordingRenderer::Kind::Quad);
    EXPECT_TRUE(commands[1].polygon.empty());
    EXPECT_FALSE(commands[1].inverted);
    EXPECT_EQ(commands[2].kind, RecordingRenderer::Kind::PopClip);
    EXPECT_TRUE(commands[2].vertices.empty());
    EXPECT_EQ(commands[2].texture, nullptr);
    // Without keeping only the last frame, frames add up.
    RecordingRenderer all;
    for (int i = 0; i < 3; ++i) {
        all.beginFrame(Size(10, 10));
        all.drawQuad(quadOf(nullptr));
        all.endFrame();
    }
    // count runs over the recorded commands of three frames, whereas frameQuads covers just the
    // latest one.
    EXPECT_EQ(all.count(RecordingRenderer::Kind::Quad), 3u);
    EXPECT_EQ(all.frameQuads(), 1u);
    all.clear();
    EXPECT_TRUE(all.commands().empty());
}

}  // namespace
