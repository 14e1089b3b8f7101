#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/skeleton/SkeletonNode.h"

namespace engine {
class Atlas;
class SkeletonData;
}  // namespace engine

namespace vellmoor {

// Makes every animated thing of the game. Knows, per skeleton name, its atlas,
// load scale and skins (read from "skel-param.plist"), and keeps skeleton data
// preloaded by loadList shared between the nodes made from it.
class SkeletonManager {
public:
    struct SkeletonParam {
        std::string atlasName;
        float scale = 1.0f;
        std::vector<std::string> skins;  // skin number k is element k
    };
    struct SkeletonAtlas {
        std::shared_ptr<const engine::Atlas> atlas;
    };

    static constexpr const char* _paramFile = "skel-param.plist";
    // The most skins one skeleton's entry may name (numSkin).
    static constexpr int _maxSkins = 64;

    static SkeletonManager& getInstance();

    // Reads "skel-param.plist" once: nothing happens when the table already
    // holds an entry. Throws engine::ContentError on a packaging error.
    void loadData();

    // A new node of a listed skeleton with skin skinIndex (the last skin when
    // skinIndex is past the end; no skin when the entry has none), unattached
    // and without an animation. nullptr for a name not in the table. Data not
    // preloaded comes through the engine's SkeletonCache (parsed once per
    // file and scale). Throws engine::ContentError for missing files.
    engine::RefPtr<engine::SkeletonNode> newSkeleton(const std::string& name, int skinIndex);
    // A node straight from name + ".json" (isJson) or name + ".skel", with
    // atlas + ".atlas", at scale; the table is not consulted.
    engine::RefPtr<engine::SkeletonNode> newSkeleton(const std::string& name, const std::string& atlas, float scale,
                                                     bool isJson);

    using Progress = std::function<void(float)>;
    // Preloads, on a background worker, the listed skeletons ("<name>.skel")
    // that the table knows. Every progress report and the final 1.0 arrive on
    // the main thread (through the scheduler's queue), in order. Until the 1.0
    // has arrived, callers neither make skeletons of the listed names nor call
    // loadList / unloadList again. A packaging error met by the worker is
    // thrown on the main thread in place of the final report.
    void loadList(const std::vector<std::string>& files, Progress progress);
    // Releases the preloaded data of the listed skeletons (and the engine
    // cache's copy of them); atlases stay.
    void unloadList(const std::vector<std::string>& files);

    // ---- inspection
    const SkeletonParam* findParam(const std::string& name) const;
    std::size_t paramCount() const { return _params.size(); }
    bool isDataCached(const std::string& name) const;
    bool isAtlasLoaded(const std::string& atlasName) const;
    // Waits for a running loadList worker (its main-thread reports stay queued).
    void waitForWorker();

    // Empties every table (tests, and a fresh boot in one process).
    void reset();

private:
    SkeletonManager() = default;
    ~SkeletonManager();

    // Names of the table, in file order, whose "<name>.skel" is in files.
    std::vector<std::string> collect(const std::vector<std::string>& files) const;
    const SkeletonAtlas& atlasFor(const std::string& atlasName);

    std::unordered_map<std::string, SkeletonParam> _params;
    std::vector<std::string> _order;  // names of _params in file order
    // Written by the loadList worker, read by the main thread for other names;
    // the mutex keeps the maps themselves consistent.
    mutable std::mutex _cacheMutex;
    std::unordered_map<std::string, std::shared_ptr<const engine::SkeletonData>> _data;
    std::unordered_map<std::string, SkeletonAtlas> _atlases;
    std::thread _worker;
};

}  // namespace vellmoor
