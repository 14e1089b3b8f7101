/*
 * Loads sprite sheets into a table of named frames and tracks which names each sheet added. A load
 * reads and validates the property list, fetches its image and builds the frames in a local list;
 * the shared tables change only after the last frame has passed. Each frame entry carries its
 * sheet's key, so removing a sheet can tell its own frames from those that have since replaced
 * them.
 */
#include "engine/sprites/SpriteFrameCache.h"

#include <filesystem>
#include <utility>

#include "engine/base/ContentError.h"
#include "engine/io/FileUtils.h"
#include "engine/sprites/SheetStrings.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

// `path` is a prefix ending in a slash, or empty at the top level: "frames/hero/" with key "frame"
// is reported as "frames/hero/frame". The result refers into `map`, which must outlive it.
const PropertyValue& require(const PropertyMap& map, const std::string& key, const std::string& file,
                             const std::string& path)
{
    auto found = map.find(key);
    if (found == map.end()) throw ContentError(file, path + key, "missing");
    return found->second;
}

std::string requireString(const PropertyMap& map, const std::string& key, const std::string& file,
                          const std::string& path)
{
    const PropertyValue& value = require(map, key, file, path);
    // The type must match exactly; a number is rejected, not turned into text.
    if (value.getType() != PropertyValue::Type::String) {
        throw ContentError(file, path + key,
                           std::string("expected a string, found ") + propertyTypeName(value.getType()));
    }
    return value.asString();
}

const PropertyMap& requireMap(const PropertyMap& map, const std::string& key, const std::string& file,
                              const std::string& path)
{
    const PropertyValue& value = require(map, key, file, path);
    if (value.getType() != PropertyValue::Type::Map) {
        throw ContentError(file, path + key,
                           std::string("expected a dict, found ") + propertyTypeName(value.getType()));
    }
    return value.asMap();
}

