#include "frontends/desktop/DesktopApp.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/ContentError.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/textures/TextureCache.h"
#include "frontends/desktop/ContentLocator.h"
#include "frontends/desktop/DebugBoxes.h"
#include "frontends/desktop/DesktopWindow.h"
#include "frontends/desktop/KeyMapping.h"
#include "frontends/desktop/LayoutProbe.h"
#include "frontends/desktop/MixerAudioBackend.h"
#include "frontends/desktop/PngWriter.h"
#include "frontends/desktop/ScreenProbe.h"
#include "frontends/desktop/ScreenScript.h"
#include "frontends/desktop/Showcase.h"
#include "game/app/AppDelegate.h"
#include "game/battle/GameLayer.h"
#include "game/play/BattleRun.h"
#include "game/play/FrontendBoot.h"
#include "game/play/Replay.h"
#include "game/play/ScratchFolder.h"
#include "game/services/AppUtils.h"
#include "platform/device/DesktopDeviceServices.h"

namespace desktop {

namespace {

constexpr std::uint32_t _screenshotSeed = 1;

void report(const std::string& message) { std::fprintf(stderr, "vellmoor: %s\n", message.c_str()); }

std::string programFolder()
{
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string folder(base);
    SDL_free(base);
    return folder;
}

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options) : _options(std::move(options)), _debugBoxes(_options.debugBoxes) {}

DesktopApp::~DesktopApp() { shutdown(); }

int DesktopApp::run()
{
    const bool screenshot = !_options.screenshot.empty();
    if (!_options.showcase) {
        // The platform layer's desktop services; the screen saver is the window's.
        auto device = std::make_shared<platform::DesktopDeviceServices>([](bool on) {
            if (on) {
                SDL_DisableScreenSaver();
            } else {
                SDL_EnableScreenSaver();
            }
        });
        // Nothing to shake: the hero's attack vibrations go to the analytics.
        device->setVibrationRecorder(
            [](int milliseconds) { vellmoor::AppUtils::Analytics::vibrationRequested(milliseconds); });
        _app = std::make_unique<vellmoor::AppDelegate>(std::move(device));
    }
    if (!openWindow()) return 1;
    if (!bootEngine()) return 1;
    if (!startGame()) return 1;
    if (screenshot) return runScreenshot();
    runInteractive();
    return 0;
}

bool DesktopApp::openWindow()
{
    const bool screenshot = !_options.screenshot.empty();
    if (screenshot) {
        // Pictures that do not depend on the machine's graphics driver. The
        // window's own surface is shown without OpenGL too: otherwise SDL
        // presents it through a GL context whose software driver starts a
        // thread per processor, and those threads are still running when the
        // process exits (where the leak checker's thread tracer can crash on
        // them under load).
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // No SDL_INIT_TIMER: the game uses no SDL timer, and that subsystem runs
    // a thread of its own for as long as SDL is up.
    // Game controllers only in the window: a screenshot's input is its script.
    const Uint32 subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | (screenshot ? 0u : Uint32{SDL_INIT_GAMECONTROLLER});
    if (SDL_Init(subsystems) != 0) {
        if (!screenshot) {
            report(std::string("cannot start the display: ") + SDL_GetError());
            return false;
        }
        // No display at all: screenshots still work on an off-screen window.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            report(std::string("cannot start the display: ") + SDL_GetError());
            return false;
        }
    }
    _sdlStarted = true;

    if (_app) {
        const vellmoor::SurfaceAttributes surface = _app->initSurfaceAttributes();
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, surface.red);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, surface.green);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, surface.blue);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, surface.alpha);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, surface.depth);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, surface.stencil);
    }

    // The window carries the name the application gives its view. Screenshots
    // draw in software unless --renderer says otherwise.
    DesktopWindow::Request request;
    request.title = vellmoor::AppDelegate::_viewName;
    request.width = _options.width;
    request.height = _options.height;
    request.fullscreen = _options.fullscreen && !screenshot;
    request.renderer =
        screenshot && _options.renderer == RendererChoice::Automatic ? RendererChoice::Software : _options.renderer;
    request.vsync = !screenshot;
    std::string why;
    _view = DesktopWindow::open(request, why);
    if (!_view) {
        report(why);
        return false;
    }
    _window = _view->window();
    _display = &_view->display();
    _renderer = &_display->renderer();
    _renderer->setOverlay([this](engine::Renderer& renderer) {
        if (!_debugBoxes) return;
        if (engine::Scene* scene = engine::Director::getInstance().getRunningScene()) {
            drawSkeletonBoxes(*scene, renderer);
        }
    });
    return true;
}

