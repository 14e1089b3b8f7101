#include "engine/skeleton/Skeleton.h"

#include <limits>

#include "engine/skeleton/BoneTransform.h"

namespace engine {

namespace {

const std::string _empty;

}  // namespace

const std::string& Slot::getAttachmentName() const
{
    if (_nameId < 0 || !_skeleton) return _empty;
    return _skeleton->attachmentNames[static_cast<std::size_t>(_nameId)];
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data))
{
    _bones.resize(_data->bones.size());
    _moved.assign(_bones.size(), 0);
    _movedList.reserve(_bones.size());
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        _bones[i].data = &_data->bones[i];
        _bones[i].parent = _data->bones[i].parent;
    }
    _slots.resize(_data->slots.size());
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        _slots[i]._data = &_data->slots[i];
        _slots[i]._skeleton = _data.get();
    }
    setToSetupPose();
}

void Skeleton::setToSetupPose()
{
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

namespace {

void toSetup(Bone& b)
{
    b.x = b.data->x;
    b.y = b.data->y;
    b.rotation = b.data->rotation;
    b.scaleX = b.data->scaleX;
    b.scaleY = b.data->scaleY;
}

}  // namespace

void Skeleton::setBonesToSetupPose()
{
    for (auto& b : _bones) toSetup(b);
    for (int i : _movedList) _moved[static_cast<std::size_t>(i)] = 0;
    _movedList.clear();
    _bonesEdited = false;
    posed();
}

void Skeleton::resetMovedBones()
{
    if (_bonesEdited) {
        setBonesToSetupPose();
        return;
    }
    for (int i : _movedList) {
        toSetup(_bones[static_cast<std::size_t>(i)]);
        _moved[static_cast<std::size_t>(i)] = 0;
    }
    _movedList.clear();
    posed();
}

void Skeleton::setSlotsToSetupPose()
{
    ++_slotStamp;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        _slots[i].color = _slots[i]._data->color;
        setAttachment(static_cast<int>(i), _slots[i]._data->attachment);
    }
}

bool Skeleton::setSkin(const std::string& name)
{
    int skin = _data->findSkin(name);
    if (skin < 0) return false;
    _skin = skin;
    refreshAttachments();
    return true;
}

const std::string& Skeleton::getSkinName() const
{
    return _skin < 0 ? _empty : _data->skins[static_cast<std::size_t>(_skin)].name;
}

// setAttachment() returns early for an unchanged id, so after a skin change each id has to be set
// aside and applied again.
void Skeleton::refreshAttachments()
{
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        int id = _slots[i]._nameId;
        _slots[i]._nameId = -2;  // force the lookup
        setAttachment(static_cast<int>(i), id);
    }
}

Slot* Skeleton::findSlot(const std::string& name)
{
    int i = _data->findSlot(name);
    return i < 0 ? nullptr : &_slots[static_cast<std::size_t>(i)];
}

const Slot* Skeleton::findSlot(const std::string& name) const
{
    int i = _data->findSlot(name);
    return i < 0 ? nullptr : &_slots[static_cast<std::size_t>(i)];
}

Bone* Skeleton::findBone(const std::string& name)
{
    int i = _data->findBone(name);
    if (i < 0) return nullptr;
    markPoseChanged();
    return &_bones[static_cast<std::size_t>(i)];
}

// Keeps the id even when neither skin has an attachment for it: the slot then shows nothing, but a
// later setSkin() can still resolve the name.
void Skeleton::setAttachment(int slotIndex, int nameId)
{
    Slot& slot = _slots[static_cast<std::size_t>(slotIndex)];
    if (slot._nameId == nameId) return;
    ++_slotStamp;
    slot._nameId = nameId;
    slot._attachment = nullptr;
    // skinAttachment() writes the region only on a match, so a miss must leave -1 here.
    slot._region = -1;
    if (nameId < 0) return;
    if (_skin >= 0) slot._attachment = _data->skinAttachment(_skin, slotIndex, nameId, &slot._region);
    if (!slot._attachment && _data->defaultSkin() >= 0)
        slot._attachment = _data->skinAttachment(_data->defaultSkin(), slotIndex, nameId, &slot._region);
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName)
{
    int slot = _data->findSlot(slotName);
    if (slot < 0) return false;
    if (attachmentName.empty()) {
        setAttachment(slot, -1);
        return true;
    }
    int id = _data->findAttachmentName(attachmentName);
    // An unknown name comes back as -1, which would empty the slot if it were passed on.
    if (id < 0) return false;
    setAttachment(slot, id);
    return true;
}

void Skeleton::updateWorldTransform()
{
    if (!_poseChanged) return;
    for (std::size_t i = 0; i < _bones.size(); ++i) boneWorld(static_cast<int>(i));
    _poseChanged = false;
}

const AffineTransform& Skeleton::boneWorld(int index)
{
    Bone& b = _bones[static_cast<std::size_t>(index)];
    if (b.worldStamp != _poseStamp) {
        float cs = 1.0f, sn = 0.0f;  // cos 0 and sin 0, exactly
        if (b.rotation != 0.0f) {
            if (b.rotation != b.trigRotation) {
                degreesCosSin(b.rotation, b.cs, b.sn);
                b.trigRotation = b.rotation;
            }
            cs = b.cs;
            sn = b.sn;
        }
        // Parents come before their children in the bone list.
        const AffineTransform local = localTransform(b.x, b.y, cs, sn, b.scaleX, b.scaleY);
        b.world = b.parent < 0 ? local : product(boneWorld(b.parent), local);
        b.worldStamp = _poseStamp;
    }
    return b.world;
}

// Returns the full vertex count even when capacity is smaller: 6 vertices with capacity 4 write 4
// and return 6, so the caller can tell that some were left out.
std::size_t Skeleton::computeWorldVertices(const Slot& slot, Vector2* out, std::size_t capacity)
{
    const Attachment* a = slot.getAttachment();
    if (!a || a->type != AttachmentType::BoundingBox) return 0;
    const AffineTransform& world = boneWorld(slot.getBoneIndex());
    const std::size_t n = a->vertices.size();
    for (std::size_t i = 0; i < n && i < capacity; ++i) out[i] = world.apply(a->vertices[i]);
    return n;
}

bool Skeleton::getBoundingRect(const Slot& slot, BoxRect& box)
{
    const Attachment* a = slot.getAttachment();
    if (!a || a->type != AttachmentType::BoundingBox) return false;
    const AffineTransform& world = boneWorld(slot.getBoneIndex());
    // Start at the opposite extremes so that the first vertex replaces them. World points (2, 3)
    // and (5, 1) give x 2, y 1, width 3, height 2.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = -std::numeric_limits<float>::max(), maxY = maxX;
    for (const auto& v : a->vertices) {
        Vector2 p = world.apply(v);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    box = {minX, minY, maxX - minX, maxY - minY};
    return true;
}

void Skeleton::computeRegionCorners(const Slot& slot, const Attachment& r, Vector2 out[4])
{
    const AffineTransform& world = boneWorld(slot.getBoneIndex());
    const AffineTransform t = product(world, r.local.value);
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    out[0] = t.apply({-hw, -hh});
    out[1] = t.apply({hw, -hh});
    out[2] = t.apply({hw, hh});
    out[3] = t.apply({-hw, hh});
}

}  // namespace engine
