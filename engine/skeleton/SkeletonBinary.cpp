#include "engine/skeleton/SkeletonBinary.h"

#include <bit>
#include <cstring>

#include "engine/base/BitCast.h"
#include "engine/base/ContentError.h"
#include "engine/skeleton/SkeletonFormat.h"

namespace engine {

namespace {

class BinaryReader {
public:
    BinaryReader(std::span<const std::uint8_t> bytes, const std::string& file) : _bytes(bytes), _file(file) {}

    [[noreturn]] void fail(const std::string& reason) const { throw ContentError(_file, _where, reason); }
    void at(std::string where) { _where = std::move(where); }

    void need(std::size_t n) const
    {
        if (n > _bytes.size() - _pos)
            fail("truncated: needs " + std::to_string(n) + " more byte(s) at offset " + std::to_string(_pos));
    }
    std::uint8_t u8()
    {
        need(1);
        return _bytes[_pos++];
    }
    std::uint16_t u16()
    {
        need(2);
        std::uint16_t v = static_cast<std::uint16_t>(_bytes[_pos] | (_bytes[_pos + 1] << 8));
        _pos += 2;
        return v;
    }
    std::uint32_t u32()
    {
        need(4);
        std::uint32_t v =
            static_cast<std::uint32_t>(_bytes[_pos]) | (static_cast<std::uint32_t>(_bytes[_pos + 1]) << 8) |
            (static_cast<std::uint32_t>(_bytes[_pos + 2]) << 16) | (static_cast<std::uint32_t>(_bytes[_pos + 3]) << 24);
        _pos += 4;
        return v;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32() { return bitCast<float>(u32()); }
    std::string str()
    {
        std::uint16_t n = u16();
        need(n);
        std::string s(reinterpret_cast<const char*>(_bytes.data() + _pos), n);
        _pos += n;
        return s;
    }
    // A count of elements each taking at least minBytes: refuses counts the
    // rest of the buffer cannot hold, so a corrupt count never allocates.
    std::size_t count(std::size_t minBytes)
    {
        std::uint32_t n = u32();
        if (static_cast<std::uint64_t>(n) * minBytes > _bytes.size() - _pos)
            fail("count " + std::to_string(n) + " exceeds the file at offset " + std::to_string(_pos));
        return n;
    }
    int index(std::size_t limit, const char* what)
    {
        std::uint32_t v = u32();
        if (v >= limit) fail(std::string("unknown ") + what + " index " + std::to_string(v));
        return static_cast<int>(v);
    }
    ColorRGBA color()
    {
        need(4);
        ColorRGBA c{_bytes[_pos], _bytes[_pos + 1], _bytes[_pos + 2], _bytes[_pos + 3]};
        _pos += 4;
        return c;
    }
    CurveType curve()
    {
        std::uint8_t c = u8();
        if (c > 1) fail("unknown curve " + std::to_string(c));
        return static_cast<CurveType>(c);
    }
    bool atEnd() const { return _pos == _bytes.size(); }

private:
    std::span<const std::uint8_t> _bytes;
    const std::string& _file;
    std::size_t _pos = 0;
    std::string _where = "header";
};

// The caller has already read the slot and the name. The type byte decides which fields follow, in
// the order writeSkeletonBinary() puts them.
void readAttachment(BinaryReader& in, Attachment& a)
{
    std::uint8_t type = in.u8();
    if (type == 0) {
        a.type = AttachmentType::Region;
        a.path = in.str();
        a.x = in.f32();
        a.y = in.f32();
        a.rotation = in.f32();
        a.scaleX = in.f32();
        a.scaleY = in.f32();
        a.width = in.f32();
        a.height = in.f32();
        a.color = in.color();
    } else if (type == 1) {
        a.type = AttachmentType::BoundingBox;
        std::size_t n = in.count(8);
        a.vertices.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            float x = in.f32();
            float y = in.f32();
            a.vertices.push_back({x, y});
        }
    } else {
        in.fail("unknown attachment type " + std::to_string(type));
    }
}

// An empty string stands for no attachment and becomes id -1. Other names get ids in order of
// first appearance, so the ids depend on slots being read first, then skins, then animations.
int attachmentName(BinaryReader& in, SkeletonData& data)
{
    std::string n = in.str();
    return n.empty() ? -1 : data.internAttachmentName(n);
}

void readAnimation(BinaryReader& in, SkeletonData& data, Animation& anim)
{
    anim.name = in.str();
    in.at("animations." + anim.name);
    anim.duration = in.f32();
    // A bone timeline takes at least 9 bytes: bone index 4, type 1, key count 4.
    std::size_t boneTimelines = in.count(9);
    for (std::size_t i = 0; i < boneTimelines; ++i) {
        BoneTimeline t;
        t.bone = in.index(data.bones.size(), "bone");
        std::uint8_t type = in.u8();
        if (type > 2) in.fail("unknown bone timeline type " + std::to_string(type));
        t.type = static_cast<BoneTimelineType>(type);
        std::size_t stride = static_cast<std::size_t>(t.stride());
        // A key takes 4 bytes of time, 1 of curve and 4 for each value, so a stride of 2 makes 13.
        std::size_t keys = in.count(5 + 4 * stride);
        for (std::size_t k = 0; k < keys; ++k) {
            t.times.push_back(in.f32());
            t.curves.push_back(in.curve());
            // Values of all keys lie in one flat list: with stride 2, key 3 owns values[6] and
            // values[7].
            for (std::size_t s = 0; s < stride; ++s) t.values.push_back(in.f32());
        }
        anim.bones.push_back(std::move(t));
    }
    std::size_t attachmentTimelines = in.count(8);
    for (std::size_t i = 0; i < attachmentTimelines; ++i) {
        AttachmentTimeline t;
        t.slot = in.index(data.slots.size(), "slot");
        // A time and an empty name take 4 + 2 bytes; these keys have no curve byte.
        std::size_t keys = in.count(6);
        for (std::size_t k = 0; k < keys; ++k) {
            t.times.push_back(in.f32());
            t.names.push_back(attachmentName(in, data));
        }
        anim.attachments.push_back(std::move(t));
    }
    std::size_t colorTimelines = in.count(8);
    for (std::size_t i = 0; i < colorTimelines; ++i) {
        ColorTimeline t;
        t.slot = in.index(data.slots.size(), "slot");
        std::size_t keys = in.count(9);
        for (std::size_t k = 0; k < keys; ++k) {
            t.times.push_back(in.f32());
            t.curves.push_back(in.curve());
            t.colors.push_back(in.color());
        }
        anim.colors.push_back(std::move(t));
    }
}

class BinaryWriter {
public:
    void u8(std::uint8_t v) { _out.push_back(v); }
    void u16(std::uint16_t v)
    {
        _out.push_back(static_cast<std::uint8_t>(v));
        _out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i) _out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v) { u32(bitCast<std::uint32_t>(v)); }
    void size(std::size_t n) { u32(static_cast<std::uint32_t>(n)); }
    void str(const std::string& s)
    {
        if (s.size() > 0xffff) throw ContentError("", s.substr(0, 32), "name longer than 65535 bytes");
        u16(static_cast<std::uint16_t>(s.size()));
        _out.insert(_out.end(), s.begin(), s.end());
    }
    void color(const ColorRGBA& c)
    {
        u8(c.r);
        u8(c.g);
        u8(c.b);
        u8(c.a);
    }
    std::vector<std::uint8_t> take() { return std::move(_out); }

private:
    std::vector<std::uint8_t> _out;
};

}  // namespace

