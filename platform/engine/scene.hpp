#pragma once
// A scene is a screen of the game: registered under a number and a name with a
// layout function that builds it. The layout creates the scene's objects and
// components, sets every controller's references and binds every button to its
// handler; the engine wakes the components only after the layout returns, so
// each Awake sees a finished scene.

#include <functional>
#include <string>

#include "platform/engine/math.hpp"

namespace engine {

class Camera;
class Engine;
class GameObject;
class Scene;

using Layout = std::function<void(Scene&)>;

// The handle a layout builds through.
class Scene {
  public:
    Scene(Engine& engine, int index, std::string name)
        : engine_(engine), index_(index), name_(std::move(name)) {}

    Engine& engine() const { return engine_; }
    int index() const { return index_; }
    const std::string& name() const { return name_; }

    GameObject* create(std::string name, GameObject* parent = nullptr) const;
    // A blueprint to clone, destroyed with the scene.
    GameObject* createTemplate(std::string name) const;
    // An object named `name` with a Canvas and the canvas's rectangle.
    GameObject* createCanvas(std::string name = "Canvas", int sortOrder = 0) const;
    // An object with a Camera at `position` (x, y the centre of the view).
    Camera* createCamera(std::string name = "Main Camera", float orthographicSize = 5,
                         Vec3 position = {0, 0, -10}) const;

  private:
    Engine& engine_;
    int index_;
    std::string name_;
};

}  // namespace engine
