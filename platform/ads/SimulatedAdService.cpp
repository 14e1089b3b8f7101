/*
 * Plays the part of an advertising service inside the game's own window. The service and the
 * adverts it makes work on one Core, which holds the settings, the delayed work and the single
 * full-screen advert that can be up at a time. Initialisations and loads have their result decided
 * at the call and delivered later by the Core's tick, while shows and hides answer at once. An
 * advert must be initialised, then loaded, then shown, and the service itself must be started
 * before an advert's initialisation can succeed.
 */
#include "platform/ads/SimulatedAdService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/text/Label.h"
#include "platform/ads/AdListeners.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/BannerAd.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedVideoAd.h"
#include "platform/settings/PlatformSettings.h"

namespace platform {

// The failure switches are not read from the settings: they keep their defaults until changed
// through the service's config().
SimulatedAdConfig SimulatedAdConfig::fromSettings(const PlatformSettings& settings)
{
    SimulatedAdConfig config;
    config.loadDelay = settings.simulatedLoadDelay;
    config.videoDuration = settings.simulatedVideoDuration;
    config.interstitialDelay = settings.simulatedInterstitialDelay;
    config.rewardAmount = settings.simulatedRewardAmount;
    config.rewardType = settings.simulatedRewardType;
    return config;
}

namespace {

using Completion = std::function<void(const RequestResult&)>;

// Names the Core's tick in the scheduler; together with the ticker node it identifies the entry to
// look up or remove.
constexpr const char* _tickKey = "simulatedAdverts";

RequestResult pending() { return {RequestStatus::Pending, 0, ""}; }
RequestResult success() { return {RequestStatus::Succeeded, 0, ""}; }
RequestResult failure(int code, const std::string& message) { return {RequestStatus::Failed, code, message}; }

// Error codes of the simulated service.
constexpr int _errorNoFill = 3;
// Also given when the configuration makes an initialisation fail.
constexpr int _errorNotInitialized = 1;
constexpr int _errorNotLoaded = 4;
constexpr int _errorAlreadyShowing = 5;

// What every advert keeps: the last result of each request kind.
struct AdvertState {
    RequestResult initialize;
    RequestResult load;
    RequestResult show;
    RequestResult hide;
    PresentationState presentation = PresentationState::Hidden;
};

}  // namespace

// The service's clock, its adverts' timers and the advert on screen.
struct SimulatedAdService::Core : std::enable_shared_from_this<SimulatedAdService::Core> {
    // Delayed work: remaining is in seconds and is counted down by tick().
    struct Task {
        float remaining;
        std::function<void()> run;
    };

    // The full-screen advert on screen.
    struct Showing {
        bool rewarded = false;
        // For a rewarded video the seconds until it pays, for an interstitial the seconds until it
        // can be closed.
        float duration = 0.0f;
        float elapsed = 0.0f;
        // Keeps the reward to one payment, whether the clock or finishWatching() gets there first.
        bool paid = false;
        std::function<void()> pay;
        std::function<void()> hidden;
        engine::RefPtr<AdOverlay> overlay;
    };

    SimulatedAdConfig config;
    std::string applicationId;
    bool initialized = false;
    std::vector<Task> tasks;
    // Not added to a scene; it serves as this Core's own target in the scheduler, so the tick does
    // not depend on which scene is running.
    engine::RefPtr<engine::Node> ticker = engine::Node::create();
    // Set exactly while a full-screen advert is up, of either kind; this is what makes a second
    // show fail.
    std::unique_ptr<Showing> showing;
    engine::RefPtr<engine::Node> bannerStrip;
    // Counts loads that got as far as nextLoadResult(), failed ones included; a load refused for
    // want of initialisation is not counted.
    int loads = 0;

    // Clears away the tick and the nodes left in a scene. An advert still up is dropped without
    // its hidden callback.
    ~Core()
    {
        engine::Director::getInstance().getScheduler().unschedule(_tickKey, ticker.get());
        if (showing && showing->overlay) showing->overlay->removeFromParent();
        if (bannerStrip) bannerStrip->removeFromParent();
    }

