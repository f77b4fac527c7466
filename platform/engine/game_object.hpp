#pragma once
// A game object: a named node of the scene tree with an active flag, a position
// and scale in the world (relative to its parent), and the components attached
// to it. Objects are owned by the engine; create them through a Scene or the
// Engine, never with new. Destroying is deferred to the end of the frame, so an
// object can destroy itself (or a neighbour) from inside its own Update.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace engine {

class RectTransform;

class GameObject {
  public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }

    // Shown/hidden. An inactive object (or one under an inactive parent) is not
    // updated, drawn or tapped.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // Position and scale relative to the parent (the world for a root object).
    // UI objects are placed by their RectTransform instead.
    Vec3 localPosition{};
    Vec3 localScale{1, 1, 1};
    Vec3 position() const;  // in the world
    void setPosition(Vec3 world);
    Vec3 scale() const;  // in the world: the product of the scales up the tree

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Moves this object under `parent` (null: to the root), keeping its world
    // position when asked. Last among its new siblings, so drawn above them.
    void setParent(GameObject* parent, bool keepWorldPosition = false);
    // Last among its siblings, so drawn above them: a pop-up built before the
    // controls it must cover.
    void setAsLastSibling();
    // A child by name, or a path of names separated by '/'; inactive ones too.
    GameObject* findChild(std::string_view path) const;

    template <class T, class... Args>
    T* add(Args&&... args);
    // The first component of type T (or derived from it), or null.
    template <class T>
    T* get() const;
    // T on this object or the nearest ancestor that has one.
    template <class T>
    T* getInParent() const;
    // T on this object and every descendant, depth first.
    template <class T>
    std::vector<T*> getInChildren() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The object's rectangle when it is part of the UI, else null.
    RectTransform* rect() const { return rect_; }

    bool isBeingDestroyed() const { return dying_; }

  private:
    friend class Engine;
    GameObject(Engine& engine, std::string name) : name_(std::move(name)), engine_(&engine) {}
    void attach(std::unique_ptr<Component> component);

    std::string name_;
    Engine* engine_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform* rect_ = nullptr;
    uint64_t sequence_ = 0;
    bool active_ = true;
    // A template is a blueprint for clones: never woken, updated, drawn or found.
    bool template_ = false;
    bool persistent_ = false;  // kept across scene changes, with its children
    bool dying_ = false;
};

template <class T, class... Args>
T* GameObject::add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "only components attach to game objects");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    if constexpr (std::is_copy_constructible_v<T>) {
        component->cloner_ = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    }
    attach(std::move(component));
    return raw;
}

template <class T>
T* GameObject::get() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* GameObject::getInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->get<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getInChildren() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    for (const GameObject* child : children_) {
        auto more = child->getInChildren<T>();
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

template <class T>
T* Component::get() const {
    return object_ ? object_->get<T>() : nullptr;
}

}  // namespace engine
