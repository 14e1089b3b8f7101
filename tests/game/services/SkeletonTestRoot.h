#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonBinary.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "tests/support/TestEngine.h"

namespace vtest {

// A resource root in a temporary folder for skeleton tests: skeletons copied
// from tests/fixtures/game-app/skeletons under any name (as ".json" and as the
// ".skel" converted from it) in "anims", and a "skel-param.plist" of the
// test's own entries in "configs". Removed afterwards.
class SkeletonTestRoot {
public:
    SkeletonTestRoot()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vellmoor-skel-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
        _path = buffer.data();
        std::filesystem::create_directories(_path + "/anims");
        std::filesystem::create_directories(_path + "/configs");
        engine::SkeletonCache::shared().clear();
    }
    ~SkeletonTestRoot()
    {
        engine::SkeletonCache::shared().clear();
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    SkeletonTestRoot(const SkeletonTestRoot&) = delete;
    SkeletonTestRoot& operator=(const SkeletonTestRoot&) = delete;

    const std::string& path() const { return _path; }

    // anims/<name>.json and anims/<name>.skel from the fixture skeleton source
    // ("dummy": body box, skins skin_1..skin_3; "plain": no body box).
    void addSkeleton(const std::string& name, const std::string& source = "dummy")
    {
        const std::string text = readText(fixturesDir("game-app/skeletons/" + source + ".json"));
        writeText(_path + "/anims/" + name + ".json", text);
        const engine::SkeletonData data = engine::readSkeletonJson(text, source + ".json");
        const std::vector<std::uint8_t> bytes = engine::writeSkeletonBinary(data);
        writeText(_path + "/anims/" + name + ".skel", std::string(bytes.begin(), bytes.end()));
    }
    // anims/<name>.atlas, an atlas without pages.
    void addAtlas(const std::string& name)
    {
        writeText(_path + "/anims/" + name + ".atlas", readText(fixturesDir("game-app/skeletons/flat.atlas")));
    }
    // configs/skel-param.plist holding the given <dict> entries.
    void writeParams(const std::string& entries)
    {
        writeText(_path + "/configs/skel-param.plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n" + entries +
                      "</array>\n</plist>\n");
    }

    static std::string readText(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("missing fixture " + file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void writeText(const std::string& file, const std::string& text)
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }

private:
    std::string _path;
};

// One "skel-param.plist" entry; empty / negative values leave the key out.
inline std::string skelParam(const std::string& name, const std::string& atlasName = "", float scale = -1.0f,
                             int numSkin = -1)
{
    std::string text = "<dict>";
    if (!name.empty()) text += "<key>name</key><string>" + name + "</string>";
    if (!atlasName.empty()) text += "<key>atlasName</key><string>" + atlasName + "</string>";
    if (scale >= 0.0f) text += "<key>scale</key><real>" + std::to_string(scale) + "</real>";
    if (numSkin >= 0) text += "<key>numSkin</key><integer>" + std::to_string(numSkin) + "</integer>";
    return text + "</dict>\n";
}

}  // namespace vtest
