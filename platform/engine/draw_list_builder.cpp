/*
 * Walks the cameras, sprites and UI trees of a live engine and writes them out as one flat list of
 * quads and texts. Positions stay in bottom-left pixels through the walk and are turned over only
 * as a command or tap area is written. Tint and clip are passed down the UI tree by value, so one
 * branch cannot affect its siblings. Texts are fitted as they are met, and labels of a size group
 * are noted and corrected once all canvases have been walked. Screen height and caret owner are
 * set before any drawing, because the later steps read them.
 */
#include "platform/engine/draw_list_builder.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

constexpr double kCaretBlinkSeconds = 0.5;

// The comparisons are strict, so rectangles that only share an edge do not overlap and a sprite
// just touching the view is skipped.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

}  // namespace

// The remainder is the time already spent in the current phase: at time 1.3 it is 0.3, which
// leaves 0.2. Exactly on a turn the remainder is 0 and a whole phase of 0.5 is returned, so the
// wait is not zero.
double DrawListBuilder::nextCaretChangeIn(double time) {
    return kCaretBlinkSeconds - std::fmod(time, kCaretBlinkSeconds);
}

void DrawListBuilder::build() {
    const Vec2 screen = engine_.screenSize();
    out_.width = static_cast<int>(screen.x);
    out_.height = static_cast<int>(screen.y);
    out_.clearColor = {0, 0, 0, 1};
    out_.commands.clear();
    out_.tapAreas.clear();
    screenHeight_ = screen.y;
    InputField* focused = engine_.focusedField();
    // One full blink is two phases, 1 second: at time 1.3 the remainder is 0.3 and the caret
    // shows, at 1.7 it is 0.7 and the caret is hidden.
    const bool caretOn = std::fmod(engine_.time(), 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    caretLabel_ = focused && caretOn ? focused->textLabel : nullptr;

    drawWorld();
    for (const Canvas* canvas : engine_.rootCanvasesInOrder()) drawCanvas(*canvas);
    // Has to wait for the last canvas, since labels on different canvases may share a group.
    matchGroupSizes();
    engine_.textFits_.sweep();
    engine_.groupSizeFits_.sweep();
}

// Each label of a group has been fitted on its own; the smallest of their sizes is
// the largest that all of them fit at, and the others are fitted again at it.
void DrawListBuilder::matchGroupSizes() {
    std::unordered_map<const void*, float> groupSize;
    for (const GroupedText& g : grouped_) {
        const float size = out_.commands[g.command].fontSize;
        // The first label of a group stores its size and later ones only lower it: sizes 30, 24
        // and 28 leave 24.
        const auto [at, first] = groupSize.try_emplace(g.label->sizeGroup, size);
        if (!first) at->second = std::min(at->second, size);
    }
    for (const GroupedText& g : grouped_) {
        DrawCommand& c = out_.commands[g.command];
        const float size = groupSize[g.label->sizeGroup];
        // Exact comparison works here because the group's size was copied from one of these same
        // commands; the smallest label keeps its first fit.
        if (c.fontSize == size) continue;
        const FittedText& fitted = engine_.groupSizeFits_.fit(
            g.label, g.text, size, c.rect, {c.horizontal, c.vertical, c.wrap}, c.bold);
        c.text = fitted.text;
        c.fontSize = static_cast<float>(fitted.pixelSize);
    }
    grouped_.clear();
}

// The rectangle's top edge becomes its y: on a screen 1000 high, y 100 with height 50 turns into
// 1000 - 150 = 850.
Rect DrawListBuilder::flip(Rect r) const {
    return {r.x, screenHeight_ - r.yMax(), r.width, r.height};
}

void DrawListBuilder::quad(Rect screen, const Image* picture, Rect source, Color color,
                           std::optional<Rect> clip, const GameObject* object) {
    // Pieces with no area or no opacity add no command, so callers can pass empty slices without
    // checking.
    if (screen.width <= 0 || screen.height <= 0 || color.a <= 0) return;
    DrawCommand& c = out_.commands.emplace_back();
    c.kind = DrawCommand::Kind::Quad;
    c.object = object;
    c.rect = flip(screen);
    c.picture = picture;
    c.source = source;
    c.color = color;
    if (clip) {
        c.clipped = true;
        c.clip = flip(*clip);
    }
}

void DrawListBuilder::drawWorld() {
    const std::vector<Sprite*> sprites = engine_.spritesInOrder();
    for (const Camera* camera : engine_.camerasInOrder()) {
        const Rect viewport = camera->pixelRect();
        if (camera->clearBackground)
            quad(viewport, nullptr, {0, 0, 1, 1}, camera->background, viewport,
                 camera->gameObject());
        const Rect visible = camera->visibleWorld();
        for (const Sprite* sprite : sprites) {
            const Rect world = sprite->worldRect();
            if (!overlaps(world, visible)) continue;
            const Vec2 lo = camera->worldToScreenPoint({world.x, world.y, 0});
            const Vec2 hi = camera->worldToScreenPoint({world.xMax(), world.yMax(), 0});
            // Under a half-turned camera the corners swap; the picture stays upright.
            const Vec2 low{std::min(lo.x, hi.x), std::min(lo.y, hi.y)};
            const Vec2 high{std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
            quad(Rect::fromMinMax(low, high), sprite->picture, {0, 0, 1, 1}, sprite->color,
                 viewport, sprite->gameObject());
        }
    }
}

void DrawListBuilder::drawCanvas(const Canvas& canvas) {
    visit(*canvas.gameObject(), rootFrame(canvas), {1, 1, 1, 1}, {1, 1, 1, 1}, std::nullopt);
}

void DrawListBuilder::visit(const GameObject& object, const UiFrame& frame, Color tint,
                            Color captionTint, std::optional<Rect> clip) {
    const UiImage* image = nullptr;
    const TextLabel* label = nullptr;
    bool takesTaps = false;
    for (const auto& c : object.components()) {
        Component* raw = c.get();
        if (!raw->isActiveAndEnabled()) continue;
        if (auto* s = dynamic_cast<Slider*>(raw)) {
            // Runs before this object or its children are drawn, so what it changes in them shows
            // in this same frame.
            s->applyValue();
            takesTaps = takesTaps || s->interactable;
        } else if (auto* f = dynamic_cast<InputField*>(raw)) {
            f->applyText();
            takesTaps = true;
        } else if (auto* b = dynamic_cast<const Button*>(raw)) {
            // The image and label are drawn after the loop, so a button tints them even when it
            // comes later in the component list. The children receive the same product.
            tint = tint * b->currentTint();
            captionTint = captionTint * b->currentCaptionTint();
            takesTaps = true;
        } else if (auto* i = dynamic_cast<const UiImage*>(raw); i && !image)
            image = i;
        else if (auto* l = dynamic_cast<const TextLabel*>(raw); l && !label)
            label = l;
    }
    // Recorded before the object draws anything, so the count covers only commands that lie
    // beneath the control.
    if (takesTaps)
        out_.tapAreas.push_back({&object, flip(frame.screenRect()), out_.commands.size()});
    if (image) drawImage(*image, frame, tint, clip);
    if (label) drawText(*label, frame, captionTint, clip);
    // The clip narrows for the children only; the object's own image and text above were drawn
    // with the clip it inherited. Nested clips intersect, so a child can never show outside an
    // outer one.
    if (object.rect() && object.rect()->clipChildren) {
        const Rect r = frame.screenRect();
        clip = clip ? clip->intersect(r) : r;
    }
    for (const GameObject* child : object.children()) {
        // Skipping a child skips its whole subtree, so objects below one without a rect are not
        // drawn either.
        if (!child->activeSelf() || child->isBeingDestroyed() || !child->rect()) continue;
        visit(*child, childFrame(frame, *child->rect()), tint, captionTint, clip);
    }
}

void DrawListBuilder::drawImage(const UiImage& image, const UiFrame& frame, Color tint,
                                std::optional<Rect> clip) {
    Rect r = frame.screenRect();
    const Color color = image.color * tint;
    const Image* picture = image.picture;
    if (picture && image.preserveAspect && picture->width > 0 && picture->height > 0 &&
        r.height > 0) {
        const float pictureAspect =
            static_cast<float>(picture->width) / static_cast<float>(picture->height);
        // A square picture in a 200 by 100 rectangle compares 2 with 1, so the width becomes 100
        // and x moves right by 50 to centre it. A rectangle too tall for the picture is trimmed in
        // height the same way.
        if (r.width / r.height > pictureAspect) {
            const float w = r.height * pictureAspect;
            r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        } else {
            const float h = r.width / pictureAspect;
            r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
        }
    }
    const float fill = clamp01(image.fillAmount);
    if (fill <= 0) return;
    if (picture && !image.slice.empty()) {
        // Slices are cut from the whole rectangle; the fill only clips them.
        if (fill < 1) {
            const Rect filled = image.fill == UiImage::Fill::Horizontal
                                    ? Rect{r.x, r.y, r.width * fill, r.height}
                                    : Rect{r.x, r.y, r.width, r.height * fill};
            clip = clip ? clip->intersect(filled) : filled;
        }
        drawSliced(image, frame, r, color, clip);
        return;
    }
    Rect source{0, 0, 1, 1};
    // Rectangle and source shrink by the same fraction, so the picture is cut off and not
    // squeezed: fill 0.25 of a 200 pixel width draws 50 pixels from the picture's left quarter.
    if (image.fill == UiImage::Fill::Horizontal) {
        r.width *= fill;
        source.width = fill;
    } else {  // from the bottom: the picture's lower rows, which come last
        r.height *= fill;
        // With fill 0.25 the source starts at 0.75, the bottom quarter of the picture, while r.y
        // stays put as the bottom edge on screen.
        source = {0, 1 - fill, 1, fill};
    }
    quad(r, picture, source, color, clip, image.gameObject());
}

// Nine pieces: corners unstretched, edges stretched one way, the middle both.
// Borders that do not fit shrink together.
void DrawListBuilder::drawSliced(const UiImage& image, const UiFrame& frame, Rect r, Color color,
                                 std::optional<Rect> clip) {
    const Image& picture = *image.picture;
    const float pw = static_cast<float>(std::max(1, picture.width));
    const float ph = static_cast<float>(std::max(1, picture.height));
    const float toPixelsX = image.sliceScale * frame.pixelsPerUnit * std::fabs(frame.scale.x);
    const float toPixelsY = image.sliceScale * frame.pixelsPerUnit * std::fabs(frame.scale.y);
    float left = image.slice.left * toPixelsX, right = image.slice.right * toPixelsX;
    float bottom = image.slice.bottom * toPixelsY, top = image.slice.top * toPixelsY;
    // Borders of 30 and 30 in a width of 40 are scaled by 40/60 to 20 each, which leaves nothing
    // for the middle. The sum must be positive before it is divided by.
    if (left + right > r.width && left + right > 0) {
        const float k = r.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k, top *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
    const float us[4] = {0, image.slice.left / pw, 1 - image.slice.right / pw, 1};
    // These run downwards because ys climbs from the bottom while picture rows count from the top.
    // A bottom border of 10 in a picture 100 high gives 1 and 0.9, so the lowest row reads its
    // source from 0.9 with height 0.1.
    const float vs[4] = {1, 1 - image.slice.bottom / ph, image.slice.top / ph,
                         0};  // picture rows from the top
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const Rect dest{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            const Rect source{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            quad(dest, &picture, source, color, clip, image.gameObject());
        }
    }
}

void DrawListBuilder::drawText(const TextLabel& label, const UiFrame& frame, Color tint,
                               std::optional<Rect> clip) {
    const bool caret = &label == caretLabel_;
    // An empty label is still drawn while it holds the caret, so an empty focused field shows one.
    if (label.text.empty() && !caret) return;
    const Rect r = frame.screenRect();
    const Color color = label.color * tint;
    if (r.width <= 0 || r.height <= 0 || color.a <= 0) return;
    DrawCommand& c = out_.commands.emplace_back();
    c.kind = DrawCommand::Kind::Text;
    c.object = label.gameObject();
    c.rect = flip(r);
    c.color = color;
    const float pixelsPerUnit = frame.pixelsPerUnit * std::fabs(frame.scale.y);
    const float pixelSize = label.fontSize * pixelsPerUnit;
    const std::string shown =
        label.upperCase || caret ? shownText(label) + (caret ? "|" : "") : std::string();
    // A view of either the local string or the label's own text, so plain labels need no copy. It
    // must not outlive this call, which is why the group entry below stores its own string.
    const std::string_view words = label.upperCase || caret ? std::string_view(shown) : label.text;
    const FittedText& fitted = engine_.textFits_.fit(
        &label, words, pixelSize, c.rect, {label.horizontal, label.vertical, label.wrap},
        label.bold, kSmallestReadableUnits * pixelsPerUnit);
    // The command is kept by index, because later commands can make the vector reallocate and
    // leave a pointer dangling.
    if (label.sizeGroup) grouped_.push_back({out_.commands.size() - 1, &label, std::string(words)});
    c.text = fitted.text;
    c.fontSize = static_cast<float>(fitted.pixelSize);
    c.horizontal = label.horizontal;
    c.vertical = label.vertical;
    c.wrap = label.wrap;
    c.bold = label.bold;
    if (clip) {
        c.clipped = true;
        c.clip = flip(*clip);
    }
}

}  // namespace engine
