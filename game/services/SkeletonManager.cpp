/*
 * Builds skeleton nodes from a table of per-name settings and from data parsed ahead on a worker
 * thread. loadData must fill the table first, since named creation, preloading and unloading all
 * look names up in it. loadList then parses the requested entries into a shared cache, and
 * newSkeleton takes data from there or falls back to the files. The mutex guards the two caches
 * but not the table, which the worker never reads.
 */
#include "game/services/SkeletonManager.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "engine/base/ContentError.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

const std::string _skelExtension = ".skel";
const std::string _jsonExtension = ".json";
const std::string _atlasExtension = ".atlas";

void queueOnMainThread(std::function<void()> function)
{
    engine::Director::getInstance().getScheduler().performFunctionInMainThread(std::move(function));
}

}  // namespace

SkeletonManager& SkeletonManager::getInstance()
{
    static SkeletonManager instance;
    return instance;
}

// A std::thread destroyed while still joinable ends the process, and the worker uses this object's
// members.
SkeletonManager::~SkeletonManager() { waitForWorker(); }

void SkeletonManager::loadData()
{
    // A file without entries leaves the table empty, so the next call reads it again.
    if (!_params.empty()) return;

    const engine::PropertyValue root = engine::FileUtils::shared().readPropertyList(_paramFile);
    if (root.getType() != engine::PropertyValue::Type::Vector) {
        throw engine::ContentError(_paramFile, "", "the root is not an array");
    }

    // Read the whole file before touching the table, so a packaging error
    // leaves it empty.
    std::unordered_map<std::string, SkeletonParam> params;
    std::vector<std::string> order;
    const engine::PropertyVector& entries = root.asVector();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string where = "[" + std::to_string(i) + "]";
        if (entries[i].getType() != engine::PropertyValue::Type::Map) {
            throw engine::ContentError(_paramFile, where, "the entry is not a dictionary");
        }
        const engine::PropertyMap& entry = entries[i].asMap();
        const auto nameValue = entry.find("name");
        if (nameValue == entry.end()) {
            throw engine::ContentError(_paramFile, where + ".name", "required key is missing");
        }
        if (nameValue->second.getType() != engine::PropertyValue::Type::String ||
            nameValue->second.asString().empty()) {
            throw engine::ContentError(_paramFile, where + ".name", "expected a non-empty string");
        }
        const std::string name = nameValue->second.asString();

        auto [slot, inserted] = params.try_emplace(name);
        // A repeated name is listed once, at its first position, so collect never returns it
        // twice.
        if (inserted) order.push_back(name);
        SkeletonParam& param = slot->second;
        // An entry without an atlasName uses the atlas that shares the skeleton's name.
        param.atlasName = Utils::getString(entry, "atlasName", name);
        param.scale = Utils::getFloat(entry, "scale", 1.0f);
        const int numSkin = Utils::getInt(entry, "numSkin", 0);
        // A count from the file: checked before anything is made of it.
        if (numSkin < 0 || numSkin > _maxSkins) {
            throw engine::ContentError(_paramFile, where + ".numSkin",
                                       std::to_string(numSkin) + " is outside 0.." + std::to_string(_maxSkins));
        }
        // Skin names count from 1 while indices count from 0: numSkin 3 gives skin_1 to skin_3,
        // and index 0 picks skin_1.
        for (int k = 1; k <= numSkin; ++k) param.skins.push_back("skin_" + std::to_string(k));
    }
    _params = std::move(params);
    _order = std::move(order);
}

const SkeletonManager::SkeletonParam* SkeletonManager::findParam(const std::string& name) const
{
    const auto found = _params.find(name);
    return found == _params.end() ? nullptr : &found->second;
}

bool SkeletonManager::isDataCached(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(_cacheMutex);
    return _data.count(name) != 0;
}

bool SkeletonManager::isAtlasLoaded(const std::string& atlasName) const
{
    std::lock_guard<std::mutex> lock(_cacheMutex);
    return _atlases.count(atlasName) != 0;
}

engine::RefPtr<engine::SkeletonNode> SkeletonManager::newSkeleton(const std::string& name, int skinIndex)
{
    const SkeletonParam* param = findParam(name);
    if (param == nullptr) return nullptr;

    // The shared pointer is copied under the lock and used after it, so the node is built without
    // holding up the worker and the data stays alive meanwhile.
    std::shared_ptr<const engine::SkeletonData> data;
    {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        const auto found = _data.find(name);
        if (found != _data.end()) data = found->second;
    }
    engine::RefPtr<engine::SkeletonNode> node =
        data ? engine::SkeletonNode::create(std::move(data))
             : engine::SkeletonNode::createWithFile(name + _skelExtension, param->atlasName + _atlasExtension,
                                                    param->scale);
    if (!node) return nullptr;

    const std::vector<std::string>& skins = param->skins;
    // The cast turns a negative index into a very large one, so it also ends at the last skin.
    // With three skins, 1 gives skin_2, while 7 and -1 both give skin_3.
    if (static_cast<unsigned>(skinIndex) < skins.size()) {
        node->setSkin(skins[static_cast<unsigned>(skinIndex)]);
    } else if (!skins.empty()) {
        node->setSkin(skins.back());
    }
    return node;
}

