#pragma once

#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/BoxRect.h"
#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vector2.h"

namespace engine {

class Texture2D;

// One textured (or solid) quad in design coordinates.
struct QuadCommand {
    const Texture2D* texture = nullptr;  // nullptr: solid colour
    BoxRect textureRect;                 // source rectangle in texels (y down from the image top)
    bool textureRotated = false;         // the source region is stored rotated 90 degrees clockwise
    Vector2 corners[4];                  // bottom-left, bottom-right, top-right, top-left
    ColorRGBA color;                     // tint x opacity
};

struct Vertex {
    Vector2 position;  // design coordinates
    Vector2 uv;        // 0..1 over the texture
    ColorRGBA color;
};

// The draw commands the node-tree walk emits once per frame. A backend turns
// them into pixels; headless runs use NullRenderer.
class Renderer {
public:
    virtual ~Renderer() = default;

    // False for a renderer that throws every command away: the tree walk then
    // skips building draw commands (the walk itself still runs).
    virtual bool drawsAnything() const { return true; }

    virtual void beginFrame(Size designSize) = 0;
    virtual void endFrame() = 0;
    virtual void drawQuad(const QuadCommand& quad) = 0;
    // Triangle list: every three vertices make one triangle.
    virtual void drawTriangles(const Texture2D* texture, const std::vector<Vertex>& vertices) = 0;
    virtual void drawPolygonOutline(const std::vector<Vector2>& polygon, ColorRGBA color) = 0;
    // Restricts drawing to the polygon (or to everything outside it when inverted)
    // until the matching popClip. Clips nest.
    virtual void pushClip(const std::vector<Vector2>& polygon, bool inverted = false) = 0;
    virtual void popClip() = 0;
};

// Corners of rect (in a node's space) through a transform, in QuadCommand order.
void transformRect(const AffineTransform& transform, const BoxRect& rect, Vector2 out[4]);

}  // namespace engine
