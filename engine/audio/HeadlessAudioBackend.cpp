/*
 * Simulates playback with a clock instead of producing sound. play() creates a voice whose length
 * comes from the file, and collectFinished() moves the unpaused voices forward, wraps the looping
 * ones and removes and reports those that ended. Calls with an unknown id change nothing or return
 * a fallback value. Lengths are remembered by path apart from the voices, so uncaching a file does
 * not disturb a voice already started.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioFileInfo.h"

namespace engine {

float HeadlessAudioBackend::durationOf(const std::string& path)
{
    const auto found = _durations.find(path);
    if (found != _durations.end()) {
        return found->second;
    }
    const float seconds = audioFileDuration(path);
    // Failures are not remembered, so a file that appears later is found on the next try.
    if (seconds >= 0.0f) {
        _durations[path] = seconds;
    }
    return seconds;
}

bool HeadlessAudioBackend::play(int id, const std::string& path, bool loop, float volume)
{
    const float seconds = durationOf(path);
    if (seconds < 0.0f) {
        return false;
    }
    Voice voice;
    voice.duration = seconds;
    voice.volume = volume;
    voice.loop = loop;
    // The entry may be a reused one, so the whole voice is assigned, which resets its old time and
    // pause.
    _voices.add(id) = voice;
    return true;
}

void HeadlessAudioBackend::stop(int id) { _voices.erase(id); }

void HeadlessAudioBackend::pause(int id)
{
    const auto found = _voices.find(id);
    if (found != _voices.end()) {
        found->second.paused = true;
    }
}

void HeadlessAudioBackend::resume(int id)
{
    const auto found = _voices.find(id);
    if (found != _voices.end()) {
        found->second.paused = false;
    }
}

void HeadlessAudioBackend::setVolume(int id, float volume)
{
    const auto found = _voices.find(id);
    if (found != _voices.end()) {
        found->second.volume = volume;
    }
}

void HeadlessAudioBackend::setLoop(int id, bool loop)
{
    const auto found = _voices.find(id);
    if (found != _voices.end()) {
        found->second.loop = loop;
    }
}

float HeadlessAudioBackend::duration(int id) const
{
    const auto found = _voices.find(id);
    return found != _voices.end() ? found->second.duration : -1.0f;
}

float HeadlessAudioBackend::currentTime(int id) const
{
    const auto found = _voices.find(id);
    return found != _voices.end() ? found->second.time : -1.0f;
}

bool HeadlessAudioBackend::preload(const std::string& path) { return durationOf(path) >= 0.0f; }

void HeadlessAudioBackend::uncache(const std::string& path) { _durations.erase(path); }

void HeadlessAudioBackend::uncacheAll() { _durations.clear(); }

void HeadlessAudioBackend::collectFinished(float dt, std::vector<int>& finished)
{
    finished.clear();
    // Without a positive step nothing moves, so even a sound of length 0 ends only on the first
    // frame with dt above 0.
    if (dt <= 0.0f) {
        return;
    }
    // One pass: the voices that end leave the table together.
    _voices.eraseIf([&](int id, Voice& voice) {
        if (voice.paused) return false;
        voice.time += dt;
        if (voice.time < voice.duration) return false;
        if (voice.loop) {
            // The overshoot carries into the next round: at 1.9 of 2 seconds, a step of 0.3 leads
            // to 0.2. fmod also covers a step longer than several rounds, but a length of 0 would
            // give NaN.
            voice.time = voice.duration > 0.0f ? std::fmod(voice.time, voice.duration) : 0.0f;
            return false;
        }
        // The table is walked in id order, so the ids come out ascending.
        finished.push_back(id);
        return true;
    });
}

bool HeadlessAudioBackend::isPlaying(int id) const
{
    const auto found = _voices.find(id);
    return found != _voices.end() && !found->second.paused;
}

float HeadlessAudioBackend::volume(int id) const
{
    const auto found = _voices.find(id);
    return found != _voices.end() ? found->second.volume : 0.0f;
}

bool HeadlessAudioBackend::isCached(const std::string& path) const { return _durations.count(path) != 0; }

}  // namespace engine
