#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace skeltest {

inline std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<std::uint8_t> readBytes(const std::string& path)
{
    std::string s = readText(path);
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

inline std::string fixture(const std::string& name) { return std::string(VELLMOOR_FIXTURES_DIR) + "/skeleton/" + name; }

inline std::string animsDir() { return std::string(VELLMOOR_SOURCE_DIR) + "/content/anims"; }

// The small test skeleton: bones root and arm; slots look, body_box,
// attack_box, arm_box; skins default, skin_1..skin_3 (red, green, blue look);
// animations idle (1 s), attack (0.5 s, box up 0.2..0.3) and vanish.
inline std::shared_ptr<const engine::SkeletonData> tiny()
{
    return std::make_shared<const engine::SkeletonData>(
        engine::readSkeletonJson(readText(fixture("tiny.json")), "tiny.json"));
}

}  // namespace skeltest
