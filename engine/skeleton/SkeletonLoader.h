#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// Reads skeleton and atlas files through FileUtils (bare names resolve through
// the search paths). A name ending in ".json" is read as JSON, anything else as
// binary. Every failure throws ContentError naming the file. Safe to call from
// a worker thread.
namespace SkeletonLoader {

std::shared_ptr<const Atlas> loadAtlas(const std::string& atlasFile);
// atlasFile may be empty: then no region may name an atlas path.
std::shared_ptr<const SkeletonData> load(const std::string& skeletonFile, const std::string& atlasFile,
                                         float scale = 1.0f);
// The same from an atlas already loaded (may be null).
std::shared_ptr<const SkeletonData> load(const std::string& skeletonFile, std::shared_ptr<const Atlas> atlas,
                                         float scale = 1.0f);

}  // namespace SkeletonLoader

// Parsed skeletons and atlases keyed by file (and load scale), so creating
// many nodes of the same kind parses once. Thread-safe: a worker may preload
// while the main thread reads other entries.
class SkeletonCache {
public:
    static SkeletonCache& shared();

    std::shared_ptr<const SkeletonData> get(const std::string& skeletonFile, const std::string& atlasFile,
                                            float scale = 1.0f);
    std::shared_ptr<const Atlas> atlas(const std::string& atlasFile);
    bool contains(const std::string& skeletonFile, float scale = 1.0f) const;
    // Drops the data of one file (nodes that use it keep their reference).
    void remove(const std::string& skeletonFile);
    void clear();

private:
    mutable std::mutex _mutex;
    std::map<std::tuple<std::string, float>, std::shared_ptr<const SkeletonData>> _skeletons;
    std::map<std::string, std::shared_ptr<const Atlas>> _atlases;
};

}  // namespace engine
