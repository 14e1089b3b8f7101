/*
 * Forwards the engine's sound requests to the page's script through C functions. A sound is known
 * on both sides by the integer id given to play, so later calls on that sound pass just the id. No
 * state is kept here; volumes and times cross as doubles, flags as 0 or 1.
 */
#include "frontends/web/WebAudioBackend.h"

extern "C" {
// web-audio.js
int vellmoorAudioPlay(int id, const char* path, int loop, double volume);
void vellmoorAudioStop(int id);
void vellmoorAudioPause(int id);
void vellmoorAudioResume(int id);
void vellmoorAudioSetVolume(int id, double volume);
void vellmoorAudioSetLoop(int id, int loop);
double vellmoorAudioDuration(int id);
double vellmoorAudioTime(int id);
int vellmoorAudioPreload(const char* path);
void vellmoorAudioUncache(const char* path);
void vellmoorAudioUncacheAll();
int vellmoorAudioTakeFinished(int* ids, int capacity);
void vellmoorAudioSuspend(int suspended);
}

namespace web {

bool WebAudioBackend::play(int id, const std::string& path, bool loop, float volume)
{
    return vellmoorAudioPlay(id, path.c_str(), loop ? 1 : 0, volume) != 0;
}

void WebAudioBackend::stop(int id) { vellmoorAudioStop(id); }

void WebAudioBackend::pause(int id) { vellmoorAudioPause(id); }

void WebAudioBackend::resume(int id) { vellmoorAudioResume(id); }

void WebAudioBackend::setVolume(int id, float volume) { vellmoorAudioSetVolume(id, volume); }

void WebAudioBackend::setLoop(int id, bool loop) { vellmoorAudioSetLoop(id, loop ? 1 : 0); }

float WebAudioBackend::duration(int id) const { return static_cast<float>(vellmoorAudioDuration(id)); }

float WebAudioBackend::currentTime(int id) const { return static_cast<float>(vellmoorAudioTime(id)); }

bool WebAudioBackend::preload(const std::string& path) { return vellmoorAudioPreload(path.c_str()) != 0; }

void WebAudioBackend::uncache(const std::string& path) { vellmoorAudioUncache(path.c_str()); }

void WebAudioBackend::uncacheAll() { vellmoorAudioUncacheAll(); }

// Fills the list with the ids of the sounds that ended, dropping whatever the caller left in it.
// The time step is ignored.
void WebAudioBackend::collectFinished(float, std::vector<int>& finished)
{
    finished.clear();
    int ids[64];
    // A full buffer may mean more ids are waiting, so the loop goes on until a short one: 150
    // ended sounds come as 64, 64 and 22, and exactly 64 cost one more call that returns 0.
    for (;;) {
        const int n = vellmoorAudioTakeFinished(ids, 64);
        finished.insert(finished.end(), ids, ids + n);
        if (n < 64) break;
    }
}

void WebAudioBackend::suspend(bool suspended) { vellmoorAudioSuspend(suspended ? 1 : 0); }

}  // namespace web
