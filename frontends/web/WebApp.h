#pragma once

#include <emscripten/html5.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"
#include "engine/events/KeyCode.h"
#include "engine/render/RecordingRenderer.h"
#include "frontends/web/WebOptions.h"

namespace vellmoor {
class AppDelegate;
class BattleRun;
class GameLayer;
}  // namespace vellmoor

namespace gles {
class GlesRenderer;
}

namespace web {

class WebBench;

// The game in a browser page, as DesktopApp is in a window: boots the engine
// on the data package's content folder and the lasting save folder, runs the
// application's start-up, and then one frame per animation frame of the
// browser with the real elapsed time. The canvas fills the page at the
// device pixel ratio with the game's screen-fit rules; every finger on the
// canvas is its own touch, the left mouse button one more; keys go to the
// game as key events; a hidden page or a lost focus sends the game to the
// background (paused, silent) as minimising does on the desktop.
class WebApp {
public:
    static constexpr float _maxFrameStep = 0.1f;
    static constexpr int _mouseTouchId = 0;
    static constexpr const char* _contentFolder = "/content";
    static constexpr const char* _saveFolder = "/save";

    explicit WebApp(WebOptions options);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // False (the reason reported to the page) when the game cannot start.
    bool start();
    // One animation frame.
    void frame();

private:
    bool bootEngine();
    bool startGame();
    void refreshCanvasSize(bool force = false);
    void drawFrame(float dt);
    void reportOutcome();
    engine::Vector2 toDesign(double cssX, double cssY) const;
    bool insideCanvas(double cssX, double cssY) const;
    void cancelTouches();
    void releaseHeldKeys();
    void enterBackground();
    void enterForeground();
    void updateBackground();

    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL onFocus(int type, const EmscriptenFocusEvent* event, void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);

    WebOptions _options;
    std::unique_ptr<gles::GlesRenderer> _renderer;
    std::unique_ptr<vellmoor::AppDelegate> _app;
    engine::RefPtr<vellmoor::GameLayer> _battle;
    std::unique_ptr<vellmoor::BattleRun> _run;
    std::unique_ptr<WebBench> _bench;
    engine::RecordingRenderer _recorder;  // the benchmark's recorded steps
    double _frameStart = 0.0;
    bool _outcomeReported = false;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
    int _width = 0;
    int _height = 0;
    double _cssWidth = 1.0;
    double _cssHeight = 1.0;
    double _lastTime = 0.0;
    long _frames = 0;
    bool _booted = false;
    bool _ended = false;
    bool _hidden = false;
    bool _blurred = false;
    bool _inBackground = false;
    bool _mouseDown = false;
    std::map<long, int> _touches;  // the browser's finger ids -> the engine's touch ids
    int _nextTouchId = 1;
    std::set<engine::KeyCode> _heldKeys;
};

}  // namespace web
