/*
 * Turns JSON text into a finished SkeletonData. The text is parsed into a document, then a reader
 * walks it section by section, replacing bone, slot and attachment names with indices into the
 * lists built so far. That makes the order of sections matter: bones come first, then slots, then
 * the skins and animations that refer to them. Shape and type errors are thrown during the walk
 * with the path of the offending value; ranges, duplicates and key order are left to the shared
 * validation, which runs before scaling and the building of lookup tables.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <cmath>

#include "engine/base/ContentError.h"
#include "engine/io/JsonDocument.h"
#include "engine/skeleton/SkeletonFormat.h"

namespace engine {

namespace {

using Value = JsonValue;

// The small helpers check the type of one value and return it converted; the read methods combine
// them and fill the model. The key passed along is the path of the value inside the document, such
// as bones[2].parent, and serves only for error messages. The reader has no state but the file
// name, so the partly filled model travels as a parameter.
class JsonReader {
public:
    explicit JsonReader(const std::string& file) : _file(file) {}

    // Marked noreturn because callers rely on it: member dereferences its iterator right after the
    // check, and curve ends on this call without a return value.
    [[noreturn]] void fail(const std::string& key, const std::string& reason) const
    {
        throw ContentError(_file, key, reason);
    }

    // For required members. The result refers into the parsed document, so it must not be used
    // after the document is gone.
    const Value& member(const Value& obj, const char* name, const std::string& key) const
    {
        auto it = obj.FindMember(name);
        if (it == obj.MemberEnd()) fail(key + "." + name, "missing");
        return it->value;
    }

    const Value& object(const Value& v, const std::string& key) const
    {
        if (!v.IsObject()) fail(key, "expected an object");
        return v;
    }

    const Value& array(const Value& v, const std::string& key) const
    {
        if (!v.IsArray()) fail(key, "expected an array");
        return v;
    }

    float number(const Value& v, const std::string& key) const
    {
        if (!v.IsNumber()) fail(key, "expected a number");
        double d = v.GetDouble();
        float f = static_cast<float>(d);
        // Both widths are tested because a number can fit a double and not a float: 1e39 is finite
        // as a double but beyond the float range of about 3.4e38.
        if (!std::isfinite(d) || !std::isfinite(f)) fail(key, "number out of range");
        return f;
    }

    // The fallback covers only an absent member. One that is present with the wrong type, null
    // included, still fails in number.
    float optNumber(const Value& obj, const char* name, const std::string& key, float fallback) const
    {
        auto it = obj.FindMember(name);
        return it == obj.MemberEnd() ? fallback : number(it->value, key + "." + name);
    }

    std::string string(const Value& v, const std::string& key) const
    {
        if (!v.IsString()) fail(key, "expected a string");
        // Built from pointer and length, so a zero character inside the string does not cut it
        // short.
        return std::string(v.GetString(), v.GetStringLength());
    }

    std::string optString(const Value& obj, const char* name, const std::string& key, const std::string& fallback) const
    {
        auto it = obj.FindMember(name);
        return it == obj.MemberEnd() ? fallback : string(it->value, key + "." + name);
    }

    // Reads two hex digits per channel, in either case. For ff8000 the pairs give 15 * 16 + 15 =
    // 255, 8 * 16 + 0 = 128 and 0.
    ColorRGBA color(const Value& v, const std::string& key) const
    {
        std::string s = string(v, key);
        if (s.size() != 6 && s.size() != 8) fail(key, "expected a colour rrggbb or rrggbbaa");
        // Alpha starts at 255 and is overwritten only by a fourth pair, so a six-digit colour is
        // opaque.
        std::uint8_t c[4] = {255, 255, 255, 255};
        for (std::size_t i = 0; i < s.size() / 2; ++i) {
            int value = 0;
            for (std::size_t j = 0; j < 2; ++j) {
                char ch = s[i * 2 + j];
                int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                            : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                            : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                     : -1;
                if (digit < 0) fail(key, "expected a colour rrggbb or rrggbbaa");
                value = value * 16 + digit;
            }
            c[i] = static_cast<std::uint8_t>(value);
        }
        return {c[0], c[1], c[2], c[3]};
    }

    ColorRGBA optColor(const Value& obj, const char* name, const std::string& key) const
    {
        auto it = obj.FindMember(name);
        return it == obj.MemberEnd() ? ColorRGBA() : color(it->value, key + "." + name);
    }

    // The parameter key is the timeline key object here, not an error path; where is the path. A
    // key without a curve is linear.
    CurveType curve(const Value& key, const std::string& where) const
    {
        auto it = key.FindMember("curve");
        if (it == key.MemberEnd()) return CurveType::Linear;
        std::string s = string(it->value, where + ".curve");
        if (s == "linear") return CurveType::Linear;
        if (s == "stepped") return CurveType::Stepped;
        fail(where + ".curve", "unknown curve " + s);
    }

    // For names that identify something. Empty ones are refused here, where the exact path is
    // known, whereas string lets them through for optional values such as path.
    std::string name(const Value& v, const std::string& key) const
    {
        std::string s = string(v, key);
        if (s.empty()) fail(key, "empty name");
        return s;
    }

    // The order of the four calls is fixed by the name lookups: slots search the bones, skins
    // search the slots, and animations search both. The data must start out empty, since the read
    // methods append.
    void read(const Value& root, SkeletonData& data) const
    {
        object(root, "(root)");
        if (auto it = root.FindMember("skeleton"); it != root.MemberEnd()) {
            const Value& head = object(it->value, "skeleton");
            data.name = optString(head, "name", "skeleton", "");
            // A document without a format number is accepted as the current one; if the number is
            // present it must be the supported integer.
            if (auto f = head.FindMember("format"); f != head.MemberEnd()) {
                if (!f->value.IsInt() || f->value.GetInt() != skeleton_format::_jsonFormat)
                    fail("skeleton.format", "unsupported format (this reader reads format 1)");
            }
        }
        readBones(root, data);
        readSlots(root, data);
        readSkins(root, data);
        readAnimations(root, data);
    }

    // Bones are required, unlike the other sections, which may be left out.
    void readBones(const Value& root, SkeletonData& data) const
    {
        const Value& bones = array(member(root, "bones", ""), "bones");
        for (std::size_t i = 0; i < bones.Size(); ++i) {
            const std::string key = "bones[" + std::to_string(i) + "]";
            const Value& b = object(bones[i], key);
            BoneData bone;
            bone.name = name(member(b, "name", key), key + ".name");
            if (auto it = b.FindMember("parent"); it != b.MemberEnd()) {
                std::string parent = string(it->value, key + ".parent");
                // Searches only the bones already stored, and the current one is added at the end
                // of the loop, so a bone that names itself or a later bone as parent fails. For a
                // bone without a parent member the index stays -1, which validate accepts only for
                // the first bone.
                bone.parent = data.findBone(parent);
                if (bone.parent < 0) fail(key + ".parent", "unknown bone " + parent + " (parents come first)");
            }
            bone.x = optNumber(b, "x", key, 0.0f);
            bone.y = optNumber(b, "y", key, 0.0f);
            bone.rotation = optNumber(b, "rotation", key, 0.0f);
            bone.scaleX = optNumber(b, "scaleX", key, 1.0f);
            bone.scaleY = optNumber(b, "scaleY", key, 1.0f);
            bone.length = optNumber(b, "length", key, 0.0f);
            data.bones.push_back(std::move(bone));
        }
        // validate accepts an empty bone list, so the need for a root is enforced here.
        if (data.bones.empty()) fail("bones", "a skeleton needs a root bone");
    }

    void readSlots(const Value& root, SkeletonData& data) const
    {
        auto it = root.FindMember("slots");
        if (it == root.MemberEnd()) return;
        const Value& slots = array(it->value, "slots");
        for (std::size_t i = 0; i < slots.Size(); ++i) {
            const std::string key = "slots[" + std::to_string(i) + "]";
            const Value& s = object(slots[i], key);
            SlotData slot;
            slot.name = name(member(s, "name", key), key + ".name");
            std::string bone = string(member(s, "bone", key), key + ".bone");
            slot.bone = data.findBone(bone);
            if (slot.bone < 0) fail(key + ".bone", "unknown bone " + bone);
            slot.color = optColor(s, "color", key);
            // A missing attachment and an explicit null mean the same: the index keeps its default
            // of -1 and the slot starts empty. A name gets its id here even before a skin has
            // defined it.
            if (auto a = s.FindMember("attachment"); a != s.MemberEnd() && !a->value.IsNull())
                slot.attachment = data.internAttachmentName(name(a->value, key + ".attachment"));
            data.slots.push_back(std::move(slot));
        }
    }

    // Leaves the attachment's name unset, because the name is the member key in the skin and the
    // caller fills it in. An absent type means region.
    Attachment readAttachment(const Value& v, const std::string& key) const
    {
        object(v, key);
        Attachment a;
        std::string type = optString(v, "type", key, "region");
        if (type == "region") {
            a.type = AttachmentType::Region;
            a.path = optString(v, "path", key, "");
            a.x = optNumber(v, "x", key, 0.0f);
            a.y = optNumber(v, "y", key, 0.0f);
            a.rotation = optNumber(v, "rotation", key, 0.0f);
            a.scaleX = optNumber(v, "scaleX", key, 1.0f);
            a.scaleY = optNumber(v, "scaleY", key, 1.0f);
            // Size has no default, even for a region with an atlas path; the other placement
            // values do.
            a.width = number(member(v, "width", key), key + ".width");
            a.height = number(member(v, "height", key), key + ".height");
            a.color = optColor(v, "color", key);
        } else if (type == "boundingbox") {
            a.type = AttachmentType::BoundingBox;
            const Value& vs = array(member(v, "vertices", key), key + ".vertices");
            // Coordinates come as a flat list of x, y pairs, so 8 numbers make 4 vertices. An
            // empty list passes this test and is rejected by validate.
            if (vs.Size() % 2 != 0) fail(key + ".vertices", "odd number of coordinates");
            for (std::size_t i = 0; i + 1 < vs.Size(); i += 2)
                a.vertices.push_back({number(vs[i], key + ".vertices"), number(vs[i + 1], key + ".vertices")});
        } else {
            fail(key + ".type", "unknown attachment type " + type);
        }
        return a;
    }

    // Attachments are nested by slot name and then by attachment name; the two levels are
    // flattened into one entry list per skin that keeps document order. That order counts, since
    // finalize lets a later entry for the same slot and name win.
    void readSkins(const Value& root, SkeletonData& data) const
    {
        auto it = root.FindMember("skins");
        if (it == root.MemberEnd()) return;
        const Value& skins = array(it->value, "skins");
        for (std::size_t i = 0; i < skins.Size(); ++i) {
            const std::string key = "skins[" + std::to_string(i) + "]";
            const Value& s = object(skins[i], key);
            Skin skin;
            skin.name = name(member(s, "name", key), key + ".name");
            if (auto at = s.FindMember("attachments"); at != s.MemberEnd()) {
                const Value& bySlot = object(at->value, key + ".attachments");
                for (auto slotIt = bySlot.MemberBegin(); slotIt != bySlot.MemberEnd(); ++slotIt) {
                    std::string slotName = string(slotIt->name, key);
                    const std::string slotKey = key + ".attachments." + slotName;
                    // The lookup tables do not exist yet; this search scans the slots read before,
                    // which is why skins come after them.
                    int slot = data.findSlot(slotName);
                    if (slot < 0) fail(slotKey, "unknown slot " + slotName);
                    const Value& byName = object(slotIt->value, slotKey);
                    for (auto a = byName.MemberBegin(); a != byName.MemberEnd(); ++a) {
                        std::string attName = name(a->name, slotKey);
                        SkinEntry entry;
                        entry.slot = slot;
                        // Interning gives equal names the same id across setup slots, skins and
                        // timelines. Entries of different skins can therefore be matched by id
                        // when the skin is changed.
                        entry.name = data.internAttachmentName(attName);
                        entry.attachment = readAttachment(a->value, slotKey + "." + attName);
                        entry.attachment.name = attName;
                        skin.entries.push_back(std::move(entry));
                    }
                }
            }
            data.skins.push_back(std::move(skin));
        }
    }

    // Each bone member holds one array per timeline type, and each array becomes its own timeline,
    // so a bone with rotate and scale adds two. Times, values and curves grow together, key by
    // key, which keeps them parallel.
    void readBoneTimelines(const Value& bones, Animation& anim, const SkeletonData& data, const std::string& base) const
    {
        object(bones, base);
        for (auto b = bones.MemberBegin(); b != bones.MemberEnd(); ++b) {
            std::string boneName = string(b->name, base);
            const std::string boneKey = base + "." + boneName;
            int bone = data.findBone(boneName);
            if (bone < 0) fail(boneKey, "unknown bone " + boneName);
            const Value& timelines = object(b->value, boneKey);
            for (auto t = timelines.MemberBegin(); t != timelines.MemberEnd(); ++t) {
                std::string type = string(t->name, boneKey);
                const std::string key = boneKey + "." + type;
                BoneTimeline tl;
                tl.bone = bone;
                if (type == "rotate")
                    tl.type = BoneTimelineType::Rotate;
                else if (type == "translate")
                    tl.type = BoneTimelineType::Translate;
                else if (type == "scale")
                    tl.type = BoneTimelineType::Scale;
                else
                    fail(key, "unknown bone timeline " + type);
                const Value& keys = array(t->value, key);
                // A missing axis must leave the setup pose unchanged: scale multiplies, so its
                // neutral value is 1, while translation is added and uses 0. A scale key with only
                // x = 2 is stored as 2, 1.
                const float fallback = tl.type == BoneTimelineType::Scale ? 1.0f : 0.0f;
                for (std::size_t i = 0; i < keys.Size(); ++i) {
                    const std::string k = key + "[" + std::to_string(i) + "]";
                    const Value& kv = object(keys[i], k);
                    // A missing time counts as 0, which suits the first key; on a later key it is
                    // out of order once an earlier one is above 0, and validate rejects it.
                    tl.times.push_back(optNumber(kv, "time", k, 0.0f));
                    if (tl.type == BoneTimelineType::Rotate) {
                        tl.values.push_back(optNumber(kv, "angle", k, 0.0f));
                    } else {
                        tl.values.push_back(optNumber(kv, "x", k, fallback));
                        tl.values.push_back(optNumber(kv, "y", k, fallback));
                    }
                    tl.curves.push_back(curve(kv, k));
                }
                anim.bones.push_back(std::move(tl));
            }
        }
    }

    // Takes the model as mutable, unlike the bone version, because an attachment key may use a
    // name not met before, which then gets a new id.
    void readSlotTimelines(const Value& slots, Animation& anim, SkeletonData& data, const std::string& base) const
    {
        object(slots, base);
        for (auto s = slots.MemberBegin(); s != slots.MemberEnd(); ++s) {
            std::string slotName = string(s->name, base);
            const std::string slotKey = base + "." + slotName;
            int slot = data.findSlot(slotName);
            if (slot < 0) fail(slotKey, "unknown slot " + slotName);
            const Value& timelines = object(s->value, slotKey);
            for (auto t = timelines.MemberBegin(); t != timelines.MemberEnd(); ++t) {
                std::string type = string(t->name, slotKey);
                const std::string key = slotKey + "." + type;
                const Value& keys = array(t->value, key);
                if (type == "attachment") {
                    AttachmentTimeline tl;
                    tl.slot = slot;
                    for (std::size_t i = 0; i < keys.Size(); ++i) {
                        const std::string k = key + "[" + std::to_string(i) + "]";
                        const Value& kv = object(keys[i], k);
                        tl.times.push_back(optNumber(kv, "time", k, 0.0f));
                        const Value& n = member(kv, "name", k);
                        // null must be written out to hide the attachment and is stored as -1;
                        // leaving out the member is an error, as is an empty name. No curve is
                        // read, since attachments switch at the key and are not blended.
                        tl.names.push_back(n.IsNull() ? -1 : data.internAttachmentName(name(n, k + ".name")));
                    }
                    anim.attachments.push_back(std::move(tl));
                } else if (type == "color") {
                    ColorTimeline tl;
                    tl.slot = slot;
                    for (std::size_t i = 0; i < keys.Size(); ++i) {
                        const std::string k = key + "[" + std::to_string(i) + "]";
                        const Value& kv = object(keys[i], k);
                        tl.times.push_back(optNumber(kv, "time", k, 0.0f));
                        // Colour has no default in a key, unlike the setup colour of a slot,
                        // because the value is absolute and replaces it.
                        tl.colors.push_back(color(member(kv, "color", k), k + ".color"));
                        tl.curves.push_back(curve(kv, k));
                    }
                    anim.colors.push_back(std::move(tl));
                } else {
                    fail(key, "unknown slot timeline " + type);
                }
            }
        }
    }

    // Animations are an object keyed by name, and their indices follow the order of its members.
    // Timelines may be absent, which gives an animation without keys.
    void readAnimations(const Value& root, SkeletonData& data) const
    {
        auto it = root.FindMember("animations");
        if (it == root.MemberEnd()) return;
        const Value& anims = object(it->value, "animations");
        for (auto a = anims.MemberBegin(); a != anims.MemberEnd(); ++a) {
            Animation anim;
            anim.name = name(a->name, "animations");
            const std::string base = "animations." + anim.name;
            const Value& v = object(a->value, base);
            if (auto b = v.FindMember("bones"); b != v.MemberEnd())
                readBoneTimelines(b->value, anim, data, base + ".bones");
            if (auto s = v.FindMember("slots"); s != v.MemberEnd())
                readSlotTimelines(s->value, anim, data, base + ".slots");
            // Looked up after the timelines are read, because the fallback comes from their keys:
            // with last keys at 0.5 and 1.2 the duration is 1.2. A given duration is taken as it
            // is, even if it is shorter than the keys.
            auto d = v.FindMember("duration");
            anim.duration =
                d == v.MemberEnd() ? skeleton_format::lastKeyTime(anim) : number(d->value, base + ".duration");
            data.animations.push_back(std::move(anim));
        }
    }

private:
    // A reference, so the string must outlive the reader; readSkeletonJson keeps the reader for a
    // single statement only.
    const std::string& _file;
};

}  // namespace

SkeletonData readSkeletonJson(std::string_view text, const std::string& file, float scale)
{
    JsonValue doc;
    JsonParseError error;
    // The error key is the path the parser gives, or the byte position if that is empty, for
    // example offset 12.
    if (!parseJson(text, doc, error))
        throw ContentError(file, error.path.empty() ? "offset " + std::to_string(error.offset) : error.path,
                           "malformed JSON at byte " + std::to_string(error.offset) + ": " + error.reason);
    SkeletonData data;
    JsonReader(file).read(doc, data);
    // The order matters. validate bounds the indices that finalize uses unchecked, and scaling
    // precedes finalize so that the stored region transforms hold scaled positions. If a step
    // throws, the caller gets no partial model.
    skeleton_format::validate(data, file);
    skeleton_format::applyScale(data, scale);
    data.finalize();
    return data;
}

}  // namespace engine
