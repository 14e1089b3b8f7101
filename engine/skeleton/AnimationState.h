#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Skeleton.h"

namespace engine {

class AnimationState;

// One animation playing (or queued) on a track. The pointer stays valid while
// the entry is on its track and, once replaced or cleared, until the end of
// the next update; keep it no longer than that.
class TrackEntry {
public:
    using Listener = std::function<void(TrackEntry*)>;

    // Called when a non-looping entry reaches its end (once) and at each loop
    // end of a looping one. Never called for an entry that was replaced or
    // cleared before it got there.
    void setCompleteListener(Listener listener) { _onComplete = std::move(listener); }

    const Animation& getAnimation() const { return *_animation; }
    const std::string& getAnimationName() const { return _animation->name; }
    int getTrackIndex() const { return _track; }
    bool getLoop() const { return _loop; }
    float getTrackTime() const { return _time; }
    float getDuration() const { return _animation->duration; }
    // Seconds into the animation (wrapped when looping, held at the end when not).
    float getAnimationTime() const { return _animationTime; }
    bool isComplete() const { return _completed; }
    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale; }

private:
    friend class AnimationState;
    // Sets the track time and what follows from it.
    void setTime(float time);

    const Animation* _animation = nullptr;
    int _track = 0;
    bool _loop = false;
    bool _completed = false;
    float _time = 0.0f;
    float _animationTime = 0.0f;  // _time wrapped or held
    float _loops = 0.0f;          // looping: whole loops played, floor(_time / duration)
    float _timeScale = 1.0f;
    float _delay = 0.0f;  // queued entries: start after the previous one ran this long
    TrackEntry* _next = nullptr;
    Listener _onComplete;
    // The key found last in each timeline (bones, then attachments, then
    // colours): time mostly moves on by less than a key, so the search
    // starts there.
    std::vector<int> _keyHints;
};

// Tracks of animations applied to a skeleton; higher tracks are applied last.
// Bones are posed from the setup pose plus the animations every update; slot
// attachments and colours keep what was last keyed.
class AnimationState {
public:
    static constexpr int _maxTracks = 16;

    explicit AnimationState(Skeleton& skeleton);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Plays animation name on track (replacing what was there, which then never
    // completes) and poses the skeleton at its first frame. nullptr when the
    // animation is missing or the track is out of range.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Queues name to start when the current entry ends (delay <= 0) or after
    // the current entry ran delay seconds; plays at once on an empty track.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0.0f);
    TrackEntry* getCurrent(int track) const;
    void clearTrack(int track);
    void clearTracks();

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Advances every track by dt x time scale, poses the skeleton and fires
    // completions. Allocates nothing.
    void update(float dt);
    // Poses the skeleton from the current entries without advancing. Nothing
    // is done when the entries, their animation times and the skeleton are
    // as they were after the previous pose (a finished one-shot animation
    // held on its last frame, a paused track).
    void apply();
    // Nothing left to do until an animation is set: every track is empty or
    // holds a finished one-shot with nothing queued after it, nothing waits
    // to be reused and the pose is the one those entries give.
    bool isSettled() const;

private:
    // Entries made with the state, so that a node's first animations and
    // their replacements take no allocation.
    static constexpr int _initialEntries = 3;

    TrackEntry* newEntry(int track, const Animation& animation, bool loop);
    void retire(TrackEntry* entry);
    void start(int track, TrackEntry* entry);
    void applyEntry(TrackEntry& entry);
    bool unchangedSinceLastPose() const;
    void rememberPose();

    Skeleton& _skeleton;
    // Tracks 0 to _trackCount - 1 (empty ones are null). Kept in the state
    // itself, as its first entries are: a frame's update reads them without
    // a trip through the heap.
    std::array<TrackEntry*, _maxTracks> _tracks{};
    std::size_t _trackCount = 0;
    std::array<TrackEntry, _initialEntries> _firstEntries;
    std::vector<std::unique_ptr<TrackEntry>> _entries;  // the entries made beyond those (reused)
    std::vector<TrackEntry*> _free;
    std::vector<TrackEntry*> _retired;  // reusable after the next update starts
    float _timeScale = 1.0f;

    // What the last pose was made from.
    struct Posed {
        const TrackEntry* entry = nullptr;
        const Animation* animation = nullptr;
        float time = 0.0f;
    };
    std::array<Posed, _maxTracks> _posed{};
    std::size_t _posedCount = 0;
    std::uint32_t _posedBones = 0;
    std::uint32_t _posedSlots = 0;
    bool _posedValid = false;
};

}  // namespace engine
