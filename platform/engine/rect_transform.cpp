/*
 * Resolves anchors and offsets into rectangles. frameOf() climbs the parents to the root canvas,
 * then childFrame() builds each frame from the one above on the way back down; rect(),
 * canvasRect() and screenRect() read the result. Nothing is cached here, so a change to an offset
 * or a parent shows in the next call, and each call walks the chain again.
 */
#include "platform/engine/rect_transform.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/ui_geometry.hpp"

namespace engine {

Canvas* rootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    // Keeps climbing after a match, so with nested canvases the outermost one wins; the object
    // itself counts too.
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->get<Canvas>()) root = c;
    return root;
}

bool isRootCanvas(const GameObject& object) {
    const Canvas* root = rootCanvasOf(object);
    return root && root->gameObject() == &object;
}

UiFrame rootFrame(const Canvas& canvas) {
    const Vec2 size = canvas.size();
    return {{0, 0}, {1, 1}, {0, 0, size.x, size.y}, canvas.scaleFactor()};
}

UiFrame childFrame(const UiFrame& parent, const RectTransform& child) {
    const Rect& p = parent.layout;
    const Vec2 lo = p.min() + scaled(child.anchorMin, p.size()) + child.offsetMin;
    const Vec2 hi = p.min() + scaled(child.anchorMax, p.size()) + child.offsetMax;
    const Vec3 s3 = child.gameObject()->localScale;
    const Vec2 s{s3.x, s3.y};
    const Vec2 pivotPoint = lo + scaled(child.pivot, hi - lo);
    UiFrame frame;
    frame.scale = scaled(parent.scale, s);
    // canvas = parent(pivot + s * (local - pivot))
    frame.offset = parent.toCanvas(pivotPoint) - scaled(frame.scale, pivotPoint);
    frame.layout = Rect::fromMinMax(lo, hi);
    frame.pixelsPerUnit = parent.pixelsPerUnit;
    return frame;
}

UiFrame frameOf(const RectTransform& rect) {
    const GameObject* object = rect.gameObject();
    if (const Canvas* canvas = object->get<Canvas>(); canvas && isRootCanvas(*object))
        return rootFrame(*canvas);
    const GameObject* parent = object->parent();
    if (parent && parent->rect()) return childFrame(frameOf(*parent->rect()), rect);
    // Not under a canvas: lay it out over the screen, a pixel per unit.
    const Vec2 screen = object->engine().screenSize();
    return childFrame({{0, 0}, {1, 1}, {0, 0, screen.x, screen.y}, 1}, rect);
}

void RectTransform::setSizeDelta(Vec2 size) {
    // Must be read before the offsets change. With offsets -50 and 50 and a new width of 200, a
    // pivot of 0.5 gives -100 to 100, and a pivot of 0 gives -50 to 150.
    const Vec2 pivotAt = offsetMin + scaled(pivot, sizeDelta());
    offsetMin = pivotAt - scaled(pivot, size);
    offsetMax = offsetMin + size;
}

Vec2 RectTransform::anchoredPosition() const {
    return offsetMin + scaled(pivot, sizeDelta());
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    const Vec2 move = position - anchoredPosition();
    offsetMin = offsetMin + move;
    offsetMax = offsetMax + move;
}

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    offsetMin = position - scaled(size, pivotPoint);
    offsetMax = offsetMin + size;
}

void RectTransform::fill(float margin) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    offsetMin = {margin, margin};
    offsetMax = {-margin, -margin};
}

Rect RectTransform::rect() const {
    const Rect layout = frameOf(*this).layout;
    // The lower-left corner as seen from the pivot: 200 by 100 with pivot {0.5, 0} gives x -100, y
    // 0.
    return {-pivot.x * layout.width, -pivot.y * layout.height, layout.width, layout.height};
}

Rect RectTransform::canvasRect() const {
    return frameOf(*this).canvasRect();
}

Rect RectTransform::screenRect() const {
    return frameOf(*this).screenRect();
}

}  // namespace engine