SkeletonData readSkeletonBinary(std::span<const std::uint8_t> bytes, const std::string& file, float scale)
{
    BinaryReader in(bytes, file);
    SkeletonData data;
    // Checked first so that a buffer under 8 bytes is reported as truncated, not as bad magic.
    in.need(8);
    for (char c : skeleton_format::_binaryMagic)
        if (in.u8() != static_cast<std::uint8_t>(c)) in.fail("not a binary skeleton (bad magic)");
    std::uint16_t version = in.u16();
    if (version != skeleton_format::_binaryVersion)
        in.fail("unsupported version " + std::to_string(version) + " (this reader reads version 1)");
    in.u16();  // flags, none defined yet
    data.name = in.str();

    in.at("bones");
    // The smallest bone has 2 bytes of name length, 4 of parent and 6 floats of 4, which makes 30.
    std::size_t boneCount = in.count(30);
    data.bones.resize(boneCount);
    for (std::size_t i = 0; i < boneCount; ++i) {
        in.at("bones[" + std::to_string(i) + "]");
        BoneData& b = data.bones[i];
        b.name = in.str();
        b.parent = in.i32();
        // Bone 3 may have parent -1 (a root), 0, 1 or 2. Skeleton::boneWorld() recurses through
        // the parents, and this order rules out a cycle.
        if (b.parent < -1 || b.parent >= static_cast<int>(i)) in.fail("parent must be listed before its child");
        b.x = in.f32();
        b.y = in.f32();
        b.rotation = in.f32();
        b.scaleX = in.f32();
        b.scaleY = in.f32();
        b.length = in.f32();
    }

    in.at("slots");
    // With empty names a slot takes 2 + 4 + 4 + 2 bytes for name, bone, colour and attachment.
    std::size_t slotCount = in.count(12);
    data.slots.resize(slotCount);
    for (std::size_t i = 0; i < slotCount; ++i) {
        in.at("slots[" + std::to_string(i) + "]");
        SlotData& s = data.slots[i];
        s.name = in.str();
        s.bone = in.index(boneCount, "bone");
        s.color = in.color();
        s.attachment = attachmentName(in, data);
    }

    in.at("skins");
    std::size_t skinCount = in.count(6);
    data.skins.resize(skinCount);
    for (std::size_t i = 0; i < skinCount; ++i) {
        in.at("skins[" + std::to_string(i) + "]");
        Skin& skin = data.skins[i];
        skin.name = in.str();
        // The smallest entry is a bounding box without vertices: slot 4, name length 2, type 1,
        // vertex count 4.
        std::size_t entries = in.count(11);
        for (std::size_t e = 0; e < entries; ++e) {
            SkinEntry entry;
            entry.slot = in.index(slotCount, "slot");
            std::string n = in.str();
            // Slots and timelines use the empty name for no attachment, so an entry under it could
            // not be referred to.
            if (n.empty()) in.fail("empty attachment name");
            entry.name = data.internAttachmentName(n);
            entry.attachment.name = std::move(n);
            readAttachment(in, entry.attachment);
            skin.entries.push_back(std::move(entry));
        }
    }

    in.at("animations");
    // Name length 2, duration 4 and three timeline counts of 4 make 18.
    std::size_t animCount = in.count(18);
    data.animations.resize(animCount);
    for (std::size_t i = 0; i < animCount; ++i) readAnimation(in, data, data.animations[i]);
    in.at("end");
    if (!in.atEnd()) in.fail("unexpected bytes after the last animation");

    skeleton_format::validate(data, file);
    skeleton_format::applyScale(data, scale);
    // Comes last because its tables store positions and names from the finished lists. It also
    // uses the slot of each skin entry as an index without a check, which in.index() has made
    // valid.
    data.finalize();
    return data;
}

