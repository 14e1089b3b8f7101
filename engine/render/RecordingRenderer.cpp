/*
 * Records renderer calls instead of drawing them. Each call appends one Command holding its kind
 * and copies of its arguments, so _commands keeps the exact call order, clips included. quads and
 * count then scan that list without changing it.
 */
#include "engine/render/RecordingRenderer.h"

namespace engine {

void RecordingRenderer::beginFrame(Size designSize)
{
    // Clearing comes before the push, so the kept list starts with this frame's BeginFrame.
    // _frames counts on regardless, and clear() does not reset it either.
    if (_keepOnlyLastFrame) _commands.clear();
    ++_frames;
    Command c;
    c.kind = Kind::BeginFrame;
    c.designSize = designSize;
    _commands.push_back(std::move(c));
}

void RecordingRenderer::endFrame()
{
    Command c;
    c.kind = Kind::EndFrame;
    _commands.push_back(std::move(c));
}

void RecordingRenderer::drawQuad(const QuadCommand& quad)
{
    Command c;
    c.kind = Kind::Quad;
    c.quad = quad;
    _commands.push_back(std::move(c));
}

void RecordingRenderer::drawTriangles(const Texture2D* texture, const std::vector<Vertex>& vertices)
{
    Command c;
    c.kind = Kind::Triangles;
    // Only the pointer is stored, which does not keep the texture alive; the vertices are copied.
    c.texture = texture;
    c.vertices = vertices;
    _commands.push_back(std::move(c));
}

void RecordingRenderer::drawPolygonOutline(const std::vector<Vector2>& polygon, ColorRGBA color)
{
    Command c;
    c.kind = Kind::PolygonOutline;
    c.polygon = polygon;
    c.color = color;
    _commands.push_back(std::move(c));
}

void RecordingRenderer::pushClip(const std::vector<Vector2>& polygon, bool inverted)
{
    Command c;
    c.kind = Kind::PushClip;
    c.polygon = polygon;
    c.inverted = inverted;
    _commands.push_back(std::move(c));
}

void RecordingRenderer::popClip()
{
    Command c;
    c.kind = Kind::PopClip;
    _commands.push_back(std::move(c));
}

// Returns copies, so the result stays valid after the recording is cleared.
std::vector<QuadCommand> RecordingRenderer::quads() const
{
    std::vector<QuadCommand> out;
    for (const auto& c : _commands)
        if (c.kind == Kind::Quad) out.push_back(c.quad);
    return out;
}

std::size_t RecordingRenderer::count(Kind kind) const
{
    std::size_t n = 0;
    for (const auto& c : _commands)
        if (c.kind == kind) ++n;
    return n;
}

}  // namespace engine
