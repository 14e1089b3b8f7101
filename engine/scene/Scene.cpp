/*
 * Creates the tree's root and, after the base init, sizes it to the director's visible size at
 * that moment.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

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
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

}  // namespace engine
