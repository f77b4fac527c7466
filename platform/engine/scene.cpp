/*
 * Gives layout functions a thin way to build objects: creation is passed on to the engine, and the
 * canvas and camera helpers add and set up the components on top. The engine is held by reference,
 * so it must outlive the scene.
 */
#include "platform/engine/scene.hpp"

#include "platform/engine/engine.hpp"

namespace engine {

GameObject* Scene::create(std::string name, GameObject* parent) const {
    return engine_.createObject(std::move(name), parent);
}

GameObject* Scene::createTemplate(std::string name) const {
    return engine_.createTemplate(std::move(name));
}

GameObject* Scene::createCanvas(std::string name, int sortOrder) const {
    GameObject* object = create(std::move(name));
    object->add<RectTransform>()->fill();
    object->add<Canvas>()->sortOrder = sortOrder;
    return object;
}

Camera* Scene::createCamera(std::string name, float orthographicSize, Vec3 position) const {
    GameObject* object = create(std::move(name));
    object->localPosition = position;
    auto* camera = object->add<Camera>();
    camera->orthographicSize = orthographicSize;
    return camera;
}

}  // namespace engine
