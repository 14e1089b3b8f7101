/*
 * Draws small scenes through desktop::SdlRenderer into a surface in memory and compares single
 * pixels with the colours expected there. The fixture stacks three objects, each resting on the
 * one before: the surface, SDL's software renderer on it, and the renderer under test. A test
 * passes its drawing to frame(), which puts it between beginFrame and endFrame, and reads pixels
 * or statistics only afterwards. Tests of scaling replace the fixture's one-to-one mapping before
 * they draw.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/textures/Texture2D.h"
#include "frontends/desktop/SdlRenderer.h"

namespace {

using engine::ColorRGBA;
using engine::Vector2;

constexpr int _w = 64;
constexpr int _h = 48;

// The renderer on an off-screen surface: design units are pixels, y up.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // RGBA32 names a byte order, not a packed integer: the bytes lie in memory as r, g, b, a
        // on any platform. at() relies on this when it reads them one by one.
        _surface = SDL_CreateRGBSurfaceWithFormat(0, _w, _h, 32, SDL_PIXELFORMAT_RGBA32);
        // A failed ASSERT here skips the test body, but TearDown still runs, which is why it
        // checks the pointers for null.
        ASSERT_NE(_surface, nullptr);
        _sdl = SDL_CreateSoftwareRenderer(_surface);
        ASSERT_NE(_sdl, nullptr);
        _renderer = std::make_unique<desktop::SdlRenderer>(_sdl);
        desktop::FrameMapping mapping;
        // Puts design y = 0 at the bottom edge of the surface, since SDL counts rows from the top.
        mapping.originY = static_cast<float>(_h);
        _renderer->setMapping(mapping);
    }
    void TearDown() override
    {
        // Reverse order of creation: the renderer works through _sdl, and _sdl draws into
        // _surface, so neither may be freed while its user is alive.
        _renderer.reset();
        if (_sdl) SDL_DestroyRenderer(_sdl);
        if (_surface) SDL_FreeSurface(_surface);
    }

    // Colour of the pixel at design (x, y).
    ColorRGBA at(int x, int y) const
    {
        // Flips y back to SDL's rows: y = 0 is row 47, y = 47 is row 0. Nothing checks the range,
        // so x must stay in 0..63 and y in 0..47.
        const int row = _h - 1 - y;
        // Rows are pitch bytes apart, which may be more than the 4 * _w bytes of their pixels.
        const auto* p = static_cast<const std::uint8_t*>(_surface->pixels) + row * _surface->pitch + x * 4;
        return ColorRGBA(p[0], p[1], p[2], p[3]);
    }

    static engine::QuadCommand quad(float x0, float y0, float x1, float y1, ColorRGBA color)
    {
        // Corners run from the bottom left through bottom right and top right to top left. The
        // mirroring and leaning tests change corners by index and depend on this order.
        engine::QuadCommand q;
        q.corners[0] = Vector2(x0, y0);
        q.corners[1] = Vector2(x1, y0);
        q.corners[2] = Vector2(x1, y1);
        q.corners[3] = Vector2(x0, y1);
        q.color = color;
        return q;
    }

    void frame(const std::function<void()>& draw)
    {
        _renderer->beginFrame(engine::Size(_w, _h));
        draw();
        _renderer->endFrame();
    }

    // Raw SDL handles owned by the fixture; they start as null so that TearDown can cope with a
    // SetUp that stopped halfway.
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _sdl = nullptr;
    std::unique_ptr<desktop::SdlRenderer> _renderer;
};

// Also what a pixel reads as when nothing was drawn on it in the frame.
const ColorRGBA _black(0, 0, 0, 255);
const ColorRGBA _red(255, 0, 0, 255);
const ColorRGBA _blue(0, 0, 255, 255);

// Four columns of 4x4 texels: red, green, blue, white.
engine::RefPtr<engine::Texture2D> stripes()
{
    std::vector<std::uint8_t> rgba;
    const ColorRGBA columns[4] = {_red, ColorRGBA(0, 255, 0, 255), _blue, ColorRGBA(255, 255, 255, 255)};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Texels 0..3 are red, 4..7 green, 8..11 blue and 12..15 white, so a texture rectangle
            // starting at x = 8 with width 4 picks pure blue.
            const ColorRGBA& c = columns[x / 4];
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    // Each call makes a separate texture, which the upload tests use to get a second one with the
    // same pixels.
    return engine::Texture2D::createWithPixels(16, 4, std::move(rgba));
}

TEST_F(SdlRendererTest, SolidQuadLandsWhereTheDesignPutsIt)
{
    frame([&] { _renderer->drawQuad(quad(10, 5, 30, 20, _red)); });
    // Without the y flip the quad would fill y 28..42 instead of 5..19, so (20, 12) would be black
    // and (20, 30) red.
    EXPECT_EQ(at(20, 12), _red);
    EXPECT_EQ(at(11, 6), _red);
    EXPECT_EQ(at(5, 12), _black);
    EXPECT_EQ(at(20, 30), _black);  // above: y grows upwards
    EXPECT_EQ(at(20, 2), _black);
}

TEST_F(SdlRendererTest, RectanglesSharingAFractionalEdgeLeaveNoGap)
{
    // Side by side and one above the other, the shared edge between pixels.
    frame([&] {
        // The edge at 10.3 runs through pixel column 10. Both quads have to round it the same way,
        // or that column stays black between them.
        _renderer->drawQuad(quad(0.6f, 2, 10.3f, 8, _red));
        _renderer->drawQuad(quad(10.3f, 2, 20, 8, _blue));
        _renderer->drawQuad(quad(30, 0, 40, 9.7f, _red));
        _renderer->drawQuad(quad(30, 9.7f, 40, 19.4f, _blue));
    });
    // Either colour will do on the seam. Column 0 is left out because the first quad starts at
    // 0.6, beyond that pixel's centre.
    for (int x = 1; x < 20; ++x) EXPECT_NE(at(x, 5), _black) << "column " << x;
    for (int y = 1; y < 19; ++y) EXPECT_NE(at(35, y), _black) << "row " << y;
    // The gap must not be closed by widening the quads: the blue one ends at 20, so column 21
    // stays black.
    EXPECT_EQ(at(21, 5), _black);
}

TEST_F(SdlRendererTest, MappingScalesAndOffsetsTheDesignArea)
{
    desktop::FrameMapping mapping =
        desktop::FrameMapping::fromViewport(engine::BoxRect(8, 4, 32, 16), 2.0f, 2.0f, static_cast<float>(_h));
    _renderer->setMapping(mapping);
    frame([&] { _renderer->drawQuad(quad(0, 0, 4, 4, _red)); });
    // Design (0..4, 0..4) -> pixels x 8..16, rows from the bottom 4..12.
    EXPECT_EQ(at(12, 8), _red);
    // Each of these points misses on one axis only: x = 6 lies left of the 8 pixel offset, y = 2
    // below the 4 pixel one.
    EXPECT_EQ(at(6, 8), _black);
    EXPECT_EQ(at(12, 2), _black);
}

TEST_F(SdlRendererTest, AFrameShownLargerThanItsDesignIsDrawnAtTheDesignSizeAndScaledOnce)
{
    // Design units twice the size of pixels, the design area 8 pixels in from the left.
    const desktop::FrameMapping mapping =
        desktop::FrameMapping::fromViewport(engine::BoxRect(8, 0, 48, 48), 2.0f, 2.0f, static_cast<float>(_h));
    // The same scene is drawn both ways, and both must give the same pixels.
    for (const bool atDesignSize : {true, false}) {
        _renderer->setDrawAtDesignSize(atDesignSize);
        _renderer->setMapping(mapping);
        frame([&] {
            // The clip is in design units too: its right edge at 12 becomes pixel 8 + 12 * 2 = 32,
            // while the blue quad alone would reach pixel 40.
            _renderer->pushClip({Vector2(0, 0), Vector2(12, 0), Vector2(12, 24), Vector2(0, 24)});
            _renderer->drawQuad(quad(0, 0, 8, 8, _red));
            _renderer->drawQuad(quad(8, 0, 16, 8, _blue));  // half of it outside the clip
            _renderer->popClip();
        });
        EXPECT_EQ(_renderer->drewAtDesignSize(), atDesignSize);
        // The mapping stays the output's (probes read it).
        EXPECT_FLOAT_EQ(_renderer->mapping().scaleX, 2.0f);
        EXPECT_FLOAT_EQ(_renderer->mapping().originX, 8.0f);
        // Design x 0..8 -> pixels 8..24, 8..12 -> 24..32; the clip ends at 32.
        EXPECT_EQ(at(16, 8), _red) << atDesignSize;
        EXPECT_EQ(at(28, 8), _blue) << atDesignSize;
        EXPECT_EQ(at(36, 8), _black) << atDesignSize;
        EXPECT_EQ(at(4, 8), _black) << atDesignSize;
        EXPECT_EQ(at(16, 24), _black) << atDesignSize;
    }
}

TEST_F(SdlRendererTest, AFrameAtItsDesignSizeIsDrawnStraightOntoTheOutput)
{
    frame([&] { _renderer->drawQuad(quad(0, 0, 8, 8, _red)); });
    // At scale 1 there is nothing to enlarge afterwards, so no separate design-size picture is
    // used.
    EXPECT_FALSE(_renderer->drewAtDesignSize());
    EXPECT_EQ(at(4, 4), _red);
}

TEST_F(SdlRendererTest, TexturedQuadShowsItsTextureRectangle)
{
    const auto texture = stripes();
    frame([&] {
        engine::QuadCommand q = quad(0, 0, 32, 32, ColorRGBA(255, 255, 255, 255));
        q.texture = texture.get();
        q.textureRect = engine::BoxRect(8, 0, 4, 4);  // the blue column
        _renderer->drawQuad(q);
    });
    EXPECT_EQ(at(16, 16), _blue);
}

TEST_F(SdlRendererTest, AMirroredQuadShowsItsTextureMirrored)
{
    const auto texture = stripes();
    frame([&] {
        engine::QuadCommand q = quad(0, 0, 32, 32, ColorRGBA(255, 255, 255, 255));
        // The texture rectangle stays tied to the corner indices, so with left and right corners
        // swapped the red first column comes out on the right.
        std::swap(q.corners[0], q.corners[1]);  // what a sprite flipped in x sends
        std::swap(q.corners[2], q.corners[3]);
        q.texture = texture.get();
        q.textureRect = engine::BoxRect(0, 0, 16, 4);
        _renderer->drawQuad(q);
    });
    EXPECT_EQ(at(2, 16), ColorRGBA(255, 255, 255, 255));
    EXPECT_EQ(at(30, 16), _red);
}

TEST_F(SdlRendererTest, APictureWithATransparentTexelIsStillBlended)
{
    // Opaque pictures are copied without blending; one see-through texel
    // keeps the whole picture blended over what is below it.
    std::vector<std::uint8_t> rgba(8 * 8 * 4, 255);
    // Alpha byte of column 3, row 3: (3 * 8 + 3) * 4 + 3 = 111. The texel's colour stays white, so
    // copying it without blending would show the blue tint instead of the red below.
    rgba[(3 * 8 + 3) * 4 + 3] = 0;
    const auto texture = engine::Texture2D::createWithPixels(8, 8, std::move(rgba));
    frame([&] {
        _renderer->drawQuad(quad(0, 0, _w, _h, _red));
        for (int x : {0, 16}) {
            engine::QuadCommand q = quad(static_cast<float>(x), 0, static_cast<float>(x) + 8, 8, _blue);
            q.texture = texture.get();
            // The second quad takes texels 4..7 in both directions, which leaves out the
            // see-through one at (3, 3).
            q.textureRect = x == 0 ? engine::BoxRect(0, 0, 8, 8) : engine::BoxRect(4, 4, 4, 4);
            _renderer->drawQuad(q);
        }
    });
    EXPECT_EQ(at(3, 4), _red);    // the see-through texel (row 3 from the top)
    EXPECT_EQ(at(6, 1), _blue);   // the rest of that picture
    EXPECT_EQ(at(20, 4), _blue);  // a region of the same texture without it: copied
}

TEST_F(SdlRendererTest, TintMultipliesTheTexture)
{
    const auto texture = stripes();
    frame([&] {
        engine::QuadCommand q = quad(0, 0, 32, 32, ColorRGBA(255, 0, 0, 255));
        q.texture = texture.get();
        // White times the tint gives the tint itself. The blue column times red would give black,
        // the same as an undrawn pixel.
        q.textureRect = engine::BoxRect(12, 0, 4, 4);  // white
        _renderer->drawQuad(q);
    });
    EXPECT_EQ(at(16, 16), _red);
}

TEST_F(SdlRendererTest, AHugeQuadIsCutToTheOutputWithItsTextureInPlace)
{
    // A long background: 2064 units wide, centred on x = 32, green on its
    // left half and blue on its right half.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 1024; ++x)
            rgba.insert(rgba.end(), {0, x < 512 ? std::uint8_t(255) : std::uint8_t(0),
                                     x < 512 ? std::uint8_t(0) : std::uint8_t(255), 255});
    }
    const auto texture = engine::Texture2D::createWithPixels(1024, 4, std::move(rgba));
    frame([&] {
        // Only about texels 496..528 fall on the 64 visible columns. Cutting the quad has to trim
        // the texture rectangle in proportion, so that texel 512 still lands on x = 32.
        engine::QuadCommand q = quad(-1000, -1000, 1064, 1048, ColorRGBA(255, 255, 255, 255));
        q.texture = texture.get();
        q.textureRect = engine::BoxRect(0, 0, 1024, 4);
        _renderer->drawQuad(q);
    });
    // The middle of the quad (x = 32) is where the green column meets the blue one.
    for (int y : {1, 24, 46}) {
        EXPECT_EQ(at(1, y), ColorRGBA(0, 255, 0, 255)) << y;
        EXPECT_EQ(at(24, y), ColorRGBA(0, 255, 0, 255)) << y;
        EXPECT_EQ(at(40, y), _blue) << y;
        EXPECT_EQ(at(62, y), _blue) << y;
    }
}

TEST_F(SdlRendererTest, UploadsATextureOncePerIdAndBatchesItsQuads)
{
    const auto texture = stripes();
    int uploads = 0;
    for (int f = 0; f < 3; ++f) {
        frame([&] {
            for (int i = 0; i < 10; ++i) {
                // Leaning quads: the software renderer copies upright ones one by one.
                engine::QuadCommand q = quad(static_cast<float>(i), 0, static_cast<float>(i) + 2, 2, _red);
                // Corners 2 and 3 are the top ones; moving both by one unit turns the rectangle
                // into a parallelogram.
                q.corners[2].x += 1.0f;
                q.corners[3].x += 1.0f;
                q.texture = texture.get();
                q.textureRect = engine::BoxRect(0, 0, 4, 4);
                _renderer->drawQuad(q);
            }
        });
        // The statistics cover one frame, so uploads are summed over the three frames: one in
        // total, though each frame draws ten quads in a single call.
        uploads += _renderer->lastFrameStats().uploads;
        EXPECT_EQ(_renderer->lastFrameStats().drawCalls, 1);
    }
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(_renderer->uploadedTextureCount(), 1u);

    // Another texture (a replaced glyph atlas, say) is a new upload.
    const auto other = stripes();
    frame([&] {
        engine::QuadCommand q = quad(0, 0, 2, 2, _red);
        q.texture = other.get();
        q.textureRect = engine::BoxRect(0, 0, 4, 4);
        _renderer->drawQuad(q);
    });
    EXPECT_EQ(_renderer->lastFrameStats().uploads, 1);
    // The first texture was not drawn in this frame but is still held, so both count.
    EXPECT_EQ(_renderer->uploadedTextureCount(), 2u);
}

TEST_F(SdlRendererTest, DropsUploadsThatAreNoLongerDrawn)
{
    const auto kept = stripes();
    const auto dropped = stripes();
    auto draw = [&](const engine::Texture2D* texture) {
        engine::QuadCommand q = quad(0, 0, 2, 2, _red);
        q.texture = texture;
        q.textureRect = engine::BoxRect(0, 0, 4, 4);
        _renderer->drawQuad(q);
    };
    frame([&] {
        draw(kept.get());
        draw(dropped.get());
    });
    EXPECT_EQ(_renderer->uploadedTextureCount(), 2u);
    // Drawing kept in every frame keeps its upload in use while dropped ages past the limit. The
    // count is read only after the loop, so the test does not fix the exact frame of the eviction.
    for (std::uint64_t f = 0; f < desktop::SdlRenderer::_evictAfterFrames + 61; ++f) frame([&] { draw(kept.get()); });
    EXPECT_EQ(_renderer->uploadedTextureCount(), 1u);
}

TEST_F(SdlRendererTest, ClipsNestByIntersection)
{
    frame([&] {
        _renderer->pushClip({Vector2(10, 10), Vector2(40, 10), Vector2(40, 40), Vector2(10, 40)});
        // The two clips share x 20..40, y 10..30, and only that part of the full-surface quad may
        // turn red.
        _renderer->pushClip({Vector2(20, 0), Vector2(60, 0), Vector2(60, 30), Vector2(20, 30)});
        _renderer->drawQuad(quad(0, 0, _w, _h, _red));
        _renderer->popClip();
        // One pop brings back the outer clip, not an unclipped surface: of this quad only x and y
        // 10..12 show.
        _renderer->drawQuad(quad(0, 0, 12, 12, _blue));
        _renderer->popClip();
        _renderer->drawQuad(quad(50, 40, 60, 46, _blue));
    });
    EXPECT_EQ(at(30, 20), _red);    // inside both
    EXPECT_EQ(at(15, 20), _black);  // inside the outer only
    EXPECT_EQ(at(50, 20), _black);  // inside the inner only
    EXPECT_EQ(at(11, 11), _blue);   // the outer clip again
    EXPECT_EQ(at(5, 5), _black);
    EXPECT_EQ(at(55, 43), _blue);  // no clip left
}

TEST_F(SdlRendererTest, AnInvertedClipDoesNotHideAnything)
{
    frame([&] {
        _renderer->pushClip({Vector2(10, 10), Vector2(20, 10), Vector2(20, 20), Vector2(10, 20)}, true);
        _renderer->drawQuad(quad(0, 0, _w, _h, _red));
        _renderer->popClip();
    });
    // Points outside and inside the clip shape are both painted: an inverted clip limits nothing,
    // yet it is pushed and popped like any other.
    EXPECT_EQ(at(5, 5), _red);
    EXPECT_EQ(at(15, 15), _red);
}

TEST_F(SdlRendererTest, AnEmptyClipHidesEverything)
{
    frame([&] {
        // Three equal points enclose no area. Such a clip must count as an empty region, not as no
        // clip at all.
        _renderer->pushClip({Vector2(10, 10), Vector2(10, 10), Vector2(10, 10)});
        _renderer->drawQuad(quad(0, 0, _w, _h, _red));
        _renderer->popClip();
    });
    EXPECT_EQ(at(10, 10), _black);
    EXPECT_EQ(at(30, 30), _black);
}

TEST_F(SdlRendererTest, TrianglesAndOutlines)
{
    frame([&] {
        std::vector<engine::Vertex> triangle(3);
        triangle[0].position = Vector2(0, 0);
        triangle[1].position = Vector2(40, 0);
        triangle[2].position = Vector2(0, 40);
        for (auto& v : triangle) v.color = _red;
        // With no texture the vertex colours are drawn as they are. The slanted side is x + y =
        // 40, so (5, 5) is inside and (35, 35) outside.
        _renderer->drawTriangles(nullptr, triangle);
        _renderer->drawPolygonOutline({Vector2(45, 5), Vector2(60, 5), Vector2(60, 40), Vector2(45, 40)}, _blue);
    });
    EXPECT_EQ(at(5, 5), _red);
    EXPECT_EQ(at(35, 35), _black);
    // On the bottom edge (the line may fall on either pixel row at y = 5).
    EXPECT_TRUE(at(52, 5) == _blue || at(52, 4) == _blue);
    EXPECT_EQ(at(52, 20), _black);  // inside it: not filled
}

TEST_F(SdlRendererTest, OverlayDrawsOverTheFrame)
{
    // The overlay is set before the frame, yet it must run after the frame's own quads: blue wins
    // where the two overlap, and red stays at (12, 12), outside the overlay.
    _renderer->setOverlay([](engine::Renderer& r) { r.drawQuad(quad(0, 0, 8, 8, _blue)); });
    frame([&] { _renderer->drawQuad(quad(0, 0, 16, 16, _red)); });
    EXPECT_EQ(at(4, 4), _blue);
    EXPECT_EQ(at(12, 12), _red);
}

}  // namespace
