/*
 * Serves textures by full path and loads the absent ones, either at once in addImage or through a
 * queue emptied by one worker thread. An asynchronous load travels as a Request to decode, which
 * does the file work and hands a Result to the scheduler; complete then enters it in the cache on
 * the main thread. The texture map needs no lock because the worker never touches it, while _mutex
 * guards the queue, the pending count and the stop flag. Whether the renderer draws is asked once
 * per request and settles if the file is decoded or only sized.
 */
#include "engine/textures/TextureCache.h"

#include <utility>

#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/textures/Image.h"
#include "engine/textures/PngCheck.h"

namespace engine {

// Gathered by addImageAsync on the calling thread, so that decode needs neither the texture map
// nor the director.
struct TextureCache::Request {
    std::string fullPath;     // "" when the name did not resolve
    RefPtr<Texture2D> ready;  // already cached when requested
    std::function<void(Texture2D*)> done;
    Scheduler* scheduler = nullptr;
    bool pictures = true;  // decode, or only read the size
};

// At most one of ready, decoded and sized is set; with none of them the load failed or the name
// did not resolve.
struct TextureCache::Result {
    std::string fullPath;
    RefPtr<Texture2D> ready;
    Image image;
    bool decoded = false;
    PngHeader header;  // the size alone, when no picture is needed
    bool sized = false;
    std::function<void(Texture2D*)> done;
};

TextureCache& TextureCache::shared()
{
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() { stopWorker(); }

Texture2D* TextureCache::addImage(const std::string& name)
{
    const std::string& resolved = FileUtils::shared().resolvedPath(name);
    if (resolved.empty()) return nullptr;
    const bool pictures = picturesNeeded();
    auto found = _textures.find(resolved);
    // An entry without pixels is passed over once pictures are needed. The decode below then
    // replaces it in the map, while whoever holds the old texture keeps it as it was.
    if (found != _textures.end() && serves(*found->second, pictures)) return found->second.get();
    const std::string fullPath = resolved;
    if (!pictures) {
        PngHeader header;
        // Failures are not remembered, so the next call for the same name reads the file again.
        if (!checkedSize(fullPath, header)) return nullptr;
        RefPtr<Texture2D> texture = Texture2D::createWithSize(header.width, header.height, fullPath);
        if (!texture) return nullptr;
        _textures[fullPath] = texture;
        return texture.get();
    }

    const std::vector<std::uint8_t> bytes = FileUtils::shared().getDataFromFile(fullPath);
    Image image;
    if (!image.initWithImageData(bytes.data(), bytes.size())) return nullptr;
    return addImage(image, fullPath);
}

// When no texture can be made, an entry already stored under key stays. The returned pointer is
// borrowed: the map holds the reference.
Texture2D* TextureCache::addImage(Image& image, const std::string& key)
{
    RefPtr<Texture2D> texture = Texture2D::createWithImage(image, key);
    if (!texture) return nullptr;
    _textures[key] = texture;
    return texture.get();
}

void TextureCache::addImageAsync(const std::string& name, std::function<void(Texture2D*)> done)
{
    auto request = std::make_unique<Request>();
    request->fullPath = FileUtils::shared().fullPathForFilename(name);
    request->pictures = picturesNeeded();
    if (!request->fullPath.empty()) {
        auto found = _textures.find(request->fullPath);
        // The request takes its own reference, so the texture survives being removed from the
        // cache before the completion runs.
        if (found != _textures.end() && serves(*found->second, request->pictures)) request->ready = found->second;
    }
    request->done = std::move(done);
    request->scheduler = &Director::getInstance().getScheduler();

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // No threads in the browser build: decoded now, completed in order
    // through the main-thread queue as the worker's results are.
    decode(std::move(request));
    return;
#endif
    std::lock_guard<std::mutex> lock(_mutex);
    // Starting under the lock is sound because the new thread must take the same mutex first, and
    // so finds the request already queued.
    if (!_worker.joinable()) startWorker();
    _requests.push_back(std::move(request));
    ++_pending;
    _wake.notify_one();
}

void TextureCache::startWorker()
{
    _stopping = false;
    _worker = std::thread([this] { workerLoop(); });
}

void TextureCache::workerLoop()
{
    for (;;) {
        std::unique_ptr<Request> request;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            // The predicate covers wake-ups without cause and requests queued before the wait
            // began.
            _wake.wait(lock, [this] { return _stopping || !_requests.empty(); });
            // Stopping wins over queued work: requests still waiting are left for stopWorker to
            // discard, and their done is not called.
            if (_stopping) return;
            request = std::move(_requests.front());
            _requests.pop_front();
        }
        decode(std::move(request));

        std::lock_guard<std::mutex> lock(_mutex);
        // Lowered only after decode has queued the completion, so a count of zero means that every
        // result has been handed on. Until then the request being decoded still counts as pending.
        --_pending;
        if (_pending == 0) _idle.notify_all();
    }
}

void TextureCache::decode(std::unique_ptr<Request> request)
{
    auto result = std::make_shared<Result>();
    result->fullPath = std::move(request->fullPath);
    result->ready = std::move(request->ready);
    result->done = std::move(request->done);
    // Cached and unresolved requests skip the file work but still go through the scheduler's
    // queue, which keeps completions in request order.
    if (!result->ready && !result->fullPath.empty()) {
        if (request->pictures) {
            result->decoded = result->image.initWithImageFile(result->fullPath);
        } else {
            result->sized = checkedSize(result->fullPath, result->header);
        }
    }
    // The scheduler's queue is thread-safe; the result is touched again only
    // on the main thread.
    request->scheduler->performFunctionInMainThread([result = std::move(result)] { complete(*result); });
}

void TextureCache::complete(Result& result)
{
    TextureCache& cache = shared();
    Texture2D* texture = nullptr;
    if (result.ready) {
        // Dropped from the cache in between: cache it again, it is what was asked for.
        auto [entry, inserted] = cache._textures.try_emplace(result.fullPath, result.ready);
        // try_emplace leaves an entry made in the meantime alone, so done gets the texture the map
        // really holds.
        texture = entry->second.get();
    } else if (!result.fullPath.empty()) {
        auto found = cache._textures.find(result.fullPath);
        // When two requests for one file were both decoded, the second finds the first's texture
        // here and drops its own picture, so both callers share one. A result that was only sized
        // accepts any cached texture and so never replaces one with pixels; after a failed load
        // only a texture with pixels will do.
        if (found != cache._textures.end() && serves(*found->second, result.decoded || !result.sized)) {
            texture = found->second.get();
        } else if (result.decoded) {
            texture = cache.addImage(result.image, result.fullPath);
        } else if (result.sized) {
            RefPtr<Texture2D> sized =
                Texture2D::createWithSize(result.header.width, result.header.height, result.fullPath);
            if (sized) {
                cache._textures[result.fullPath] = sized;
                texture = sized.get();
            }
        }
    }
    auto done = std::move(result.done);
    // From here the cache's entry, not the result, keeps the texture alive while done runs.
    result.ready.reset();
    if (done) done(texture);
}

bool TextureCache::checkedSize(const std::string& fullPath, PngHeader& header)
{
    // The same checks as before a decode (so a broken file is refused alike),
    // without the decode.
    // Each file is read into the storage of the one before (per thread: the
    // loader's worker checks files too).
    thread_local std::vector<std::uint8_t> bytes;
    FileUtils::shared().readDataInto(fullPath, bytes);
    // The reason for a refusal is dropped, as callers only need to know whether the size can be
    // used.
    std::string error;
    return checkPngData(bytes.data(), bytes.size(), header, error);
}

bool TextureCache::picturesNeeded() { return Director::getInstance().getRenderer().drawsAnything(); }

void TextureCache::waitForPendingLoads()
{
    std::unique_lock<std::mutex> lock(_mutex);
    // Without a running worker nothing would lower the count, so the wait ends at once in that
    // case.
    _idle.wait(lock, [this] { return _pending == 0 || !_worker.joinable(); });
}

std::size_t TextureCache::pendingLoadCount() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _pending;
}

