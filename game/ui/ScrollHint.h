#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"

namespace engine {
class ListView;
}  // namespace engine

namespace vellmoor {

// Shows that a list scrolls: a bright chevron at each end of the list that
// has more items beyond it (none when everything fits), nudging towards
// where the rest lies. A child of the list's parent, it follows the list's
// place and size every frame.
class ScrollHint : public engine::Node {
public:
    static constexpr const char* _image = "scroll-arrow.png";
    static constexpr float _inset = 26.0f;      // the chevron's middle inside the list's edge
    static constexpr float _nudge = 8.0f;       // how far it swings
    static constexpr float _nudgeTime = 0.45f;  // seconds a swing takes
    static constexpr float _endSlack = 1.0f;    // percent of the scroll range counted as the end

    // The length of a list's view that shows whole items only, as many as
    // room holds (at least one): an item cut by the list's edge reads as broken.
    static float wholeItems(float room, float item);

    // A hint over the list (nullptr for a list without a parent or without the picture).
    static engine::RefPtr<ScrollHint> attach(engine::ListView* list);
    void update(float dt) override;

    bool showsBefore() const;
    bool showsAfter() const;

private:
    explicit ScrollHint(engine::ListView* list) : _list(list) {}
    bool build();

    engine::ListView* _list;  // a sibling: the parent owns both
    engine::RefPtr<engine::Sprite> _before;
    engine::RefPtr<engine::Sprite> _after;
    float _time = 0.0f;
};

}  // namespace vellmoor
