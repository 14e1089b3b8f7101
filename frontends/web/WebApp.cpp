/*
 * Runs the game inside a web page: it creates a WebGL context on the canvas, boots the engine and
 * turns browser events into engine touches, keys and background changes. start sets up context,
 * renderer, engine and game in that order, and registers the event callbacks last. Each call of
 * frame then follows the canvas size and either measures a benchmark, advances a bot's battle or
 * runs the game by the elapsed time. The input handlers share state with frame, so they drop
 * events while the page is in the background, after the game has ended and during a bot's battle.
 */
#include "frontends/web/WebApp.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "frontends/gles/GlesRenderer.h"
#include "frontends/web/PageProbe.h"
#include "frontends/web/WebAudioBackend.h"
#include "frontends/web/WebBench.h"
#include "frontends/web/WebDeviceServices.h"
#include "frontends/web/WebKeys.h"
#include "game/app/AppDelegate.h"
#include "game/battle/GameLayer.h"
#include "game/play/BattleRun.h"
#include "game/play/FrontendBoot.h"

namespace web {

namespace {

constexpr const char* _canvas = "#canvas";
// Used for bot and benchmark battles started without a seed, so repeated runs begin from the same
// one.
constexpr std::uint32_t _botSeed = 1;
// A bot's battle starts from a fresh save, never the player's.
constexpr const char* _botSaveFolder = "/tmp/vellmoor-bot";

// clang-format off
EM_JS(void, pageFatal, (const char* message), {
    if (Module.vellmoorFatal) Module.vellmoorFatal(UTF8ToString(message));
});

// The page's hook is optional; without it the call does nothing.
EM_JS(void, pageEnded, (), {
    if (Module.vellmoorEnded) Module.vellmoorEnded();
});

// Copies the save folder to IndexedDB (the page coalesces the requests).
EM_JS(void, pagePersist, (), {
    if (Module.vellmoorPersist) Module.vellmoorPersist();
});

// The line stays on Module, where the page can read it at any later time.
EM_JS(void, pageSummary, (const char* line), {
    Module.vellmoorSummary = UTF8ToString(line);
});

EM_JS(double, pageDevicePixelRatio, (), {
    return window.devicePixelRatio || 1;
});
// clang-format on

void report(const std::string& message)
{
    // The message goes to stderr as well, so it can be seen even when the page has installed no
    // handler.
    std::fprintf(stderr, "vellmoor: %s\n", message.c_str());
    pageFatal(message.c_str());
}

}  // namespace

WebApp::WebApp(WebOptions options) : _options(std::move(options)) {}

// The order matters. The run, the battle and the app go before the engine is shut down, and the
// renderer goes after it because the director was given a raw pointer to it. The context comes
// last, since the renderer's destructor still makes GL calls.
WebApp::~WebApp()
{
    if (_booted) {
        _run.reset();
        _battle.reset();
        _app.reset();
        vellmoor::FrontendBoot::shutDownEngine();
    }
    _renderer.reset();
    if (_context != 0) emscripten_webgl_destroy_context(_context);
}

// Returns false at the first step that fails, after the reason has been reported to the page. The
// callbacks registered below keep this as a raw pointer, so the object must stay at its address
// for as long as events can arrive.
bool WebApp::start()
{
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // Without an alpha channel the page behind the canvas cannot show through. Depth and stencil
    // are not requested because the renderer draws in order with the depth test off and clips by
    // scissor.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    // The browser tests read the picture back after it was shown.
    attributes.preserveDrawingBuffer = EM_TRUE;
    attributes.majorVersion = 1;
    _context = emscripten_webgl_create_context(_canvas, &attributes);
    if (_context <= 0 || emscripten_webgl_make_context_current(_context) != EMSCRIPTEN_RESULT_SUCCESS) {
        report("this browser cannot draw with WebGL");
        return false;
    }
    // The renderer makes GL calls in its constructor, so the context must already be current here.
    _renderer = std::make_unique<gles::GlesRenderer>();
    if (!_renderer->isReady()) {
        report("the drawing shaders would not build");
        return false;
    }
    auto device = std::make_shared<WebDeviceServices>();
    _app = std::make_unique<vellmoor::AppDelegate>(std::move(device));
    if (!bootEngine() || !startGame()) return false;

    emscripten_set_touchstart_callback(_canvas, this, EM_TRUE, &WebApp::onTouch);
    emscripten_set_touchmove_callback(_canvas, this, EM_TRUE, &WebApp::onTouch);
    emscripten_set_touchend_callback(_canvas, this, EM_TRUE, &WebApp::onTouch);
    emscripten_set_touchcancel_callback(_canvas, this, EM_TRUE, &WebApp::onTouch);
    emscripten_set_mousedown_callback(_canvas, this, EM_TRUE, &WebApp::onMouse);
    emscripten_set_mousemove_callback(_canvas, this, EM_TRUE, &WebApp::onMouse);
    emscripten_set_mouseup_callback(_canvas, this, EM_TRUE, &WebApp::onMouse);
    emscripten_set_mouseleave_callback(_canvas, this, EM_TRUE, &WebApp::onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebApp::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebApp::onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebApp::onFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebApp::onFocus);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebApp::onVisibility);
    EmscriptenVisibilityChangeEvent visibility;
    // A page opened in a background tab gets no change event for it, so the starting state is
    // asked for once.
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) _hidden = visibility.hidden;
    updateBackground();
    // The time spent booting must not count as part of the first frame's step.
    _lastTime = emscripten_get_now();
    return true;
}

