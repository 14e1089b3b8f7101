#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Keeps every command of the frames it sees, for tests and screenshot checks.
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

    const std::vector<Command>& commands() const { return _commands; }
    // The quads in drawing order.
    std::vector<QuadCommand> quads() const;
    std::size_t count(Kind kind) const;
    int frames() const { return _frames; }
    // When set, each beginFrame forgets the previous frame's commands.
    void setKeepOnlyLastFrame(bool keep) { _keepOnlyLastFrame = keep; }
    void clear() { _commands.clear(); }

private:
    std::vector<Command> _commands;
    int _frames = 0;
    bool _keepOnlyLastFrame = false;
};

}  // namespace engine
