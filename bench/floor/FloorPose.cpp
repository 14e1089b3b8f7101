/*
 * Samples one animation's timelines into bone transforms, slot attachments and colours, then
 * derives two boxes and a list of quads from them. FloorKind::make looks up slots, skin and
 * animations once, so that frames work with indices and pointers. A frame goes advance(), pose(),
 * then buildBoxes() and, after pose(true), buildQuads(); both builders read the world transforms
 * and attachments that pose() left behind. Key hints carry over from frame to frame, which keeps
 * the key search short while time moves forward in small steps.
 */
#include "bench/floor/FloorPose.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/base/Trig.h"
#include "engine/skeleton/Atlas.h"

namespace bench {

namespace {

using engine::AffineTransform;
using engine::BoxRect;
using engine::ColorRGBA;
using engine::CurveType;
using engine::Vector2;

// Translate, rotate (degrees), scale; no sine or cosine for no rotation.
AffineTransform local(float x, float y, float rotation, float scaleX, float scaleY)
{
    float cs = 1.0f, sn = 0.0f;
    // Column by column: the x axis is (cs, sn) * scaleX and the y axis (-sn, cs) * scaleY, so
    // scaling acts before rotation. At 90 degrees with scaleX 2 the x axis becomes (0, 2).
    if (rotation != 0.0f) {
        const float r = rotation * std::numbers::pi_v<float> / 180.0f;
        cs = engine::cosOf(r);
        sn = engine::sinOf(r);
    }
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

// The last key at or before t (-1 before the first), starting at the hint.
int key(const std::vector<float>& times, float t, int& hint)
{
    const int n = static_cast<int>(times.size());
    // A hint of -1 (a fresh timeline, or time before the first key) starts the search at key 0.
    // From there it walks back when time has wrapped and forward otherwise: with keys 0, 0.5, 1
    // and t = 0.7, hint 0 moves to 1 and stops.
    int k = hint < 0 ? 0 : hint;
    // With no keys k becomes -1, both loops are skipped and -1 is returned.
    if (k >= n) k = n - 1;
    while (k > 0 && times[static_cast<std::size_t>(k)] > t) --k;
    while (k + 1 < n && times[static_cast<std::size_t>(k + 1)] <= t) ++k;
    if (k == 0 && n > 0 && times[0] > t) k = -1;
    hint = k;
    return k;
}

// How far t lies from key i to the next one, from 0 to 1: keys at 0.2 and 0.6 with t = 0.3 give
// 0.25. Curves other than Stepped are taken as linear. The last key gives 0, which is what lets
// callers read key i + 1 when the result is above 0. Two keys at the same time give 1, avoiding a
// division by zero.
float between(const std::vector<float>& times, const std::vector<CurveType>& curves, int i, float t)
{
    const auto k = static_cast<std::size_t>(i);
    if (k + 1 >= times.size() || curves[k] == CurveType::Stepped) return 0.0f;
    const float span = times[k + 1] - times[k];
    return span > 0.0f ? std::clamp((t - times[k]) / span, 0.0f, 1.0f) : 1.0f;
}

const engine::Attachment* resolve(const engine::SkeletonData& data, int skin, int slot, int nameId, int* region)
{
    *region = -1;
    if (nameId < 0) return nullptr;
    // The actor's own skin wins; the default skin fills in what it lacks.
    const engine::Attachment* a = skin >= 0 ? data.skinAttachment(skin, slot, nameId, region) : nullptr;
    if (!a && data.defaultSkin() >= 0) a = data.skinAttachment(data.defaultSkin(), slot, nameId, region);
    return a;
}

}  // namespace

// Null data is the one early return. Other lookups are stored as they come back, so ask valid()
// before building a pose from the result.
FloorKind FloorKind::make(std::shared_ptr<const engine::SkeletonData> data, const std::string& skin,
                          const std::string& idle, const std::string& walk, const std::string& attack)
{
    FloorKind kind;
    if (!data) return kind;
    kind.skin = data->findSkin(skin);
    kind.bodySlot = data->findSlot("body_box");
    kind.attackSlot = data->findSlot("attack_box");
    kind.idle = data->findAnimation(idle);
    kind.walk = data->findAnimation(walk);
    kind.attack = data->findAnimation(attack);
    // Marks each box slot's bone and its ancestors up to the root; a bone shared by both slots is
    // marked once. A box on bone 4, whose parent is 2, whose parent is 0, yields 0, 2, 4.
    std::vector<std::uint8_t> needed(data->bones.size(), 0);
    for (int slot : {kind.bodySlot, kind.attackSlot}) {
        if (slot < 0) continue;
        for (int b = data->slots[static_cast<std::size_t>(slot)].bone; b >= 0;
             b = data->bones[static_cast<std::size_t>(b)].parent)
            needed[static_cast<std::size_t>(b)] = 1;
    }
    for (std::size_t b = 0; b < needed.size(); ++b)
        if (needed[b]) kind.boxBones.push_back(static_cast<int>(b));
    // Moved last because the lookups above still read through data.
    kind.data = std::move(data);
    return kind;
}

// Keeps a pointer to the kind, which must outlive the pose and have its data and idle animation
// set. World transforms are not computed until the first pose().
FloorPose::FloorPose(const FloorKind& kind) : _kind(&kind)
{
    const engine::SkeletonData& data = *kind.data;
    _needed.assign(data.bones.size(), 0);
    for (int b : kind.boxBones) _needed[static_cast<std::size_t>(b)] = 1;
    _bones.resize(data.bones.size());
    _world.resize(data.bones.size());
    // -2 marks a slot not keyed yet. A fill of 0 would make keyAttachment return early for a slot
    // whose setup name id is 0.
    _nameIds.assign(data.slots.size(), -2);
    _attachments.assign(data.slots.size(), nullptr);
    _regions.assign(data.slots.size(), -1);
    _regionLocal.resize(data.slots.size());
    _colors.resize(data.slots.size());
    // Colours and attachments get their setup values here alone; pose() resets bones but leaves
    // these at whatever was keyed last.
    for (std::size_t s = 0; s < data.slots.size(); ++s) {
        _colors[s] = data.slots[s].color;
        keyAttachment(static_cast<int>(s), data.slots[s].attachment);
    }
    for (std::size_t b = 0; b < data.bones.size(); ++b) {
        const engine::BoneData& d = data.bones[b];
        _bones[b] = {d.x, d.y, d.rotation, d.scaleX, d.scaleY};
    }
    play(kind.idle, true);
}

// Restarts from time 0, even for the animation already playing. The animation must not be null,
// and its hints are dropped because they index another animation's timelines.
void FloorPose::play(const engine::Animation* animation, bool loop)
{
    _animation = animation;
    _loop = loop;
    _time = 0.0f;
    _hints.assign(animation->bones.size() + animation->attachments.size() + animation->colors.size(), -1);
}

float FloorPose::animationTime() const
{
    const float d = _animation->duration;
    // For a duration of 2 and a time of 5, looping gives 1 and holding gives 2. A zero duration is
    // kept away from fmod, which would return NaN.
    if (_loop) return d > 0.0f ? std::fmod(_time, d) : 0.0f;
    return std::min(_time, d);
}

void FloorPose::keyAttachment(int slot, int nameId)
{
    const auto s = static_cast<std::size_t>(slot);
    // Timelines key the same name frame after frame; this skips the skin lookup until the name
    // changes.
    if (_nameIds[s] == nameId) return;
    _nameIds[s] = nameId;
    const engine::Attachment* a = resolve(*_kind->data, _kind->skin, slot, nameId, &_regions[s]);
    _attachments[s] = a;
    if (a && a->type == engine::AttachmentType::Region)
        _regionLocal[s] = local(a->x, a->y, a->rotation, a->scaleX, a->scaleY);
}

// With all false, unneeded bones keep the local and world transforms of an earlier pose, so
// world() is current just for the box bones.
void FloorPose::pose(bool all)
{
    const engine::SkeletonData& data = *_kind->data;
    const engine::Animation& anim = *_animation;
    const float t = animationTime();
    // Setup pose of the bones posed.
    for (std::size_t b = 0; b < _bones.size(); ++b) {
        if (!all && !_needed[b]) continue;
        const engine::BoneData& d = data.bones[b];
        _bones[b] = {d.x, d.y, d.rotation, d.scaleX, d.scaleY};
    }
    int* hint = _hints.data();
    for (const engine::BoneTimeline& tl : anim.bones) {
        // Hints are matched to timelines by position, so the pointer must advance before any skip;
        // otherwise later timelines would use each other's hints.
        int& h = *hint++;
        const auto b = static_cast<std::size_t>(tl.bone);
        if (!all && !_needed[b]) continue;
        // Before the first key, its value is held: the index is raised from -1 to 0 and the
        // fraction clamps to 0.
        const int i = std::max(key(tl.times, t, h), 0);
        const float f = between(tl.times, tl.curves, i, t);
        const auto k = static_cast<std::size_t>(i);
        BonePose& bone = _bones[b];
        if (tl.type == engine::BoneTimelineType::Rotate) {
            float v = tl.values[k];
            if (f > 0.0f) v = v + (tl.values[k + 1] - v) * f;
            // Keys are offsets from the setup pose: setup 10 with keys 0 and 40 at a quarter of
            // the way gives 20 degrees.
            bone.rotation += v;
            continue;
        }
        // Two floats per key: key 3 sits at 6 and 7, the next at 8 and 9.
        float x = tl.values[k * 2], y = tl.values[k * 2 + 1];
        if (f > 0.0f) {
            x = x + (tl.values[k * 2 + 2] - x) * f;
            y = y + (tl.values[k * 2 + 3] - y) * f;
        }
        if (tl.type == engine::BoneTimelineType::Translate) {
            bone.x += x;
            bone.y += y;
        } else {
            bone.scaleX *= x;
            bone.scaleY *= y;
        }
    }
    for (const engine::AttachmentTimeline& tl : anim.attachments) {
        int& h = *hint++;
        if (!all && tl.slot != _kind->bodySlot && tl.slot != _kind->attackSlot) continue;
        const int i = key(tl.times, t, h);
        // Unlike bones and colours, a slot keeps its attachment until the first key is reached.
        if (i >= 0) keyAttachment(tl.slot, tl.names[static_cast<std::size_t>(i)]);
    }
    // Colours matter to quads alone. Their hints come last, so leaving them out shifts no other
    // timeline's hint.
    if (all) {
        for (const engine::ColorTimeline& tl : anim.colors) {
            int& h = *hint++;
            const int i = std::max(key(tl.times, t, h), 0);
            const float f = between(tl.times, tl.curves, i, t);
            const auto k = static_cast<std::size_t>(i);
            ColorRGBA c = tl.colors[k];
            if (f > 0.0f) {
                const ColorRGBA& n = tl.colors[k + 1];
                c = {engine::lerpChannel(c.r, n.r, f), engine::lerpChannel(c.g, n.g, f),
                     engine::lerpChannel(c.b, n.b, f), engine::lerpChannel(c.a, n.a, f)};
            }
            // A keyed colour replaces the slot's setup colour instead of multiplying it.
            _colors[static_cast<std::size_t>(tl.slot)] = c;
        }
    }
    // World transforms, parents first.
    for (std::size_t b = 0; b < _bones.size(); ++b) {
        // Relies on parents having lower indices than their children. A needed bone's ancestors
        // are needed too, so the parent's transform read below is from this pose.
        if (!all && !_needed[b]) continue;
        const BonePose& p = _bones[b];
        const AffineTransform l = local(p.x, p.y, p.rotation, p.scaleX, p.scaleY);
        const int parent = data.bones[b].parent;
        _world[b] = parent < 0 ? l : _world[static_cast<std::size_t>(parent)].concat(l);
    }
}

// The axis-aligned bounds of the slot's polygon after its bone's transform. On false, box is left
// untouched.
bool FloorPose::boxFor(int slot, BoxRect& box) const
{
    if (slot < 0) return false;
    const engine::Attachment* a = _attachments[static_cast<std::size_t>(slot)];
    if (!a || a->type != engine::AttachmentType::BoundingBox || a->vertices.empty()) return false;
    const AffineTransform& w =
        _world[static_cast<std::size_t>(_kind->data->slots[static_cast<std::size_t>(slot)].bone)];
    // Inverted limits, so the first vertex sets all four. Points (1, 2) and (4, 6) end as origin
    // (1, 2), size 3 by 4.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = -std::numeric_limits<float>::max(), maxY = maxX;
    for (const Vector2& v : a->vertices) {
        const Vector2 p = w.apply(v);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    box = {minX, minY, maxX - minX, maxY - minY};
    return true;
}

void FloorPose::buildBoxes()
{
    // pose(false) is enough beforehand, as it covers the bones and attachments of both slots.
    boxFor(_kind->bodySlot, _bodyBox);
    boxFor(_kind->attackSlot, _attackBox);
}

void FloorPose::buildQuads(const AffineTransform& toParent, ColorRGBA tint, std::vector<engine::QuadCommand>& out) const
{
    const engine::SkeletonData& data = *_kind->data;
    const engine::Atlas* atlas = data.atlas.get();
    // Quads are appended in slot order.
    for (std::size_t s = 0; s < _attachments.size(); ++s) {
        const engine::Attachment* a = _attachments[s];
        if (!a || a->type != engine::AttachmentType::Region) continue;
        engine::QuadCommand q;
        q.color = engine::multiply(engine::multiply(tint, _colors[s]), a->color);
        // Fully transparent quads are dropped before any corner is computed.
        if (q.color.a == 0) continue;
        const AffineTransform t = _world[static_cast<std::size_t>(data.slots[s].bone)].concat(_regionLocal[s]);
        const float hw = a->width * 0.5f, hh = a->height * 0.5f;
        // Corners go round the rectangle, centred on the attachment's origin: attachment space,
        // then bone, skeleton and finally parent space.
        q.corners[0] = toParent.apply(t.apply({-hw, -hh}));
        q.corners[1] = toParent.apply(t.apply({hw, -hh}));
        q.corners[2] = toParent.apply(t.apply({hw, hh}));
        q.corners[3] = toParent.apply(t.apply({-hw, hh}));
        // Without an atlas or region the quad is still emitted, with its default texture
        // rectangle.
        if (atlas && _regions[s] >= 0) {
            const auto& r = atlas->regions()[static_cast<std::size_t>(_regions[s])];
            q.textureRect = BoxRect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
                                    static_cast<float>(r.height));
            q.textureRotated = r.rotated;
        }
        out.push_back(q);
    }
}

}  // namespace bench
