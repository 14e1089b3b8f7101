/*
 * Holds the checks and adjustments a skeleton model needs after its lists are filled and before
 * its lookup tables are built. validate walks the model from bones to slots, skins and animations,
 * and throws at the first broken rule, with a key that locates it. applyScale then changes lengths
 * in place, and lastKeyTime supplies a duration from the keys. Later code can index the lists by
 * the stored numbers because validate has bounded them.
 */
#include "engine/skeleton/SkeletonFormat.h"

#include <cmath>
#include <set>

#include "engine/base/ContentError.h"

namespace engine::skeleton_format {

namespace {

bool finite(float v) { return std::isfinite(v); }

// The set holds the names seen so far; a failed insert means a duplicate, reported at the later of
// the two positions, such as bones[4]. Names are compared only within one list, so a bone and a
// slot may share one.
template <class T>
void checkUniqueNames(const std::vector<T>& list, const std::string& file, const char* what)
{
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string key = std::string(what) + "[" + std::to_string(i) + "]";
        if (list[i].name.empty()) throw ContentError(file, key, "empty name");
        if (!seen.insert(list[i].name).second) throw ContentError(file, key, "duplicate name " + list[i].name);
    }
}

// values is the number of keys the caller's value list amounts to, not its raw length. A timeline
// must have at least one key, so code that runs after validation can take the first and last key
// without testing for empty.
void checkTimes(const std::vector<float>& times, std::size_t values, const std::string& file, const std::string& key)
{
    if (times.empty()) throw ContentError(file, key, "timeline without keys");
    if (values != times.size()) throw ContentError(file, key, "key values do not match the key count");
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (!finite(times[i]) || times[i] < 0.0f) throw ContentError(file, key, "key time is negative or not finite");
        // Equal neighbouring times are accepted, so two keys may share one moment; only a step
        // backwards is rejected.
        if (i > 0 && times[i] < times[i - 1]) throw ContentError(file, key, "keys are not sorted by time");
    }
}

}  // namespace

