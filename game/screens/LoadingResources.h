#pragma once

#include <string>
#include <vector>

namespace vellmoor {

// The names every loading screen works from: the fixed sprite sheets and zone
// images, and the image and sound lists read once (from "images.plist" and the
// two sound folders) by the first loading screen of the run.
class LoadingResources {
public:
    static constexpr const char* _imagesFile = "images.plist";
    static constexpr const char* _menuSoundFolder = "sounds/menu";
    static constexpr const char* _battleSoundFolder = "sounds/game";

    static LoadingResources& getInstance();
    // Forgets the lists read from files (a fresh boot in one process, tests).
    static void reset();

    static const std::vector<std::string>& sharedSheets();
    static const std::vector<std::string>& battleSheets();
    static const std::vector<std::string>& menuSheets();
    // Empty for a zone without a list.
    static const std::vector<std::string>& zoneImages(int zone);

    bool isFilled() const { return _fillCount > 0; }
    // Reads "images.plist" (keys "common", "menu" and "game" required: a
    // missing one throws engine::ContentError) and lists the sound folders;
    // nothing when the lists are filled already.
    void fill();
    // How many times the files were read (a second loading screen reuses the lists).
    int getFillCount() const { return _fillCount; }

    const std::vector<std::string>& menuImages() const { return _menuImages; }
    const std::vector<std::string>& battleImages() const { return _battleImages; }
    const std::vector<std::string>& menuSounds() const { return _menuSounds; }
    const std::vector<std::string>& battleSounds() const { return _battleSounds; }

private:
    LoadingResources() = default;

    std::vector<std::string> _menuImages;
    std::vector<std::string> _battleImages;
    std::vector<std::string> _menuSounds;
    std::vector<std::string> _battleSounds;
    int _fillCount = 0;
};

}  // namespace vellmoor
