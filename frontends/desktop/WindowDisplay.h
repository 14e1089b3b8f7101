#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontends/desktop/FrameMapping.h"
#include "frontends/draw/BatchRenderer.h"

namespace desktop {

// What the window draws through: the renderer the director is given, the
// size of the buffer it draws into, showing a finished frame and reading it
// back for a screenshot.
class WindowDisplay {
public:
    virtual ~WindowDisplay() = default;

    virtual draw::BatchRenderer& renderer() = 0;
    // "gl" or "software", as --renderer names them.
    virtual const char* name() const = 0;
    // The drawing buffer in pixels; false when it cannot be told.
    virtual bool outputSize(int& width, int& height) const = 0;
    // Where the design area lands in a buffer of that size; before each frame.
    virtual void prepareFrame(const FrameMapping& mapping, int width, int height) = 0;
    virtual void present() = 0;
    // The frame drawn last and not yet shown, RGBA rows from the top.
    virtual bool readPixels(std::vector<std::uint8_t>& rgba, int width, int height, std::string& error) = 0;
};

}  // namespace desktop
