#pragma once

#include <memory>
#include <vector>

#include "engine/base/BoxRect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vector2.h"
#include "engine/scene/NodeServices.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Node;
class NullRenderer;
class Renderer;
class Scene;
class Scheduler;

// How the design resolution fits the frame (window / device pixels).
enum class ResolutionPolicy {
    ExactFit = 0,     // stretch both ways
    NoBorder = 1,     // fill the frame, cropping the design
    ShowAll = 2,      // whole design visible, letterboxed
    FixedHeight = 3,  // design height kept, width follows the frame's ratio
    FixedWidth = 4,   // design width kept, height follows the frame's ratio
};

// Runs the frames: one mainLoop(dt) per frame, with a fixed dt in tests and the
// simulator. Owns the scheduler, the action manager and the event dispatcher,
// and is the nodes' services: it installs itself as the program starts.
class Director : public NodeServices {
public:
    static Director& getInstance();

    // One frame: main-thread queue, scheduler (actions, updates, timers) with
    // dt x time scale, audio, a pending scene change, drawing (skipped when the
    // renderer draws nothing, as headless runs), then the release of the nodes
    // removed during the frame.
    void mainLoop(float dt);

    void runWithScene(Scene* scene);
    // Takes effect in the next mainLoop, before drawing.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const override { return _runningScene.get(); }

    void setTimeScale(float scale);
    float getTimeScale() const;

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return _frameSize; }
    Size getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // The design size after the policy.
    Size getWinSize() const override { return _winSize; }
    Size getVisibleSize() const override { return _visibleSize; }
    Vector2 getVisibleOrigin() const { return _visibleOrigin; }
    // Design to frame scale.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Where the window's design area lands in the frame (pixels, y up from the bottom).
    BoxRect getViewport() const;
    // Frame pixels (y down from the top) to design coordinates (y up).
    Vector2 convertFrameToDesign(const Vector2& framePixel) const;
    Vector2 convertToGL(const Vector2& framePixel) const { return convertFrameToDesign(framePixel); }

    // The frame loop's switch and pace, kept for whoever drives mainLoop (the
    // desktop frontend calls it only while the loop runs); mainLoop itself
    // always runs the frame it is asked for, so tests and tools can drive it.
    void setAnimationInterval(float seconds) { _animationInterval = seconds; }
    float getAnimationInterval() const { return _animationInterval; }
    void startAnimation() { _animating = true; }
    void stopAnimation() { _animating = false; }
    bool isAnimationRunning() const { return _animating; }
    // Asks for the end of the run (the player quit): the frame loop stops and
    // whoever owns it closes the window and leaves. Only reset() takes it back.
    void end()
    {
        _endRequested = true;
        _animating = false;
    }
    bool isEndRequested() const { return _endRequested; }

    Scheduler& getScheduler() override { return *_scheduler; }
    ActionManager& getActionManager() override { return *_actionManager; }
    EventDispatcher& getEventDispatcher() override { return *_eventDispatcher; }

    // nullptr: draw nothing. The director does not own the renderer.
    void setRenderer(Renderer* renderer);
    Renderer& getRenderer();
    unsigned long long getTotalFrames() const { return _totalFrames; }
    // dt of the last frame, before the time scale.
    float getDeltaTime() const { return _deltaTime; }
    bool isInFrame() const { return _inFrame; }

    // Keeps a removed node alive until the end of the frame.
    void deferRelease(Node* node) override;
    std::size_t deferredCount() const { return _deferred.size(); }
    // Lets go of the nodes kept since they were removed (mainLoop does it at
    // the end of every frame; for code that steps the scheduler itself).
    void releaseDeferred();

    // Tears everything down: scenes, timers, actions, listeners, queued
    // functions and deferred nodes; restores the default resolution, time
    // scale and frame loop settings.
    void reset();

private:
    Director();
    ~Director() = delete;
    void updateResolution();
    void setNextScene();

    // A node's timers, updates and actions, handed on to the parts.
    void scheduleUpdate(Node* target, int priority, bool paused) override;
    void unscheduleUpdate(Node* target) override;
    void schedule(std::function<void(float)> callback, Node* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key) override;
    void unschedule(const std::string& key, Node* target) override;
    bool isScheduled(const std::string& key, const Node* target) const override;
    void unscheduleAllForTarget(Node* target) override;
    void addAction(Action* action, Node* target, bool paused) override;
    void removeAction(Action* action) override;
    void removeAllActionsFromTarget(Node* target, bool stopActions) override;
    void removeActionByTag(int tag, Node* target) override;
    void removeAllActionsByTag(int tag, Node* target) override;
    Action* getActionByTag(int tag, const Node* target) const override;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const override;
    void pauseTarget(Node* target) override;
    void resumeTarget(Node* target) override;
    void removeEventListenersForTarget(Node* target) override;

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<NullRenderer> _nullRenderer;
    Renderer* _renderer = nullptr;

    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    std::vector<RefPtr<Node>> _deferred;
    std::vector<RefPtr<Node>> _releasing;

    Size _designSize{1280.0f, 720.0f};
    Size _frameSize{1280.0f, 720.0f};
    ResolutionPolicy _policy = ResolutionPolicy::ShowAll;
    Size _winSize{1280.0f, 720.0f};
    Size _visibleSize{1280.0f, 720.0f};
    Vector2 _visibleOrigin;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;

    float _animationInterval = 1.0f / 60.0f;
    bool _animating = true;
    bool _endRequested = false;
    bool _inFrame = false;
    unsigned long long _totalFrames = 0;
    float _deltaTime = 0.0f;
};

}  // namespace engine