    // Starts the tick on first need and leaves it running until the Core goes. The scheduled
    // function holds a weak pointer, because a strong one would let the scheduler keep the Core
    // alive. weak_from_this() needs an owning shared_ptr, so this cannot be called while the Core
    // is being constructed.
    void ensureTicking()
    {
        engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
        if (scheduler.isScheduled(_tickKey, ticker.get())) return;
        std::weak_ptr<Core> weak = weak_from_this();
        scheduler.schedule(
            [weak](float) {
                if (auto core = weak.lock()) core->tick(engine::Director::getInstance().getDeltaTime());
            },
            ticker.get(), 0.0f, engine::Scheduler::RepeatForever, 0.0f, false, _tickKey);
    }

    // Runs fn after seconds of frames (at the earliest during the next frame).
    void after(float seconds, std::function<void()> fn)
    {
        // Even a zero delay goes through the list, so a callback does not run inside the call that
        // asked for it.
        tasks.push_back({std::max(0.0f, seconds), std::move(fn)});
        ensureTicking();
    }

    // Counts down the delayed work, runs what is due in the order it was asked for, then moves the
    // advert's clock. With frames of 0.4 s a delay of 1 s goes 0.6, 0.2, -0.2 and runs on the
    // third. An advert shown by one of these callbacks has this frame's dt added to its clock at
    // once.
    void tick(float dt)
    {
        // Work due this frame; work it adds waits for the next one.
        std::vector<Task> current;
        // Emptying the list first lets unfinished tasks and those added by callbacks be appended
        // to it while the old ones are walked.
        current.swap(tasks);
        std::vector<std::function<void()>> due;
        for (Task& task : current) {
            task.remaining -= dt;
            if (task.remaining <= 0.0f) {
                due.push_back(std::move(task.run));
            } else {
                tasks.push_back(std::move(task));
            }
        }
        for (auto& fn : due) fn();
        if (showing) {
            showing->elapsed += dt;
            // Comes last because the reward callback reaches game code, which may change what is
            // showing.
            if (showing->rewarded && !showing->paid && showing->elapsed >= showing->duration) payReward();
        }
    }

    // The result of a load started now.
    RequestResult nextLoadResult(bool video = false)
    {
        // Failures set for videos are used up before the general ones. With failingVideoLoads and
        // failingLoads both 1, the first two video loads fail and the third succeeds. Since the
        // counters drop here, call this exactly once for each load.
        ++loads;
        if (video && config.failingVideoLoads > 0) {
            --config.failingVideoLoads;
            return failure(_errorNoFill, config.loadErrorMessage);
        }
        if (config.loadsAlwaysFail) return failure(_errorNoFill, config.loadErrorMessage);
        if (config.failingLoads > 0) {
            --config.failingLoads;
            return failure(_errorNoFill, config.loadErrorMessage);
        }
        return success();
    }

    // Taken when the request is made, so starting the service during the delay does not rescue an
    // initialisation asked for earlier.
    RequestResult nextInitializeResult() const
    {
        if (!initialized) return failure(_errorNotInitialized, "The advertising service is not started");
        if (config.initializationFails) return failure(_errorNotInitialized, "Initialisation failed");
        return success();
    }

    // Zero both when nothing is showing and when the time has run out.
    float timeLeft() const
    {
        if (!showing) return 0.0f;
        return std::max(0.0f, showing->duration - showing->elapsed);
    }

    // A rewarded video can be closed at any moment, giving up a reward not yet paid; an
    // interstitial has to run its time first.
    bool closeable() const { return showing && (showing->rewarded || showing->elapsed >= showing->duration); }

    void payReward()
    {
        if (!showing || !showing->rewarded || showing->paid) return;
        // Marked before the callback, so a listener that comes back here is not paid twice.
        showing->paid = true;
        if (showing->pay) showing->pay();
    }

