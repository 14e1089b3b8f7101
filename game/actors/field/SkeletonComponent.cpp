#include "game/actors/field/SkeletonComponent.h"

#include <memory>

#include "game/actors/Character.h"
#include "game/services/SkeletonManager.h"

namespace vellmoor {

namespace {

// An effect skeleton playing one animation with an attack box of its own.
class Effect : public Projectile {
public:
    Effect(Character& owner, int attack, int firstHit, engine::RefPtr<engine::SkeletonNode> skeleton,
           std::shared_ptr<bool> done)
        : Projectile(owner, attack, 0, skeleton), _skeleton(skeleton.get()), _firstHit(firstHit),
          _done(std::move(done))
    {
        _slot = _skeleton->findSlot(SkeletonComponent::_attackSlotName);
    }

    void step(float /*dt*/) override
    {
        if (_slot == nullptr) return;
        const float w0 = _box.width;
        const engine::Attachment* attachment = _slot->getAttachment();
        // The rule of every attack box: only a bounding box with corners
        // counts; anything else leaves the last rectangle alone.
        if (attachment != nullptr && attachment->type == engine::AttachmentType::BoundingBox &&
            !attachment->vertices.empty()) {
            _skeleton->getBoundingRect(*_slot, _box);
        }
        if (w0 < 1.0f && _box.width >= 1.0f) _hit = _hit == 0 ? _firstHit : _hit + SkeletonComponent::_hitStep;
    }

    bool isOver() const override { return *_done; }
    HitSource getSource() const override { return HitSource::Effect; }

    bool getHitBox(engine::BoxRect& box) const override
    {
        if (_box.width <= 0.0f) return false;
        box = _skeleton->getNodeToParentTransform().apply(_box);
        return true;
    }

    int getRetiredHit() const override { return _firstHit; }

private:
    engine::SkeletonNode* _skeleton;
    engine::Slot* _slot = nullptr;
    engine::BoxRect _box;
    int _firstHit;
    std::shared_ptr<bool> _done;
};

}  // namespace

engine::SkeletonNode* SkeletonComponent::addSkeleton(engine::Node* parent, const std::string& skeletonName,
                                                     const std::string& animation, const engine::Vector2& offset,
                                                     int attack, int firstHit)
{
    if (parent == nullptr) return nullptr;
    engine::RefPtr<engine::SkeletonNode> skeleton = SkeletonManager::getInstance().newSkeleton(skeletonName, 0);
    if (!skeleton) return nullptr;
    Character& owner = _shots.getOwner();
    skeleton->setPosition(owner.getPositionX() + offset.x, owner.getPositionY() + offset.y);
    parent->addChild(skeleton.get(), owner.getLocalZOrder());
    // Shared with the listener: the entry may outlive the effect or not.
    auto done = std::make_shared<bool>(false);
    if (engine::TrackEntry* entry = skeleton->setAnimation(0, animation, false)) {
        entry->setCompleteListener([done](engine::TrackEntry*) { *done = true; });
    } else {
        *done = true;  // no such animation: gone on the next frame
    }
    engine::SkeletonNode* node = skeleton.get();
    _shots.add(std::make_unique<Effect>(owner, attack, firstHit, std::move(skeleton), std::move(done)));
    return node;
}

}  // namespace vellmoor