// Prepares everything that launching the game depends on: resource and save folders, random seed,
// sound, renderer and frame size. It must run before startGame.
bool WebApp::bootEngine()
{
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setResourceRoot(_contentFolder);
    std::error_code error;
    const bool ownSave = _options.bot || _options.bench > 0;
    const std::string data = ownSave ? _botSaveFolder : _saveFolder;
    // The error code overload does not throw, and a folder that already exists is not an error.
    std::filesystem::create_directories(data, error);
    files.setWritablePath(data);
    if (!ownSave) {
        // Every commit of the player's progress is copied to lasting storage.
        engine::KeyValueStore::shared().setCommitObserver([] { pagePersist(); });
    }
    if (_options.battle.seed) engine::Random::shared().seed(*_options.battle.seed);

    if (!_options.bot && _options.bench == 0) {
        engine::AudioEngine::shared().setBackend(std::make_unique<WebAudioBackend>());
    }
    // A bot's battle keeps the engine's headless sound, on simulated time with
    // the files' real lengths, as the simulator's: the same battle frame for frame.
    vellmoor::FrontendBoot::installAtlasPageTextures();
    // The director gets a raw pointer; this object keeps ownership.
    engine::Director::getInstance().setRenderer(_renderer.get());
    // From here on the destructor shuts the engine down, even if startGame fails afterwards.
    _booted = true;
    // Forced, so that the director is told a frame size even if the computed one equals the stored
    // one.
    refreshCanvasSize(true);
    return true;
}

// Launches the game, directly into a battle if the options want one, and attaches a bot's run to
// that battle. If the launch fails, the reason in why is passed on to the page.
bool WebApp::startGame()
{
    if ((_options.bot || _options.bench > 0) && !_options.battle.seed) _options.battle.seed = _botSeed;
    // The browser's adverts are the simulated overlay, as on the desktop.
    std::string why;
    if (!vellmoor::FrontendBoot::launch(*_app, _options.debugKeys, _options.wantsBattle() ? &_options.battle : nullptr,
                                        _battle, why)) {
        report(why);
        return false;
    }
    if (_battle && _options.bench > 0) {
        _bench = std::make_unique<WebBench>(_battle, _options.bench);
        // The recorder stands in for the renderer during timed batches; keeping one frame stops
        // its commands from piling up over a batch.
        _recorder.setKeepOnlyLastFrame(true);
    }
    // A benchmark needs a run too, because the bot plays the battle that is being measured.
    if (_battle && (_options.bot || _bench)) {
        vellmoor::BattleRun::Options run = vellmoor::FrontendBoot::runOptions(_options.battle, _options.dt, _botSeed);
        run.bot = true;
        _run = std::make_unique<vellmoor::BattleRun>(_battle, std::move(run));
    }
    return true;
}

