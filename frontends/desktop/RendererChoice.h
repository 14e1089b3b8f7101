#pragma once

#include <optional>
#include <string>

namespace desktop {

// How the desktop draws (--renderer).
enum class RendererChoice {
    Automatic,  // GL where a graphics processor's driver is present, else software (screenshots: software)
    Gl,         // the GLES renderer through a GL context; no window without one
    Software,   // SDL's software renderer
};

// "gl" or "software"; nullopt for anything else.
inline std::optional<RendererChoice> rendererChoiceNamed(const std::string& name)
{
    if (name == "gl") return RendererChoice::Gl;
    if (name == "software") return RendererChoice::Software;
    return std::nullopt;
}

}  // namespace desktop
