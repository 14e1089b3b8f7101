#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioState.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/IdTable.h"

namespace engine {

// Plays sounds by name through a backend (headless by default). Ids are
// positive and never reused within a run. Finish callbacks and preload
// completions are delivered from update(), on the main thread. Playing a
// sound whose name was played before allocates nothing.
class AudioEngine {
public:
    using FinishCallback = std::function<void(int, const std::string&)>;
    static constexpr int InvalidId = -1;
    static constexpr float TimeUnknown = -1.0f;

    static AudioEngine& shared();

    // Replaces the backend (none means headless); sounds of the old one are
    // stopped without callbacks.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend();

    // Resolves the name through FileUtils; InvalidId on refusal.
    int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
    void stop(int id);
    void stopAll();
    void pause(int id);
    void resume(int id);
    void pauseAll();
    void resumeAll();

    // Error for an id that is not playing or paused.
    AudioState getState(int id) const;
    float getDuration(int id) const;
    float getCurrentTime(int id) const;
    void setVolume(int id, float volume);
    float getVolume(int id) const;
    void setLoop(int id, bool loop);
    bool isLoop(int id) const;
    void setFinishCallback(int id, FinishCallback callback);
    // Ids of the sounds playing or paused, ascending.
    std::vector<int> playingIds() const;

    // Loads the file ahead; done(success) arrives from a later update().
    void preload(const std::string& file, std::function<void(bool)> done = {});
    void uncache(const std::string& file);
    void uncacheAll();
    // Stops everything without callbacks, empties the caches and drops
    // pending preload completions; the backend stays.
    void end();

    // Called by the director once per frame.
    void update(float dt);

private:
    struct Sound {
        std::string file;
        std::string path;
        AudioState state = AudioState::Playing;
        bool loop = false;
        float volume = 1.0f;
        FinishCallback onFinish;
    };

    AudioEngine();

    std::unique_ptr<AudioBackend> _backend;
    IdTable<Sound> _sounds;
    std::vector<int> _finished;  // scratch of update()
    std::vector<std::pair<std::function<void(bool)>, bool>> _pendingPreloads;
    int _nextId = 1;
};

}  // namespace engine
