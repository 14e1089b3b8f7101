#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/textures/PngHeader.h"

namespace engine {

// What the game will decode at most: PNG files only, no bigger than these.
inline constexpr std::size_t PngMaxFileBytes = 32u * 1024u * 1024u;
inline constexpr int PngMaxSide = 8192;
inline constexpr std::uint64_t PngMaxPixels = 4096u * 4096u;

// Checks PNG data before anything decodes it, trusting no length in it: the
// signature and header, the size limits above, and every chunk against the
// file (each length within the bytes that follow, a palette where one is
// needed, consecutive non-empty IDAT chunks, an IEND at the end, no unknown
// critical chunk). False with a reason naming the fault; on success `header`
// holds the checked header.
bool checkPngData(const std::uint8_t* data, std::size_t size, PngHeader& header, std::string& error);

}  // namespace engine
