#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vellmoor::sim {

// What vellmoor-sim was asked to play.
struct SimOptions {
    std::string content = "content";
    int zone = 1;        // 1-based, as the stage select shows it
    int stage = 1;       // 1-based
    int difficulty = 0;  // 0 easy, 1 hard, 2 insane
    int hero = 0;        // PlayerType
    int ally = -1;       // AllyType, -1 none
    std::uint32_t seed = 1;
    float dt = 1.0f / 60.0f;
    float maxSeconds = 900.0f;
    bool json = false;
    bool trace = false;
    std::string expect = "any";  // won, lost or any
};

// Parses the command line (without the program name). On a mistake returns
// none and sets error to a one-line reason.
std::optional<SimOptions> parseOptions(const std::vector<std::string>& args, std::string& error);

// The usage text.
const char* usageText();

}  // namespace vellmoor::sim
