/*
 * Ties an animation state and a skeleton built on shared, read-only data to the scene graph. The
 * per-frame update advances the state, and drawing turns the resulting pose into one quad per
 * visible region attachment, in slot order. Once its tracks settle, a node may go idle in the
 * scheduler; it is still drawn then, and calls that change it wake it first. The hook that finds
 * page textures is shared by all nodes.
 */
#include "engine/skeleton/SkeletonNode.h"

#include <utility>

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonLoader.h"

namespace engine {

namespace {

// A function-local static is built on first use, so setting the provider during static
// initialisation elsewhere is fine.
SkeletonNode::PageTextureProvider& pageTextureProvider()
{
    static SkeletonNode::PageTextureProvider provider;
    return provider;
}

}  // namespace

// Members initialise in declaration order: _data takes over the pointer, then _skeleton reads the
// member (the parameter is already moved from), then _state binds to the finished skeleton. Keep
// that order in the class.
SkeletonNode::SkeletonNode(std::shared_ptr<const SkeletonData> data)
    : _data(std::move(data)), _skeleton(_data), _state(_skeleton)
{
}

RefPtr<SkeletonNode> SkeletonNode::create(std::shared_ptr<const SkeletonData> data)
{
    // The other methods dereference _data without a check, so null must stop here.
    if (!data) return nullptr;
    RefPtr<SkeletonNode> node(new SkeletonNode(std::move(data)));
    if (!node->init()) return nullptr;
    return node;
}

RefPtr<SkeletonNode> SkeletonNode::createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                  float scale)
{
    return create(SkeletonCache::shared().get(skeletonFile, atlasFile, scale));
}

bool SkeletonNode::init()
{
    if (!Node::init()) return false;
    scheduleUpdate();
    return true;
}

bool SkeletonNode::reuse()
{
    if (getParent() != nullptr) return false;
    restoreDefaults();
    _state.clearTracks();
    _state.setTimeScale(1.0f);
    _skeleton.setToSetupPose();
    _debugBoxes = false;
    _sleepsWhenDone = false;
    scheduleUpdate();
    // Not wake(): this clears the scheduler's idle mark whatever _asleep says.
    wakeUp();
    return true;
}

TrackEntry* SkeletonNode::setAnimation(int track, const std::string& name, bool loop)
{
    // Wakes even for an unknown name; a node that is still settled falls asleep again at its next
    // update.
    wake();
    return _state.setAnimation(track, name, loop);
}

TrackEntry* SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay)
{
    wake();
    return _state.addAnimation(track, name, loop, delay);
}

void SkeletonNode::setPageTextureProvider(PageTextureProvider provider) { pageTextureProvider() = std::move(provider); }

void SkeletonNode::setSleepsWhenDone(bool sleeps)
{
    _sleepsWhenDone = sleeps;
    // An idle node gets no update that could notice the change, so it is woken here. Switching
    // sleep on needs nothing more, as the next update decides.
    if (!sleeps) wake();
}

void SkeletonNode::wakeUp()
{
    _asleep = false;
    getScheduler().setUpdateIdle(this, false);
}

void SkeletonNode::update(float dt)
{
    Node::update(dt);
    _state.update(dt);
    // Tested after the state has advanced, so the step that ends an animation runs in full before
    // the node idles.
    if (_sleepsWhenDone && _state.isSettled()) {
        _asleep = true;
        getScheduler().setUpdateIdle(this, true);
    }
}

void SkeletonNode::draw(Renderer& renderer, const AffineTransform& world)
{
    // Done at draw time, so pose changes made after the update still show.
    _skeleton.updateWorldTransform();
    const ColorRGBA tint = getDrawColor();
    const Atlas* atlas = _data->atlas.get();
    const auto& provider = pageTextureProvider();
    // The texture of the page drawn last (regions of a skeleton mostly share one page).
    int page = -1;
    const Texture2D* pageTexture = nullptr;
    for (const Slot& slot : std::as_const(_skeleton).slots()) {
        const Attachment* a = slot.getAttachment();
        if (!a || a->type != AttachmentType::Region) continue;
        QuadCommand quad;
        quad.color = multiply(multiply(tint, slot.color), a->color);
        // The alpha is a product of node, slot and attachment, so any one at zero skips the
        // geometry work.
        if (quad.color.a == 0) continue;
        Vector2 corners[4];
        _skeleton.computeRegionCorners(slot, *a, corners);
        for (int i = 0; i < 4; ++i) quad.corners[i] = world.apply(corners[i]);
        if (atlas && slot.regionIndex() >= 0 && provider) {
            const auto& region = atlas->regions()[static_cast<std::size_t>(slot.regionIndex())];
            // Asks the provider only when the page changes: pages 0, 0, 1, 0 make three calls. A
            // null answer is kept for the run too.
            if (region.page != page) {
                page = region.page;
                pageTexture = provider(*atlas, page);
            }
            quad.texture = pageTexture;
            quad.textureRect = BoxRect(static_cast<float>(region.x), static_cast<float>(region.y),
                                       static_cast<float>(region.width), static_cast<float>(region.height));
            quad.textureRotated = region.rotated;
        }
        renderer.drawQuad(quad);
    }
    // A second pass, so the outlines come after every region and lie on top of them.
    if (_debugBoxes) {
        std::vector<Vector2> polygon;
        for (const Slot& slot : std::as_const(_skeleton).slots()) {
            const Attachment* a = slot.getAttachment();
            if (!a || a->type != AttachmentType::BoundingBox) continue;
            polygon.resize(a->vertices.size());
            _skeleton.computeWorldVertices(slot, polygon.data(), polygon.size());
            for (auto& p : polygon) p = world.apply(p);
            renderer.drawPolygonOutline(polygon, ColorRGBA(0, 255, 0, 255));
        }
    }
}

}  // namespace engine
