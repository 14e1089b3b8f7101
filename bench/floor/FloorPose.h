#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/BoxRect.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonData.h"

namespace bench {

// What the floor knows of one kind of actor: its skeleton data, its skin, the
// two box slots and the three animations its plain AI plays, and the bones
// the box slots hang on (with their parents, parents first).
struct FloorKind {
    std::shared_ptr<const engine::SkeletonData> data;
    int skin = -1;
    int bodySlot = -1;
    int attackSlot = -1;
    const engine::Animation* idle = nullptr;
    const engine::Animation* walk = nullptr;
    const engine::Animation* attack = nullptr;
    std::vector<int> boxBones;

    // nullopt-like: an empty kind (no data) when a slot or animation is missing.
    static FloorKind make(std::shared_ptr<const engine::SkeletonData> data, const std::string& skin,
                          const std::string& idle, const std::string& walk, const std::string& attack);
    bool valid() const { return data && bodySlot >= 0 && idle && walk && attack; }
};

// One skeleton posed the plain way: one animation with its time and a key
// hint per timeline; each pose resets and poses the bones it needs (the box
// bones, or every bone when the quads are wanted) from the setup pose, keys
// the slots' attachments and colours, and builds the two boxes.
class FloorPose {
public:
    explicit FloorPose(const FloorKind& kind);

    void play(const engine::Animation* animation, bool loop);
    void advance(float dt) { _time += dt; }
    // Seconds into the animation: wrapped when looping, held at the end when not.
    float animationTime() const;
    bool finished() const { return !_loop && _time >= _animation->duration; }
    const engine::Animation* animation() const { return _animation; }
    const FloorKind& kind() const { return *_kind; }

    // Samples the timelines at the current time and poses the bones (every
    // bone when all, else the box bones) and the slots they key.
    void pose(bool all);
    // The two boxes from the posed bones (a slot showing no box keeps the
    // box it had).
    void buildBoxes();
    const engine::BoxRect& bodyBox() const { return _bodyBox; }
    const engine::BoxRect& attackBox() const { return _attackBox; }
    const engine::AffineTransform& world(int bone) const { return _world[static_cast<std::size_t>(bone)]; }
    const engine::Attachment* attachment(int slot) const { return _attachments[static_cast<std::size_t>(slot)]; }

    // The quads of every region shown (after pose(true)), through toParent,
    // appended to out; tint multiplies every colour.
    void buildQuads(const engine::AffineTransform& toParent, engine::ColorRGBA tint,
                    std::vector<engine::QuadCommand>& out) const;

private:
    struct BonePose {
        float x, y, rotation, scaleX, scaleY;
    };
    void keyAttachment(int slot, int nameId);
    bool boxFor(int slot, engine::BoxRect& box) const;

    const FloorKind* _kind;
    const engine::Animation* _animation = nullptr;
    bool _loop = false;
    float _time = 0.0f;
    std::vector<int> _hints;  // bone timelines, then attachment, then colour timelines
    std::vector<std::uint8_t> _needed;
    std::vector<BonePose> _bones;
    std::vector<engine::AffineTransform> _world;
    std::vector<int> _nameIds;
    std::vector<const engine::Attachment*> _attachments;
    std::vector<int> _regions;
    std::vector<engine::ColorRGBA> _colors;
    std::vector<engine::AffineTransform> _regionLocal;  // per slot, for the region it shows
    engine::BoxRect _bodyBox;
    engine::BoxRect _attackBox;
};

}  // namespace bench
