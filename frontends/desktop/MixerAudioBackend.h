#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace desktop {

// Sound through SDL2_mixer. Effects are decoded once into chunks (kept until
// uncached) and play on channels this backend hands out itself, so a channel
// is never reused before its sound's end has been reported. Long sounds and
// looping ones stream as the mixer's one music track while it is free.
// Ends are found by polling in update(), on the main thread; nothing is
// called from the mixer's audio thread.
class MixerAudioBackend : public engine::AudioBackend {
public:
    // Sounds longer than this stream instead of being decoded whole.
    static constexpr float _streamAboveSeconds = 10.0f;
    static constexpr int _initialChannels = 32;

    // nullptr when no audio device can be opened (the caller keeps the
    // headless backend then).
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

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

    // Holds every sound while the window is minimised, without touching the
    // pauses the game asked for.
    void setSuspended(bool suspended);

private:
    struct Voice {
        std::string path;
        int channel = -1;  // -1: the music track
        bool loop = false;
        bool paused = false;
        float volume = 1.0f;
        double duration = -1.0;
        std::uint64_t startTicks = 0;  // ms, moved forward by time spent paused
        std::uint64_t pausedAtTicks = 0;
    };

    MixerAudioBackend(int frequency, Uint16 format, int channels);
    Mix_Chunk* chunkFor(const std::string& path);
    int freeChannel();
    void halt(Voice& voice);
    void pauseVoice(Voice& voice);
    void resumeVoice(Voice& voice);
    double chunkSeconds(const Mix_Chunk& chunk) const;
    static int mixVolume(float volume);

    int _frequency;
    Uint16 _format;
    int _outputChannels;
    std::map<int, Voice> _voices;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::vector<int> _channelOwner;  // sound id per channel, 0 when free
    Mix_Music* _music = nullptr;
    int _musicId = 0;
    bool _suspended = false;
};

}  // namespace desktop
