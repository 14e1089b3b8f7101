#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Length in seconds of a WAV (RIFF fmt/data), OGG (granule position of the
// last page over the Vorbis/Opus sample rate) or MP3 (Xing/Info frame count,
// else the sum of the frame durations) file; -1 when the data is none of
// these or is unreadable.
float audioDataDuration(const std::vector<std::uint8_t>& data);
float audioFileDuration(const std::string& path);

}  // namespace engine
