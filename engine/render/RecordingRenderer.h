#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Keeps every command of the frames it sees, for tests, screenshot checks and
// the benchmarks (which draw each frame through it, as a real backend would
// be given the frame). It also counts what a backend would submit: the quads
// of the frame and its batches.
class RecordingRenderer : public Renderer {
public:
    enum class Kind { BeginFrame, EndFrame, Quad, Triangles, PolygonOutline, PushClip, PopClip };

    struct Command {
        Kind kind = Kind::BeginFrame;
        Size designSize;                     // BeginFrame
        QuadCommand quad;                    // Quad
        const Texture2D* texture = nullptr;  // Triangles
        std::vector<Vertex> vertices;        // Triangles
        std::vector<Vector2> polygon;        // PolygonOutline, PushClip
        ColorRGBA color;                     // PolygonOutline
        bool inverted = false;               // PushClip
    };

    void beginFrame(Size designSize) override;
    void endFrame() override;
    void drawQuad(const QuadCommand& quad) override;
    void drawTriangles(const Texture2D* texture, const std::vector<Vertex>& vertices) override;
    void drawPolygonOutline(const std::vector<Vector2>& polygon, ColorRGBA color) override;
    void pushClip(const std::vector<Vector2>& polygon, bool inverted) override;
    void popClip() override;

    std::span<const Command> commands() const { return {_commands.data(), _used}; }
    // The quads in drawing order.
    std::vector<QuadCommand> quads() const;
    std::size_t count(Kind kind) const;
    int frames() const { return _frames; }
    // When set, each beginFrame forgets the previous frame's commands (their
    // storage is kept, so a frame like the one before allocates nothing).
    void setKeepOnlyLastFrame(bool keep) { _keepOnlyLastFrame = keep; }
    void clear() { recycle(); }

    // Since the last beginFrame: quads and triangle lists drawn, and the
    // batches a backend would submit for them. A batch is a run of draws of
    // one texture; a clip, an outline or another texture ends it.
    std::size_t frameQuads() const { return _frameQuads; }
    std::size_t frameBatches() const { return _frameBatches; }

private:
    // The next command slot, reset to kind (its vectors emptied, their storage kept).
    Command& next(Kind kind);
    // Forgets the commands, keeping their storage.
    void recycle();
    void countDraw(const Texture2D* texture);
    void endBatch() { _batchOpen = false; }

    std::vector<Command> _commands;  // the first _used are this recording's
    std::size_t _used = 0;
    // Vertex lists of the frame before, for this frame's triangle lists (a
    // list lands in another command slot from frame to frame).
    std::vector<std::vector<Vertex>> _spareVertices;
    std::vector<std::size_t> _triangleSlots;  // this recording's triangle lists
    int _frames = 0;
    bool _keepOnlyLastFrame = false;
    std::size_t _frameQuads = 0;
    std::size_t _frameBatches = 0;
    const Texture2D* _batchTexture = nullptr;
    bool _batchOpen = false;
};

}  // namespace engine
