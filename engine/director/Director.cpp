/*
 * Runs the game frame by frame and hands the nodes' requests on to the scheduler, action manager
 * and event dispatcher it owns. Scene changes wait in _nextScene and removed nodes in _deferred
 * until mainLoop reaches the step that handles them, so code running inside a frame keeps the
 * objects it is working on. The resolution setters end in updateResolution, which derives the
 * scales, window size and visible area that getViewport and convertFrameToDesign then rely on.
 */
#include "engine/director/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

// schedule passes a node's repeat count on unchanged, so both constants need the same value.
static_assert(Node::RepeatForever == Scheduler::RepeatForever);

Director& Director::getInstance()
{
    // Never destroyed: nodes held by other process-wide objects may outlive
    // every static destructor and still reach the director from theirs.
    static Director* instance = new Director();
    return *instance;
}

namespace {

// Made as the program starts, so that the first node made finds its services
// installed, whoever makes it.
[[maybe_unused]] const Director& _started = Director::getInstance();

}  // namespace

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()),
      _nullRenderer(std::make_unique<NullRenderer>())
{
    _scheduler->setActionManager(_actionManager.get());
    updateResolution();
    // Installed last, so whoever reaches the services finds the parts made and the resolution
    // worked out.
    NodeServices::install(this);
}

void Director::scheduleUpdate(Node* target, int priority, bool paused)
{
    _scheduler->scheduleUpdate(target, priority, paused);
}

void Director::unscheduleUpdate(Node* target) { _scheduler->unscheduleUpdate(target); }

void Director::schedule(std::function<void(float)> callback, Node* target, float interval, unsigned repeat, float delay,
                        bool paused, const std::string& key)
{
    _scheduler->schedule(std::move(callback), target, interval, repeat, delay, paused, key);
}

void Director::unschedule(const std::string& key, Node* target) { _scheduler->unschedule(key, target); }

bool Director::isScheduled(const std::string& key, const Node* target) const
{
    return _scheduler->isScheduled(key, target);
}

void Director::unscheduleAllForTarget(Node* target) { _scheduler->unscheduleAllForTarget(target); }

void Director::addAction(Action* action, Node* target, bool paused)
{
    _actionManager->addAction(action, target, paused);
}

void Director::removeAction(Action* action) { _actionManager->removeAction(action); }

void Director::removeAllActionsFromTarget(Node* target, bool stopActions)
{
    _actionManager->removeAllActionsFromTarget(target, stopActions);
}

void Director::removeActionByTag(int tag, Node* target) { _actionManager->removeActionByTag(tag, target); }

void Director::removeAllActionsByTag(int tag, Node* target) { _actionManager->removeAllActionsByTag(tag, target); }

Action* Director::getActionByTag(int tag, const Node* target) const
{
    return _actionManager->getActionByTag(tag, target);
}

std::size_t Director::getNumberOfRunningActionsInTarget(const Node* target) const
{
    return _actionManager->getNumberOfRunningActionsInTarget(target);
}

// Timers and actions are halted separately. The event dispatcher is not told, as its canFire asks
// the node itself whether it is paused.
void Director::pauseTarget(Node* target)
{
    _scheduler->pauseTarget(target);
    _actionManager->pauseTarget(target);
}

void Director::resumeTarget(Node* target)
{
    _scheduler->resumeTarget(target);
    _actionManager->resumeTarget(target);
}

void Director::removeEventListenersForTarget(Node* target) { _eventDispatcher->removeEventListenersForTarget(target); }

void Director::mainLoop(float dt)
{
    _inFrame = true;
    _deltaTime = dt;
    _scheduler->update(dt);
    AudioEngine::shared().update(dt);
    // After the scheduler, so a scene change asked for by a timer or action shows in this same
    // frame's drawing.
    if (_nextScene) setNextScene();
    Renderer& renderer = getRenderer();
    // A renderer that draws nothing (headless runs) needs no walk of the tree.
    if (_runningScene && renderer.drawsAnything()) {
        renderer.beginFrame(_winSize);
        _runningScene->visit(renderer, AffineTransform::identity(), 255, ColorRGB::white());
        renderer.endFrame();
    }
    ++_totalFrames;
    _inFrame = false;
    releaseDeferred();
}

// The first scene starts at once, inside this call; with one already running the request becomes a
// replacement. _runningScene is set before onEnter, so code called from there already finds the
// scene through getRunningScene.
void Director::runWithScene(Scene* scene)
{
    if (!scene) return;
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    _runningScene = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    // A second request before the swap overwrites the first, so the last scene asked for wins.
    _nextScene = scene;
}

void Director::setNextScene()
{
    RefPtr<Scene> next = std::move(_nextScene);
    RefPtr<Scene> old = std::move(_runningScene);
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
        // Keeps the old scene alive past this function, until releaseDeferred at the end of the
        // frame.
        deferRelease(old.get());
    }
    _runningScene = next;
    if (!next->isRunning()) next->onEnter();
}