void validate(const SkeletonData& data, const std::string& file)
{
    checkUniqueNames(data.bones, file, "bones");
    checkUniqueNames(data.slots, file, "slots");
    checkUniqueNames(data.skins, file, "skins");
    checkUniqueNames(data.animations, file, "animations");
    const int boneCount = static_cast<int>(data.bones.size());
    const int slotCount = static_cast<int>(data.slots.size());
    const int nameCount = static_cast<int>(data.attachmentNames.size());
    // Each parent index must be smaller than the bone's own, which rules out cycles and lets a
    // single pass in list order meet a parent before its children. Bone 3 may hang on 0, 1 or 2,
    // and only bone 0 has parent -1.
    for (int i = 0; i < boneCount; ++i) {
        const auto& b = data.bones[static_cast<std::size_t>(i)];
        const std::string key = "bones[" + std::to_string(i) + "]";
        if (i == 0 && b.parent != -1) throw ContentError(file, key, "the first bone must be the root");
        if (i > 0 && (b.parent < 0 || b.parent >= i))
            throw ContentError(file, key, "parent must be listed before its child");
        if (!finite(b.x) || !finite(b.y) || !finite(b.rotation) || !finite(b.scaleX) || !finite(b.scaleY) ||
            !finite(b.length))
            throw ContentError(file, key, "value is not finite");
    }
    for (int i = 0; i < slotCount; ++i) {
        const auto& s = data.slots[static_cast<std::size_t>(i)];
        const std::string key = "slots[" + std::to_string(i) + "]";
        if (s.bone < 0 || s.bone >= boneCount) throw ContentError(file, key, "unknown bone");
        // -1 is valid here and means the slot starts empty; a skin entry below has no such case
        // and must name a real id.
        if (s.attachment < -1 || s.attachment >= nameCount) throw ContentError(file, key, "unknown attachment");
    }
    for (std::size_t k = 0; k < data.skins.size(); ++k) {
        for (std::size_t e = 0; e < data.skins[k].entries.size(); ++e) {
            const auto& entry = data.skins[k].entries[e];
            const std::string key = "skins[" + std::to_string(k) + "].attachments[" + std::to_string(e) + "]";
            if (entry.slot < 0 || entry.slot >= slotCount) throw ContentError(file, key, "unknown slot");
            if (entry.name < 0 || entry.name >= nameCount) throw ContentError(file, key, "unknown attachment name");
            const auto& a = entry.attachment;
            if (!finite(a.x) || !finite(a.y) || !finite(a.rotation) || !finite(a.scaleX) || !finite(a.scaleY) ||
                !finite(a.width) || !finite(a.height))
                throw ContentError(file, key, "value is not finite");
            // Zero width or height passes. Mirroring is still possible, since the sign of scaleX
            // and scaleY is not restricted.
            if (a.type == AttachmentType::Region && (a.width < 0.0f || a.height < 0.0f))
                throw ContentError(file, key, "region size is negative");
            if (a.type == AttachmentType::BoundingBox && a.vertices.empty())
                throw ContentError(file, key, "bounding box without vertices");
            for (const auto& v : a.vertices)
                if (!finite(v.x) || !finite(v.y)) throw ContentError(file, key, "vertex is not finite");
        }
    }
    for (std::size_t n = 0; n < data.animations.size(); ++n) {
        const auto& anim = data.animations[n];
        const std::string base = "animations." + anim.name;
        if (!finite(anim.duration) || anim.duration < 0.0f)
            throw ContentError(file, base, "duration is negative or not finite");
        for (const auto& t : anim.bones) {
            const std::string key = base + ".bones";
            if (t.bone < 0 || t.bone >= boneCount) throw ContentError(file, key, "unknown bone");
            // The division turns the value count into a key count: a translate timeline with 3
            // keys holds 6 values, and 6 / 2 = 3.
            checkTimes(t.times, t.values.size() / static_cast<std::size_t>(t.stride()), file, key);
            // The division above rounds down, so 7 values with stride 2 would also pass as 3 keys;
            // the remainder test catches the odd value. Each key also needs its own curve.
            if (t.values.size() % static_cast<std::size_t>(t.stride()) != 0 || t.curves.size() != t.times.size())
                throw ContentError(file, key, "key values do not match the key count");
            for (float v : t.values)
                if (!finite(v)) throw ContentError(file, key, "value is not finite");
        }
        for (const auto& t : anim.attachments) {
            const std::string key = base + ".slots";
            if (t.slot < 0 || t.slot >= slotCount) throw ContentError(file, key, "unknown slot");
            checkTimes(t.times, t.names.size(), file, key);
            // An id of -1 is a key that hides the attachment.
            for (int id : t.names)
                if (id < -1 || id >= nameCount) throw ContentError(file, key, "unknown attachment name");
        }
        for (const auto& t : anim.colors) {
            const std::string key = base + ".slots";
            if (t.slot < 0 || t.slot >= slotCount) throw ContentError(file, key, "unknown slot");
            checkTimes(t.times, t.colors.size(), file, key);
            if (t.curves.size() != t.times.size())
                throw ContentError(file, key, "key values do not match the key count");
        }
    }
}

// Changes the model in place, so a second call multiplies again. It has to run before finalize,
// which derives region transforms from the scaled x and y.
void applyScale(SkeletonData& data, float scale)
{
    if (scale == 1.0f) return;
    for (auto& b : data.bones) {
        b.x *= scale;
        b.y *= scale;
        b.length *= scale;
    }
    for (auto& skin : data.skins) {
        for (auto& e : skin.entries) {
            auto& a = e.attachment;
            a.x *= scale;
            a.y *= scale;
            a.width *= scale;
            a.height *= scale;
            for (auto& v : a.vertices) v *= scale;
        }
    }
    // Only translation values are lengths. Rotations are degrees and scale keys are factors, so
    // both stay as they are: at scale 0.5 a translation of 40 becomes 20, while a scale key of 2
    // remains 2.
    for (auto& anim : data.animations)
        for (auto& t : anim.bones)
            if (t.type == BoneTimelineType::Translate)
                for (auto& v : t.values) v *= scale;
}

// Takes the last key of each timeline, which is its largest only if keys are sorted. The JSON
// reader calls this before validate, which then rejects unsorted keys. Without any keys the result
// is 0.
float lastKeyTime(const Animation& animation)
{
    float last = 0.0f;
    for (const auto& t : animation.bones)
        if (!t.times.empty()) last = std::max(last, t.times.back());
    for (const auto& t : animation.attachments)
        if (!t.times.empty()) last = std::max(last, t.times.back());
    for (const auto& t : animation.colors)
        if (!t.times.empty()) last = std::max(last, t.times.back());
    return last;
}

}  // namespace engine::skeleton_format
