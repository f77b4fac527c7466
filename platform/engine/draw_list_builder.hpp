#pragma once
// Internal to the engine: turns the live scene into a DrawList. World first,
// camera by camera (background, then the sprites in order), then the canvases,
// each walked in tree order with the tint of any button above and the clip of
// any clipping rectangle above; labels of a size group are then brought to
// their group's size. Works in screen pixels with the origin at the
// bottom left and flips to the renderer's top-left origin as it writes.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/ui_geometry.hpp"

namespace engine {

class DrawListBuilder {
  public:
    DrawListBuilder(Engine& engine, DrawList& out) : engine_(engine), out_(out) {}
    void build();
    // The focused field's caret blinks on the engine's clock: the seconds from
    // `time` to its next turn on or off.
    static double nextCaretChangeIn(double time);

  private:
    void drawWorld();
    void drawCanvas(const Canvas& canvas);
    // `tint` colours pictures, `captionTint` texts: the buttons above them.
    void visit(const GameObject& object, const UiFrame& frame, Color tint, Color captionTint,
               std::optional<Rect> clip);
    void drawImage(const UiImage& image, const UiFrame& frame, Color tint,
                   std::optional<Rect> clip);
    void drawSliced(const UiImage& image, const UiFrame& frame, Rect r, Color color,
                    std::optional<Rect> clip);
    void drawText(const TextLabel& label, const UiFrame& frame, Color tint,
                  std::optional<Rect> clip);
    void matchGroupSizes();
    void quad(Rect screen, const Image* picture, Rect source, Color color, std::optional<Rect> clip,
              const GameObject* object);
    Rect flip(Rect bottomLeft) const;

    Engine& engine_;
    DrawList& out_;
    float screenHeight_ = 0;
    const TextLabel* caretLabel_ = nullptr;  // the focused field's text, which shows a caret
    // The texts of labels in a size group, drawn this frame.
    struct GroupedText {
        size_t command = 0;
        const TextLabel* label = nullptr;
        std::string text;  // as fitted: the label's text, in capitals if it asks for them
    };
    std::vector<GroupedText> grouped_;
};

}  // namespace engine
