#pragma once

#include <string>

#include "engine/base/BoxRect.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonNode.h"

namespace vellmoor {

// Everything on the battlefield that takes part in collisions: a node that
// owns one skeleton (made by SkeletonManager) and measures its body box from
// the skeleton's "body_box" slot every frame.
class BaseGameObject : public engine::Node {
public:
    static constexpr const char* _bodySlotName = "body_box";

    // The skeleton name handed to the skeleton factory.
    virtual std::string getSkeletonName() const = 0;
    // The skin number handed to the skeleton factory.
    virtual int getSkeletonIndex() const { return 0; }

    // Makes the skeleton (child at the origin) and finds its body slot. False
    // when the factory has no skeleton of that name.
    bool init() override;
    // Refreshes the body box. The battle scene calls it once per frame for
    // every actor (nothing is scheduled here); overrides call the base.
    void update(float dt) override;

    // The body box in the parent's coordinates (through position, flip and
    // scale); the zero rectangle while the body is disabled or before the
    // body slot has shown a box.
    engine::BoxRect getBodyBox() const;
    // False while the body is disabled or has never been measured (no
    // "body_box" slot, or it has shown no box yet): such an object cannot be
    // hit or collected against, even by a box that covers the origin.
    bool hasBody() const { return _bodyEnabled && _bodyMeasured; }
    // The hit / pick-up test against this object's body.
    bool bodyIntersects(const engine::BoxRect& box) const { return hasBody() && intersects(getBodyBox(), box); }
    // The body box in this node's own coordinates.
    const engine::BoxRect& getLocalBodyBox() const { return _bodyBox; }
    void refreshBodyBox();

    void setBodyEnabled(bool enabled) { _bodyEnabled = enabled; }
    bool isBodyEnabled() const { return _bodyEnabled; }

    engine::SkeletonNode* getSkeleton() const { return _skeleton.get(); }
    engine::Slot* getBodySlot() const { return _bodySlot; }

    // box becomes the enclosing rectangle of the bounding box the slot shows;
    // unchanged when the slot is null or shows none.
    // Returns whether it did.
    bool getBoxForSlot(const engine::Slot* slot, engine::BoxRect& box) const;

    // The inclusive rectangle rule of every hit and pick-up test: rectangles
    // that only touch intersect; a zero-size rectangle is its corner point.
    static bool intersects(const engine::BoxRect& a, const engine::BoxRect& b) { return a.intersectsRect(b); }

protected:
    BaseGameObject() = default;

    engine::RefPtr<engine::SkeletonNode> _skeleton;
    engine::Slot* _bodySlot = nullptr;
    engine::BoxRect _bodyBox;
    bool _bodyEnabled = true;
    bool _bodyMeasured = false;
};

}  // namespace vellmoor
