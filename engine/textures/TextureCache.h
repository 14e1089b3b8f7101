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
struct PngHeader;
class Scheduler;

// Every loaded texture, keyed by the full path of its file. Loading resolves
// bare names through FileUtils. Main-thread only, except that asynchronous
// loads decode on one worker thread and complete on the main thread.
//
// While the director's renderer draws nothing (headless runs) no picture is
// decoded: a texture gets its size from the file's PNG header (after the
// file passes the checks made before any decode) and has no pixels. Asked for again once a renderer draws, it is
// decoded then.
class TextureCache {
public:
    static TextureCache& shared();

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The cached texture, or the file decoded (or its header read) and cached
    // now; nullptr when the file is missing or not a readable image.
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
    // Decodes (or sizes) one request and queues its completion for the main thread.
    static void decode(std::unique_ptr<Request> request);
    void stopWorker();
    static void complete(Result& result);
    // False while the director's renderer draws nothing.
    static bool picturesNeeded();
    // The size from a file's PNG header, after the checks a decode makes first.
    static bool checkedSize(const std::string& fullPath, PngHeader& header);
    // A cached texture that serves a caller needing pixels or not.
    static bool serves(const Texture2D& texture, bool pictures) { return !pictures || texture.hasPixels(); }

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
