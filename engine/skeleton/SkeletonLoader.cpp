/*
 * Loads skeletons and atlases from files and shares the results. SkeletonLoader reads the bytes,
 * picks the JSON or binary reader by the file ending, and ties textured regions to atlas indices.
 * SkeletonCache sits on top and hands out stored objects again, with one mutex guarding both of
 * its maps while the loading itself runs outside the lock.
 */
#include "engine/skeleton/SkeletonLoader.h"

#include "engine/base/ContentError.h"
#include "engine/io/FileUtils.h"
#include "engine/skeleton/SkeletonBinary.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine {

namespace {

std::vector<std::uint8_t> readFile(const std::string& name)
{
    auto& files = FileUtils::shared();
    std::string path = files.fullPathForFilename(name);
    if (path.empty()) throw ContentError(name, "", "file not found");
    return files.getDataFromFile(path);
}

// The length test must come first: for a string shorter than the suffix the unsigned subtraction
// would wrap to a huge position, and compare would throw.
bool endsWith(const std::string& s, const char* suffix)
{
    std::string t(suffix);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

std::shared_ptr<const Atlas> SkeletonLoader::loadAtlas(const std::string& atlasFile)
{
    auto bytes = readFile(atlasFile);
    std::string text(bytes.begin(), bytes.end());
    return std::make_shared<const Atlas>(Atlas::parse(text, atlasFile));
}

std::shared_ptr<const SkeletonData> SkeletonLoader::load(const std::string& skeletonFile, const std::string& atlasFile,
                                                         float scale)
{
    return load(skeletonFile, atlasFile.empty() ? nullptr : loadAtlas(atlasFile), scale);
}

std::shared_ptr<const SkeletonData> SkeletonLoader::load(const std::string& skeletonFile,
                                                         std::shared_ptr<const Atlas> atlas, float scale)
{
    auto bytes = readFile(skeletonFile);
    // The ending is compared with case, so a name ending in .JSON goes to the binary reader.
    auto data = std::make_shared<SkeletonData>(
        endsWith(skeletonFile, ".json")
            ? readSkeletonJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                               skeletonFile, scale)
            : readSkeletonBinary(bytes, skeletonFile, scale));
    data->regionIndex.resize(data->skins.size());
    for (std::size_t s = 0; s < data->skins.size(); ++s) {
        const auto& entries = data->skins[s].entries;
        // Entries start at -1, and flat-coloured regions and bounding boxes keep it, so the list
        // stays parallel to entries.
        data->regionIndex[s].assign(entries.size(), -1);
        for (std::size_t e = 0; e < entries.size(); ++e) {
            const auto& a = entries[e].attachment;
            if (a.type != AttachmentType::Region || a.path.empty()) continue;
            const std::string key = "skins." + data->skins[s].name + "." + a.name;
            if (!atlas) throw ContentError(skeletonFile, key, "region " + a.path + " needs an atlas");
            int region = atlas->findRegion(a.path);
            if (region < 0) throw ContentError(skeletonFile, key, "region " + a.path + " is not in the atlas");
            data->regionIndex[s][e] = region;
        }
    }
    data->atlas = std::move(atlas);
    return data;
}

SkeletonCache& SkeletonCache::shared()
{
    static SkeletonCache cache;
    return cache;
}

// Two threads may both miss and load the same file. try_emplace keeps whichever arrives first, so
// both return that one and the other copy is dropped. If loading throws, nothing is stored and the
// next call tries again.
std::shared_ptr<const Atlas> SkeletonCache::atlas(const std::string& atlasFile)
{
    {
        std::lock_guard lock(_mutex);
        auto it = _atlases.find(atlasFile);
        if (it != _atlases.end()) return it->second;
    }
    auto loaded = SkeletonLoader::loadAtlas(atlasFile);
    std::lock_guard lock(_mutex);
    return _atlases.try_emplace(atlasFile, std::move(loaded)).first->second;
}

std::shared_ptr<const SkeletonData> SkeletonCache::get(const std::string& skeletonFile, const std::string& atlasFile,
                                                       float scale)
{
    // The scale belongs to the key because it is multiplied into the data: one file at 1 and at
    // 0.5 gives two entries.
    const auto key = std::make_tuple(skeletonFile, scale);
    {
        std::lock_guard lock(_mutex);
        auto it = _skeletons.find(key);
        if (it != _skeletons.end()) return it->second;
    }
    // Runs unlocked because atlas() takes the same mutex; holding it here would lock it twice on
    // one thread.
    auto loaded = SkeletonLoader::load(skeletonFile, atlasFile.empty() ? nullptr : atlas(atlasFile), scale);
    std::lock_guard lock(_mutex);
    return _skeletons.try_emplace(key, std::move(loaded)).first->second;
}

bool SkeletonCache::contains(const std::string& skeletonFile, float scale) const
{
    std::lock_guard lock(_mutex);
    return _skeletons.count(std::make_tuple(skeletonFile, scale)) != 0;
}

// Drops the file at every scale and leaves the atlases cached. Data still held through a shared
// pointer elsewhere stays alive.
void SkeletonCache::remove(const std::string& skeletonFile)
{
    std::lock_guard lock(_mutex);
    for (auto it = _skeletons.begin(); it != _skeletons.end();) {
        if (std::get<0>(it->first) == skeletonFile)
            it = _skeletons.erase(it);
        else
            ++it;
    }
}

void SkeletonCache::clear()
{
    std::lock_guard lock(_mutex);
    _skeletons.clear();
    _atlases.clear();
}

}  // namespace engine