    // Puts a full-screen advert up and starts its clock. It overwrites the current one without
    // calling its hidden callback, so callers check showing first.
    void present(bool rewarded, std::function<void()> pay, std::function<void()> hidden)
    {
        showing = std::make_unique<Showing>();
        showing->rewarded = rewarded;
        showing->duration = rewarded ? config.videoDuration : config.interstitialDelay;
        showing->pay = std::move(pay);
        showing->hidden = std::move(hidden);
        ensureTicking();
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        // Without a scene the advert runs on unseen: its clock ticks, a video pays, and
        // closeAdvert() or finishWatching() ends it.
        if (!scene) return;
        std::weak_ptr<Core> weak = weak_from_this();
        // The overlay is owned through showing by the Core, so its functions hold the Core weakly;
        // strong pointers would form a cycle and neither would be freed.
        showing->overlay = AdOverlay::create(
            rewarded ? "Rewarded video" : "Advertisement",
            [weak]() -> std::string {
                auto core = weak.lock();
                if (!core || !core->showing) return "";
                if (core->showing->rewarded) {
                    if (core->showing->paid) return "Reward earned - close the video";
                    char text[64];
                    // Rounded up, so 4.2 s left reads 5 and the last second reads 1 rather than 0.
                    std::snprintf(text, sizeof text, "Reward in %d s", static_cast<int>(std::ceil(core->timeLeft())));
                    return text;
                }
                if (core->closeable()) return "Close to go back to the game";
                char text[64];
                std::snprintf(text, sizeof text, "You can close this in %d s",
                              static_cast<int>(std::ceil(core->timeLeft())));
                return text;
            },
            [weak]() {
                auto core = weak.lock();
                return core && core->closeable();
            },
            [weak]() {
                if (auto core = weak.lock()) core->close();
            });
        if (showing->overlay) scene->addChild(showing->overlay.get(), AdOverlay::_zOrder);
    }

    void close()
    {
        if (!showing) return;
        // Taken out of showing before the callback runs, so the listener finds no advert on screen
        // and can show the next one. The local pointer keeps the callback and the overlay alive
        // until this returns.
        std::unique_ptr<Showing> ended = std::move(showing);
        if (ended->overlay) ended->overlay->removeFromParent();
        if (ended->hidden) ended->hidden();
    }

    // Puts the banner strip into the running scene, or does nothing when there is none. The strip
    // is a child of one scene, so after a scene change it has to be asked for again.
    void showBanner()
    {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        if (!scene) return;
        // Asking again in the same scene keeps the strip; one left in another scene is removed and
        // built anew.
        if (bannerStrip && bannerStrip->getParent() == scene) return;
        if (bannerStrip) bannerStrip->removeFromParent();
        const engine::Size win = engine::Director::getInstance().getWinSize();
        // A dark plate with a gold rim and an "AD" tag, like the game's own panels.
        engine::RefPtr<engine::LayerColor> strip =
            engine::LayerColor::create(engine::ColorRGBA(214, 168, 64, 255), 320.0f, 50.0f);
        strip->setName("SimulatedBanner");
        // Centred on the bottom edge: in a window 640 wide the strip starts at 160.
        strip->setPosition((win.width - 320.0f) * 0.5f, 0.0f);
        if (engine::RefPtr<engine::LayerColor> face =
                engine::LayerColor::create(engine::ColorRGBA(22, 30, 50, 255), 314.0f, 44.0f)) {
            // The face is 6 units smaller each way, so an offset of 3 leaves an even rim: 3 + 314
            // + 3 = 320 and 3 + 44 + 3 = 50.
            face->setPosition(3.0f, 3.0f);
            strip->addChild(face.get());
        }
        if (engine::RefPtr<engine::LayerColor> tag =
                engine::LayerColor::create(engine::ColorRGBA(214, 168, 64, 255), 40.0f, 26.0f)) {
            // Centres the tag in the strip's height: 12 + 26 + 12 = 50.
            tag->setPosition(12.0f, 12.0f);
            strip->addChild(tag.get());
            if (engine::RefPtr<engine::Label> ad = engine::Label::createWithSystemFont("AD", "Arial", 18.0f)) {
                ad->setTextColor(engine::ColorRGBA(22, 30, 50, 255));
                // The middle of the 40 by 26 tag.
                ad->setPosition(20.0f, 13.0f);
                tag->addChild(ad.get());
            }
        }
        if (engine::RefPtr<engine::Label> text = engine::Label::createWithSystemFont("Advert", "Arial", 24.0f)) {
            text->setTextColor(engine::ColorRGBA(236, 226, 196, 255));
            text->setPosition(176.0f, 25.0f);
            strip->addChild(text.get());
        }
        // One below the overlay's order, so a full-screen advert covers the banner.
        scene->addChild(strip.get(), AdOverlay::_zOrder - 1);
        bannerStrip = strip;
    }

