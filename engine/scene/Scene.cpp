/*
 * Creates a scene in two steps, construction then init(), and gives callers null when the base
 * node's init fails.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/NodeServices.h"

namespace engine {

RefPtr<Scene> Scene::create()
{
    RefPtr<Scene> scene(new Scene());
    if (!scene->init()) return nullptr;
    return scene;
}

bool Scene::init()
{
    if (!Node::init()) return false;
    setContentSize(NodeServices::current().getVisibleSize());
    return true;
}

}  // namespace engine
