#pragma once

#include <SDL.h>

#include <memory>

#include "frontends/desktop/SdlRenderer.h"
#include "frontends/desktop/WindowDisplay.h"

namespace desktop {

// The window drawn through an SDL_Renderer: SDL's software renderer (the
// same picture on every machine), or one of SDL's accelerated renderers when
// the window asks for it and no GL context of our own could be made.
class SoftwareDisplay : public WindowDisplay {
public:
    // nullptr (with SDL's reason in error) when no renderer can be made.
    static std::unique_ptr<SoftwareDisplay> open(SDL_Window* window, bool tryAccelerated, std::string& error);
    ~SoftwareDisplay() override;
    SoftwareDisplay(const SoftwareDisplay&) = delete;
    SoftwareDisplay& operator=(const SoftwareDisplay&) = delete;

    draw::BatchRenderer& renderer() override { return *_renderer; }
    const char* name() const override { return "software"; }
    bool outputSize(int& width, int& height) const override;
    void prepareFrame(const FrameMapping& mapping, int width, int height) override;
    void present() override { SDL_RenderPresent(_sdl); }
    bool readPixels(std::vector<std::uint8_t>& rgba, int width, int height, std::string& error) override;

private:
    explicit SoftwareDisplay(SDL_Renderer* sdl);

    SDL_Renderer* _sdl;
    std::unique_ptr<SdlRenderer> _renderer;
};

}  // namespace desktop