    void hideBanner()
    {
        if (!bannerStrip) return;
        bannerStrip->removeFromParent();
        // isBannerOnScreen() goes by this pointer, so it must be cleared along with the node.
        bannerStrip = nullptr;
    }
};

namespace {

using Core = SimulatedAdService::Core;

// Completes a request after the load delay.
void finishLater(const std::shared_ptr<Core>& core, const std::shared_ptr<AdvertState>& state,
                 RequestResult AdvertState::*slot, RequestResult result, Completion done, float delay,
                 std::function<void()> onSuccess = {})
{
    // The waiting task does not keep the advert's state alive. Once the advert is destroyed the
    // task finds nothing and ends without calling done, so callers cannot count on a completion
    // after that.
    std::weak_ptr<AdvertState> weak = state;
    core->after(delay, [weak, slot, result, done = std::move(done), onSuccess = std::move(onSuccess)]() {
        auto advert = weak.lock();
        if (!advert) return;
        (*advert).*slot = result;
        // The result is stored before the callbacks run, so one that asks for the last result
        // already sees it.
        if (result.succeeded() && onSuccess) onSuccess();
        if (done) done(result);
    });
}

// A banner advert drawn as the Core's strip. The Core has one strip for the banners made from it,
// so the banner remembers whether it asked for the strip itself.
class SimulatedBanner : public BannerAd {
public:
    explicit SimulatedBanner(std::shared_ptr<Core> core) : _core(std::move(core)) {}
    ~SimulatedBanner() override
    {
        // A banner that is not showing must leave alone a strip another banner put up.
        if (_visible) _core->hideBanner();
    }

    void initialize(AdParent*, const std::string&, AdSize, Completion done) override
    {
        _state->initialize = pending();
        finishLater(_core, _state, &AdvertState::initialize, _core->nextInitializeResult(), std::move(done),
                    _core->config.loadDelay);
    }
    void load(const AdRequest&, Completion done) override
    {
        // An initialisation still pending counts as not done. This failure comes with the next
        // tick instead of after the load delay, and uses up none of the configured failures.
        if (!_state->initialize.succeeded()) {
            _state->load = pending();
            finishLater(_core, _state, &AdvertState::load, failure(_errorNotInitialized, "Not initialised"),
                        std::move(done), 0.0f);
            return;
        }
        _state->load = pending();
        finishLater(_core, _state, &AdvertState::load, _core->nextLoadResult(), std::move(done),
                    _core->config.loadDelay);
    }
    void show(Completion done) override
    {
        // Answers before returning. The load result stays in place, so a banner can be hidden and
        // shown again without another load.
        if (!_state->load.succeeded()) {
            _state->show = failure(_errorNotLoaded, "No banner loaded");
            if (done) done(_state->show);
            return;
        }
        _visible = true;
        _core->showBanner();
        _state->show = success();
        _state->presentation = PresentationState::Visible;
        if (done) done(_state->show);
    }
    void hide(Completion done) override
    {
        _visible = false;
        // Hiding succeeds even when no strip is up.
        _core->hideBanner();
        _state->hide = success();
        _state->presentation = PresentationState::Hidden;
        if (done) done(_state->hide);
    }
    // The position is ignored; showBanner() places the strip at the bottom.
    void moveTo(BannerPosition) override {}

    RequestResult initializeLastResult() const override { return _state->initialize; }
    RequestResult loadLastResult() const override { return _state->load; }
    RequestResult showLastResult() const override { return _state->show; }
    RequestResult hideLastResult() const override { return _state->hide; }

private:
    // Shared ownership keeps the Core alive for a banner that outlives the service.
    std::shared_ptr<Core> _core;
    std::shared_ptr<AdvertState> _state = std::make_shared<AdvertState>();
    bool _visible = false;
};

// A full-screen advert that pays nothing. Its show hands the Core a callback for the closing, and
// the listener hears of both the appearance and the end.
class SimulatedInterstitial : public InterstitialAd {
public:
    explicit SimulatedInterstitial(std::shared_ptr<Core> core) : _core(std::move(core)) {}