bool DesktopApp::bootEngine()
{
    const bool screenshot = !_options.screenshot.empty();
    std::string content = _options.contentDir;
    if (content.empty()) content = findContentFolder(programFolder());
    std::error_code error;
    if (content.empty() || !std::filesystem::is_directory(content, error)) {
        report(content.empty() ? "cannot find the content folder (give it with --content DIR)"
                               : "no content folder at " + content);
        return false;
    }

    engine::FileUtils& files = engine::FileUtils::shared();
    files.setResourceRoot(content);
    std::string data = _options.dataDir;
    if (data.empty() && (screenshot || _options.wantsBattleRun())) {
        // Screenshots never touch the player's own save; bot, recorded and
        // replayed battles start from a fresh one, as the simulator's do.
        _temporaryDataDir = vellmoor::makeScratchFolder("vellmoor-shot");
        data = _temporaryDataDir;
    }
    if (!data.empty()) {
        std::filesystem::create_directories(data, error);
        files.setWritablePath(data);
    }
    // The save data is opened here, before anything reads it: a second copy
    // of the game on the same data folder stops rather than play unsaved.
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    const engine::KeyValueStore::OpenResult opened = store.open(engine::KeyValueStore::defaultFilePath());
    if (opened == engine::KeyValueStore::OpenResult::Locked) {
        report("the save data " + store.filePath() +
               " is in use by another running copy of the game: close that one first (or give this one another "
               "folder with --data DIR)");
        return false;
    }
    if (opened == engine::KeyValueStore::OpenResult::Unusable) {
        // The game goes on (and tells the player on screen); nothing is saved.
        for (const engine::StoreNotice& notice : store.peekNotices())
            report("progress cannot be saved: " + notice.detail);
    }

    if (_options.battle.seed) {
        engine::Random::shared().seed(*_options.battle.seed);
    } else if (screenshot) {
        engine::Random::shared().seed(_screenshotSeed);
    }

    if (!screenshot) {
        // Screenshot runs keep the headless backend: sound then follows the
        // fixed frame time, so the same run gives the same picture.
        if (std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::open()) {
            _mixer = mixer.get();
            engine::AudioEngine::shared().setBackend(std::move(mixer));
        } else {
            report("no sound device; playing silently");
        }
    }

    vellmoor::FrontendBoot::installAtlasPageTextures();
    engine::Director& director = engine::Director::getInstance();
    director.setRenderer(_renderer);
    _engineBooted = true;
    refreshFrameSize(true);
    return true;
}

bool DesktopApp::startGame()
{
    std::optional<vellmoor::Replay> replay;
    if (!_options.replay.empty()) {
        std::string why;
        replay = vellmoor::loadReplay(_options.replay, why);
        if (!replay) {
            report(why);
            return false;
        }
        _options.battle = replay->selection;
        _options.dt = replay->dt;
        _options.debugKeys = replay->debugKeys;
    }
    if (_options.showcase) return startShowcase();
    // A battle run's seed is named in its summary and recording: one is always chosen.
    if (_options.wantsBattleRun() && !_options.battle.seed) _options.battle.seed = _screenshotSeed;
    // The game opens on its start screen; battle options (and the bot) open a
    // battle straight away instead, for testing. The desktop's adverts are the
    // simulated overlay, its analytics a JSON-lines file.
    const bool openBattle = _options.wantsBattle() || _options.wantsBattleRun();
    std::string why;
    if (!vellmoor::FrontendBoot::launch(*_app, _options.debugKeys, openBattle ? &_options.battle : nullptr, _battle,
                                        why)) {
        report(why);
        return false;
    }
    if (_battle && _options.wantsBattleRun()) {
        vellmoor::BattleRun::Options run =
            vellmoor::FrontendBoot::runOptions(_options.battle, _options.dt, _screenshotSeed);
        run.bot = _options.bot;
        run.replay = std::move(replay);
        run.record = !_options.record.empty();
        run.debugKeys = _options.debugKeys;
        _run = std::make_unique<vellmoor::BattleRun>(_battle, std::move(run));
    }
    return true;
}

bool DesktopApp::startShowcase()
{
    try {
        engine::Director& director = engine::Director::getInstance();
        engine::FileUtils::shared().setSearchPaths(vellmoor::AppDelegate::getSearchPaths());
        const engine::Size frame = director.getFrameSize();
        director.setDesignResolutionSize(vellmoor::AppDelegate::_designWidth, vellmoor::AppDelegate::_designHeight,
                                         vellmoor::AppDelegate::chooseResolutionPolicy(frame));
        director.runWithScene(createShowcaseScene().get());
        director.startAnimation();
    } catch (const std::exception& e) {
        report(e.what());
        return false;
    }
    return true;
}