void TextureCache::stopWorker()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        _wake.notify_all();
    }
    // The lock is released before joining because the worker needs it to wake up or to finish its
    // current request; holding it here would deadlock. Destroying a thread that is still joinable
    // would end the process.
    if (_worker.joinable()) _worker.join();
    std::lock_guard<std::mutex> lock(_mutex);
    _requests.clear();
    _pending = 0;
    _idle.notify_all();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    // The key is tried as given first, which also finds textures stored under a key that is not a
    // path. The result may lack pixels, since serves is not asked here.
    auto found = _textures.find(key);
    if (found != _textures.end()) return found->second.get();
    const std::string fullPath = FileUtils::shared().fullPathForFilename(key);
    if (fullPath.empty()) return nullptr;
    found = _textures.find(fullPath);
    return found != _textures.end() ? found->second.get() : nullptr;
}

void TextureCache::removeTexture(Texture2D* texture)
{
    if (texture == nullptr) return;
    // One texture can be stored under several keys, so the search goes through the whole map. The
    // pointer is only compared, never followed.
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.get() == texture) {
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    if (_textures.erase(key) > 0) return;
    const std::string fullPath = FileUtils::shared().fullPathForFilename(key);
    if (!fullPath.empty()) _textures.erase(fullPath);
}

// Loads under way are not cancelled; their textures enter the cache again when they complete.
void TextureCache::removeAllTextures() { _textures.clear(); }

}  // namespace engine
