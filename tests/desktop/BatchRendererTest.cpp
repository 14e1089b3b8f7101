/*
 * Drives draw::BatchRenderer with a backend that records output instead of drawing it. Each test
 * sets a pixel mapping, runs beginFrame, the draw or clip calls and endFrame, then inspects what
 * the backend's overrides stored. Batches, lines and clips are emptied in startFrame and so
 * describe the latest frame, while the texture counters keep growing across frames. The buffer is
 * 100 by 50 pixels, small enough to work out expected positions by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/textures/Texture2D.h"
#include "frontends/draw/BatchRenderer.h"

namespace {

using draw::BatchVertex;
using draw::PixelRect;
using draw::TextureHandle;
using engine::ColorRGBA;
using engine::Vector2;

constexpr int _w = 100;
constexpr int _h = 50;
// Uploaded textures get handles from 101 up, so this one cannot be mistaken for any of them.
constexpr TextureHandle _solid = 1;

// A backend that writes down what it is handed: batches, lines and clips.
class RecordingBackend : public draw::BatchRenderer {
public:
    struct Batch {
        TextureHandle texture = 0;
        std::vector<BatchVertex> vertices;
        std::vector<std::uint16_t> indices;
    };
    explicit RecordingBackend(Traits traits = {}) : draw::BatchRenderer(traits) {}
    // Releasing has to happen here and not in the base destructor: it may call destroyTexture, and
    // by then this class's override and its destroyed list would be gone.
    ~RecordingBackend() override { releaseAllTextures(); }

    std::vector<Batch> batches;
    std::vector<std::vector<BatchVertex>> lines;
    // An entry without a value means drawing is unclipped; a rectangle of zero area means nothing
    // shows.
    std::vector<std::optional<PixelRect>> clips;
    std::vector<TextureHandle> destroyed;
    int creates = 0;
    bool failUploads = false;

private:
    void outputSize(int& width, int& height) const override
    {
        width = _w;
        height = _h;
    }
    void startFrame() override
    {
        batches.clear();
        lines.clear();
        clips.clear();
    }
    TextureHandle createTexture(const engine::Texture2D&) override
    {
        ++creates;
        // Handles are 101, 102 and so on, different for each upload; 0 reports a failed upload. A
        // failed attempt is counted too, which the retry test relies on.
        return failUploads ? 0 : static_cast<TextureHandle>(100 + creates);
    }
    void destroyTexture(TextureHandle texture) override { destroyed.push_back(texture); }
    TextureHandle solidTexture() const override { return _solid; }
    void drawBatch(TextureHandle texture, const std::vector<BatchVertex>& vertices,
                   const std::vector<std::uint16_t>& indices) override
    {
        batches.push_back({texture, vertices, indices});
    }
    void drawLineLoop(const std::vector<BatchVertex>& points) override { lines.push_back(points); }
    void applyClip(const std::optional<PixelRect>& clip) override { clips.push_back(clip); }
};

// Corners run bottom-left, bottom-right, top-right, top-left, the order in which the tests read
// vertices back. Without a texture the quad is solid; with one it shows the 8 by 4 region at the
// texture's origin.
engine::QuadCommand quad(float x0, float y0, float x1, float y1, const engine::Texture2D* texture = nullptr)
{
    engine::QuadCommand q;
    q.corners[0] = Vector2(x0, y0);
    q.corners[1] = Vector2(x1, y0);
    q.corners[2] = Vector2(x1, y1);
    q.corners[3] = Vector2(x0, y1);
    q.color = ColorRGBA(255, 255, 255, 255);
    q.texture = texture;
    if (texture) q.textureRect = engine::BoxRect(0, 0, 8, 4);
    return q;
}

engine::RefPtr<engine::Texture2D> texture16x8()
{
    // Four bytes a pixel, 512 in all, every one 255. Each call creates a separate texture, so two
    // results do not share a batch although their pixels are equal.
    return engine::Texture2D::createWithPixels(16, 8, std::vector<std::uint8_t>(16 * 8 * 4, 255));
}

// Design units are pixels, y up from the bottom of the buffer.
draw::PixelMapping pixels()
{
    draw::PixelMapping m;
    // Rows count down from the top, so design y becomes 50 - y: y 0 lands on row 50 and y 10 on
    // row 40.
    m.originY = static_cast<float>(_h);
    return m;
}

TEST(BatchRenderer, OneBatchPerRunOfTheSameTexture)
{
    const auto a = texture16x8();
    const auto b = texture16x8();
    RecordingBackend r;
    r.setMapping(pixels());
    r.beginFrame(engine::Size(_w, _h));
    r.drawQuad(quad(0, 0, 4, 4, a.get()));
    r.drawQuad(quad(4, 0, 8, 4, a.get()));
    r.drawQuad(quad(8, 0, 12, 4, b.get()));
    r.drawQuad(quad(12, 0, 16, 4));  // solid
    r.drawQuad(quad(16, 0, 20, 4));
    r.drawQuad(quad(20, 0, 24, 4, a.get()));
    r.endFrame();
    ASSERT_EQ(r.batches.size(), 4u);
    // The runs are a a, b, solid solid, a: 2, 1, 2 and 1 quads at four vertices each. The last run
    // cannot join the first, because that would change the drawing order.
    const std::size_t vertices[4] = {8, 4, 8, 4};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r.batches[i].vertices.size(), vertices[i]) << i;
        // A quad is two triangles, six indices on four vertices, so 8 vertices go with 12 indices.
        EXPECT_EQ(r.batches[i].indices.size(), vertices[i] / 4 * 6) << i;
    }
    EXPECT_EQ(r.batches[0].texture, r.batches[3].texture);
    EXPECT_NE(r.batches[0].texture, r.batches[1].texture);
    EXPECT_EQ(r.batches[2].texture, _solid);
    EXPECT_EQ(r.lastFrameStats().drawCalls, 4);
    // Textures a and b are uploaded once each; the return to a reuses its handle, and the solid
    // texture is not an upload.
    EXPECT_EQ(r.lastFrameStats().uploads, 2);
    // The first corner, design (0, 0), is the buffer's bottom-left pixel.
    EXPECT_FLOAT_EQ(r.batches[0].vertices[0].x, 0.0f);
    EXPECT_FLOAT_EQ(r.batches[0].vertices[0].y, static_cast<float>(_h));
}

TEST(BatchRenderer, AFullBatchIsCutBeforeItsIndicesOverflow)
{
    RecordingBackend r;
    r.setMapping(pixels());
    r.beginFrame(engine::Size(_w, _h));
    // Ten quads more than one batch can hold, so a second batch is needed and exactly two are
    // expected.
    const std::size_t quads = draw::BatchRenderer::_maxBatchVertices / 4 + 10;
    for (std::size_t i = 0; i < quads; ++i) r.drawQuad(quad(0, 0, 1, 1));
    r.endFrame();
    ASSERT_EQ(r.batches.size(), 2u);
    std::size_t total = 0;
    for (const auto& batch : r.batches) {
        EXPECT_LE(batch.vertices.size(), draw::BatchRenderer::_maxBatchVertices);
        // Indices count from their own batch's first vertex. If they ran on from the first batch,
        // the short second one would fail here.
        for (std::uint16_t index : batch.indices) EXPECT_LT(index, batch.vertices.size());
        total += batch.vertices.size();
    }
    EXPECT_EQ(total, quads * 4);
}

TEST(BatchRenderer, TextureCoordinatesOfARegion)
{
    // The region x 0..8, y 0..4 of a 16 x 8 texture: u 0..0.5, v 0..0.5.
    struct Case {
        bool rotated;
        float inset;
        float u[4], v[4];  // bottom-left, bottom-right, top-right, top-left
    };
    // Texture v grows downwards, so the unrotated quad's bottom corners get the larger v, 4 / 8 =
    // 0.5. When rotated, the region's x runs up the quad and its y runs to the right. An inset of
    // 0.5 pulls every side in by half a texel: x 0..8 becomes 0.5..7.5, and y 0..4 becomes
    // 0.5..3.5.
    const Case cases[] = {
        {false, 0.0f, {0, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0, 0}},
        {true, 0.0f, {0, 0, 0.5f, 0.5f}, {0, 0.5f, 0.5f, 0}},
        {false, 0.5f, {0.5f / 16, 7.5f / 16, 7.5f / 16, 0.5f / 16}, {3.5f / 8, 3.5f / 8, 0.5f / 8, 0.5f / 8}},
    };
    const auto texture = texture16x8();
    for (const Case& c : cases) {
        // The inset is given at construction, so each case needs its own renderer.
        RecordingBackend r(draw::BatchRenderer::Traits{c.inset, false});
        r.setMapping(pixels());
        r.beginFrame(engine::Size(_w, _h));
        engine::QuadCommand q = quad(0, 0, 10, 10, texture.get());
        q.textureRotated = c.rotated;
        r.drawQuad(q);
        r.endFrame();
        ASSERT_EQ(r.batches.size(), 1u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(r.batches[0].vertices[i].u, c.u[i]) << "rotated " << c.rotated << " corner " << i;
            EXPECT_FLOAT_EQ(r.batches[0].vertices[i].v, c.v[i]) << "rotated " << c.rotated << " corner " << i;
        }
    }
}

TEST(BatchRenderer, AFailedUploadIsNotRetriedAndItsQuadsAreDropped)
{
    const auto texture = texture16x8();
    RecordingBackend r;
    r.failUploads = true;
    r.setMapping(pixels());
    // Several frames are needed: the failure must be remembered from one frame to the next, not
    // just within one.
    for (int f = 0; f < 3; ++f) {
        r.beginFrame(engine::Size(_w, _h));
        r.drawQuad(quad(0, 0, 4, 4, texture.get()));
        r.endFrame();
        EXPECT_TRUE(r.batches.empty());
    }
    EXPECT_EQ(r.creates, 1);
}

TEST(BatchRenderer, ClipsAreRectanglesOfTheDrawBuffer)
{
    RecordingBackend r;
    r.setMapping(pixels());
    r.beginFrame(engine::Size(_w, _h));
    r.pushClip({Vector2(10.5f, 10), Vector2(40, 10), Vector2(40, 30.2f)});             // a triangle: its box
    r.pushClip({Vector2(30, 0), Vector2(60, 0), Vector2(60, 20), Vector2(30, 20)});    // intersected
    r.pushClip({Vector2(0, 0), Vector2(5, 0), Vector2(5, 5)}, true);                   // inverted: as outside
    r.pushClip({Vector2(70, 40), Vector2(80, 40), Vector2(80, 45), Vector2(70, 45)});  // outside: nothing
    r.endFrame();
    // One entry for each of the four pushes, and at least one more for the lifting of the clip at
    // the end of the frame.
    ASSERT_GE(r.clips.size(), 5u);
    ASSERT_TRUE(r.clips[0] && r.clips[1] && r.clips[2] && r.clips[3]);
    // Pixels from the top: design y 10..30.2 is rows 19.8..40.
    EXPECT_EQ(r.clips[0]->x, 10);
    // The box grows outwards to whole pixels: left 10.5 becomes 10 and top 19.8 becomes 19. The
    // height is then 40 - 19 = 21, so partly covered pixels stay visible.
    EXPECT_EQ(r.clips[0]->y, 19);
    EXPECT_EQ(r.clips[0]->w, 30);
    EXPECT_EQ(r.clips[0]->h, 21);
    // Columns 10..40 and 30..60 share 30..40. The second box's design y 0..20 is rows 30..50,
    // which meets rows 19..40 in 30..40.
    EXPECT_EQ(r.clips[1]->x, 30);
    EXPECT_EQ(r.clips[1]->w, 10);
    EXPECT_EQ(r.clips[1]->y, 30);
    EXPECT_EQ(r.clips[1]->h, 10);
    EXPECT_EQ(r.clips[2]->x, r.clips[1]->x);
    EXPECT_EQ(r.clips[2]->w, r.clips[1]->w);
    // Columns 70..80 miss 30..40. The result must still be a rectangle, as checked above, because
    // an empty optional would lift the clip.
    EXPECT_EQ(r.clips[3]->w * r.clips[3]->h, 0);
    EXPECT_FALSE(r.clips.back().has_value());  // the frame ends unclipped
}

TEST(BatchRenderer, TheOverlayIsDrawnUnclippedAndSkippingDrawsNothing)
{
    RecordingBackend r;
    r.setMapping(pixels());
    r.setOverlay([](engine::Renderer& renderer) {
        renderer.drawPolygonOutline({Vector2(0, 0), Vector2(5, 0), Vector2(5, 5)}, ColorRGBA(0, 255, 0, 255));
    });
    r.beginFrame(engine::Size(_w, _h));
    r.pushClip({Vector2(10, 10), Vector2(20, 10), Vector2(20, 20), Vector2(10, 20)});
    r.drawQuad(quad(0, 0, 4, 4));
    r.endFrame();
    ASSERT_EQ(r.lines.size(), 1u);
    // The loop closes itself, so the first point is not repeated at the end.
    EXPECT_EQ(r.lines[0].size(), 3u);
    EXPECT_EQ(r.lines[0][0].g, 255);
    // The clip left open was lifted before the outline.
    ASSERT_GE(r.clips.size(), 2u);
    EXPECT_FALSE(r.clips[1].has_value());

    r.setSkipping(true);
    r.beginFrame(engine::Size(_w, _h));
    r.drawQuad(quad(0, 0, 4, 4));
    r.drawPolygonOutline({Vector2(0, 0), Vector2(5, 0)}, ColorRGBA(0, 255, 0, 255));
    r.endFrame();
    // The frame before left an outline behind, so these lists are empty only if startFrame also
    // runs while skipping. The overlay is still set, and its outline must be left out as well.
    EXPECT_TRUE(r.batches.empty());
    EXPECT_TRUE(r.lines.empty());
}

}  // namespace