void WebApp::refreshCanvasSize(bool force)
{
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    if (emscripten_get_element_css_size(_canvas, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
    // At least 1, because the touch conversion and the probe's pixel ratio divide by these.
    cssWidth = std::max(cssWidth, 1.0);
    cssHeight = std::max(cssHeight, 1.0);
    const double ratio = pageDevicePixelRatio();
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Stored before the early return below, since the CSS size can change while the buffer does
    // not: 400 CSS pixels at ratio 2 and 800 at ratio 1 both give 800. Touches would land in the
    // wrong place with the old value.
    _cssWidth = cssWidth;
    _cssHeight = cssHeight;
    if (!force && width == _width && height == _height) return;
    _width = width;
    _height = height;
    // Setting a canvas's size clears it and resets its buffer, so this must not happen on every
    // frame.
    emscripten_set_canvas_element_size(_canvas, width, height);
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // The screen-fit rule follows the page's shape (the design size is the game's own once it has started).
    const engine::Size design = director.getDesignResolutionSize();
    if (design.width > 0 && design.height > 0) {
        director.setDesignResolutionSize(design.width, design.height,
                                         vellmoor::AppDelegate::chooseResolutionPolicy(director.getFrameSize()));
    }
}

// One browser tick. It does nothing once the game has ended, and while the page is in the
// background or the animation is stopped it keeps just the size, the clock and the probe current.
void WebApp::frame()
{
    if (_ended) return;
    refreshCanvasSize();
    engine::Director& director = engine::Director::getInstance();
    const double now = emscripten_get_now();
    // The step is capped, so after a long stall the game goes on by _maxFrameStep at most instead
    // of jumping ahead.
    const float dt = std::min(static_cast<float>((now - _lastTime) / 1000.0), _maxFrameStep);
    // Updated before the pause check below, so paused ticks do not add up into the next step.
    _lastTime = now;
    PageProbe::frame().running = !_inBackground && director.isAnimationRunning();
    if (_inBackground || !director.isAnimationRunning()) return;

    if (_bench && _run && !_run->isOver() && !_bench->isDone()) {
        if (_bench->timesSteps()) {
            // Ten steps with their draw commands recorded, timed together.
            engine::Director::getInstance().setRenderer(&_recorder);
            const double start = emscripten_get_now();
            // The battle may end within a batch; the batch then holds fewer steps than
            // _framesPerBatch.
            for (int i = 0; i < WebBench::_framesPerBatch && !_run->isOver(); ++i) {
                _bench->beforeFrame();
                _run->beforeFrame();
                engine::Director::getInstance().mainLoop(_run->getDt());
                _run->afterFrame();
            }
            _bench->afterBatch(emscripten_get_now() - start);
            // The real renderer must be back before anything is drawn again.
            engine::Director::getInstance().setRenderer(_renderer.get());
            // Zero means no previous drawn frame, so the time of a batch is not mistaken for a
            // frame interval.
            _frameStart = 0.0;
        } else {
            // One frame drawn: the step, and the whole frame since the last one began.
            _bench->beforeFrame();
            _run->beforeFrame();
            const double stepStart = emscripten_get_now();
            drawFrame(_run->getDt());
            const double stepEnd = emscripten_get_now();
            _run->afterFrame();
            // Read after drawFrame, when the renderer's figures are those of the frame just
            // finished.
            const double glMs = _renderer->lastFrameStats().glSeconds * 1000.0;
            // Passes the step's time, its GL share and the interval between the starts of two
            // drawn frames. The first drawn frame has no predecessor and is left out.
            if (_frameStart > 0.0) _bench->afterFrame(stepEnd - stepStart, glMs, stepStart - _frameStart);
            _frameStart = stepStart;
        }
    } else if (_run && !_run->isOver()) {
        // A speed of 4 plays four steps in one tick, each with the run's own step and not the
        // elapsed time. The browser shows the canvas after the tick, so the last of the four
        // pictures is the one seen.
        for (int i = 0; i < _options.speed && !_run->isOver(); ++i) {
            _run->beforeFrame();
            drawFrame(_run->getDt());
            _run->afterFrame();
        }
        if (_run->isOver()) reportOutcome();
    } else {
        // The player's game, and also a bot's battle after its outcome, runs on real time.
        drawFrame(dt);
    }
    if (director.isEndRequested()) {
        // The player left the game: a page cannot close itself; it says so.
        _ended = true;
        // Touches still held are cancelled here, as the handlers ignore their release once _ended
        // is set.
        cancelTouches();
        engine::AudioEngine::shared().stopAll();
        pageEnded();
    }
}

// Hands the renderer its size and mapping before the main loop, which draws through it, and gives
// the probe the same mapping so that located nodes match the picture.
void WebApp::drawFrame(float dt)
{
    engine::Director& director = engine::Director::getInstance();
    const engine::BoxRect viewport = director.getViewport();
    gles::PixelMapping mapping;
    mapping.originX = viewport.x;
    // The viewport counts from the bottom and the buffer from the top: with a height of 900 and
    // viewport.y of 50, design y = 0 lands on pixel row 850.
    mapping.originY = static_cast<float>(_height) - viewport.y;
    mapping.scaleX = director.getScaleX();
    mapping.scaleY = director.getScaleY();
    _renderer->setOutput(_width, _height, mapping);
    PageProbe::Frame& probe = PageProbe::frame();
    probe.mapping = mapping;
    probe.pixelsPerCssPixel = static_cast<float>(_width / _cssWidth);
    // With no scene running, an empty frame still clears the canvas to the border colour.
    if (!director.getRunningScene()) {
        _renderer->beginFrame(director.getWinSize());
        _renderer->endFrame();
    }
    director.mainLoop(dt);
    // Counts the frames drawn here; the benchmark's timed batches call the main loop directly and
    // are not included.
    probe.frames = ++_frames;
}

// Sends the summary to stdout and to the page, at most once.
void WebApp::reportOutcome()
{
    if (_outcomeReported) return;
    _outcomeReported = true;
    const std::string line = vellmoor::formatSummary(_run->getSummary(), false);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    pageSummary(line.c_str());
}

// From CSS pixels to buffer pixels, then through the director to design coordinates. On a canvas
// 800 CSS pixels and 1600 buffer pixels wide, an x of 100 becomes pixel 200.
engine::Vector2 WebApp::toDesign(double cssX, double cssY) const
{
    const float px = static_cast<float>(cssX * _width / _cssWidth);
    const float py = static_cast<float>(cssY * _height / _cssHeight);
    return engine::Director::getInstance().convertFrameToDesign(engine::Vector2(px, py));
}

// The right and bottom edges are outside: on a canvas 800 wide, 799.5 is in and 800 is not.
bool WebApp::insideCanvas(double cssX, double cssY) const
{
    return cssX >= 0 && cssY >= 0 && cssX < _cssWidth && cssY < _cssHeight;
}

// Ends every open touch, the mouse's included, at the design origin. The state is emptied before
// the engine is told, so a handler that leads back here finds nothing to cancel twice.
void WebApp::cancelTouches()
{
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    const std::map<long, int> fingers = std::move(_touches);
    _touches.clear();
    for (const auto& [finger, id] : fingers) events.handleTouchCancelled(id, engine::Vector2());
    if (_mouseDown) {
        _mouseDown = false;
        events.handleTouchCancelled(_mouseTouchId, engine::Vector2());
    }
}

// Emptied before the releases are sent, as in cancelTouches. A real key-up arriving later finds no
// entry and is not sent again.
void WebApp::releaseHeldKeys()
{
    const std::set<engine::KeyCode> held = std::move(_heldKeys);
    _heldKeys.clear();
    for (engine::KeyCode key : held) engine::Director::getInstance().getEventDispatcher().handleKeyReleased(key);
}

// Maps browser fingers to small engine touch ids. It returns true in every case, which stops the
// browser's default action, such as scrolling or sending mouse events for the same tap.
EM_BOOL WebApp::onTouch(int type, const EmscriptenTouchEvent* event, void* self)
{
    WebApp& app = *static_cast<WebApp*>(self);
    if (app._ended || app._inBackground || !app._booted) return EM_TRUE;
    // The bot's battle hears only the bot until its outcome.
    if (app._run && !app._run->isOver()) return EM_TRUE;
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The event lists the other fingers on the screen too; those that did not change are
        // skipped.
        if (!touch.isChanged) continue;
        const long finger = touch.identifier;
        const double x = static_cast<double>(touch.targetX);
        const double y = static_cast<double>(touch.targetY);
        auto known = app._touches.find(finger);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: {
                if (known != app._touches.end()) break;
                // The smallest engine id not held by another finger.
                int id = 1;
                // With ids 1 and 3 in use, 1 is taken and 2 is free. The break leaves the loop
                // before the increment, so id keeps the free value.
                for (bool taken = true; taken; ++id) {
                    taken = std::any_of(app._touches.begin(), app._touches.end(),
                                        [id](const auto& entry) { return entry.second == id; });
                    if (!taken) break;
                }
                app._touches.emplace(finger, id);
                events.handleTouchBegan(id, app.toDesign(x, y));
                break;
            }
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                // A finger whose touch was cancelled is unknown from then on, and its moves are
                // ignored until it is lifted and put down again.
                if (known == app._touches.end()) break;
                if (!app.insideCanvas(x, y)) {
                    // A finger leaving the picture ends its touch there, cancelled.
                    const int id = known->second;
                    // The id was copied first, because erasing the entry invalidates known.
                    app._touches.erase(known);
                    events.handleTouchCancelled(id, app.toDesign(x, y));
                } else {
                    events.handleTouchMoved(known->second, app.toDesign(x, y));
                }
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
            case EMSCRIPTEN_EVENT_TOUCHCANCEL: {
                if (known == app._touches.end()) break;
                const int id = known->second;
                app._touches.erase(known);
                // A finger lifted outside the canvas cancels its touch, so it cannot press a
                // button at the edge.
                if (type == EMSCRIPTEN_EVENT_TOUCHEND && app.insideCanvas(x, y)) {
                    events.handleTouchEnded(id, app.toDesign(x, y));
                } else {
                    events.handleTouchCancelled(id, app.toDesign(x, y));
                }
                break;
            }
            default: break;
        }
    }
    return EM_TRUE;
}

