/*
 * Plays animations on numbered tracks and poses a skeleton from them. setAnimation() and
 * addAnimation() take entries from a pool; update() advances each track's current entry, fires its
 * listener and moves on to the queued one, and apply() resets the bones and lays the tracks over
 * them in order. Replaced entries pass through _retired and become reusable only when the next
 * update starts, so a listener can replace the very entry it was called with. apply() returns
 * early while the entries, times and skeleton stamps match the last pose.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Index of the last key at or before t, -1 when t is before the first key.
int keyAt(const std::vector<float>& times, float t)
{
    // Times must ascend. upper_bound finds the first key after t and the key before that is the
    // answer: for keys 0, 0.5, 1 and t 0.5 it points at index 2, giving 1.
    auto it = std::upper_bound(times.begin(), times.end(), t);
    return static_cast<int>(it - times.begin()) - 1;
}

// keyAt, trying the hint (the key found last time) and the key after it first.
int keyAt(const std::vector<float>& times, float t, int& hint)
{
    const int n = static_cast<int>(times.size());
    for (int k = hint; k <= hint + 1; ++k) {
        // A fresh hint of -1 skips the first try and tests key 0 on the second.
        if (k < 0 || k >= n) continue;
        if (times[static_cast<std::size_t>(k)] <= t && (k + 1 == n || t < times[static_cast<std::size_t>(k + 1)])) {
            hint = k;
            return k;
        }
    }
    // Reached after a jump, such as a loop wrapping round, or when t lies before the first key;
    // the -1 is then stored as the hint.
    hint = keyAt(times, t);
    return hint;
}

float mix(float a, float b, float f) { return a + (b - a) * f; }

// Interpolation factor between key i and i + 1 (0 when stepped or at the end).
float factor(const std::vector<float>& times, const std::vector<CurveType>& curves, int i, float t)
{
    const auto k = static_cast<std::size_t>(i);
    // i must not be negative, so callers raise keyAt's -1 to 0 first.
    if (k + 1 >= times.size() || curves[k] == CurveType::Stepped) return 0.0f;
    float span = times[k + 1] - times[k];
    // For keys at 0.2 and 0.6, t 0.3 gives 0.25. At t 0.1, before the first key, the quotient is
    // -0.25 and the clamp holds the first key's value.
    return span > 0.0f ? std::clamp((t - times[k]) / span, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

// With duration 2 and time 5, a looping entry gets animation time 1 and 2 whole loops, while a
// one-shot is held at 2. A looping animation of no length stays at 0 and counts no loops, which
// avoids dividing by zero.
void TrackEntry::setTime(float time)
{
    _time = time;
    const float d = _animation->duration;
    if (_loop) {
        _animationTime = d > 0.0f ? std::fmod(time, d) : 0.0f;
        _loops = d > 0.0f ? std::floor(time / d) : 0.0f;
    } else {
        _animationTime = std::min(time, d);
    }
}

// Keeps a reference to the skeleton, which must outlive this state.
AnimationState::AnimationState(Skeleton& skeleton) : _skeleton(skeleton)
{
    const std::size_t hints = skeleton.getData().maxTimelines();
    _free.reserve(_initialEntries);
    // Replacing an animation retires the old entry: no allocation for it either.
    _retired.reserve(_initialEntries);
    for (TrackEntry& e : _firstEntries) {
        e._keyHints.reserve(hints);
        // _free points into this object's own array, one reason it must not be copied.
        _free.push_back(&e);
    }
}

AnimationState::~AnimationState() = default;

TrackEntry* AnimationState::newEntry(int track, const Animation& animation, bool loop)
{
    TrackEntry* e;
    if (!_free.empty()) {
        e = _free.back();
        _free.pop_back();
    } else {
        // Held by unique_ptr so that the entry's address survives growth of the vector.
        _entries.push_back(std::make_unique<TrackEntry>());
        e = _entries.back().get();
        e->_keyHints.reserve(_skeleton.getData().maxTimelines());
    }
    // Reset field by field: the hint table keeps its storage.
    std::vector<int> hints = std::move(e->_keyHints);
    *e = TrackEntry();
    // Set before setTime(), which reads the duration.
    e->_animation = &animation;
    e->_track = track;
    e->_loop = loop;
    e->setTime(0.0f);
    // One hint for each timeline, in the order applyEntry() walks them; -1 means no key found yet.
    hints.assign(animation.bones.size() + animation.attachments.size() + animation.colors.size(), -1);
    e->_keyHints = std::move(hints);
    return e;
}

// Retires the entry together with everything queued behind it; null does nothing. The entries stay
// intact because a running listener may still hold one.
void AnimationState::retire(TrackEntry* entry)
{
    while (entry) {
        TrackEntry* next = entry->_next;
        entry->_next = nullptr;
        _retired.push_back(entry);
        entry = next;
    }
}

void AnimationState::start(int track, TrackEntry* entry)
{
    auto t = static_cast<std::size_t>(track);
    // Fills any gap with empty tracks: starting track 2 on a new state nulls tracks 0 to 2 and
    // makes the count 3.
    for (; _trackCount <= t; ++_trackCount) _tracks[_trackCount] = nullptr;
    if (_tracks[t]) {
        TrackEntry* old = _tracks[t];
        // When a queued entry takes over, it is cut loose first. Otherwise retire() would follow
        // the chain and retire the entry being started.
        if (old->_next == entry) old->_next = nullptr;
        retire(old);
    }
    _tracks[t] = entry;
    apply();
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop)
{
    if (track < 0 || track >= _maxTracks) return nullptr;
    // Looked up before the track is touched, so an unknown name leaves the current animation
    // playing.
    const Animation* animation = _skeleton.getData().findAnimation(name);
    if (!animation) return nullptr;
    TrackEntry* entry = newEntry(track, *animation, loop);
    start(track, entry);
    return entry;
}

TrackEntry* AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay)
{
    if (track < 0 || track >= _maxTracks) return nullptr;
    const Animation* animation = _skeleton.getData().findAnimation(name);
    if (!animation) return nullptr;
    TrackEntry* last = getCurrent(track);
    if (!last) return setAnimation(track, name, loop);
    while (last->_next) last = last->_next;
    TrackEntry* entry = newEntry(track, *animation, loop);
    // Measured on the track time of the entry before it. Behind a looping entry, a delay of 0 or
    // less therefore means the end of its first loop.
    entry->_delay = delay > 0.0f ? delay : last->_animation->duration;
    last->_next = entry;
    return entry;
}

TrackEntry* AnimationState::getCurrent(int track) const
{
    if (track < 0 || static_cast<std::size_t>(track) >= _trackCount) return nullptr;
    return _tracks[static_cast<std::size_t>(track)];
}

// The track keeps its place in the count, and the pose stays as it is until the next apply() or
// update().
void AnimationState::clearTrack(int track)
{
    if (track < 0 || static_cast<std::size_t>(track) >= _trackCount) return;
    retire(_tracks[static_cast<std::size_t>(track)]);
    _tracks[static_cast<std::size_t>(track)] = nullptr;
}

void AnimationState::clearTracks()
{
    for (std::size_t t = 0; t < _trackCount; ++t) clearTrack(static_cast<int>(t));
}

void AnimationState::update(float dt)
{
    // Entries retired before this update are no longer referenced by anyone.
    for (TrackEntry* e : _retired) {
        // Drops the listener now, so that what it captured does not live on in the pool.
        e->_onComplete = nullptr;
        _free.push_back(e);
    }
    _retired.clear();

    const float delta = dt * _timeScale;
    for (std::size_t t = 0; t < _trackCount; ++t) {
        TrackEntry* e = _tracks[t];
        if (!e) continue;
        const float loopsBefore = e->_loops;
        e->setTime(e->_time + delta * e->_timeScale);
        const float d = e->_animation->duration;
        bool fire = false;
        if (e->_loop) {
            // Several loops passed in one step fire once: with duration 1, going from 0.9 to 3.1
            // takes the loops from 0 to 3 in a single call.
            fire = d > 0.0f && e->_loops > loopsBefore;
        } else if (!e->_completed && e->_time >= d) {
            e->_completed = true;
            fire = true;
        }
        if (fire) {
            // Poses first, so the listener sees the skeleton at the time it is told about.
            apply();
            if (e->_onComplete) {
                // The listener may replace this entry; it stays alive until the
                // next update.
                e->_onComplete(e);
            }
        }
        // The listener may have replaced or cleared this entry, so the track is checked again
        // before the queue is followed.
        if (_tracks[t] == e && e->_next && e->_time >= e->_next->_delay) start(static_cast<int>(t), e->_next);
    }
    apply();
}

bool AnimationState::unchangedSinceLastPose() const
{
    if (!_posedValid || _posedCount != _trackCount) return false;
    if (_skeleton.poseStamp() != _posedBones || _skeleton.slotStamp() != _posedSlots) return false;
    for (std::size_t t = 0; t < _trackCount; ++t) {
        const TrackEntry* e = _tracks[t];
        const Posed& p = _posed[t];
        if (e != p.entry) return false;
        // Entries are reused, so the same pointer can stand for another animation; comparing the
        // animation and time as well catches that.
        if (e && (e->_animation != p.animation || e->getAnimationTime() != p.time)) return false;
    }
    return true;
}

bool AnimationState::isSettled() const
{
    // Retired entries need one more update to release their listeners and return to the pool.
    if (!_retired.empty()) return false;
    for (std::size_t t = 0; t < _trackCount; ++t) {
        const TrackEntry* e = _tracks[t];
        if (e && (e->_loop || !e->_completed || e->_next)) return false;
    }
    return unchangedSinceLastPose();
}

void AnimationState::rememberPose()
{
    _posedCount = _trackCount;
    for (std::size_t t = 0; t < _trackCount; ++t) {
        const TrackEntry* e = _tracks[t];
        _posed[t] = e ? Posed{e, e->_animation, e->getAnimationTime()} : Posed{};
    }
    // Read after posing, so that changes made by the pose itself do not count as outside ones.
    _posedBones = _skeleton.poseStamp();
    _posedSlots = _skeleton.slotStamp();
    _posedValid = true;
}

void AnimationState::apply()
{
    // The same entries at the same times on an untouched skeleton give the
    // same pose: keep it (and the bones' world transforms).
    if (unchangedSinceLastPose()) return;
    // Only bones an animation moved can be away from the setup pose.
    _skeleton.resetMovedBones();
    // Ascending order matters: bone values from several tracks combine, while for colours and
    // attachments the highest track that sets a slot wins.
    for (std::size_t t = 0; t < _trackCount; ++t)
        if (_tracks[t]) applyEntry(*_tracks[t]);
    rememberPose();
}

void AnimationState::applyEntry(TrackEntry& entry)
{
    const Animation& anim = *entry._animation;
    const float time = entry.getAnimationTime();
    if (entry._keyHints.size() != anim.bones.size() + anim.attachments.size() + anim.colors.size()) {
        entry._keyHints.assign(anim.bones.size() + anim.attachments.size() + anim.colors.size(), -1);
    }
    int* hint = entry._keyHints.data();
    for (const auto& tl : anim.bones) {
        // Before the first key the first key's value applies. The timeline needs at least one key,
        // as index 0 is read either way.
        int i = std::max(keyAt(tl.times, time, *hint++), 0);
        float f = factor(tl.times, tl.curves, i, time);
        Bone& bone = _skeleton.animatedBone(tl.bone);
        const auto k = static_cast<std::size_t>(i);
        if (tl.type == BoneTimelineType::Rotate) {
            float v = tl.values[k];
            // factor() gives 0 on the last key, so this test also keeps k + 1 within the values.
            // The mix is linear, without wrapping: halfway from 350 to 10 is 180.
            if (f > 0.0f) v = mix(v, tl.values[k + 1], f);
            bone.rotation += v;
        } else {
            // Values come in x, y pairs: key 3 is at 6 and 7, the next key at 8 and 9.
            float x = tl.values[k * 2], y = tl.values[k * 2 + 1];
            if (f > 0.0f) {
                x = mix(x, tl.values[k * 2 + 2], f);
                y = mix(y, tl.values[k * 2 + 3], f);
            }
            if (tl.type == BoneTimelineType::Translate) {
                bone.x += x;
                bone.y += y;
            } else {
                // Scale multiplies the value already there, so a key of 1 changes nothing;
                // rotation and translation add, with 0 as their neutral value.
                bone.scaleX *= x;
                bone.scaleY *= y;
            }
        }
    }
    for (const auto& tl : anim.attachments) {
        int i = keyAt(tl.times, time, *hint++);
        // Before the first key the slot keeps the attachment it has, unlike bones and colours,
        // which take the first key early.
        if (i >= 0) _skeleton.setAttachment(tl.slot, tl.names[static_cast<std::size_t>(i)]);
    }
    auto& slots = _skeleton.slots();
    for (const auto& tl : anim.colors) {
        int i = std::max(keyAt(tl.times, time, *hint++), 0);
        float f = factor(tl.times, tl.curves, i, time);
        const auto k = static_cast<std::size_t>(i);
        ColorRGBA c = tl.colors[k];
        if (f > 0.0f) {
            const ColorRGBA& n = tl.colors[k + 1];
            c = {lerpChannel(c.r, n.r, f), lerpChannel(c.g, n.g, f), lerpChannel(c.b, n.b, f),
                 lerpChannel(c.a, n.a, f)};
        }
        // Replaces the slot's colour outright, without blending it with a lower track's.
        slots[static_cast<std::size_t>(tl.slot)].color = c;
    }
}

}  // namespace engine
