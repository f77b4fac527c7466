/*
 * Holds an upright and a sideways placement for each element and applies one set to all of them
 * when the screen turns. The ui helpers find the arrangement through the element's ancestors.
 */
#include "platform/engine/arrangement.hpp"

#include "platform/engine/engine.hpp"

namespace engine {

namespace {

ui::Placement placementOf(const RectTransform& rect) {
    return {rect.anchorMin, rect.anchorMax, rect.offsetMin, rect.offsetMax, rect.pivot};
}

}  // namespace

void Arrangement::add(RectTransform* rect, const ui::Placement& sideways) {
    // The upright placement is read here, so the element must still stand upright when it is
    // added, even if the screen is already on its side.
    entries_.push_back({rect, placementOf(*rect), sideways});
    if (sideways_) ui::place(*rect, sideways);
}

void Arrangement::Awake() {
    apply(engine().screenIsSideways());
}

void Arrangement::OnScreenResize() {
    const bool turned = engine().screenIsSideways();
    // A resize that keeps the orientation moves nothing.
    if (turned != sideways_) apply(turned);
}

void Arrangement::apply(bool sideways) {
    sideways_ = sideways;
    for (const Entry& e : entries_) ui::place(*e.rect, sideways ? e.sideways : e.upright);
}

namespace ui {

Arrangement* arrangementOf(GameObject* element) {
    // The climb stops at the nearest canvas, or at the topmost object if there is none.
    GameObject* root = element;
    while (root->parent() != nullptr && root->get<Canvas>() == nullptr) root = root->parent();
    if (auto* arrangement = root->get<Arrangement>()) return arrangement;
    return root->add<Arrangement>();
}

void sideways(GameObject* element, const Placement& where) {
    arrangementOf(element)->add(element->rect(), where);
}

}  // namespace ui

}  // namespace engine
