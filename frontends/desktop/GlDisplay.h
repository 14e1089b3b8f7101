#pragma once

#include <SDL.h>

#include <memory>

#include "frontends/desktop/WindowDisplay.h"
#include "frontends/gles/GlesRenderer.h"

namespace desktop {

// The window drawn through a GL context of its own (OpenGL ES 2, or desktop
// GL 2.1 where ES 2 cannot be had) and the GLES renderer the web build uses.
// The window must have been made with SDL_WINDOW_OPENGL.
class GlDisplay : public WindowDisplay {
public:
    // nullptr (with the reason in error) when no context or no shader can be
    // made, or when the driver rasterises on the processor and
    // acceptSoftwareDriver is false (the software path is faster there).
    static std::unique_ptr<GlDisplay> open(SDL_Window* window, bool vsync, bool acceptSoftwareDriver,
                                           std::string& error);
    ~GlDisplay() override;
    GlDisplay(const GlDisplay&) = delete;
    GlDisplay& operator=(const GlDisplay&) = delete;

    draw::BatchRenderer& renderer() override { return *_renderer; }
    const char* name() const override { return "gl"; }
    bool outputSize(int& width, int& height) const override;
    void prepareFrame(const FrameMapping& mapping, int width, int height) override;
    void present() override { SDL_GL_SwapWindow(_window); }
    bool readPixels(std::vector<std::uint8_t>& rgba, int width, int height, std::string& error) override;

private:
    GlDisplay(SDL_Window* window, SDL_GLContext context);

    SDL_Window* _window;
    SDL_GLContext _context;
    std::unique_ptr<gles::GlesRenderer> _renderer;
};

}  // namespace desktop
