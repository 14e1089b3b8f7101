#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a node tree the director runs; its size is the visible size.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;
};

}  // namespace engine
