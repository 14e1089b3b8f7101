#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Vector2.h"

namespace engine {

class Atlas;

// The setup pose of one bone. Bones are listed parents first; the first bone
// is the root (parent -1). Local transform: translate (x, y), then rotate
// (degrees, counter-clockwise), then scale.
struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float length = 0.0f;

    bool operator==(const BoneData&) const = default;
};

// A slot hangs attachments on a bone; slots are drawn in list order.
struct SlotData {
    std::string name;
    int bone = 0;
    ColorRGBA color;
    int attachment = -1;  // setup attachment name (index into SkeletonData::attachmentNames), -1 none

    bool operator==(const SlotData&) const = default;
};

enum class AttachmentType : std::uint8_t { Region = 0, BoundingBox = 1 };

// A value SkeletonData::finalize works out from the others once: it is not
// part of the model (two attachments of the same fields are equal whatever
// it holds).
struct DerivedTransform {
    AffineTransform value;
    bool operator==(const DerivedTransform&) const { return true; }
};

// Region: a rectangle of width x height centred on (x, y) in bone space,
// rotated and scaled, filled with colour or with an atlas region (path).
// Bounding box: a polygon in bone space.
struct Attachment {
    AttachmentType type = AttachmentType::Region;
    std::string name;
    std::string path;  // atlas region name; empty = flat colour
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float width = 0.0f;
    float height = 0.0f;
    ColorRGBA color;
    std::vector<Vector2> vertices;
    // Region: its fixed transform in bone space (x, y, rotation, scale).
    DerivedTransform local;

    bool operator==(const Attachment&) const = default;
};

struct SkinEntry {
    int slot = 0;
    int name = 0;  // index into SkeletonData::attachmentNames
    Attachment attachment;

    bool operator==(const SkinEntry&) const = default;
};

struct Skin {
    std::string name;
    std::vector<SkinEntry> entries;

    bool operator==(const Skin&) const = default;
};

enum class CurveType : std::uint8_t { Linear = 0, Stepped = 1 };
enum class BoneTimelineType : std::uint8_t { Rotate = 0, Translate = 1, Scale = 2 };

// Values are relative to the setup pose: rotation is added, translation is
// added, scale multiplies. Keys are sorted by time; the curve of a key shapes
// the way to the next key.
struct BoneTimeline {
    int bone = 0;
    BoneTimelineType type = BoneTimelineType::Rotate;
    std::vector<float> times;
    std::vector<float> values;  // 1 per key (rotate) or 2 per key (translate, scale)
    std::vector<CurveType> curves;

    int stride() const { return type == BoneTimelineType::Rotate ? 1 : 2; }
    bool operator==(const BoneTimeline&) const = default;
};

// Stepped: from each key's time on, the slot shows that attachment (-1 none).
struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<int> names;

    bool operator==(const AttachmentTimeline&) const = default;
};

// Absolute slot colour.
struct ColorTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<ColorRGBA> colors;
    std::vector<CurveType> curves;

    bool operator==(const ColorTimeline&) const = default;
};

struct Animation {
    std::string name;
    float duration = 0.0f;
    std::vector<BoneTimeline> bones;
    std::vector<AttachmentTimeline> attachments;
    std::vector<ColorTimeline> colors;

    bool operator==(const Animation&) const = default;
};

// A whole skeleton as read from a file. Immutable once loaded; shared by every
// node made from it (hold it through std::shared_ptr<const SkeletonData>).
class SkeletonData {
public:
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;  // "default" (if any) holds the attachments every skin shares
    std::vector<Animation> animations;
    std::vector<std::string> attachmentNames;  // interned in reading order

    // Atlas the regions were resolved against (may be null: flat colours only).
    std::shared_ptr<const Atlas> atlas;
    // For each skin entry with a path, the index of its atlas region (-1 none),
    // parallel to skins[i].entries.
    std::vector<std::vector<int>> regionIndex;

    int findBone(const std::string& boneName) const;
    int findSlot(const std::string& slotName) const;
    int findSkin(const std::string& skinName) const;
    int findAnimationIndex(const std::string& animationName) const;
    const Animation* findAnimation(const std::string& animationName) const;
    int findAttachmentName(const std::string& attachmentName) const;
    int defaultSkin() const { return _defaultSkin; }
    // The most timelines (bone, attachment and colour) of any animation.
    std::size_t maxTimelines() const { return _maxTimelines; }

    // Attachment of skin for (slot, name id) or null. region (optional) gets
    // the atlas region of the attachment, -1 for a flat colour.
    const Attachment* skinAttachment(int skin, int slot, int nameId, int* region = nullptr) const;

    // Builds the lookup tables; the readers call it once the lists are filled.
    void finalize();
    // Same model (lists, names, values); lookup tables and atlas are ignored.
    bool sameModel(const SkeletonData& other) const;

    int internAttachmentName(const std::string& attachmentName);

private:
    struct SlotLookup {
        std::vector<std::pair<int, int>> byName;  // (name id, entry index)
    };
    std::vector<std::vector<SlotLookup>> _lookup;  // [skin][slot]
    std::unordered_map<std::string, int> _animationIndex;
    std::unordered_map<std::string, int> _nameIds;
    int _defaultSkin = -1;
    std::size_t _maxTimelines = 0;
};

}  // namespace engine