    void initialize(AdParent*, const std::string&, Completion done) override
    {
        _state->initialize = pending();
        finishLater(_core, _state, &AdvertState::initialize, _core->nextInitializeResult(), std::move(done),
                    _core->config.loadDelay);
    }
    void load(const AdRequest&, Completion done) override
    {
        // nextLoadResult() is called just for an initialised advert, so a refused load neither
        // counts nor uses up a configured failure. The refusal still waits the full load delay.
        const RequestResult result =
            _state->initialize.succeeded() ? _core->nextLoadResult() : failure(_errorNotInitialized, "Not initialised");
        _state->load = pending();
        finishLater(_core, _state, &AdvertState::load, result, std::move(done), _core->config.loadDelay);
    }
    void show(Completion done) override
    {
        // Refused while an advert of either kind is up, and that reason wins when nothing is
        // loaded either.
        if (!_state->load.succeeded() || _core->showing) {
            _state->show = _core->showing ? failure(_errorAlreadyShowing, "An advert is on screen")
                                          : failure(_errorNotLoaded, "No advert loaded");
            if (done) done(_state->show);
            return;
        }
        // One show per load.
        _state->load = RequestResult();
        // The state is settled before the listener and done are called, so both can query the
        // advert and get current answers.
        _state->show = success();
        _state->presentation = PresentationState::CoveringUi;
        std::weak_ptr<AdvertState> weak = _state;
        // The callback may run after this object is gone. It locks the state first and touches
        // this only if that works, which holds because the advert is the state's lasting owner.
        _core->present(false, {}, [this, weak]() {
            auto state = weak.lock();
            if (!state) return;
            state->presentation = PresentationState::Hidden;
            if (_listener) _listener->OnPresentationStateChanged(this, PresentationState::Hidden);
        });
        // The listener hears of the appearance before done gets its result.
        if (_listener) _listener->OnPresentationStateChanged(this, PresentationState::CoveringUi);
        if (done) done(_state->show);
    }
    void setListener(InterstitialListener* listener) override { _listener = listener; }

    RequestResult initializeLastResult() const override { return _state->initialize; }
    RequestResult loadLastResult() const override { return _state->load; }
    RequestResult showLastResult() const override { return _state->show; }
    PresentationState presentationState() const override { return _state->presentation; }

    ~SimulatedInterstitial() override
    {
        // An advert of this object still on screen no longer reports to it.
        _listener = nullptr;
        // Expires the weak pointers held by waiting requests and by the closing callback, so none
        // of them reaches this object.
        _state.reset();
    }

private:
    std::shared_ptr<Core> _core;
    std::shared_ptr<AdvertState> _state = std::make_shared<AdvertState>();
    InterstitialListener* _listener = nullptr;
};

// The service's rewarded video. It works like the interstitial but has a reward callback as well,
// and it refers to the Core without owning it, since the service holds them both.
class SimulatedRewardedVideo : public RewardedVideoAd {
public:
    explicit SimulatedRewardedVideo(Core& core) : _core(core) {}