std::vector<std::uint8_t> writeSkeletonBinary(const SkeletonData& data)
{
    BinaryWriter out;
    for (char c : skeleton_format::_binaryMagic) out.u8(static_cast<std::uint8_t>(c));
    out.u16(skeleton_format::_binaryVersion);
    out.u16(0);
    out.str(data.name);
    auto nameOf = [&](int id) { return id < 0 ? std::string() : data.attachmentNames[static_cast<std::size_t>(id)]; };
    out.size(data.bones.size());
    for (const auto& b : data.bones) {
        out.str(b.name);
        out.i32(b.parent);
        out.f32(b.x);
        out.f32(b.y);
        out.f32(b.rotation);
        out.f32(b.scaleX);
        out.f32(b.scaleY);
        out.f32(b.length);
    }
    out.size(data.slots.size());
    for (const auto& s : data.slots) {
        out.str(s.name);
        out.size(static_cast<std::size_t>(s.bone));
        out.color(s.color);
        out.str(nameOf(s.attachment));
    }
    out.size(data.skins.size());
    for (const auto& skin : data.skins) {
        out.str(skin.name);
        out.size(skin.entries.size());
        for (const auto& e : skin.entries) {
            out.size(static_cast<std::size_t>(e.slot));
            out.str(e.attachment.name);
            const Attachment& a = e.attachment;
            if (a.type == AttachmentType::Region) {
                out.u8(0);
                out.str(a.path);
                out.f32(a.x);
                out.f32(a.y);
                out.f32(a.rotation);
                out.f32(a.scaleX);
                out.f32(a.scaleY);
                out.f32(a.width);
                out.f32(a.height);
                out.color(a.color);
            } else {
                out.u8(1);
                out.size(a.vertices.size());
                for (const auto& v : a.vertices) {
                    out.f32(v.x);
                    out.f32(v.y);
                }
            }
        }
    }
    out.size(data.animations.size());
    for (const auto& anim : data.animations) {
        out.str(anim.name);
        out.f32(anim.duration);
        out.size(anim.bones.size());
        for (const auto& t : anim.bones) {
            out.size(static_cast<std::size_t>(t.bone));
            out.u8(static_cast<std::uint8_t>(t.type));
            out.size(t.times.size());
            const std::size_t stride = static_cast<std::size_t>(t.stride());
            for (std::size_t k = 0; k < t.times.size(); ++k) {
                out.f32(t.times[k]);
                out.u8(static_cast<std::uint8_t>(t.curves[k]));
                for (std::size_t s = 0; s < stride; ++s) out.f32(t.values[k * stride + s]);
            }
        }
        out.size(anim.attachments.size());
        for (const auto& t : anim.attachments) {
            out.size(static_cast<std::size_t>(t.slot));
            out.size(t.times.size());
            for (std::size_t k = 0; k < t.times.size(); ++k) {
                out.f32(t.times[k]);
                out.str(nameOf(t.names[k]));
            }
        }
        out.size(anim.colors.size());
        for (const auto& t : anim.colors) {
            out.size(static_cast<std::size_t>(t.slot));
            out.size(t.times.size());
            for (std::size_t k = 0; k < t.times.size(); ++k) {
                out.f32(t.times[k]);
                out.u8(static_cast<std::uint8_t>(t.curves[k]));
                out.color(t.colors[k]);
            }
        }
    }
    return out.take();
}

}  // namespace engine
