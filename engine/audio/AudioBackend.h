#pragma once

#include <string>
#include <vector>

namespace engine {

// What a sound backend does for the AudioEngine. Ids are chosen by the engine;
// paths are full paths already resolved through FileUtils. Everything is
// called on the main thread.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts a sound; false refuses it (missing or unreadable file).
    virtual bool play(int id, const std::string& path, bool loop, float volume) = 0;
    virtual void stop(int id) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    virtual void setVolume(int id, float volume) = 0;
    virtual void setLoop(int id, bool loop) = 0;

    // Length of the sound in seconds, -1 when unknown.
    virtual float duration(int id) const = 0;
    // Playing position of the sound in seconds, -1 when unknown.
    virtual float currentTime(int id) const = 0;

    // Loads a file ahead of playing it; false when it cannot be loaded.
    virtual bool preload(const std::string& path) = 0;
    virtual void uncache(const std::string& path) = 0;
    virtual void uncacheAll() = 0;

    // Advances the backend by one frame and puts into finished (emptied
    // first) the ids of the sounds that came to their end since the last
    // call (looping sounds never do). The caller keeps the list, so a
    // backend need not allocate every frame.
    virtual void collectFinished(float dt, std::vector<int>& finished) = 0;
    // The same as a new list.
    std::vector<int> update(float dt)
    {
        std::vector<int> finished;
        collectFinished(dt, finished);
        return finished;
    }
};

}  // namespace engine
