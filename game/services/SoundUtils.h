#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace vellmoor {

// The one way the game plays music and effects. The player's two switches
// (SoundOn for effects, MusicOn for music) are read from the save data on
// every call. One music track plays at a time.
class SoundUtils {
public:
    using FinishCallback = std::function<void()>;
    using ProgressCallback = std::function<void(float)>;

    static constexpr const char* _defaultExtension = ".mp3";
    // The stored switches (the save data's global keys SoundOn and MusicOn).
    static constexpr const char* _soundOnKey = "sound_on";
    static constexpr const char* _musicOnKey = "music_on";

    // name itself when it holds a '.', else name + ".mp3".
    static std::string getFullPath(const std::string& name);

    // Plays an effect once; -1 (and no callback) with effects switched off.
    // When the audio service refuses, onFinish is called at once and -1 is
    // returned; otherwise onFinish runs when the sound ends.
    static int playSound(const std::string& name, FinishCallback onFinish = {});
    static void stopSound(int id);
    static void pauseSound(int id);
    static void resumeSound(int id);
    // Every sound except the current music.
    static void stopAllSounds();
    static void pauseAllSounds();
    static void resumeAllSounds();

    // Stops the current track and remembers name; plays it when music is on.
    static void playMusic(const std::string& name, bool loop);
    // The argument has no effect.
    static void stopMusic(bool release = false);
    static void pauseMusic();
    static void resumeMusic();
    static bool isMusicPlaying();
    static bool isMusicPaused();
    static const std::string& getLastMusic();
    static int getMusicId();

    // Preloads effects by name (unchanged). onProgress gets done / n - 0.01
    // after each completion but the last, then exactly one 1.0; an empty list
    // reports 1.0 at once. With remember, successfully loaded names are kept
    // so that unload can drop them.
    static void loadList(const std::vector<std::string>& names, ProgressCallback onProgress, bool remember);
    // Drops a name preloaded by loadList with remember; anything else is left alone.
    static void unload(const std::string& name);
    static void unloadList(const std::vector<std::string>& names);
    static void unloadAll();
    static const std::set<std::string>& getLoadedSounds();

    // Shuts the audio service down (program end).
    static void end();
    // Back to the initial state (tests, a fresh boot in one process).
    static void reset();

private:
    static bool isSoundOn();
    static bool isMusicOn();

    static int s_musicId;
    static std::string s_lastMusic;
    static float s_musicVolume;
    static float s_soundVolume;
    static int s_numSoundsloaded;
    static std::set<std::string> s_loadedSounds;
};

}  // namespace vellmoor