// The left button acts as one more finger with an id of its own. False is returned for events the
// game does not use, which leaves them to the browser.
EM_BOOL WebApp::onMouse(int type, const EmscriptenMouseEvent* event, void* self)
{
    WebApp& app = *static_cast<WebApp*>(self);
    if (app._ended || app._inBackground || !app._booted) return EM_FALSE;
    if (app._run && !app._run->isOver()) return EM_FALSE;
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    const double x = static_cast<double>(event->targetX);
    const double y = static_cast<double>(event->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // A press while the button is already held is ignored, so one touch never begins
            // twice.
            if (event->button != 0 || app._mouseDown) return EM_FALSE;
            app._mouseDown = true;
            events.handleTouchBegan(_mouseTouchId, app.toDesign(x, y));
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (!app._mouseDown) return EM_FALSE;
            events.handleTouchMoved(_mouseTouchId, app.toDesign(x, y));
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button != 0 || !app._mouseDown) return EM_FALSE;
            app._mouseDown = false;
            // Sent without checking the position, since leaving the canvas has already cancelled
            // the touch and cleared _mouseDown.
            events.handleTouchEnded(_mouseTouchId, app.toDesign(x, y));
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSELEAVE:
            // Leaving the picture with the button held cancels the touch, as leaving the window does.
            if (!app._mouseDown) return EM_FALSE;
            app._mouseDown = false;
            events.handleTouchCancelled(_mouseTouchId, app.toDesign(x, y));
            return EM_FALSE;
        default: return EM_FALSE;
    }
}