// The image named by the sheet: next to the sheet first, then through the search paths.
std::string resolveSheetImage(const std::string& sheetPath, const std::string& imageName)
{
    namespace fs = std::filesystem;
    // For sheet "res/ui/a.plist" and image "a.png" this gives "res/ui/a.png". An absolute image
    // name replaces the folder.
    const fs::path besideSheet = fs::path(sheetPath).parent_path() / imageName;
    std::error_code ec;
    // With the error code argument a missing file yields false instead of an exception, so the
    // search paths still get their turn.
    if (fs::is_regular_file(besideSheet, ec)) return besideSheet.string();
    return FileUtils::shared().fullPathForFilename(imageName);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared()
{
    static SpriteFrameCache cache;
    return cache;
}

std::string SpriteFrameCache::resolveSheet(const std::string& plist) const
{
    return FileUtils::shared().fullPathForFilename(plist);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    const std::string sheetPath = resolveSheet(plist);
    // Frames replaced or removed by name since the first load are not restored here; the sheet has
    // to be removed first.
    if (!sheetPath.empty() && _sheets.count(sheetPath) > 0) return;

    const PropertyMap root = FileUtils::shared().readPropertyMap(plist);  // throws when missing or malformed
    // Both references point into `root`, which therefore has to live until the frames are built.
    const PropertyMap& frames = requireMap(root, "frames", plist, "");
    const PropertyMap& metadata = requireMap(root, "metadata", plist, "");

    auto format = metadata.find("format");
    // A missing format is accepted, but the string "2" is not.
    if (format != metadata.end() && (!format->second.isNumber() || format->second.asInt() != 2)) {
        throw ContentError(plist, "metadata/format", "only format 2 is supported, found " + format->second.asString());
    }
    const std::string imageName = requireString(metadata, "textureFileName", plist, "metadata/");
    const std::string imagePath = resolveSheetImage(sheetPath, imageName);
    if (imagePath.empty()) throw ContentError(plist, "metadata/textureFileName", "image not found: " + imageName);
    Texture2D* texture = TextureCache::shared().addImage(imagePath);
    if (texture == nullptr) {
        throw ContentError(plist, "metadata/textureFileName", "image cannot be decoded: " + imageName);
    }
    const Size textureSize = texture->getContentSize();

    // Holds the finished frames until all have passed, since any check in the loop may throw.
    std::vector<std::pair<std::string, RefPtr<SpriteFrame>>> loaded;
    loaded.reserve(frames.size());
    for (const auto& [name, value] : frames) {
        const std::string path = "frames/" + name + "/";
        if (value.getType() != PropertyValue::Type::Map) {
            throw ContentError(plist, "frames/" + name, "expected a dict");
        }
        const PropertyMap& entry = value.asMap();

        const std::string rectText = requireString(entry, "frame", plist, path);
        const auto rect = detail::parseRectString(rectText);
        if (!rect) throw ContentError(plist, path + "frame", "expected {{x,y},{w,h}}, found \"" + rectText + "\"");
        // Touching the far edge is allowed: in a 256x128 image {{192,64},{64,64}} ends at 256,128
        // and passes, while x = 193 ends at 257 and throws.
        if (rect->x < 0.0f || rect->y < 0.0f || rect->getMaxX() > textureSize.width ||
            rect->getMaxY() > textureSize.height) {
            throw ContentError(plist, path + "frame",
                               "\"" + rectText + "\" lies outside the " + std::to_string(texture->width()) + "x" +
                                   std::to_string(texture->height()) + " image");
        }

        Vector2 offset;
        if (auto it = entry.find("offset"); it != entry.end()) {
            const auto parsed = detail::parsePointString(it->second.asString());
            if (!parsed) throw ContentError(plist, path + "offset", "expected {x,y}");
            offset = *parsed;
        }
        // Without a sourceSize the frame counts as untrimmed, with the rect's own size as its
        // original size.
        Size sourceSize = rect->size();
        if (auto it = entry.find("sourceSize"); it != entry.end()) {
            const auto parsed = detail::parseSizeString(it->second.asString());
            if (!parsed) throw ContentError(plist, path + "sourceSize", "expected {w,h}");
            sourceSize = *parsed;
        }
        // SpriteFrame has no field for rotation, so the flag would be lost if it were let through.
        if (auto it = entry.find("rotated"); it != entry.end() && it->second.asBool()) {
            throw ContentError(plist, path + "rotated", "rotated frames are not supported");
        }
        loaded.emplace_back(name, SpriteFrame::create(texture, *rect, offset, sourceSize));
    }

    const std::string key = sheetPath.empty() ? plist : sheetPath;
    // Creates the record even for a sheet with no frames, so that it too counts as loaded.
    std::vector<std::string>& names = _sheets[key];
    for (auto& [name, frame] : loaded) {
        // Replaces a frame of the same name. The earlier sheet still lists that name, but the
        // entry's key now points to this sheet.
        _frames[name] = Entry{std::move(frame), key};
        names.push_back(name);
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    // A full path matches directly; any other spelling is resolved first.
    if (_sheets.count(plist) > 0) return true;
    const std::string sheetPath = resolveSheet(plist);
    return !sheetPath.empty() && _sheets.count(sheetPath) > 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto sheet = _sheets.find(plist);
    if (sheet == _sheets.end()) sheet = _sheets.find(resolveSheet(plist));
    if (sheet == _sheets.end()) return;
    // Names already removed are skipped. A frame this sheet had replaced does not come back: if A
    // and then B both add "hero", removing B leaves no "hero".
    for (const std::string& name : sheet->second) {
        auto found = _frames.find(name);
        // A later sheet may have taken the name over; that frame stays.
        if (found != _frames.end() && found->second.sheet == sheet->first) _frames.erase(found);
    }
    // Must come last, as the loop reads the key and the names from this record.
    _sheets.erase(sheet);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame == nullptr) return;
    // The empty sheet key keeps a hand-added frame in place when a sheet listing the same name is
    // removed.
    _frames[name] = Entry{RefPtr<SpriteFrame>(frame), ""};
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto found = _frames.find(name);
    return found != _frames.end() ? found->second.frame.get() : nullptr;
}

// The sheet still counts as loaded, so adding it again will not bring the frame back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

void SpriteFrameCache::removeAll()
{
    _frames.clear();
    // Left in place, these records would make later loads of the same sheets return early with no
    // frames.
    _sheets.clear();
}

}  // namespace engine
