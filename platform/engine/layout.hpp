#pragma once
// Helpers that keep a layout function short and readable: each makes one UI
// element under a parent (a canvas or another element), places it, and returns
// the widget so the layout can hand it to a controller.
//
//   auto* undo = ui::button(canvas, "UndoButton", ui::at({1, 0}, {-150, 150}, {220, 220}),
//                           assets.picture("button_round"), [logic] { logic->UndoButtonClick(); });
//   logic->undoText = ui::label(undo->gameObject(), "Count", ui::stretch(), "1", 60);

#include <functional>
#include <string>

#include "platform/engine/button.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/input_field.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/slider.hpp"
#include "platform/engine/text_label.hpp"
#include "platform/engine/ui_image.hpp"

namespace engine::ui {

// The side of every control a thumb can hit: the tap floor of 132 canvas units
// (44 CSS pixels on a phone 360 CSS pixels wide) and a little to spare.
inline constexpr float kThumb = 140;

// Where an element goes: the four numbers of a RectTransform and its pivot.
struct Placement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 offsetMin{-50, -50};
    Vec2 offsetMax{50, 50};
    Vec2 pivot{0.5f, 0.5f};
};

// A rectangle of `size` whose pivot sits `position` canvas units from the
// anchor point (a fraction of the parent: {0.5, 1} is the middle of its top).
Placement at(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
// Stretched over the parent, inset by `margin`.
Placement stretch(float margin = 0);
// Stretched between two anchors with the given corner offsets.
Placement corners(Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin = {}, Vec2 offsetMax = {});

// A bare element: an object with a placed RectTransform.
GameObject* element(GameObject* parent, std::string name, const Placement& where);
// Moves an element to another place (a screen that arranges a row anew).
void place(RectTransform& rect, const Placement& where);
UiImage* image(GameObject* parent, std::string name, const Placement& where, const Image* picture,
               Color color = {});
TextLabel* label(GameObject* parent, std::string name, const Placement& where, std::string text,
                 float fontSize = 40, Color color = {});
// An image that is also a button.
Button* button(GameObject* parent, std::string name, const Placement& where, const Image* picture,
               std::function<void()> onClick = {});
// A bar with a background image and a fill image (child "Fill") at `value`.
Slider* slider(GameObject* parent, std::string name, const Placement& where,
               const Image* background, const Image* fill, float value = 0, Color fillColor = {});
// A text box with a background, a "Text" label and a "Placeholder" label.
InputField* inputField(GameObject* parent, std::string name, const Placement& where,
                       const Image* background, std::string placeholder, float fontSize = 44,
                       int characterLimit = 0);

}  // namespace engine::ui