EM_BOOL WebApp::onKey(int type, const EmscriptenKeyboardEvent* event, void* self)
{
    WebApp& app = *static_cast<WebApp*>(self);
    // Repeats from a held key are dropped, so the engine sees one press per hold.
    if (app._ended || app._inBackground || !app._booted || event->repeat) return EM_FALSE;
    if (app._run && !app._run->isOver()) return EM_FALSE;
    const engine::KeyCode key = toEngineKey(event->key, event->code);
    if (key == engine::KeyCode::None) return EM_FALSE;
    // The browser keeps its function keys (reload, full screen, tools).
    const bool functionKey = static_cast<int>(key) >= static_cast<int>(engine::KeyCode::F1) &&
                             static_cast<int>(key) <= static_cast<int>(engine::KeyCode::F12);
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        // insert reports whether the key was new; a press is sent just for a key not yet held, and
        // a release below just for one that was.
        if (app._heldKeys.insert(key).second) events.handleKeyPressed(key);
    } else if (app._heldKeys.erase(key) != 0) {
        events.handleKeyReleased(key);
    }
    return functionKey ? EM_FALSE : EM_TRUE;
}

EM_BOOL WebApp::onFocus(int type, const EmscriptenFocusEvent*, void* self)
{
    WebApp& app = *static_cast<WebApp*>(self);
    app._blurred = type == EMSCRIPTEN_EVENT_BLUR;
    app.updateBackground();
    return EM_FALSE;
}

EM_BOOL WebApp::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self)
{
    WebApp& app = *static_cast<WebApp*>(self);
    app._hidden = event->hidden;
    app.updateBackground();
    return EM_FALSE;
}

// Hidden and blurred are kept apart because their events arrive separately. A tab that is visible
// again but not yet focused stays in the background until both flags are clear.
void WebApp::updateBackground()
{
    if (_hidden || _blurred) {
        enterBackground();
    } else {
        enterForeground();
    }
}

// Safe to call repeatedly: a blur followed by hiding the page enters the background once.
void WebApp::enterBackground()
{
    if (_inBackground || !_booted) return;
    // Touches and keys are let go before the app is told, since their real releases may happen
    // while another window has the focus and never reach this page.
    cancelTouches();
    releaseHeldKeys();
    _inBackground = true;
    _app->applicationDidEnterBackground();
    WebAudioBackend::suspend(true);
    PageProbe::frame().running = false;
}

void WebApp::enterForeground()
{
    if (!_inBackground || !_booted) return;
    _inBackground = false;
    WebAudioBackend::suspend(false);
    _app->applicationWillEnterForeground();
    // A hidden page may get no ticks for a long time, so the clock restarts here and the time away
    // is not played.
    _lastTime = emscripten_get_now();
}

}  // namespace web
