/*
 * Plays sounds by id through SDL_mixer, either as decoded chunks on mixer channels or as the
 * single music stream. play() picks the route and records a Voice; the other calls look that voice
 * up and act on its channel, where -1 stands for the music track. _channelOwner and _musicId tell
 * which outputs are taken, and they are released by halt() or, when a sound ends by itself, by
 * collectFinished(), which therefore has to be polled regularly. Ids must not be 0, since 0 marks
 * a free output. Calls with an unknown id do nothing or return -1.
 */
#include "frontends/desktop/MixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFileInfo.h"

namespace desktop {

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open()
{
    // Each failure undoes what was started before it, so a null result leaves no audio subsystem
    // reference behind.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 44100;
    Uint16 format = MIX_DEFAULT_FORMAT;
    int channels = 2;
    // The device may run with other settings than those asked for. The actual ones are kept
    // because chunkSeconds() computes lengths from them.
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(frequency, format, channels));
}

MixerAudioBackend::MixerAudioBackend(int frequency, Uint16 format, int channels)
    : _frequency(frequency), _format(format), _outputChannels(channels)
{
    // The mixer's channel count and the size of _channelOwner must stay equal, as the index of one
    // is the channel number of the other.
    Mix_AllocateChannels(_initialChannels);
    _channelOwner.assign(_initialChannels, 0);
}

MixerAudioBackend::~MixerAudioBackend()
{
    // Playback stops before its data is freed, and the data is freed before the device is closed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    for (auto& [path, chunk] : _chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Scales 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64. Values outside the range are clamped.
int MixerAudioBackend::mixVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Loaded chunks are already converted to the output format, so the byte length gives the time. At
// 44100 Hz, 16 bits and two channels a frame is 4 bytes, and 176400 bytes last one second. An
// unusable format gives -1.
double MixerAudioBackend::chunkSeconds(const Mix_Chunk& chunk) const
{
    const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(_format) / 8) * _outputChannels;
    if (bytesPerFrame <= 0 || _frequency <= 0) return -1.0;
    return static_cast<double>(chunk.alen) / bytesPerFrame / _frequency;
}

// Returns the cached chunk or decodes the file now. The map owns the chunk. A failed load is not
// remembered, so the next call tries the file again.
Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& path)
{
    const auto found = _chunks.find(path);
    if (found != _chunks.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk) _chunks.emplace(path, chunk);
    return chunk;
}

// Finds a channel without an owner, doubling the pool when all are taken: with 32 busy channels it
// grows to 64 and returns 32. The channel is not claimed here; play() does that once the sound has
// started, so a failed start leaves it free.
int MixerAudioBackend::freeChannel()
{
    for (std::size_t i = 0; i < _channelOwner.size(); ++i) {
        if (_channelOwner[i] == 0) return static_cast<int>(i);
    }
    const int first = static_cast<int>(_channelOwner.size());
    Mix_AllocateChannels(first * 2);
    _channelOwner.resize(static_cast<std::size_t>(first) * 2, 0);
    return first;
}

