#pragma once

#include "engine/actions/Action.h"
#include "engine/base/BoxRect.h"
#include "engine/base/Size.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Node.h"

namespace engine {

// Moves its target (usually a world layer) so that the followed node sits at
// the centre of the window, without showing anything outside `bounds` (in the
// target's space). A zero-size rectangle means no bounds. Done when the followed
// node leaves the running scene.
class Follow : public Action {
public:
    static RefPtr<Follow> create(Node* followed, const BoxRect& bounds = BoxRect());
    // The window size to centre in; the director's window size by default.
    void setViewSize(const Size& size)
    {
        _viewSize = size;
        _hasViewSize = true;
    }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

private:
    Follow(Node* followed, const BoxRect& bounds);
    RefPtr<Node> _followed;
    BoxRect _bounds;
    Size _viewSize;
    bool _hasViewSize = false;
};

}  // namespace engine
