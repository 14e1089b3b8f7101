#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace web {

// Sound through the page's Web Audio context (web-audio.js): each file is
// read from the data package and decoded once, each sound a buffer source
// through its own gain. Browsers keep the context silent until the player's
// first touch (the page resumes it then); a sound asked for before its file
// is decoded starts when it is. suspend() silences everything while the page
// is hidden.
class WebAudioBackend : public engine::AudioBackend {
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

    static void suspend(bool suspended);
};

}  // namespace web
