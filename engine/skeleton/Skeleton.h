#pragma once

#include <cstdint>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/BoxRect.h"
#include "engine/base/Color.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// The current pose of one bone, and its transform into skeleton space.
// Skeleton::findBone and Skeleton::bones mark the pose as changed; code that
// edits a bone through a pointer kept from earlier calls markPoseChanged().
struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
    AffineTransform world;
    std::uint32_t worldStamp = 0;  // the pose stamp `world` was computed for
    // Cosine and sine of trigRotation (degrees), worked out for the last
    // rotated pose: a bone held still takes them again.
    float trigRotation = 0.0f, cs = 1.0f, sn = 0.0f;
};

// A slot of a skeleton instance: which attachment it shows now, in which colour.
class Slot {
public:
    const SlotData& getData() const { return *_data; }
    const std::string& getName() const { return _data->name; }
    int getBoneIndex() const { return _data->bone; }
    // The attachment shown now, or null when the slot is empty.
    const Attachment* getAttachment() const { return _attachment; }
    const std::string& getAttachmentName() const;
    int attachmentNameId() const { return _nameId; }
    // Atlas region of the shown region attachment, -1 for a flat colour.
    int regionIndex() const { return _region; }

    ColorRGBA color;

private:
    friend class Skeleton;
    const SlotData* _data = nullptr;
    const SkeletonData* _skeleton = nullptr;
    int _nameId = -1;
    int _region = -1;
    const Attachment* _attachment = nullptr;
};

// One posed instance of shared skeleton data.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& getData() const { return *_data; }
    const std::shared_ptr<const SkeletonData>& getDataPtr() const { return _data; }

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // false (and no change) when the skeleton has no skin of that name.
    bool setSkin(const std::string& name);
    int getSkin() const { return _skin; }
    const std::string& getSkinName() const;

    Slot* findSlot(const std::string& name);
    const Slot* findSlot(const std::string& name) const;
    // Mutable access to bones: the world transforms are recomputed before the next query.
    Bone* findBone(const std::string& name);
    std::vector<Bone>& bones()
    {
        markPoseChanged();
        return _bones;
    }
    // The bones as posed; their world transforms are those of the last
    // updateWorldTransform.
    const std::vector<Bone>& bones() const { return _bones; }
    // Mutable access to slots counts as a change of them (slotStamp).
    std::vector<Slot>& slots()
    {
        ++_slotStamp;
        return _slots;
    }
    const std::vector<Slot>& slots() const { return _slots; }

    // Shows attachment name id (-1: empty) on a slot, resolved through the
    // current skin, then the default skin.
    void setAttachment(int slot, int nameId);
    // By names; false when the slot or attachment name is unknown. An empty
    // attachment name empties the slot.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);

    // Recomputes bone world transforms when the pose changed since the last call.
    void updateWorldTransform();
    void markPoseChanged()
    {
        _bonesEdited = true;
        posed();
    }
    // Numbers that change whenever the bones (poseStamp) or the slots'
    // attachments and colours (slotStamp) may have changed.
    std::uint32_t poseStamp() const { return _poseStamp; }
    std::uint32_t slotStamp() const { return _slotStamp; }

    // Vertices of the bounding box a slot shows, in skeleton space. Returns
    // the vertex count (0 when the slot shows no bounding box); writes at most
    // capacity vertices.
    std::size_t computeWorldVertices(const Slot& slot, Vector2* out, std::size_t capacity);
    // Enclosing rectangle of the bounding box a slot shows; false (box
    // untouched) when the slot shows no bounding box.
    bool getBoundingRect(const Slot& slot, BoxRect& box);
    // The four corners of a region attachment in skeleton space (bottom-left,
    // bottom-right, top-right, top-left).
    void computeRegionCorners(const Slot& slot, const Attachment& region, Vector2 out[4]);

private:
    friend class AnimationState;
    // The pose changed through the animation state (it says which bones it moved).
    void posed()
    {
        _poseChanged = true;
        ++_poseStamp;
    }
    // A bone the animation state poses: it leaves the setup pose.
    Bone& animatedBone(int index)
    {
        const auto i = static_cast<std::size_t>(index);
        if (!_moved[i]) {
            _moved[i] = 1;
            _movedList.push_back(index);
        }
        return _bones[i];
    }
    // Back to the setup pose: the bones the animation state moved, or every
    // bone when they may have been edited from outside.
    void resetMovedBones();
    void refreshAttachments();
    // The world transform of one bone (and its parents) for the current pose:
    // the box queries of a frame touch a few bones, not the whole skeleton.
    const AffineTransform& boneWorld(int index);

    std::shared_ptr<const SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    int _skin = -1;
    // Bones away from their setup pose (when no edit came from outside).
    std::vector<std::uint8_t> _moved;
    std::vector<int> _movedList;
    bool _bonesEdited = false;
    bool _poseChanged = true;
    std::uint32_t _poseStamp = 1;
    std::uint32_t _slotStamp = 1;
};

}  // namespace engine
