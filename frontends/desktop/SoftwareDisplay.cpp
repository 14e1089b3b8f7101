#include "frontends/desktop/SoftwareDisplay.h"

namespace desktop {

std::unique_ptr<SoftwareDisplay> SoftwareDisplay::open(SDL_Window* window, bool tryAccelerated, std::string& error)
{
    SDL_Renderer* sdl = nullptr;
    if (tryAccelerated) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl) {
        // Draw in software into the window system's own framebuffer rather
        // than one SDL would emulate through OpenGL (the same pixels, without
        // a texture upload and a GL draw per frame).
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl) {
        error = SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SoftwareDisplay>(new SoftwareDisplay(sdl));
}

SoftwareDisplay::SoftwareDisplay(SDL_Renderer* sdl) : _sdl(sdl), _renderer(std::make_unique<SdlRenderer>(sdl)) {}

SoftwareDisplay::~SoftwareDisplay()
{
    _renderer.reset();
    SDL_DestroyRenderer(_sdl);
}

bool SoftwareDisplay::outputSize(int& width, int& height) const
{
    return SDL_GetRendererOutputSize(_sdl, &width, &height) == 0;
}

void SoftwareDisplay::prepareFrame(const FrameMapping& mapping, int, int) { _renderer->setMapping(mapping); }

bool SoftwareDisplay::readPixels(std::vector<std::uint8_t>& rgba, int width, int height, std::string& error)
{
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace desktop
