/*
 * Records draw calls as a list of commands and counts the frame's quads and batches along the way.
 * The recording methods take their slot from next, which reuses slots of an earlier recording
 * before it grows _commands, so only the first _used entries are current. recycle rewinds _used
 * and gathers vertex storage into a spare pool, from which drawTriangles takes its lists.
 */
#include "engine/render/RecordingRenderer.h"

namespace engine {

RecordingRenderer::Command& RecordingRenderer::next(Kind kind)
{
    // Growing may move the commands, so a reference returned earlier must not be used after
    // another call.
    if (_used == _commands.size()) _commands.emplace_back();
    Command& c = _commands[_used++];
    c.kind = kind;
    c.designSize = Size();
    if (kind != Kind::Quad) c.quad = QuadCommand();  // a quad's is written whole
    c.texture = nullptr;
    c.vertices.clear();
    c.polygon.clear();
    c.color = ColorRGBA();
    c.inverted = false;
    return c;
}

void RecordingRenderer::countDraw(const Texture2D* texture)
{
    // The flag is separate from the pointer because a null texture is a valid batch of solid
    // quads. Draws with textures A, A, B, A make three batches.
    if (!_batchOpen || texture != _batchTexture) {
        ++_frameBatches;
        _batchTexture = texture;
        _batchOpen = true;
    }
}

void RecordingRenderer::recycle()
{
    for (std::size_t i : _triangleSlots) {
        Command& c = _commands[i];
        if (c.vertices.capacity() != 0) _spareVertices.push_back(std::move(c.vertices));
        c.vertices.clear();
    }
    _triangleSlots.clear();
    _used = 0;
}

void RecordingRenderer::beginFrame(Size designSize)
{
    // Must come before next, so that the BeginFrame command lands in slot 0.
    if (_keepOnlyLastFrame) recycle();
    ++_frames;
    _frameQuads = 0;
    _frameBatches = 0;
    endBatch();
    next(Kind::BeginFrame).designSize = designSize;
}

void RecordingRenderer::endFrame()
{
    next(Kind::EndFrame);
    endBatch();
}

void RecordingRenderer::drawQuad(const QuadCommand& quad)
{
    next(Kind::Quad).quad = quad;
    ++_frameQuads;
    countDraw(quad.texture);
}

void RecordingRenderer::drawTriangles(const Texture2D* texture, const std::vector<Vertex>& vertices)
{
    // _used is the index that next is about to hand out, so it has to be noted first.
    _triangleSlots.push_back(_used);
    Command& c = next(Kind::Triangles);
    c.texture = texture;
    // The first spare list with room enough, else the largest.
    std::size_t pick = _spareVertices.size();
    // For 60 vertices and spare capacities of 30 and 90, the second is picked; with 30 and 50, the
    // 50 is picked and grows in assign.
    for (std::size_t i = 0; i < _spareVertices.size(); ++i) {
        if (_spareVertices[i].capacity() >= vertices.size()) {
            pick = i;
            break;
        }
        if (pick == _spareVertices.size() || _spareVertices[i].capacity() > _spareVertices[pick].capacity()) pick = i;
    }
    if (pick < _spareVertices.size() && _spareVertices[pick].capacity() > c.vertices.capacity()) {
        std::swap(c.vertices, _spareVertices[pick]);
        // The swap left an empty list without storage in the pool, so it is moved to the end and
        // dropped.
        if (_spareVertices[pick].capacity() == 0) {
            std::swap(_spareVertices[pick], _spareVertices.back());
            _spareVertices.pop_back();
        }
    }
    c.vertices.assign(vertices.begin(), vertices.end());
    countDraw(texture);
}

void RecordingRenderer::drawPolygonOutline(const std::vector<Vector2>& polygon, ColorRGBA color)
{
    Command& c = next(Kind::PolygonOutline);
    c.polygon.assign(polygon.begin(), polygon.end());
    c.color = color;
    endBatch();
}

void RecordingRenderer::pushClip(const std::vector<Vector2>& polygon, bool inverted)
{
    Command& c = next(Kind::PushClip);
    c.polygon.assign(polygon.begin(), polygon.end());
    c.inverted = inverted;
    endBatch();
}

void RecordingRenderer::popClip()
{
    next(Kind::PopClip);
    endBatch();
}

std::vector<QuadCommand> RecordingRenderer::quads() const
{
    std::vector<QuadCommand> out;
    for (const auto& c : commands())
        if (c.kind == Kind::Quad) out.push_back(c.quad);
    return out;
}

std::size_t RecordingRenderer::count(Kind kind) const
{
    std::size_t n = 0;
    for (const auto& c : commands())
        if (c.kind == kind) ++n;
    return n;
}

}  // namespace engine
