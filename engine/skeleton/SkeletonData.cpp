/*
 * Answers name and attachment queries on a loaded skeleton and builds the tables that make them
 * quick. Readers fill the public lists first, interning attachment names as they go, then call
 * finalize, which derives the region transforms and rebuilds the lookups from those lists. Skin
 * queries find nothing until then, while the name searches fall back to scanning the lists.
 * Changing the lists afterwards leaves the tables stale until finalize runs again.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/skeleton/BoneTransform.h"

#include <algorithm>

namespace engine {

namespace {

// Returns the first match in list order, or -1, so with duplicate names the earliest one wins.
template <class T>
int indexByName(const std::vector<T>& list, const std::string& name)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

int SkeletonData::findBone(const std::string& boneName) const { return indexByName(bones, boneName); }
int SkeletonData::findSlot(const std::string& slotName) const { return indexByName(slots, slotName); }
int SkeletonData::findSkin(const std::string& skinName) const { return indexByName(skins, skinName); }

int SkeletonData::findAnimationIndex(const std::string& animationName) const
{
    // The table is empty until finalize runs, so a model still being filled is scanned instead.
    if (_animationIndex.empty()) return indexByName(animations, animationName);
    auto it = _animationIndex.find(animationName);
    return it == _animationIndex.end() ? -1 : it->second;
}

const Animation* SkeletonData::findAnimation(const std::string& animationName) const
{
    int i = findAnimationIndex(animationName);
    return i < 0 ? nullptr : &animations[static_cast<std::size_t>(i)];
}

int SkeletonData::findAttachmentName(const std::string& attachmentName) const
{
    auto it = _nameIds.find(attachmentName);
    if (it != _nameIds.end()) return it->second;
    // Names put straight into the list are not in the table before finalize; the scan still finds
    // them.
    auto pos = std::find(attachmentNames.begin(), attachmentNames.end(), attachmentName);
    return pos == attachmentNames.end() ? -1 : static_cast<int>(pos - attachmentNames.begin());
}

int SkeletonData::internAttachmentName(const std::string& attachmentName)
{
    // The new id is the list size before the push, so ids match positions: the first two names get
    // 0 and 1, and repeating the first returns 0 again.
    auto [it, inserted] = _nameIds.try_emplace(attachmentName, static_cast<int>(attachmentNames.size()));
    if (inserted) attachmentNames.push_back(attachmentName);
    return it->second;
}

const Attachment* SkeletonData::skinAttachment(int skin, int slot, int nameId, int* region) const
{
    // Bounds are taken from the lookup table. An id of -1, meaning no attachment, ends here as
    // null, and region is left unwritten.
    if (skin < 0 || static_cast<std::size_t>(skin) >= _lookup.size() || slot < 0 || nameId < 0) return nullptr;
    const auto& slots = _lookup[static_cast<std::size_t>(skin)];
    if (static_cast<std::size_t>(slot) >= slots.size()) return nullptr;
    for (const auto& [id, entry] : slots[static_cast<std::size_t>(slot)].byName) {
        if (id != nameId) continue;
        const auto s = static_cast<std::size_t>(skin);
        const auto e = static_cast<std::size_t>(entry);
        if (region) *region = s < regionIndex.size() && e < regionIndex[s].size() ? regionIndex[s][e] : -1;
        return &skins[s].entries[e].attachment;
    }
    return nullptr;
}

void SkeletonData::finalize()
{
    // Uses x and y as they are now, so lengths must already be scaled.
    for (auto& skin : skins) {
        for (auto& entry : skin.entries) {
            Attachment& a = entry.attachment;
            if (a.type == AttachmentType::Region)
                a.local.value = localTransform(a.x, a.y, a.rotation, a.scaleX, a.scaleY);
        }
    }
    _maxTimelines = 0;
    for (const auto& animation : animations)
        _maxTimelines =
            std::max(_maxTimelines, animation.bones.size() + animation.attachments.size() + animation.colors.size());
    _lookup.assign(skins.size(), std::vector<SlotLookup>(slots.size()));
    for (std::size_t s = 0; s < skins.size(); ++s) {
        const auto& entries = skins[s].entries;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            // The slot index is used unchecked; validate must have accepted the model before this
            // runs.
            auto& byName = _lookup[s][static_cast<std::size_t>(entries[e].slot)].byName;
            // A later entry for the same (slot, name) replaces the earlier one.
            auto it =
                std::find_if(byName.begin(), byName.end(), [&](const auto& p) { return p.first == entries[e].name; });
            if (it != byName.end())
                it->second = static_cast<int>(e);
            else
                byName.emplace_back(entries[e].name, static_cast<int>(e));
        }
    }
    _defaultSkin = findSkin("default");
    _animationIndex.clear();
    // try_emplace keeps the first index of a repeated name, which agrees with the linear scan.
    for (std::size_t i = 0; i < animations.size(); ++i)
        _animationIndex.try_emplace(animations[i].name, static_cast<int>(i));
    _nameIds.clear();
    for (std::size_t i = 0; i < attachmentNames.size(); ++i)
        _nameIds.try_emplace(attachmentNames[i], static_cast<int>(i));
}

// Derived region transforms compare equal whatever they hold, so a finalized model can match one
// that is not.
bool SkeletonData::sameModel(const SkeletonData& o) const
{
    return name == o.name && bones == o.bones && slots == o.slots && skins == o.skins && animations == o.animations &&
           attachmentNames == o.attachmentNames;
}

}  // namespace engine