void DesktopApp::runInteractive()
{
    engine::Director& director = engine::Director::getInstance();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    // The player quitting (Director::end) closes the window like its close box.
    while (!_quit && !director.isEndRequested()) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event)) handleEvent(event);
        if (_quit || director.isEndRequested()) break;

        if (_inBackground || !director.isAnimationRunning()) {
            // Nothing runs while the frame loop is stopped; wake for events.
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = std::min(static_cast<float>(static_cast<double>(now - last) / frequency), _maxFrameStep);
        last = now;
        step(dt);
        _display->present();

        // Pace to the frame interval (vsync, when there is one, has already waited).
        const double interval = director.getAnimationInterval();
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
        if (spent < interval) {
            const auto ms = static_cast<Uint32>((interval - spent) * 1000.0);
            if (ms > 0) SDL_Delay(ms);
        }
    }
}

bool DesktopApp::screenshotFrame(bool present)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Only closing the window counts; input would make the picture depend on the mouse.
        if (event.type == SDL_QUIT) _quit = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            refreshFrameSize();
        }
    }
    if (_quit || engine::Director::getInstance().isEndRequested()) return false;
    // Images loaded in the background arrive at the first frame after they
    // were asked for, not whenever the machine gets to them: the same run
    // gives the same frames however loaded the machine is.
    engine::TextureCache::shared().waitForPendingLoads();
    step(_screenshotStep);
    if (present) _display->present();
    return true;
}

bool DesktopApp::runScript()
{
    ScreenScript script;
    std::string error;
    if (!script.load(_options.script, error)) {
        report(error);
        return false;
    }
    ScreenScript::Host host;
    host.step = [this] { return screenshotFrame(true); };
    host.shot = [this](const std::string& file, const std::vector<std::string>& nodes, std::string& why) {
        // The picture is read before it is shown, like the last one.
        if (!screenshotFrame(false)) {
            why = "closed before the screenshot was taken";
            return false;
        }
        // The probe of a scripted picture holds only what the line names: the
        // screens under a pop-up are dimmed on purpose.
        const bool written = writeShot(file, file + ".probe", nodes, why, true);
        _display->present();
        return written;
    };
    if (!script.run(host, error)) {
        report(error);
        return false;
    }
    return true;
}

int DesktopApp::runShotFrames()
{
    int framesRun = 0;
    const int every = _options.probeEvery;
    if (every > 0 && !writeProbe(_options.probe, {})) {
        report("cannot write " + _options.probe);
        return -1;
    }
    for (int i = 0; i < _options.frames; ++i, ++framesRun) {
        if (_options.untilOutcome && _outcomeReported) break;
        // The player quit: the last frame shown is the last picture.
        if (engine::Director::getInstance().isEndRequested()) break;
        const bool last = i + 1 == _options.frames;
        // Probing every few frames needs places, not pictures: only the last frame is drawn.
        _renderer->setSkipping(every > 0 && !last);
        if (!screenshotFrame(!last)) {
            report("closed before the screenshot was taken");
            return -1;
        }
        if (every > 0 && !last && (i + 1) % every == 0) {
            engine::Scene* scene = engine::Director::getInstance().getRunningScene();
            if (scene != nullptr &&
                !writeProbe(_options.probe,
                            probeScene(*scene, _renderer->mapping(), _options.probeNodes, _options.probeImages, false),
                            i + 1)) {
                report("cannot write " + _options.probe);
                return -1;
            }
        }
    }
    _renderer->setSkipping(false);
    // The last picture's probe closes the file of every few frames' probes.
    if (every > 0) _lastProbeBlock = framesRun;
    return framesRun;
}

int DesktopApp::runScreenshot()
{
    if (!_options.script.empty() && !runScript()) return 1;
    const int framesRun = runShotFrames();
    if (framesRun < 0) return 1;
    std::string error;
    if (!writeShot(_options.screenshot, _options.probe, _options.probeNodes, error)) {
        report(error);
        return 1;
    }
    _display->present();
    std::printf("vellmoor: wrote %s (%d x %d, %d frames)\n", _options.screenshot.c_str(), _outputWidth, _outputHeight,
                framesRun);
    return 0;
}

