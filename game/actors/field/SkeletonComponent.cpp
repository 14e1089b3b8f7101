#include "game/actors/field/SkeletonComponent.h"

#include <memory>
#include <string>

#include "game/actors/Character.h"
#include "game/services/SkeletonManager.h"

namespace vellmoor {

namespace {

// An effect skeleton playing one animation with an attack box of its own.
class Effect : public Projectile {
public:
    Effect(Character& owner, std::string name, engine::RefPtr<engine::SkeletonNode> skeleton)
        : Projectile(owner, 0, 0, skeleton), _name(std::move(name)), _skeleton(skeleton.get())
    {
        _slot = _skeleton->findSlot(SkeletonComponent::_attackSlotName);
    }
    ~Effect() override
    {
        // The entry may outlive the effect when something else holds the node.
        if (engine::TrackEntry* entry = _skeleton->getCurrent(0)) entry->setCompleteListener(nullptr);
    }

    // Starts the animation once at position in parent with the attack (a
    // new effect or a retired one, whose node is then made a new one's).
    void launch(engine::Node* parent, const engine::Vector2& position, const std::string& animation, int attack,
                int firstHit)
    {
        restart(attack, 0);
        _firstHit = firstHit;
        _box = engine::BoxRect();
        _done = false;
        _skeleton->setPosition(position);
        parent->addChild(_skeleton, getOwner().getLocalZOrder());
        if (engine::TrackEntry* entry = _skeleton->setAnimation(0, animation, false)) {
            entry->setCompleteListener([done = &_done](engine::TrackEntry*) { *done = true; });
        } else {
            _done = true;  // no such animation: gone on the next frame
        }
    }
    // A retired effect's node made a new one's, for launch.
    void reset() { _skeleton->reuse(); }

    const std::string& getName() const { return _name; }
    engine::SkeletonNode* getSkeleton() const { return _skeleton; }
    bool isReusable() const override { return true; }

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

    bool isOver() const override { return _done; }
    HitSource getSource() const override { return HitSource::Effect; }

    bool getHitBox(engine::BoxRect& box) const override
    {
        if (_box.width <= 0.0f) return false;
        box = _skeleton->getNodeToParentTransform().apply(_box);
        return true;
    }

    int getRetiredHit() const override { return _firstHit; }

private:
    std::string _name;
    engine::SkeletonNode* _skeleton;
    engine::Slot* _slot = nullptr;
    engine::BoxRect _box;
    int _firstHit = 0;
    bool _done = false;
};

}  // namespace

engine::SkeletonNode* SkeletonComponent::addSkeleton(engine::Node* parent, std::string_view skeletonName,
                                                     const std::string& animation, const engine::Vector2& offset,
                                                     int attack, int firstHit)
{
    if (parent == nullptr) return nullptr;
    Character& owner = _shots.getOwner();
    Effect* effect = static_cast<Effect*>(
        _shots.reuse([&](Projectile& p) { return static_cast<Effect&>(p).getName() == skeletonName; }));
    if (effect != nullptr) {
        effect->reset();
    } else {
        std::string name(skeletonName);
        engine::RefPtr<engine::SkeletonNode> skeleton = SkeletonManager::getInstance().newSkeleton(name, 0);
        if (!skeleton) return nullptr;
        effect =
            static_cast<Effect*>(&_shots.add(std::make_unique<Effect>(owner, std::move(name), std::move(skeleton))));
    }
    effect->launch(parent, engine::Vector2(owner.getPositionX() + offset.x, owner.getPositionY() + offset.y), animation,
                   attack, firstHit);
    return effect->getSkeleton();
}

}  // namespace vellmoor
