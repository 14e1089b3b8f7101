/*
 * Plays, pauses and preloads game audio through one shared audio engine, telling the current music
 * from other sounds by its id. playMusic stores that id in s_musicId, the calls for all sounds
 * skip it and the music calls act on it, with -1 meaning no track. loadList fills the set of
 * remembered names that unload consults. Its callbacks count in a static counter, so one list has
 * to finish before the next is started.
 */
#include "game/services/SoundUtils.h"

#include "engine/audio/AudioEngine.h"
#include "engine/store/KeyValueStore.h"

namespace vellmoor {

int SoundUtils::s_musicId = -1;
std::string SoundUtils::s_lastMusic;
float SoundUtils::s_musicVolume = 1.0f;
float SoundUtils::s_soundVolume = 1.0f;
int SoundUtils::s_numSoundsloaded = 0;
std::set<std::string> SoundUtils::s_loadedSounds;

namespace {
engine::AudioEngine& audio() { return engine::AudioEngine::shared(); }
}  // namespace

// A switch that was never stored reads as off, so effects stay silent until the key has been
// written as true.
bool SoundUtils::isSoundOn() { return engine::KeyValueStore::shared().getBoolForKey(_soundOnKey, false); }

bool SoundUtils::isMusicOn() { return engine::KeyValueStore::shared().getBoolForKey(_musicOnKey, false); }

std::string SoundUtils::getFullPath(const std::string& name)
{
    if (name.find('.') != std::string::npos) return name;
    return name + _defaultExtension;
}

int SoundUtils::playSound(const std::string& name, FinishCallback onFinish)
{
    if (!isSoundOn()) return -1;
    // getFullPath into storage kept between calls: no allocation per sound.
    static std::string path;
    // Same rule as getFullPath, so a change there has to be made here too: "click" becomes
    // "click.mp3". The buffer is shared between calls, so they must not overlap on different
    // threads.
    path.assign(name);
    if (name.find('.') == std::string::npos) path += _defaultExtension;
    const int id = audio().play2d(path, false, s_soundVolume);
    if (id == engine::AudioEngine::InvalidId) {
        if (onFinish) onFinish();
        return -1;
    }
    if (onFinish) {
        audio().setFinishCallback(id, [onFinish = std::move(onFinish)](int, const std::string&) { onFinish(); });
    }
    return id;
}

void SoundUtils::stopSound(int id) { audio().stop(id); }

void SoundUtils::pauseSound(int id) { audio().pause(id); }

void SoundUtils::resumeSound(int id) { audio().resume(id); }

void SoundUtils::stopAllSounds()
{
    for (int id : audio().playingIds()) {
        if (id != s_musicId) audio().stop(id);
    }
}

void SoundUtils::pauseAllSounds()
{
    for (int id : audio().playingIds()) {
        if (id != s_musicId) audio().pause(id);
    }
}

void SoundUtils::resumeAllSounds()
{
    for (int id : audio().playingIds()) {
        // The state test keeps resume from being sent to sounds that are not paused.
        if (id != s_musicId && audio().getState(id) == engine::AudioState::Paused) audio().resume(id);
    }
}

// The old track stops even when music is switched off. name is stored before the switch is read,
// so getLastMusic still gives the wanted track when nothing was started.
void SoundUtils::playMusic(const std::string& name, bool loop)
{
    stopMusic();
    s_lastMusic = name;
    if (!isMusicOn()) return;
    const int id = audio().play2d(getFullPath(name), loop, s_musicVolume);
    s_musicId = id;
    if (id == engine::AudioEngine::InvalidId) return;
    if (!loop) {
        audio().setFinishCallback(id, [id](int, const std::string&) {
            // Compares ids because another track may have started since: if track 7 reports its
            // end while 9 is current, 9 stays registered.
            if (s_musicId == id) s_musicId = -1;
        });
    }
}

void SoundUtils::stopMusic(bool /*release*/)
{
    if (s_musicId == -1) return;
    audio().stop(s_musicId);
    s_musicId = -1;
}

void SoundUtils::pauseMusic()
{
    if (s_musicId != -1) audio().pause(s_musicId);
}

void SoundUtils::resumeMusic()
{
    if (s_musicId != -1) audio().resume(s_musicId);
}

bool SoundUtils::isMusicPlaying()
{
    return s_musicId != -1 && audio().getState(s_musicId) == engine::AudioState::Playing;
}

bool SoundUtils::isMusicPaused()
{
    return s_musicId != -1 && audio().getState(s_musicId) == engine::AudioState::Paused;
}

const std::string& SoundUtils::getLastMusic() { return s_lastMusic; }

int SoundUtils::getMusicId() { return s_musicId; }

void SoundUtils::loadList(const std::vector<std::string>& names, ProgressCallback onProgress, bool remember)
{
    if (names.empty()) {
        if (onProgress) onProgress(1.0f);
        return;
    }
    s_numSoundsloaded = 0;
    const int n = static_cast<int>(names.size());
    const float step = 1.0f / static_cast<float>(n);
    for (const std::string& name : names) {
        // Names go to the engine as given, while playSound adds a missing extension, so a list
        // needs "click.mp3" to match playSound("click"). The callback holds copies because it may
        // run after loadList has returned.
        audio().preload(name, [name, remember, onProgress, n, step](bool loaded) {
            // Failed loads count too, otherwise the final 1.0 would not be reached.
            ++s_numSoundsloaded;
            if (loaded && remember) s_loadedSounds.insert(name);
            if (!onProgress) return;
            if (s_numSoundsloaded == n) {
                onProgress(1.0f);
            } else {
                // With four names step is 0.25, so the reports are about 0.24, 0.49 and 0.74. The
                // last one takes the branch above, which gives exactly 1.0 instead of a rounded
                // product.
                onProgress(static_cast<float>(s_numSoundsloaded) * step - 0.01f);
            }
        });
    }
}

// Names loaded without remember are not in the set, so they stay cached until unloadAll.
void SoundUtils::unload(const std::string& name)
{
    const auto found = s_loadedSounds.find(name);
    if (found == s_loadedSounds.end()) return;
    audio().uncache(name);
    s_loadedSounds.erase(found);
}

void SoundUtils::unloadList(const std::vector<std::string>& names)
{
    for (const std::string& name : names) unload(name);
}

void SoundUtils::unloadAll()
{
    audio().uncacheAll();
    s_loadedSounds.clear();
}

const std::set<std::string>& SoundUtils::getLoadedSounds() { return s_loadedSounds; }

void SoundUtils::end()
{
    audio().end();
    s_musicId = -1;
}

// Resets the fields only and makes no call to the audio engine, so stop the music first or its id
// is lost while it plays.
void SoundUtils::reset()
{
    s_musicId = -1;
    s_lastMusic.clear();
    s_musicVolume = 1.0f;
    s_soundVolume = 1.0f;
    s_numSoundsloaded = 0;
    s_loadedSounds.clear();
}

}  // namespace vellmoor
