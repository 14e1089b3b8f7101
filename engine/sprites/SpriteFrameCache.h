#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/sprites/SpriteFrame.h"

namespace engine {

// Sprite frames by name, loaded from sprite-sheet property lists (see
// docs/sprite-sheet-format.md). A name maps to the frame of the sheet loaded
// last that has it. Main-thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Loads the sheet and its image (through the texture cache). Loading a
    // loaded sheet again does nothing. Throws ContentError naming the sheet and
    // the key when the sheet or its image is missing or malformed; nothing of a
    // bad sheet is added.
    void addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // Drops the frames that sheet added (sprites keep the frames they show).
    void removeSpriteFramesFromFile(const std::string& plist);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // nullptr when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeAll();
    void removeSpriteFrames() { removeAll(); }
    std::size_t frameCount() const { return _frames.size(); }

private:
    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string sheet;  // full path of the sheet; "" when added by hand
    };

    std::string resolveSheet(const std::string& plist) const;

    std::unordered_map<std::string, Entry> _frames;
    std::map<std::string, std::vector<std::string>> _sheets;  // full path -> frame names
};

}  // namespace engine