bool MixerAudioBackend::play(int id, const std::string& path, bool loop, float volume)
{
    if (path.empty()) return false;
    Voice voice;
    voice.path = path;
    voice.loop = loop;
    voice.volume = volume;
    voice.startTicks = SDL_GetTicks64();

    const bool cached = _chunks.count(path) != 0;
    // A sound that is already decoded plays from its chunk even if it is long or looping. The
    // duration is read from the file only when the track is free and the sound does not loop.
    if (!cached && _musicId == 0 && (loop || engine::audioFileDuration(path) > _streamAboveSeconds)) {
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        if (music) {
            // The previous stream stays loaded after its end and is freed only here or in the
            // destructor. _musicId is 0 at this point, so no voice uses it any more.
            if (_music) Mix_FreeMusic(_music);
            _music = music;
            Mix_VolumeMusic(mixVolume(volume));
            // A loop count of -1 repeats without end and 0 plays once. If the stream cannot start,
            // the code below tries the sound as a chunk.
            if (Mix_PlayMusic(_music, loop ? -1 : 0) == 0) {
                voice.channel = -1;
                voice.duration = Mix_MusicDuration(_music);
                _musicId = id;
                if (_suspended) Mix_PauseMusic();
                _voices[id] = voice;
                return true;
            }
        }
    }

    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return false;
    const int channel = freeChannel();
    Mix_Volume(channel, mixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return false;
    // A sound started during suspension is held at once, and setSuspended(false) lets it go.
    if (_suspended) Mix_Pause(channel);
    voice.channel = channel;
    voice.duration = chunkSeconds(*chunk);
    _channelOwner[static_cast<std::size_t>(channel)] = id;
    _voices[id] = voice;
    return true;
}

// Silences the voice and releases its output. The caller must erase the voice afterwards, or it
// would point at a channel that another sound may take.
void MixerAudioBackend::halt(Voice& voice)
{
    if (voice.channel < 0) {
        Mix_HaltMusic();
        _musicId = 0;
    } else {
        Mix_HaltChannel(voice.channel);
        _channelOwner[static_cast<std::size_t>(voice.channel)] = 0;
    }
}

void MixerAudioBackend::stop(int id)
{
    const auto found = _voices.find(id);
    if (found == _voices.end()) return;
    halt(found->second);
    _voices.erase(found);
}

void MixerAudioBackend::pauseVoice(Voice& voice)
{
    if (voice.channel < 0) {
        Mix_PauseMusic();
    } else {
        Mix_Pause(voice.channel);
    }
}

void MixerAudioBackend::resumeVoice(Voice& voice)
{
    if (voice.channel < 0) {
        Mix_ResumeMusic();
    } else {
        Mix_Resume(voice.channel);
    }
}

void MixerAudioBackend::pause(int id)
{
    const auto found = _voices.find(id);
    // A second pause must not overwrite pausedAtTicks, or the time since the first would count as
    // played.
    if (found == _voices.end() || found->second.paused) return;
    Voice& voice = found->second;
    voice.paused = true;
    voice.pausedAtTicks = SDL_GetTicks64();
    if (!_suspended) pauseVoice(voice);
}

void MixerAudioBackend::resume(int id)
{
    const auto found = _voices.find(id);
    if (found == _voices.end() || !found->second.paused) return;
    Voice& voice = found->second;
    voice.paused = false;
    // Moves the start forward by the length of the pause. Started at 1000 ms, paused at 3000 and
    // resumed at 8000, the start becomes 6000, so at 9000 the sound stands at 3 seconds.
    voice.startTicks += SDL_GetTicks64() - voice.pausedAtTicks;
    // While suspended only the flag changes; the mixer is resumed when the suspension ends.
    if (!_suspended) resumeVoice(voice);
}

void MixerAudioBackend::setSuspended(bool suspended)
{
    if (suspended == _suspended) return;
    _suspended = suspended;
    for (auto& [id, voice] : _voices) {
        // Sounds the game paused are left alone both ways, so they stay paused after the window
        // returns.
        if (voice.paused) continue;
        if (suspended) {
            pauseVoice(voice);
        } else {
            resumeVoice(voice);
        }
    }
}

void MixerAudioBackend::setVolume(int id, float volume)
{
    const auto found = _voices.find(id);
    if (found == _voices.end()) return;
    found->second.volume = volume;
    if (found->second.channel < 0) {
        Mix_VolumeMusic(mixVolume(volume));
    } else {
        Mix_Volume(found->second.channel, mixVolume(volume));
    }
}

void MixerAudioBackend::setLoop(int id, bool loop)
{
    // The mixer fixes the loop count when a sound starts: the flag is kept
    // for the time report, and a sound that stops looping ends where it is.
    const auto found = _voices.find(id);
    if (found == _voices.end() || found->second.loop == loop) return;
    found->second.loop = loop;
    if (!loop && found->second.channel >= 0) {
        const double length = found->second.duration;
        const double at = currentTime(id);
        if (length > 0.0 && at >= 0.0) {
            Mix_ExpireChannel(found->second.channel, static_cast<int>((length - at) * 1000.0));
        }
    }
}

float MixerAudioBackend::duration(int id) const
{
    const auto found = _voices.find(id);
    if (found == _voices.end() || found->second.duration <= 0.0) return -1.0f;
    return static_cast<float>(found->second.duration);
}

float MixerAudioBackend::currentTime(int id) const
{
    const auto found = _voices.find(id);
    if (found == _voices.end()) return -1.0f;
    const Voice& voice = found->second;
    if (voice.channel < 0 && _music) {
        // The stream's own position is preferred. It is negative when the decoder cannot tell, and
        // the clock is used instead.
        const double at = Mix_GetMusicPosition(_music);
        if (at >= 0.0) return static_cast<float>(at);
    }
    const std::uint64_t now = voice.paused ? voice.pausedAtTicks : SDL_GetTicks64();
    double at = static_cast<double>(now - voice.startTicks) / 1000.0;
    // A looping 3 second sound started 7.5 seconds ago stands at 1.5; one that plays once stops at
    // its length.
    if (voice.duration > 0.0) at = voice.loop ? std::fmod(at, voice.duration) : std::min(at, voice.duration);
    return static_cast<float>(at);
}

bool MixerAudioBackend::preload(const std::string& path) { return !path.empty() && chunkFor(path) != nullptr; }

void MixerAudioBackend::uncache(const std::string& path)
{
    const auto found = _chunks.find(path);
    if (found == _chunks.end()) return;
    // Channel voices using this chunk are stopped and dropped before it is freed, and they are not
    // reported as finished. A stream of the same path plays on, as it does not use the chunk.
    for (auto it = _voices.begin(); it != _voices.end();) {
        if (it->second.channel >= 0 && it->second.path == path) {
            halt(it->second);
            it = _voices.erase(it);
        } else {
            ++it;
        }
    }
    Mix_FreeChunk(found->second);
    // Erasing comes last because uncacheAll() passes the map's own key as path, which dies with
    // the entry.
    _chunks.erase(found);
}

void MixerAudioBackend::uncacheAll()
{
    while (!_chunks.empty()) uncache(_chunks.begin()->first);
}

void MixerAudioBackend::collectFinished(float, std::vector<int>& finished)
{
    // The list holds only the ids that ended since the last call, and stopped sounds are not among
    // them because stop() has already erased their voices.
    finished.clear();
    for (auto it = _voices.begin(); it != _voices.end();) {
        Voice& voice = it->second;
        // A paused sound still counts as playing for the mixer.
        const bool playing = voice.channel < 0 ? Mix_PlayingMusic() != 0 : Mix_Playing(voice.channel) != 0;
        if (playing) {
            ++it;
            continue;
        }
        if (voice.channel < 0) {
            _musicId = 0;
        } else {
            _channelOwner[static_cast<std::size_t>(voice.channel)] = 0;
        }
        finished.push_back(it->first);
        it = _voices.erase(it);
    }
}

}  // namespace desktop