    void initialize(Completion done) override
    {
        _state->initialize = pending();
        finishLater(shared(), _state, &AdvertState::initialize, _core.nextInitializeResult(), std::move(done),
                    _core.config.loadDelay);
    }
    void load(const std::string&, const AdRequest&, Completion done) override
    {
        // Passing true lets the video's own failure count apply.
        const RequestResult result = _state->initialize.succeeded() ? _core.nextLoadResult(true)
                                                                    : failure(_errorNotInitialized, "Not initialised");
        _state->load = pending();
        finishLater(shared(), _state, &AdvertState::load, result, std::move(done), _core.config.loadDelay);
    }
    void show(AdParent*, Completion done) override
    {
        if (!_state->load.succeeded() || _core.showing) {
            _state->show = _core.showing ? failure(_errorAlreadyShowing, "An advert is on screen")
                                         : failure(_errorNotLoaded, "No video loaded");
            if (done) done(_state->show);
            return;
        }
        // Uses up the load, so the next show needs a new one.
        _state->load = RequestResult();
        _state->show = success();
        _state->presentation = PresentationState::CoveringUi;
        // Copied now, so changing the configured reward during the video does not alter what this
        // one pays.
        const RewardItem item{_core.config.rewardAmount, _core.config.rewardType};
        std::weak_ptr<AdvertState> weak = _state;
        _core.present(
            true,
            [this, weak, item]() {
                // The reward arrives while the video is still up; Hidden follows when it is
                // closed. A video closed early reports Hidden alone.
                if (weak.lock() && _listener) _listener->OnRewarded(item);
            },
            [this, weak]() {
                auto state = weak.lock();
                if (!state) return;
                state->presentation = PresentationState::Hidden;
                if (_listener) _listener->OnPresentationStateChanged(PresentationState::Hidden);
            });
        if (_listener) _listener->OnPresentationStateChanged(PresentationState::CoveringUi);
        if (done) done(_state->show);
    }
    void setListener(RewardedVideoListener* listener) override { _listener = listener; }

    RequestResult initializeLastResult() const override { return _state->initialize; }
    RequestResult loadLastResult() const override { return _state->load; }
    RequestResult showLastResult() const override { return _state->show; }
    PresentationState presentationState() const override { return _state->presentation; }

private:
    // Requires a Core held by a shared_ptr, as the service's constructor makes it.
    std::shared_ptr<Core> shared() { return _core.shared_from_this(); }

    Core& _core;
    std::shared_ptr<AdvertState> _state = std::make_shared<AdvertState>();
    RewardedVideoListener* _listener = nullptr;
};

}  // namespace

SimulatedAdService::SimulatedAdService(SimulatedAdConfig config) : _core(std::make_shared<Core>())
{
    _core->config = std::move(config);
}

SimulatedAdService::~SimulatedAdService() = default;

// Takes effect at once, with no delay or callback.
void SimulatedAdService::initialize(const std::string& applicationId)
{
    _core->applicationId = applicationId;
    _core->initialized = true;
}

// The new banner shares this service's Core, and so its clock, settings and strip.
std::unique_ptr<BannerAd> SimulatedAdService::createBanner() { return std::make_unique<SimulatedBanner>(_core); }

std::unique_ptr<InterstitialAd> SimulatedAdService::createInterstitial()
{
    return std::make_unique<SimulatedInterstitial>(_core);
}

// Made on the first call and the same object afterwards, so its listener and load state carry over
// between callers. The reference must not be used once the service is gone.
RewardedVideoAd& SimulatedAdService::rewardedVideo()
{
    if (!_video) _video = std::make_unique<SimulatedRewardedVideo>(*_core);
    return *_video;
}

// Gives the live settings: a change counts from the next request, while loads under way keep the
// result and delay they started with.
SimulatedAdConfig& SimulatedAdService::config() { return _core->config; }
const std::string& SimulatedAdService::applicationId() const { return _core->applicationId; }
// Also true for an advert that runs without an overlay because no scene was there.
bool SimulatedAdService::isShowingAdvert() const { return _core->showing != nullptr; }
bool SimulatedAdService::isShowingRewardedVideo() const { return _core->showing && _core->showing->rewarded; }
float SimulatedAdService::advertTimeLeft() const { return _core->timeLeft(); }

// Jumps to the end of the advert: the clock is moved on to the full duration, a video not yet paid
// pays, then the advert closes. Paying must come first, as close() drops the reward callback. An
// interstitial just closes.
void SimulatedAdService::finishWatching()
{
    if (!_core->showing) return;
    _core->showing->elapsed = std::max(_core->showing->elapsed, _core->showing->duration);
    _core->payReward();
    _core->close();
}

// Closes without asking closeable(), so an interstitial can be ended before its time; an unpaid
// video pays nothing.
void SimulatedAdService::closeAdvert() { _core->close(); }
bool SimulatedAdService::isBannerOnScreen() const { return _core->bannerStrip != nullptr; }
int SimulatedAdService::loadCount() const { return _core->loads; }

}  // namespace platform
