/*
 * Registers the loader as scene 0, then the kGameScenes rows under their own numbers.
 */
#include "screens/scene_list.hpp"

#include <string>

#include "platform/engine/engine.hpp"
#include "services/service_objects.hpp"

void registerGameScenes(engine::Engine& engine, const ServiceBackends& backends) {
    // Captures a copy of backends, so the layout does not depend on the caller's reference.
    engine.addScene(0, "Loader",
                    [backends](engine::Scene& scene) { layoutLoader(scene, backends); });
    for (const SceneRow& row : kGameScenes)
        engine.addScene(row.number, std::string(row.name), row.layout);
}
