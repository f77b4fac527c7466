/*
 * Lets component code reach the engine without storing a reference to it: the helpers forward
 * through engine(), which goes by way of the owning object. Everything here except setEnabled
 * therefore needs object_ to be set first.
 */
#include "platform/engine/component.hpp"

#include "platform/engine/engine.hpp"

namespace engine {

Engine& Component::engine() const {
    return object_->engine();
}

void Component::setEnabled(bool enabled) {
    // An unchanged value stops here, so refreshComponent runs only on a real change.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an object yet, only the flag is stored.
    if (object_) engine().refreshComponent(this);
}

Input& Component::input() const {
    return engine().input();
}
RandomSource& Component::random() const {
    return engine().random();
}
void Component::loadScene(std::string_view name) const {
    engine().loadScene(name);
}
void Component::loadScene(int index) const {
    engine().loadScene(index);
}
void Component::destroy(GameObject* object) const {
    engine().destroy(object);
}
GameObject* Component::find(std::string_view name) const {
    return engine().find(name);
}

GameObject* Component::instantiate(const GameObject& original, GameObject* parent) const {
    return engine().instantiate(original, parent);
}

GameObject* Component::instantiate(const GameObject& original, Vec3 position,
                                   GameObject* parent) const {
    return engine().instantiate(original, position, parent);
}

void Component::dontDestroyOnLoad(GameObject* object) const {
    engine().dontDestroyOnLoad(object);
}

void Component::invoke(std::string name, float delay, std::function<void()> fn) {
    // The component goes along with the name, here and in the calls below, so cancelling and
    // asking concern this component's own timers.
    engine().timers().schedule(this, std::move(name), delay, std::move(fn));
}

void Component::cancelInvoke(std::string_view name) {
    engine().timers().cancel(this, name);
}
void Component::cancelInvoke() {
    engine().timers().cancelAll(this);
}
bool Component::isInvoking(std::string_view name) const {
    return engine().timers().pending(this, name);
}

}  // namespace engine
