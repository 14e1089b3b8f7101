/*
 * Creates a GL context for a window, hands it to the GLES renderer and owns both until
 * destruction. Opening goes in a fixed order: create the context, make it current, inspect the
 * driver, then build the renderer, since the later steps make GL calls that need a current
 * context.
 */
#include "frontends/desktop/GlDisplay.h"

#include <string>

namespace desktop {

namespace {

// Mesa's rasterisers that run on the processor.
bool softwareDriver()
{
    // Needs a current context. Without a name from the driver, it is taken as a hardware one.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string renderer(name);
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (renderer.find(soft) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<GlDisplay> GlDisplay::open(SDL_Window* window, bool vsync, bool acceptSoftwareDriver,
                                           std::string& error)
{
    // OpenGL ES 2 first (what the renderer is written for), then desktop GL
    // 2.1, which runs the same calls and shaders.
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = SDL_GetError();
        // These attributes are global to SDL and stay set after a failure; DesktopWindow::open
        // puts them back.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        context = SDL_GL_CreateContext(window);
    }
    if (!context) {
        error = "no OpenGL ES 2 or GL 2.1 context: " + error;
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        error = std::string("cannot use the GL context: ") + SDL_GetError();
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    // An explicit request for GL accepts a driver that draws on the processor; the automatic
    // choice gives it up for the software path.
    if (!acceptSoftwareDriver && softwareDriver()) {
        error = std::string("the GL driver draws on the processor (") +
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ")";
        // The message above has to be built first, as the driver's name can no longer be asked for
        // once the context is released.
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    // From here the display owns the context, so the early return below frees it through the
    // destructor.
    std::unique_ptr<GlDisplay> display(new GlDisplay(window, context));
    if (!display->_renderer->isReady()) {
        error = "the GL driver did not build the renderer's shaders";
        return nullptr;
    }
    return display;
}

GlDisplay::GlDisplay(SDL_Window* window, SDL_GLContext context)
    : _window(window), _context(context), _renderer(std::make_unique<gles::GlesRenderer>())
{
}

GlDisplay::~GlDisplay()
{
    // The renderer goes while its context still exists, so that GL calls made during its
    // destruction have something to act on.
    _renderer.reset();
    SDL_GL_MakeCurrent(_window, nullptr);
    SDL_GL_DeleteContext(_context);
}

bool GlDisplay::outputSize(int& width, int& height) const
{
    // Gives pixels, which on a high-density screen can be more than the window's own units.
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return width > 0 && height > 0;
}

void GlDisplay::prepareFrame(const FrameMapping& mapping, int width, int height)
{
    _renderer->setOutput(width, height, mapping);
}

bool GlDisplay::readPixels(std::vector<std::uint8_t>& rgba, int width, int height, std::string& error)
{
    // Four bytes a pixel: a 1280 by 720 frame has to give exactly 3686400 bytes. Casting the width
    // first keeps the whole product in size_t.
    if (!_renderer->readPixels(rgba) || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        error = "cannot read the frame from GL";
        return false;
    }
    return true;
}

}  // namespace desktop
