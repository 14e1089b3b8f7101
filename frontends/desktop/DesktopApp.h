#pragma once

#include <SDL.h>

#include <memory>
#include <set>
#include <string>

#include "engine/base/Vector2.h"
#include "engine/events/KeyCode.h"
#include "frontends/desktop/DesktopOptions.h"
#include "frontends/desktop/FingerTouches.h"
#include "frontends/desktop/GamepadKeys.h"

#include "engine/base/Ref.h"

namespace draw {
class BatchRenderer;
}  // namespace draw

namespace vellmoor {
class AppDelegate;
class BattleRun;
class GameLayer;
}  // namespace vellmoor

namespace desktop {

class DesktopWindow;
class MixerAudioBackend;
class WindowDisplay;

// The game in an SDL2 window: boots the engine on the content folder, runs
// the application's start-up, drives the frame loop at the director's frame
// interval with the real elapsed time, turns the left mouse button into the
// single touch and keys into engine key events, and calls the application's
// hooks when the window is minimised, restored and closed. In screenshot
// mode it runs a fixed number of frames of 1/60 s and writes the last as PNG.
class DesktopApp {
public:
    // Longest frame step: a stall (a window drag, a debugger) is not replayed at once.
    static constexpr float _maxFrameStep = 0.1f;
    static constexpr float _screenshotStep = 1.0f / 60.0f;
    static constexpr int _mouseTouchId = 0;

    explicit DesktopApp(DesktopOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // The process exit status.
    int run();

private:
    bool openWindow();
    bool bootEngine();
    bool startGame();
    // --showcase: the renderer's test scene instead of the game.
    bool startShowcase();
    void runInteractive();
    int runScreenshot();
    // Screenshot mode's steps: one frame at the fixed step (false once the
    // window closed or the game ended), the script, and the frames before
    // the last picture with their probes (how many ran, or -1 on a failure
    // already reported).
    bool screenshotFrame(bool present);
    bool runScript();
    int runShotFrames();
    // Reads the shown picture into a PNG and, when probe is not empty, writes its
    // probe (onlyNamed: just the named nodes and skeletons).
    bool writeShot(const std::string& png, const std::string& probe, const std::vector<std::string>& nodes,
                   std::string& error, bool onlyNamed = false);
    void shutdown();

    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event, bool pressed);
    void refreshFrameSize(bool force = false);
    void prepareFrame();
    void drawFrame(float dt);
    // One frame: the bot's or the replay's inputs, then the engine's frame
    // (at the run's fixed frame time while a battle run plays).
    void step(float dt);
    // At the run's outcome: the summary line, the recording.
    void reportOutcome();
    void writeRecording();
    engine::Vector2 toDesign(int windowX, int windowY) const;
    bool insideWindow(int windowX, int windowY) const;
    void cancelTouch();
    void releaseHeldKeys();
    void enterBackground();
    void enterForeground();
    void toggleFullscreen();

    DesktopOptions _options;
    std::unique_ptr<DesktopWindow> _view;  // the window and what it draws through
    SDL_Window* _window = nullptr;         // _view's
    WindowDisplay* _display = nullptr;     // _view's
    draw::BatchRenderer* _renderer = nullptr;
    std::unique_ptr<vellmoor::AppDelegate> _app;
    engine::RefPtr<vellmoor::GameLayer> _battle;  // the battle opened from the command line
    std::unique_ptr<vellmoor::BattleRun> _run;    // --bot, --record, --replay: plays _battle
    bool _outcomeReported = false;
    int _lastProbeBlock = -1;             // with --probe-every: the frame number heading the last picture's probe
    MixerAudioBackend* _mixer = nullptr;  // owned by the audio engine
    std::string _temporaryDataDir;
    int _outputWidth = 0;
    int _outputHeight = 0;
    bool _sdlStarted = false;
    bool _engineBooted = false;
    bool _quit = false;
    bool _inBackground = false;
    bool _touchDown = false;
    bool _debugBoxes = false;
    std::set<engine::KeyCode> _heldKeys;
    FingerTouches _fingers;  // a touch screen's fingers, beside the mouse
    GamepadKeys _gamepad;    // game controllers as the battle's keys
};

}  // namespace desktop
