/*
 * Keeps one table entry for each live sound and passes every change on to the backend, which does
 * the actual playing. play2d() asks the backend first and records a sound only once it is
 * accepted; the calls that take an id look it up in the table and do nothing, or return a fallback
 * value, when it is not there. update() drives everything that arrives later: preload completions
 * first, then the sounds that ended, whose entries are gone before their finish callbacks run.
 * Sounds that are stopped, uncached or lost to a backend change leave without a callback.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/io/FileUtils.h"

namespace engine {

AudioEngine::AudioEngine() : _backend(std::make_unique<HeadlessAudioBackend>()) {}

AudioEngine& AudioEngine::shared()
{
    static AudioEngine instance;
    return instance;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend)
{
    // The old backend must hear about its sounds while the table still lists their ids, so the
    // table is cleared only afterwards.
    if (_backend) {
        for (const auto& entry : _sounds) {
            _backend->stop(entry.first);
        }
    }
    _sounds.clear();
    // The other methods use _backend without checking it, so a null argument must end in a
    // headless backend here.
    _backend = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
}

AudioBackend& AudioEngine::backend() { return *_backend; }

int AudioEngine::play2d(const std::string& file, bool loop, float volume)
{
    const std::string& path = FileUtils::shared().resolvedPath(file);
    if (path.empty()) {
        return InvalidId;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    // The id is spent even if the backend refuses the sound: when 4 is refused, the next attempt
    // gets 5. Rising ids also let the table add new entries at its end.
    const int id = _nextId++;
    if (!_backend->play(id, path, loop, volume)) {
        return InvalidId;
    }
    // A reused entry keeps its strings' storage.
    Sound& sound = _sounds.add(id);
    sound.file.assign(file);
    sound.path.assign(path);
    sound.state = AudioState::Playing;
    sound.loop = loop;
    sound.volume = volume;
    // An entry set aside by stop() may still hold the callback of its earlier sound, which must
    // not fire for this one.
    sound.onFinish = nullptr;
    return id;
}

void AudioEngine::stop(int id)
{
    const auto found = _sounds.find(id);
    if (found == _sounds.end()) {
        return;
    }
    _backend->stop(id);
    _sounds.erase(found);
}

void AudioEngine::stopAll()
{
    for (const auto& entry : _sounds) {
        _backend->stop(entry.first);
    }
    _sounds.clear();
}

void AudioEngine::pause(int id)
{
    const auto found = _sounds.find(id);
    if (found != _sounds.end() && found->second.state == AudioState::Playing) {
        _backend->pause(id);
        found->second.state = AudioState::Paused;
    }
}

void AudioEngine::resume(int id)
{
    const auto found = _sounds.find(id);
    if (found != _sounds.end() && found->second.state == AudioState::Paused) {
        _backend->resume(id);
        found->second.state = AudioState::Playing;
    }
}

void AudioEngine::pauseAll()
{
    // pause() only changes the state inside an entry and never adds or removes one, so calling it
    // while walking the table is valid.
    for (const auto& entry : _sounds) {
        pause(entry.first);
    }
}

void AudioEngine::resumeAll()
{
    for (const auto& entry : _sounds) {
        resume(entry.first);
    }
}

AudioState AudioEngine::getState(int id) const
{
    const auto found = _sounds.find(id);
    return found != _sounds.end() ? found->second.state : AudioState::Error;
}

float AudioEngine::getDuration(int id) const { return _sounds.count(id) != 0 ? _backend->duration(id) : TimeUnknown; }

float AudioEngine::getCurrentTime(int id) const
{
    return _sounds.count(id) != 0 ? _backend->currentTime(id) : TimeUnknown;
}

void AudioEngine::setVolume(int id, float volume)
{
    const auto found = _sounds.find(id);
    if (found != _sounds.end()) {
        found->second.volume = std::clamp(volume, 0.0f, 1.0f);
        _backend->setVolume(id, found->second.volume);
    }
}

float AudioEngine::getVolume(int id) const
{
    const auto found = _sounds.find(id);
    // An unknown id gives the same 0 as a muted sound; getState() tells the two apart.
    return found != _sounds.end() ? found->second.volume : 0.0f;
}

void AudioEngine::setLoop(int id, bool loop)
{
    const auto found = _sounds.find(id);
    if (found != _sounds.end()) {
        found->second.loop = loop;
        _backend->setLoop(id, loop);
    }
}

bool AudioEngine::isLoop(int id) const
{
    const auto found = _sounds.find(id);
    return found != _sounds.end() && found->second.loop;
}

void AudioEngine::setFinishCallback(int id, FinishCallback callback)
{
    const auto found = _sounds.find(id);
    if (found != _sounds.end()) {
        found->second.onFinish = std::move(callback);
    }
}

std::vector<int> AudioEngine::playingIds() const
{
    std::vector<int> ids;
    for (const auto& entry : _sounds) {
        ids.push_back(entry.first);
    }
    return ids;
}

void AudioEngine::preload(const std::string& file, std::function<void(bool)> done)
{
    // Loading here is cheap (a header for the headless backend, a decode for
    // a real one); the completion waits for the next update() so that callers
    // always see it arrive on a later frame of the main thread.
    const std::string path = FileUtils::shared().fullPathForFilename(file);
    // A name that resolves to nothing counts as a failed load, so done still gets its answer,
    // false.
    const bool loaded = !path.empty() && _backend->preload(path);
    if (done) {
        _pendingPreloads.emplace_back(std::move(done), loaded);
    }
}

void AudioEngine::uncache(const std::string& file)
{
    const std::string path = FileUtils::shared().fullPathForFilename(file);
    if (path.empty()) {
        return;
    }
    // Sounds still playing the file stop without their finish callbacks.
    _sounds.eraseIf([&](int id, const Sound& sound) {
        if (sound.path != path) return false;
        _backend->stop(id);
        return true;
    });
    _backend->uncache(path);
}

void AudioEngine::uncacheAll()
{
    stopAll();
    _backend->uncacheAll();
}

void AudioEngine::end()
{
    stopAll();
    _backend->uncacheAll();
    _pendingPreloads.clear();
}

void AudioEngine::update(float dt)
{
    // Callbacks may play, stop or preload: work on what was due before them.
    auto preloads = std::move(_pendingPreloads);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. A preload made
    // by one of the callbacks below lands here and waits for the next update().
    _pendingPreloads.clear();
    for (auto& [done, loaded] : preloads) {
        done(loaded);
    }
    _backend->collectFinished(dt, _finished);
    if (_finished.empty()) {
        return;
    }
    // Every sound that ended leaves the table in one pass; then their
    // callbacks run, each with the file copied before its entry went back
    // for reuse (a callback may play).
    std::sort(_finished.begin(), _finished.end());
    struct Finished {
        int id;
        std::string file;
        FinishCallback onFinish;
    };
    std::vector<Finished> callbacks;
    // Both lists ascend, so one index walks them together. With 3 and 7 finished and 2, 3, 5, 7 in
    // the table, 2 stays, 3 goes, 5 moves the index on to 7 and stays, and 7 goes. Finished ids
    // without an entry are skipped.
    std::size_t next = 0;
    _sounds.eraseIf([&](int id, Sound& sound) {
        while (next < _finished.size() && _finished[next] < id) ++next;
        if (next == _finished.size() || _finished[next] != id) return false;
        if (sound.onFinish) callbacks.push_back({id, sound.file, std::move(sound.onFinish)});
        sound.onFinish = nullptr;
        return true;
    });
    // Only the local list is read from here on, so a callback can change the table freely. Asking
    // getState() for the finished id already gives Error.
    for (Finished& finished : callbacks) {
        finished.onFinish(finished.id, finished.file);
    }
}

}  // namespace engine
