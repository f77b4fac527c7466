/*
 * Keeps the nodes of the scene tree: their active flag, place, scale, parent links and attached
 * components. World position and scale are not stored; each call works them out by walking up the
 * parents, so a change to a parent shows in its descendants at once. Changes to the active flag or
 * the parent finish by calling the engine's refresh, once the tree already holds its new state.
 */
#include "platform/engine/game_object.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/log.hpp"

namespace engine {

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    engine_->refresh(this);
}

Vec3 GameObject::position() const {
    return parent_ ? parent_->position() + scaled(parent_->scale(), localPosition) : localPosition;
}

// Inverts position(): with a parent at x 10 and scale 2, world x 16 becomes local x 3. On an axis
// where the parent's scale is 0 the offset is kept undivided.
void GameObject::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    const Vec3 origin = parent_->position();
    const Vec3 s = parent_->scale();
    auto divide = [](float v, float by) { return by != 0 ? v / by : v; };
    localPosition = {divide(world.x - origin.x, s.x), divide(world.y - origin.y, s.y),
                     divide(world.z - origin.z, s.z)};
}

Vec3 GameObject::scale() const {
    return parent_ ? scaled(parent_->scale(), localScale) : localScale;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // Walks up from the new parent; meeting this object there would close a loop, and the walks up
    // the parents would never end.
    for (const GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            debuglog::line("engine: cannot move " + name_ + " under its own descendant");
            return;
        }
    }
    // Read while the old parent is still linked, because position() depends on it.
    const Vec3 world = position();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPosition) setPosition(world);
    engine_->refresh(this);
}

void GameObject::setAsLastSibling() {
    if (!parent_) return;
    std::vector<GameObject*>& siblings = parent_->children_;
    std::erase(siblings, this);
    siblings.push_back(this);
}

GameObject* GameObject::findChild(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* child : children_) {
        if (child->name_ != head) continue;
        if (slash == std::string_view::npos) return child;
        // When this child lacks the rest of the path, the search goes on to later siblings of the
        // same name.
        if (GameObject* found = child->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    // The first RectTransform attached stays the object's rectangle.
    if (!rect_)
        if (auto* r = dynamic_cast<RectTransform*>(raw)) rect_ = r;
    components_.push_back(std::move(component));
    engine_->registerComponent(raw);
}

}  // namespace engine
