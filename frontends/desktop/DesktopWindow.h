#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "frontends/desktop/RendererChoice.h"
#include "frontends/desktop/WindowDisplay.h"

namespace desktop {

// The game's window and what it draws through: with RendererChoice::Gl a GL
// context and the GLES renderer, with Software SDL's software renderer, and
// with Automatic GL where a graphics processor's driver gives a context, the
// software path otherwise (a GL driver that rasterises on the processor, such
// as Mesa's llvmpipe under Xvfb, is slower than the software path).
class DesktopWindow {
public:
    struct Request {
        const char* title = "";
        int width = 0;
        int height = 0;
        bool fullscreen = false;
        RendererChoice renderer = RendererChoice::Automatic;
        // Waits for the screen's refresh when showing a frame.
        bool vsync = true;
    };

    // nullptr, with a line saying why in error, when no window or no drawing can be had.
    static std::unique_ptr<DesktopWindow> open(const Request& request, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SDL_Window* window() const { return _window; }
    WindowDisplay& display() { return *_display; }

private:
    DesktopWindow() = default;

    SDL_Window* _window = nullptr;
    std::unique_ptr<WindowDisplay> _display;
};

}  // namespace desktop