bool DesktopApp::writeShot(const std::string& png, const std::string& probe, const std::vector<std::string>& nodes,
                           std::string& error, bool onlyNamed)
{
    std::vector<std::uint8_t> pixels;
    if (!_display->readPixels(pixels, _outputWidth, _outputHeight, error)) return false;
    // The window has no transparency: what is shown is opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    if (!writePng(png, _outputWidth, _outputHeight, pixels)) {
        error = "cannot write " + png;
        return false;
    }
    if (_options.probeLayout) {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        const std::vector<LayoutEntry> layout =
            scene ? probeLayout(*scene, _renderer->mapping(), _outputWidth, _outputHeight) : std::vector<LayoutEntry>();
        if (!writeLayout(png + ".layout", layout)) {
            error = "cannot write " + png + ".layout";
            return false;
        }
    }
    if (!probe.empty()) {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        std::vector<ProbeEntry> entries =
            scene ? probeScene(*scene, _renderer->mapping(), nodes, _options.probeImages) : std::vector<ProbeEntry>();
        if (onlyNamed) {
            std::erase_if(entries, [&nodes](const ProbeEntry& e) {
                return std::find(nodes.begin(), nodes.end(), e.name) == nodes.end();
            });
        }
        if (!writeProbe(probe, entries, onlyNamed ? -1 : _lastProbeBlock)) {
            error = "cannot write " + probe;
            return false;
        }
    }
    return true;
}

void DesktopApp::shutdown()
{
    if (_engineBooted) {
        // The application's last moment, then the scenes and what they hold.
        if (_run && !_outcomeReported) writeRecording();  // closed before the outcome
        _run.reset();
        _battle.reset();
        _app.reset();
        vellmoor::FrontendBoot::shutDownEngine();
        _mixer = nullptr;
        _engineBooted = false;
    }
    _app.reset();
    _gamepad.closeAll();
    _renderer = nullptr;
    _display = nullptr;
    _window = nullptr;
    _view.reset();
#if !defined(__SANITIZE_ADDRESS__)
    // Under the leak checker SDL stays up: SDL_Quit unloads the X11 and
    // D-Bus libraries it opened, and their own lasting allocations would then
    // be reported as ours. The process ends right after this either way.
    if (_sdlStarted) SDL_Quit();
#endif
    _sdlStarted = false;
    if (!_temporaryDataDir.empty()) {
        std::error_code error;
        std::filesystem::remove_all(_temporaryDataDir, error);
        _temporaryDataDir.clear();
    }
}

void DesktopApp::prepareFrame()
{
    const engine::Director& director = engine::Director::getInstance();
    _display->prepareFrame(FrameMapping::fromViewport(director.getViewport(), director.getScaleX(),
                                                      director.getScaleY(), static_cast<float>(_outputHeight)),
                           _outputWidth, _outputHeight);
}

void DesktopApp::drawFrame(float dt)
{
    engine::Director& director = engine::Director::getInstance();
    prepareFrame();
    if (!director.getRunningScene()) {
        // Nothing to draw yet: keep the window clean.
        _renderer->beginFrame(director.getWinSize());
        _renderer->endFrame();
    }
    director.mainLoop(dt);
}

void DesktopApp::step(float dt)
{
    if (_run && !_run->isOver()) {
        _run->beforeFrame();
        drawFrame(_run->getDt());
        _run->afterFrame();
        if (_run->isOver()) reportOutcome();
        return;
    }
    drawFrame(dt);
}

void DesktopApp::reportOutcome()
{
    if (_outcomeReported) return;
    _outcomeReported = true;
    std::printf("%s\n", vellmoor::formatSummary(_run->getSummary(), false).c_str());
    std::fflush(stdout);
    writeRecording();
}

void DesktopApp::writeRecording()
{
    if (!_run || _options.record.empty()) return;
    std::string why;
    if (!vellmoor::saveReplay(_options.record, _run->getRecording(), why)) report(why);
}

void DesktopApp::refreshFrameSize(bool force)
{
    int width = 0;
    int height = 0;
    if (!_display->outputSize(width, height) || width <= 0 || height <= 0) return;
    if (!force && width == _outputWidth && height == _outputHeight) return;
    _outputWidth = width;
    _outputHeight = height;
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(static_cast<float>(width), static_cast<float>(height));
    if (!force) {
        // The screen-fit rule follows the window's new shape.
        const engine::Size design = director.getDesignResolutionSize();
        director.setDesignResolutionSize(design.width, design.height,
                                         vellmoor::AppDelegate::chooseResolutionPolicy(director.getFrameSize()));
    }
}

