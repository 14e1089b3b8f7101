/*
 * Opens an SDL window together with the display that draws into it, trying GL first unless the
 * software renderer was requested. Each attempt makes its own window, because only the GL one is
 * created with SDL's OpenGL flag. The object under construction owns whatever exists so far, so an
 * early return cleans up through the destructor.
 */
#include "frontends/desktop/DesktopWindow.h"

#include "frontends/desktop/SoftwareDisplay.h"
#if defined(VELLMOOR_DESKTOP_GL)
#include "frontends/desktop/GlDisplay.h"
#endif

namespace desktop {

namespace {

SDL_Window* makeWindow(const DesktopWindow::Request& request, Uint32 extraFlags)
{
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | extraFlags;
    if (request.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(request.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, request.width,
                                          request.height, flags);
    if (window) SDL_SetWindowMinimumSize(window, 320, 180);
    return window;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const Request& request, std::string& error)
{
    std::unique_ptr<DesktopWindow> out(new DesktopWindow());
    std::string glError = "this build has no GL renderer";
#if defined(VELLMOOR_DESKTOP_GL)
    if (request.renderer != RendererChoice::Software) {
        // SDL reads these attributes when it creates the window and the context, so they have to
        // be set before makeWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        out->_window = makeWindow(request, SDL_WINDOW_OPENGL);
        if (out->_window) {
            out->_display =
                GlDisplay::open(out->_window, request.vsync, request.renderer == RendererChoice::Gl, glError);
            if (!out->_display) {
                // This window has to go before the software path stores a new one in the same
                // pointer, or it would stay open with no owner.
                SDL_DestroyWindow(out->_window);
                out->_window = nullptr;
            }
        } else {
            glError = SDL_GetError();
        }
        if (!out->_display) {
            // SDL's own defaults again, for the renderer SDL may choose instead.
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        }
    }
#endif
    // An explicit request for GL gets no fallback. In a build without GL, glError still holds its
    // initial text and becomes the reason shown.
    if (!out->_display && request.renderer == RendererChoice::Gl) {
        error = "cannot draw with GL (" + glError + "): try --renderer software";
        return nullptr;
    }
    if (!out->_display) {
        out->_window = makeWindow(request, 0);
        if (!out->_window) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return nullptr;
        }
        std::string why;
        // Only Automatic passes the vsync wish on; an explicit Software request opens the display
        // without it.
        out->_display =
            SoftwareDisplay::open(out->_window, request.renderer == RendererChoice::Automatic && request.vsync, why);
        if (!out->_display) {
            error = "cannot draw in the window: " + why;
            return nullptr;
        }
    }
    return out;
}

DesktopWindow::~DesktopWindow()
{
    // The display goes first because it works on the window; GlDisplay's destructor, for one,
    // still uses it.
    _display.reset();
    if (_window) SDL_DestroyWindow(_window);
}

}  // namespace desktop
