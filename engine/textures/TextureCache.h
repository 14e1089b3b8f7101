#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/textures/Texture2D.h"

namespace engine {

class Image;
class Scheduler;

// Every loaded texture, keyed by the full path of its file. Loading resolves
// bare names through FileUtils. Main-thread only, except that asynchronous
// loads decode on one worker thread and complete on the main thread.
class TextureCache {
public:
    static TextureCache& shared();
    static TextureCache& getInstance() { return shared(); }

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The cached texture, or the file decoded and cached now; nullptr when the
    // file is missing or not a readable image.
    Texture2D* addImage(const std::string& name);
    // Caches a texture made from the image under key (replacing any other).
    Texture2D* addImage(Image& image, const std::string& key);

    // Decodes on the worker thread. done runs on the main thread, through the
    // scheduler's main-thread queue (so during a later Director::mainLoop), in
    // the order of the requests, with the cached texture or nullptr on failure.
    void addImageAsync(const std::string& name, std::function<void(Texture2D*)> done);
    // Blocks until every asynchronous decode has been handed to the main-thread
    // queue (the completions themselves run in the next frame).
    void waitForPendingLoads();
    std::size_t pendingLoadCount() const;

    // By key (full path) or by name resolved through FileUtils; nullptr when not cached.
    Texture2D* getTextureForKey(const std::string& key) const;
    // The texture stays alive for whoever still holds it.
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    std::size_t textureCount() const { return _textures.size(); }

private:
    struct Request;
    struct Result;

    void startWorker();
    void workerLoop();
    void stopWorker();
    static void complete(Result& result);

    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::unique_ptr<Request>> _requests;
    std::size_t _pending = 0;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace engine