engine::Vector2 DesktopApp::toDesign(int windowX, int windowY) const
{
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    // Window points to output pixels (they differ on high-density screens).
    const float px = static_cast<float>(windowX) * _outputWidth / std::max(windowWidth, 1);
    const float py = static_cast<float>(windowY) * _outputHeight / std::max(windowHeight, 1);
    return engine::Director::getInstance().convertFrameToDesign(engine::Vector2(px, py));
}

bool DesktopApp::insideWindow(int windowX, int windowY) const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    return windowX >= 0 && windowY >= 0 && windowX < width && windowY < height;
}

void DesktopApp::cancelTouch()
{
    if (!_touchDown) return;
    _touchDown = false;
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    engine::Director::getInstance().getEventDispatcher().handleTouchCancelled(_mouseTouchId, toDesign(x, y));
}

void DesktopApp::releaseHeldKeys()
{
    _fingers.cancelAll();
    _gamepad.releaseAll();
    const std::set<engine::KeyCode> held = std::move(_heldKeys);
    _heldKeys.clear();
    for (engine::KeyCode key : held) engine::Director::getInstance().getEventDispatcher().handleKeyReleased(key);
}

void DesktopApp::handleEvent(const SDL_Event& event)
{
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    // A replay's battle hears only the replay until its outcome.
    const bool replaying = _run && !_options.replay.empty() && !_run->isOver();
    if (replaying && (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                      event.type == SDL_MOUSEMOTION || event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)) {
        return;
    }
    if (replaying && (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP ||
                      event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_CONTROLLERAXISMOTION)) {
        return;
    }
    if (!_inBackground) {
        const FingerTouches::ToDesign toDesign = [](float x, float y, void*) {
            return engine::Director::getInstance().convertFrameToDesign(engine::Vector2(x, y));
        };
        if (_fingers.handle(event, _outputWidth, _outputHeight, toDesign, nullptr)) return;
        if (_gamepad.handle(event)) return;
    }
    // A touch screen's fingers come as fingers above; SDL's mouse copy of them is left out.
    if ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
        event.button.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    if (event.type == SDL_MOUSEMOTION && event.motion.which == SDL_TOUCH_MOUSEID) return;
    switch (event.type) {
        case SDL_QUIT: _quit = true; break;
        case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !_touchDown && !_inBackground) {
                _touchDown = true;
                events.handleTouchBegan(_mouseTouchId, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (_touchDown) {
                if (!insideWindow(event.motion.x, event.motion.y)) {
                    cancelTouch();
                } else {
                    events.handleTouchMoved(_mouseTouchId, toDesign(event.motion.x, event.motion.y));
                }
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && _touchDown) {
                _touchDown = false;
                events.handleTouchEnded(_mouseTouchId, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_KEYDOWN: handleKey(event.key, true); break;
        case SDL_KEYUP: handleKey(event.key, false); break;
        default: break;
    }
}

void DesktopApp::handleKey(const SDL_KeyboardEvent& event, bool pressed)
{
    if (event.repeat) return;
    const SDL_Keycode sym = event.keysym.sym;
    if (pressed && sym == SDLK_F1) _debugBoxes = !_debugBoxes;
    if (pressed && sym == SDLK_F11) toggleFullscreen();
    const engine::KeyCode key = toEngineKey(sym);
    if (key == engine::KeyCode::None || _inBackground) return;
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    if (pressed) {
        if (!_heldKeys.insert(key).second) return;  // the other Shift, Enter, ... of a held key
        events.handleKeyPressed(key);
    } else {
        if (_heldKeys.erase(key) == 0) return;
        events.handleKeyReleased(key);
    }
}

void DesktopApp::handleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: refreshFrameSize(); break;
        case SDL_WINDOWEVENT_LEAVE: cancelTouch(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys released elsewhere never reach us: let go of them now.
            cancelTouch();
            releaseHeldKeys();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: enterBackground(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: enterForeground(); break;
        default: break;
    }
}

void DesktopApp::enterBackground()
{
    if (_inBackground) return;
    _inBackground = true;
    cancelTouch();
    releaseHeldKeys();
    if (_app) {
        _app->applicationDidEnterBackground();
    } else {
        engine::Director::getInstance().stopAnimation();
    }
    if (_mixer) _mixer->setSuspended(true);
}

void DesktopApp::enterForeground()
{
    if (!_inBackground) return;
    _inBackground = false;
    if (_mixer) _mixer->setSuspended(false);
    if (_app) {
        _app->applicationWillEnterForeground();
    } else {
        engine::Director::getInstance().startAnimation();
    }
}

void DesktopApp::toggleFullscreen()
{
    const bool fullscreen = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    refreshFrameSize();
}

}  // namespace desktop
