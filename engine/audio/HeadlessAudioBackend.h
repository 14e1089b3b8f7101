#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/IdTable.h"

namespace engine {

// A backend that plays nothing: sounds advance on simulated time given to
// each frame (collectFinished) and end after the real duration read from the file's header.
// Missing or unreadable files are refused.
class HeadlessAudioBackend : public AudioBackend {
public:
    bool play(int id, const std::string& path, bool loop, float volume) override;
    void stop(int id) override;
    void pause(int id) override;
    void resume(int id) override;
    void setVolume(int id, float volume) override;
    void setLoop(int id, bool loop) override;
    float duration(int id) const override;
    float currentTime(int id) const override;
    bool preload(const std::string& path) override;
    void uncache(const std::string& path) override;
    void uncacheAll() override;
    void collectFinished(float dt, std::vector<int>& finished) override;

    // Test views.
    bool isPlaying(int id) const;
    float volume(int id) const;
    bool isCached(const std::string& path) const;

private:
    struct Voice {
        float duration = 0.0f;
        float time = 0.0f;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
    };
    // Duration of a file, -1 when unreadable; remembered per path.
    float durationOf(const std::string& path);

    IdTable<Voice> _voices;
    std::map<std::string, float> _durations;
};

}  // namespace engine
