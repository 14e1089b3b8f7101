#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

class Atlas;
class Texture2D;

// A scene-graph node that shows a skeleton and plays its animations on tracks
// (the game plays on track 0). It advances in its per-frame update, so a
// paused or stopped node holds its pose. The node's colour and opacity tint
// every attachment.
class SkeletonNode : public Node {
public:
    // Shares data (never copies it).
    static RefPtr<SkeletonNode> create(std::shared_ptr<const SkeletonData> data);
    // Through SkeletonCache: parsed once per file and scale. Throws ContentError.
    static RefPtr<SkeletonNode> createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                               float scale = 1.0f);

    bool init() override;

    // Gives a node taken out of the tree (for reuse) the state of a new node
    // of the same data and skin: a new node's (see Node::restoreDefaults),
    // no animation on any track (the entries there never complete), time
    // scale 1, the setup pose, its per-frame update scheduled again. False,
    // and nothing done, while it has a parent.
    bool reuse();

    // ---- animation
    // nullptr when the skeleton has no such animation (nothing changes then).
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0.0f);
    TrackEntry* getCurrent(int track = 0) const { return _state.getCurrent(track); }
    bool hasAnimation(const std::string& name) const { return _data->findAnimation(name) != nullptr; }
    void clearTrack(int track = 0)
    {
        wake();
        _state.clearTrack(track);
    }
    void clearTracks()
    {
        wake();
        _state.clearTracks();
    }
    void setTimeScale(float scale) { _state.setTimeScale(scale); }
    float getTimeScale() const { return _state.getTimeScale(); }

    // A node that plays now and then (a splash on a hit) may sleep once its
    // animations are done (AnimationState::isSettled): the scheduler then
    // skips its per-frame update, in its place, until an animation is set or
    // the node is changed through any of its other non-const calls. While it
    // sleeps, a finished animation's track time stands still. Off for a new
    // node.
    void setSleepsWhenDone(bool sleeps);
    bool isAsleep() const { return _asleep; }

    // ---- pose
    void setToSetupPose()
    {
        wake();
        _skeleton.setToSetupPose();
    }
    void setBonesToSetupPose()
    {
        wake();
        _skeleton.setBonesToSetupPose();
    }
    void setSlotsToSetupPose()
    {
        wake();
        _skeleton.setSlotsToSetupPose();
    }
    // false (and no change) when the skin is unknown.
    bool setSkin(const std::string& name)
    {
        wake();
        return _skeleton.setSkin(name);
    }
    const std::string& getSkinName() const { return _skeleton.getSkinName(); }
    Slot* findSlot(const std::string& name)
    {
        wake();
        return _skeleton.findSlot(name);
    }
    Bone* findBone(const std::string& name)
    {
        wake();
        return _skeleton.findBone(name);
    }
    bool setAttachment(const std::string& slotName, const std::string& attachmentName)
    {
        wake();
        return _skeleton.setAttachment(slotName, attachmentName);
    }

    // ---- bounding boxes (skeleton coordinates = this node's own coordinates)
    std::size_t computeWorldVertices(const Slot& slot, Vector2* out, std::size_t capacity)
    {
        return _skeleton.computeWorldVertices(slot, out, capacity);
    }
    // Enclosing rectangle of the bounding box the slot shows; false and box
    // untouched when it shows none.
    bool getBoundingRect(const Slot& slot, BoxRect& box) { return _skeleton.getBoundingRect(slot, box); }

    Skeleton& getSkeleton()
    {
        wake();
        return _skeleton;
    }
    const Skeleton& getSkeleton() const { return _skeleton; }
    AnimationState& getState()
    {
        wake();
        return _state;
    }
    const SkeletonData& getData() const { return *_data; }

    // Outlines bounding boxes when drawing (a debugging aid).
    void setDebugBoundingBoxes(bool enabled) { _debugBoxes = enabled; }

    // How region attachments find the texture of an atlas page; set once by
    // whoever owns textures. Without it, regions draw as flat colour.
    using PageTextureProvider = std::function<const Texture2D*(const Atlas& atlas, int page)>;
    static void setPageTextureProvider(PageTextureProvider provider);

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    explicit SkeletonNode(std::shared_ptr<const SkeletonData> data);

private:
    void wake()
    {
        if (_asleep) wakeUp();
    }
    void wakeUp();

    std::shared_ptr<const SkeletonData> _data;
    Skeleton _skeleton;
    AnimationState _state;
    bool _debugBoxes = false;
    bool _sleepsWhenDone = false;
    bool _asleep = false;
};

}  // namespace engine
