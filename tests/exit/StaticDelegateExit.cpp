// A harness that keeps its application object in a static made before the
// sound engine: at exit the object shuts the sound down after every later
// static is gone. It must find the sound engine still there.
#include <cstdio>

#include "engine/audio/AudioEngine.h"
#include "game/app/AppDelegate.h"

int main()
{
    static vellmoor::AppDelegate delegate;
    // The sound engine is first used after the delegate is made.
    engine::AudioEngine::shared().stopAll();
    std::puts("exit with the delegate in a static");
    return 0;
}