void Director::setTimeScale(float scale) { _scheduler->setTimeScale(scale); }

float Director::getTimeScale() const { return _scheduler->getTimeScale(); }

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    // A zero or negative side is refused together with the policy, because updateResolution
    // divides by these sizes.
    if (width <= 0.0f || height <= 0.0f) return;
    _designSize = Size(width, height);
    _policy = policy;
    updateResolution();
}

void Director::setFrameSize(float width, float height)
{
    if (width <= 0.0f || height <= 0.0f) return;
    _frameSize = Size(width, height);
    updateResolution();
}

// Example: a 1280 x 720 design in a 1600 x 1200 frame gives sx = 1.25 and sy = 1.667. ShowAll
// scales by 1.25 and NoBorder by 1.667; FixedHeight scales by 1.667 and narrows the window to 960
// x 720; FixedWidth scales by 1.25 and raises it to 1280 x 960.
void Director::updateResolution()
{
    const float sx = _frameSize.width / _designSize.width;
    const float sy = _frameSize.height / _designSize.height;
    _winSize = _designSize;
    switch (_policy) {
        case ResolutionPolicy::ExactFit:
            _scaleX = sx;
            _scaleY = sy;
            break;
        case ResolutionPolicy::NoBorder: _scaleX = _scaleY = std::max(sx, sy); break;
        case ResolutionPolicy::ShowAll: _scaleX = _scaleY = std::min(sx, sy); break;
        case ResolutionPolicy::FixedHeight:
            _scaleX = _scaleY = sy;
            _winSize.width = _frameSize.width / sy;
            break;
        case ResolutionPolicy::FixedWidth:
            _scaleX = _scaleY = sx;
            _winSize.height = _frameSize.height / sx;
            break;
    }
    // Only NoBorder hides part of the window. In the example above 960 x 720 of it stays visible,
    // starting at (160, 0).
    if (_policy == ResolutionPolicy::NoBorder) {
        _visibleSize = Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
        _visibleOrigin =
            Vector2((_winSize.width - _visibleSize.width) * 0.5f, (_winSize.height - _visibleSize.height) * 0.5f);
    } else {
        _visibleSize = _winSize;
        _visibleOrigin = Vector2();
    }
}

// Centres the scaled window in the frame. ShowAll in the example gives 1600 x 900 at (0, 150);
// under NoBorder the origin can be negative, as the window is larger than the frame.
BoxRect Director::getViewport() const
{
    const float w = _winSize.width * _scaleX;
    const float h = _winSize.height * _scaleY;
    return BoxRect((_frameSize.width - w) * 0.5f, (_frameSize.height - h) * 0.5f, w, h);
}

Vector2 Director::convertFrameToDesign(const Vector2& framePixel) const
{
    const BoxRect viewport = getViewport();
    // Flipped first, since the viewport is measured from the bottom. In the ShowAll example pixel
    // (800, 150) becomes y 1050, then (640, 720), the middle of the design's top edge.
    const float yUp = _frameSize.height - framePixel.y;
    return Vector2((framePixel.x - viewport.x) / _scaleX, (yUp - viewport.y) / _scaleY);
}

void Director::setRenderer(Renderer* renderer) { _renderer = renderer; }

Renderer& Director::getRenderer() { return _renderer ? *_renderer : *_nullRenderer; }

void Director::deferRelease(Node* node)
{
    if (node) _deferred.emplace_back(node);
}

void Director::releaseDeferred()
{
    // Destructors may remove (and so defer) more nodes.
    while (!_deferred.empty()) {
        // Destructors add to _deferred while _releasing is being cleared, so the list being
        // destroyed is not the one that grows.
        _releasing.swap(_deferred);
        _releasing.clear();
    }
}

// The scene leaves first, while its timers, actions and listeners still exist; the managers are
// emptied only after that.
void Director::reset()
{
    _nextScene.reset();
    if (_runningScene) {
        RefPtr<Scene> old = std::move(_runningScene);
        if (old->isRunning()) old->onExit();
        old->cleanup();
        deferRelease(old.get());
    }
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _scheduler->clearQueuedFunctions();
    _scheduler->setTimeScale(1.0f);
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    releaseDeferred();
    // Anything released above may have left work behind in its destructor.
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _scheduler->clearQueuedFunctions();
    _eventDispatcher->removeAllEventListeners();
    _renderer = nullptr;
    _designSize = Size(1280.0f, 720.0f);
    _frameSize = Size(1280.0f, 720.0f);
    _policy = ResolutionPolicy::ShowAll;
    updateResolution();
    _animationInterval = 1.0f / 60.0f;
    _animating = true;
    _endRequested = false;
    _inFrame = false;
    _totalFrames = 0;
    _deltaTime = 0.0f;
}

}  // namespace engine
