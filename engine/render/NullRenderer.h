/*
 * Implements the Renderer interface with empty bodies, so code that draws can run unchanged
 * without output.
 */
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws nothing: headless runs and the simulator.
class NullRenderer : public Renderer {
public:
    // The base class answers true, so this override is what tells the tree walk to skip building
    // commands.
    bool drawsAnything() const override { return false; }
    void beginFrame(Size) override {}
    void endFrame() override {}
    void drawQuad(const QuadCommand&) override {}
    void drawTriangles(const Texture2D*, const std::vector<Vertex>&) override {}
    void drawPolygonOutline(const std::vector<Vector2>&, ColorRGBA) override {}
    void pushClip(const std::vector<Vector2>&, bool) override {}
    void popClip() override {}
};

}  // namespace engine
