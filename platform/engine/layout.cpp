/*
 * Turns short descriptions of UI elements into objects with components. The placement functions
 * compute anchors and offsets only; element() creates the object and applies them, and the widget
 * builders stack on top of it: image() and label() add one component, while button(), slider() and
 * inputField() start from image() and add their behaviour to that same object. The parent must not
 * be null, since the engine is reached through it.
 */
#include "platform/engine/layout.hpp"

#include "platform/engine/engine.hpp"

namespace engine::ui {

Placement at(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    // The pivot's share of the size is taken off to find the lower-left corner: position {-150,
    // 150}, size {220, 220} and a centred pivot give offsets {-260, 40} and {-40, 260}.
    const Vec2 lo = position - scaled(size, pivot);
    return {anchor, anchor, lo, lo + size, pivot};
}

Placement stretch(float margin) {
    return {{0, 0}, {1, 1}, {margin, margin}, {-margin, -margin}, {0.5f, 0.5f}};
}

Placement corners(Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax) {
    return {anchorMin, anchorMax, offsetMin, offsetMax, {0.5f, 0.5f}};
}

GameObject* element(GameObject* parent, std::string name, const Placement& where) {
    GameObject* object = parent->engine().createObject(std::move(name), parent);
    place(*object->add<RectTransform>(), where);
    return object;
}

void place(RectTransform& rect, const Placement& where) {
    rect.anchorMin = where.anchorMin;
    rect.anchorMax = where.anchorMax;
    rect.offsetMin = where.offsetMin;
    rect.offsetMax = where.offsetMax;
    rect.pivot = where.pivot;
}

UiImage* image(GameObject* parent, std::string name, const Placement& where, const Image* picture,
               Color color) {
    auto* image = element(parent, std::move(name), where)->add<UiImage>();
    image->picture = picture;
    image->color = color;
    return image;
}

TextLabel* label(GameObject* parent, std::string name, const Placement& where, std::string text,
                 float fontSize, Color color) {
    auto* label = element(parent, std::move(name), where)->add<TextLabel>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = color;
    return label;
}

Button* button(GameObject* parent, std::string name, const Placement& where, const Image* picture,
               std::function<void()> onClick) {
    GameObject* object = image(parent, std::move(name), where, picture)->gameObject();
    auto* button = object->add<Button>();
    button->onClick = std::move(onClick);
    return button;
}

Slider* slider(GameObject* parent, std::string name, const Placement& where,
               const Image* background, const Image* fill, float value, Color fillColor) {
    GameObject* object = image(parent, std::move(name), where, background)->gameObject();
    auto* slider = object->add<Slider>();
    // Both anchors sit on the left edge, so the fill starts with no width and the full height;
    // applyValue() below brings it to the value.
    UiImage* fillImage = image(object, "Fill", corners({0, 0}, {0, 1}), fill, fillColor);
    // The fill lies over the bar, so it is taken out of raycasts to leave presses to the object
    // that holds the Slider.
    fillImage->raycastTarget = false;
    slider->fillRect = fillImage->gameObject()->rect();
    slider->value = value;
    slider->applyValue();
    return slider;
}

InputField* inputField(GameObject* parent, std::string name, const Placement& where,
                       const Image* background, std::string placeholder, float fontSize,
                       int characterLimit) {
    GameObject* object = image(parent, std::move(name), where, background)->gameObject();
    auto* field = object->add<InputField>();
    field->characterLimit = characterLimit;
    // Both labels share the same inset, size and left alignment, so the first typed character
    // appears where the placeholder began.
    field->textLabel = label(object, "Text", stretch(24), "", fontSize, {0.1f, 0.1f, 0.1f, 1});
    field->textLabel->horizontal = HAlign::Left;
    field->textLabel->wrap = false;
    field->placeholder = label(object, "Placeholder", stretch(24), std::move(placeholder), fontSize,
                               {0.1f, 0.1f, 0.1f, 0.5f});
    field->placeholder->horizontal = HAlign::Left;
    field->placeholder->wrap = false;
    return field;
}

}  // namespace engine::ui
