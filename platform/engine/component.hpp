#pragma once
// A component is one piece of behaviour or appearance attached to a game object.
// Game controllers derive from Controller and override the lifecycle steps they
// need; the engine's own parts (sprites, cameras, widgets, sound players) are
// components too, so everything on an object lives and dies the same way.
//
// Lifecycle, per component, in the order the engine calls them:
//   Awake             once, when its object is first active (for scene objects:
//                     after the whole layout has run, so references are set)
//   OnEnable          each time it becomes enabled on an active object
//   Start             once, at the beginning of the first frame it is enabled
//   Update(dt)        every frame while enabled on an active object
//   OnDisable         each time it stops being enabled (also before OnDestroy)
//   OnApplicationPause(paused), OnApplicationQuit   to every awake component
//   OnScreenResize    to every awake component on an active object, at the
//                     start of the first frame after the screen changed size
//   OnDestroy         once, when its object is destroyed (end of frame)
// Within one step, components are reached in the order they were created.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.hpp"

class RandomSource;

namespace engine {

class Engine;
class GameObject;
class Input;
class Component;

// Maps the parts of a template to their copies while a clone is made, so that
// components can point their copies at the cloned objects, not the template's.
class CloneMap {
  public:
    template <class T>
    T* operator()(T* original) const {
        auto it = copies_.find(static_cast<const void*>(original));
        return it == copies_.end() ? original : static_cast<T*>(it->second);
    }
    void add(const void* original, void* copy) { copies_[original] = copy; }

  private:
    std::unordered_map<const void*, void*> copies_;
};

// What a component answers when the loop asks how soon its picture changes by
// itself: at every frame while it moves, or never until something happens to it.
inline constexpr double kMoving = 0;
inline constexpr double kStill = std::numeric_limits<double>::infinity();

class Component {
  public:
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void OnDisable() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnScreenResize() {}
    virtual void OnDestroy() {}
    // After a clone: point fields that referred into the template at the copies.
    // The engine's widgets do this; a controller overrides it only if it holds
    // such references.
    virtual void remapReferences(const CloneMap& /*map*/) {}
    // How soon this component changes what is seen, or needs a frame, by itself:
    // kMoving while it animates (a slide, a fade, a countdown on screen), the
    // seconds until its next change, or kStill. The loop sleeps while every
    // component is still and wakes for input, timers and the earliest change, so
    // anything that changes over time must say so here or it freezes.
    virtual double nextChangeIn() const { return kStill; }

    GameObject* gameObject() const { return object_; }
    Engine& engine() const;
    template <class T>
    T* get() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, awake, on an object active in the hierarchy and not being destroyed.
    bool isActiveAndEnabled() const { return live_; }

    // Conveniences that read like the game's descriptions.
    Input& input() const;
    RandomSource& random() const;
    void loadScene(std::string_view name) const;
    void loadScene(int index) const;
    void destroy(GameObject* object) const;
    GameObject* find(std::string_view name) const;
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr) const;
    GameObject* instantiate(const GameObject& original, Vec3 position,
                            GameObject* parent = nullptr) const;
    void dontDestroyOnLoad(GameObject* object) const;

    // Operations scheduled by name on this component: `fn` runs once, on the main
    // thread, in the first frame at least `delay` seconds of frame time later.
    // They die with the component.
    void invoke(std::string name, float delay, std::function<void()> fn);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

    // The single-object pattern: keeps the first copy of T, which survives scene
    // changes; a later copy destroys its own object and gets false. `instance` is
    // cleared when the kept copy is destroyed. Call it from Awake.
    template <class T>
    bool keepFirstInstance(T*& instance);

  protected:
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

  private:
    friend class Engine;
    friend class GameObject;

    GameObject* object_ = nullptr;
    uint64_t sequence_ = 0;  // creation order, for the defined order of calls
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable has run and OnDisable has not
    std::unique_ptr<Component> (*cloner_)(const Component&) = nullptr;
    std::vector<std::function<void()>> onDestroyed_;
};

// The name the game's screens use for their logic components.
using Controller = Component;

template <class T>
bool Component::keepFirstInstance(T*& instance) {
    T* self = static_cast<T*>(this);
    if (instance && instance != self) {
        destroy(gameObject());
        return false;
    }
    instance = self;
    dontDestroyOnLoad(gameObject());
    onDestroyed_.push_back([&instance, self] {
        if (instance == self) instance = nullptr;
    });
    return true;
}

}  // namespace engine