engine::RefPtr<engine::SkeletonNode> SkeletonManager::newSkeleton(const std::string& name, const std::string& atlas,
                                                                  float scale, bool isJson)
{
    return engine::SkeletonNode::createWithFile(name + (isJson ? _jsonExtension : _skelExtension),
                                                atlas + _atlasExtension, scale);
}

// Walks the table rather than the request, so unknown files drop out and a file requested twice
// yields one name.
std::vector<std::string> SkeletonManager::collect(const std::vector<std::string>& files) const
{
    const std::unordered_set<std::string> wanted(files.begin(), files.end());
    std::vector<std::string> names;
    for (const std::string& name : _order) {
        if (wanted.count(name + _skelExtension) != 0) names.push_back(name);
    }
    return names;
}

// Returns the cached atlas or loads it on first use. The reference outlives the lock because an
// unordered_map does not move its elements when it grows; it holds until reset clears the map.
const SkeletonManager::SkeletonAtlas& SkeletonManager::atlasFor(const std::string& atlasName)
{
    {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        const auto found = _atlases.find(atlasName);
        if (found != _atlases.end()) return found->second;
    }
    // Loaded with the mutex released, so cache lookups on the main thread do not wait for the
    // file.
    SkeletonAtlas record{engine::SkeletonLoader::loadAtlas(atlasName + _atlasExtension)};
    std::lock_guard<std::mutex> lock(_cacheMutex);
    return _atlases.try_emplace(atlasName, std::move(record)).first->second;
}

void SkeletonManager::loadList(const std::vector<std::string>& files, Progress progress)
{
    // Assigning to a std::thread that is still joinable ends the process, so an earlier worker is
    // joined first. This blocks the caller until that worker is done.
    waitForWorker();

    struct Job {
        std::string name;
        std::string atlasName;
        float scale;
    };
    // The worker gets its own copies of the names, atlases and scales, so it needs no access to
    // the unguarded table.
    std::vector<Job> jobs;
    for (const std::string& name : collect(files)) {
        const SkeletonParam& param = _params.at(name);
        jobs.push_back({name, param.atlasName, param.scale});
    }

    _worker = std::thread([this, jobs = std::move(jobs), progress = std::move(progress)]() {
        const std::size_t n = jobs.size();
        std::exception_ptr failure;
        try {
            for (std::size_t k = 1; k <= n; ++k) {
                const Job& job = jobs[k - 1];
                // A cached skeleton sends no report of its own, but k still advances, so the next
                // report jumps ahead.
                if (isDataCached(job.name)) continue;
                const SkeletonAtlas& atlas = atlasFor(job.atlasName);
                auto data = engine::SkeletonLoader::load(job.name + _skelExtension, atlas.atlas, job.scale);
                {
                    std::lock_guard<std::mutex> lock(_cacheMutex);
                    _data[job.name] = std::move(data);
                }
                if (progress) {
                    // The subtraction keeps 1.0 for the final report: with four jobs the values
                    // are 0.24, 0.49, 0.74 and 0.99.
                    const float value = static_cast<float>(k) / static_cast<float>(n) - 0.01f;
                    queueOnMainThread([progress, value]() { progress(value); });
                }
            }
        } catch (...) {
            // An exception leaving a thread's function would end the process, so it is carried to
            // the main thread instead. Skeletons stored before the failure stay cached.
            failure = std::current_exception();
        }
        if (failure) {
            queueOnMainThread([failure]() { std::rethrow_exception(failure); });
        } else if (progress) {
            // Also sent when there was nothing to load, so a caller waiting for 1.0 is released
            // even for an empty list.
            queueOnMainThread([progress]() { progress(1.0f); });
        }
    });
}

void SkeletonManager::unloadList(const std::vector<std::string>& files)
{
    for (const std::string& name : collect(files)) {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        // The engine's cache is touched only for names that were preloaded here; a name that was
        // not is skipped.
        if (_data.erase(name) != 0) engine::SkeletonCache::shared().remove(name + _skelExtension);
    }
}

void SkeletonManager::waitForWorker()
{
    // Joining makes the thread non-joinable, so repeated calls, or a call before any loadList, do
    // nothing.
    if (_worker.joinable()) _worker.join();
}

void SkeletonManager::reset()
{
    // Must come before the lock: the worker takes the same mutex, so joining while holding it
    // could deadlock. It also keeps the worker from refilling the maps after they are cleared.
    waitForWorker();
    std::lock_guard<std::mutex> lock(_cacheMutex);
    _params.clear();
    _order.clear();
    _data.clear();
    _atlases.clear();
}

}  // namespace vellmoor
