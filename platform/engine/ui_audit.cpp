#include "platform/engine/ui_audit.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/engine/button.hpp"
#include "platform/engine/game_fonts.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/input_field.hpp"
#include "platform/engine/slider.hpp"
#include "platform/engine/text_fit.hpp"
#include "platform/engine/text_label.hpp"

namespace engine {

namespace {

// A picture over nearly all the screen, drawn above texts: the shade of a modal
// panel, or the panel itself.
constexpr float kCoveringShare = 0.97f;
// Room a text keeps from the edge of what it sits on, in reference pixels;
// small surfaces keep a share of their size instead. A caption keeps more from
// a control's sides, the rounded ends of a button.
constexpr float kSurfaceMargin = 12;
constexpr float kSurfaceMarginShare = 0.08f;
constexpr float kControlSideMargin = 30;
constexpr float kControlSideMarginShare = 0.15f;
// What counts as hiding a text: an opaque picture.
constexpr float kOpaque = 0.9f;

// What takes a tap: a button, a text field, a slider the player can drag (one
// that only shows a value is a picture).
bool isControl(const GameObject& object) {
    const Slider* slider = object.get<Slider>();
    return object.get<Button>() != nullptr || object.get<InputField>() != nullptr ||
           (slider != nullptr && slider->interactable);
}

bool isAncestorOf(const GameObject* ancestor, const GameObject* object) {
    for (const GameObject* o = object; o != nullptr; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

Rect unite(const Rect& a, const Rect& b) {
    return Rect::fromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                            {std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax())});
}

Rect inset(const Rect& r, float by) {
    return {r.x + by, r.y + by, std::max(0.0f, r.width - 2 * by),
            std::max(0.0f, r.height - 2 * by)};
}

float area(const Rect& r) {
    return r.width * r.height;
}

// How much a quad hides what is under it: its colour's opacity times its
// picture's at the middle of the part drawn (a shade is see-through all over,
// a panel or a button is solid in the middle, whatever its rim or shadow).
// The quad's picture's pixel at (u, v), fractions of its size from its top
// left; null when it has no picture, or one without its pixels.
const Rgba* pictureAt(const DrawCommand& c, float u, float v) {
    const Image* p = c.picture;
    if (p == nullptr || !p->hasPixels()) return nullptr;
    const int x = std::clamp(static_cast<int>(u * static_cast<float>(p->width)), 0, p->width - 1);
    const int y = std::clamp(static_cast<int>(v * static_cast<float>(p->height)), 0, p->height - 1);
    return &p->at(x, y);
}

float opacityOf(const DrawCommand& c) {
    const Vec2 middle = c.source.center();
    const Rgba* px = pictureAt(c, middle.x, middle.y);
    return px ? c.color.a * static_cast<float>(px->a) / 255.0f : c.color.a;
}

std::string describe(const Rect& r) {
    std::ostringstream s;
    s << "[" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.width) << "x"
      << std::lround(r.height) << "]";
    return s.str();
}

std::string describe(const UiFrameView::Text& t) {
    return objectPath(t.command->object) + " \"" + t.command->text + "\" ink " + describe(t.ink);
}

void textOutsideItsBox(const UiFrameView& view, std::vector<UiFinding>& out) {
    for (const UiFrameView::Text& t : view.texts) {
        if (!inkInside(t.ink, t.command->rect))
            out.push_back(
                {"text outside its box", describe(t) + " box " + describe(t.command->rect)});
    }
}

void textOffItsSurface(const UiFrameView& view, std::vector<UiFinding>& out) {
    const Rect screen{0, 0, static_cast<float>(view.list->width),
                      static_cast<float>(view.list->height)};
    for (const UiFrameView::Text& t : view.texts) {
        const UiFrameView::Drawn* surface = view.surfaceOf(t.command->object);
        Rect room = screen;
        if (surface != nullptr) {
            const Rect& r = surface->rect;
            const float margin = std::min(kSurfaceMargin * view.pixelsPerReference,
                                          kSurfaceMarginShare * std::min(r.width, r.height));
            const float side = surface->control
                                   ? std::min(kControlSideMargin * view.pixelsPerReference,
                                              kControlSideMarginShare * r.width)
                                   : margin;
            room = {r.x + side, r.y + margin, std::max(0.0f, r.width - 2 * side),
                    std::max(0.0f, r.height - 2 * margin)};
        }
        if (!inkInside(t.ink, room)) {
            const std::string on = surface
                                       ? objectPath(surface->object) + " " + describe(surface->rect)
                                       : "the screen";
            out.push_back({"text off the surface it sits on", describe(t) + " on " + on});
        }
    }
}

// Whether an opaque picture drawn after the text, not its own, lies over it.
bool drawnOver(const UiFrameView::Text& t, const UiFrameView::Drawn& d) {
    return d.first > t.order && d.opacity >= kOpaque && !isAncestorOf(t.command->object, d.object);
}

// A text under something opaque drawn over all of it is not seen at all (a bar's
// name under the button laid over the bar), so it is over nothing and too small
// for no one.
bool whollyHidden(const UiFrameView& view, const UiFrameView::Text& t) {
    const Rect ink = inset(t.ink, 1);
    return std::any_of(view.drawn.begin(), view.drawn.end(), [&](const UiFrameView::Drawn& d) {
        return drawnOver(t, d) && area(ink.intersect(d.rect)) >= area(ink);
    });
}

void textOverAnotherControl(const UiFrameView& view, std::vector<UiFinding>& out) {
    for (const UiFrameView::Text& t : view.texts) {
        if (t.underShade || whollyHidden(view, t)) continue;
        const Rect ink = inset(t.ink, 1);
        for (const UiFrameView::Drawn& d : view.drawn) {
            if (!d.control || d.underShade || isAncestorOf(d.object, t.command->object)) continue;
            if (area(ink.intersect(d.rect)) > 0)
                out.push_back(
                    {"text over another control",
                     describe(t) + " under " + objectPath(d.object) + " " + describe(d.rect)});
        }
    }
}

// Above a modal's shade, any text cut by what is drawn over it; below it, what
// is hidden is meant to be, unless the text peeks out in sight on both sides of
// something narrower laid over it, as a heading behind a panel's banner would.
// Whether a part of a text is in sight: no opaque picture drawn over the text
// covers all of it.
bool inSight(const UiFrameView& view, const UiFrameView::Text& t, const Rect& part) {
    return std::none_of(view.drawn.begin(), view.drawn.end(), [&](const UiFrameView::Drawn& d) {
        return drawnOver(t, d) && area(part.intersect(d.rect)) >= area(part);
    });
}

void textPartlyHidden(const UiFrameView& view, std::vector<UiFinding>& out) {
    for (const UiFrameView::Text& t : view.texts) {
        if (whollyHidden(view, t)) continue;
        const Rect ink = inset(t.ink, 1);
        for (const UiFrameView::Drawn& d : view.drawn) {
            if (!drawnOver(t, d)) continue;
            const float covered = area(ink.intersect(d.rect));
            if (covered <= 0) continue;
            const Rect left{ink.x, ink.y, d.rect.x - ink.x, ink.height};
            const Rect right{d.rect.xMax(), ink.y, ink.xMax() - d.rect.xMax(), ink.height};
            const bool peeksBothSides = left.width > 0 && right.width > 0 &&
                                        inSight(view, t, left) && inSight(view, t, right);
            if (!t.underShade || peeksBothSides)
                out.push_back(
                    {"text partly hidden",
                     describe(t) + " behind " + objectPath(d.object) + " " + describe(d.rect)});
        }
    }
}

// Two texts over each other read as neither.
void textsOverlap(const UiFrameView& view, std::vector<UiFinding>& out) {
    for (size_t i = 0; i < view.texts.size(); ++i) {
        const UiFrameView::Text& a = view.texts[i];
        if (a.underShade || whollyHidden(view, a)) continue;
        for (size_t j = i + 1; j < view.texts.size(); ++j) {
            const UiFrameView::Text& b = view.texts[j];
            if (!b.underShade && !whollyHidden(view, b) &&
                area(inset(a.ink, 1).intersect(b.ink)) > 0)
                out.push_back({"texts overlap", describe(a) + " and " + describe(b)});
        }
    }
}

void textCutShort(const UiFrameView& view, std::vector<UiFinding>& out) {
    for (const UiFrameView::Text& t : view.texts) {
        const TextLabel* label = t.command->object ? t.command->object->get<TextLabel>() : nullptr;
        if (label == nullptr) continue;
        const std::string shown = shownText(*label);
        if (t.command->text != shown && t.command->text != shown + "|")
            out.push_back({"text cut short", describe(t) + " of \"" + shown + "\""});
    }
}

// A control a thumb can hit: 44 CSS pixels each way on a phone 360 CSS pixels
// wide, where one CSS pixel is three pixels of the 1080-wide reference. The
// area that takes taps counts, which may reach past the face drawn.
constexpr float kSmallestTap = 132;

void controlTooSmall(const UiFrameView& view, std::vector<UiFinding>& out) {
    const float smallest = kSmallestTap * view.pixelsPerReference - 0.5f;
    for (const UiFrameView::Tap& t : view.taps) {
        if (t.underShade) continue;
        if (t.rect.width < smallest || t.rect.height < smallest)
            out.push_back(
                {"control too small to tap", objectPath(t.object) + " " + describe(t.rect)});
    }
}

// A thumb between two controls whose tap areas overlap cannot say which it
// meant; the one drawn later takes it, whatever the player aimed at. A control
// inside another (a field's clear button) is the inner one's to take.
void tapAreasOverlap(const UiFrameView& view, std::vector<UiFinding>& out) {
    for (size_t i = 0; i < view.taps.size(); ++i) {
        const UiFrameView::Tap& a = view.taps[i];
        if (a.underShade) continue;
        for (size_t j = i + 1; j < view.taps.size(); ++j) {
            const UiFrameView::Tap& b = view.taps[j];
            if (b.underShade || isAncestorOf(a.object, b.object)) continue;
            if (area(inset(a.rect, 0.5f).intersect(b.rect)) > 0)
                out.push_back({"tap areas overlap", objectPath(a.object) + " " + describe(a.rect) +
                                                        " and " + objectPath(b.object) + " " +
                                                        describe(b.rect)});
        }
    }
}

// Text a player reads at arm's length (kSmallestReadableUnits). A modal's shade
// quiets what is under it, which is not there to be read.
void textTooSmall(const UiFrameView& view, std::vector<UiFinding>& out) {
    const float smallest = std::round(kSmallestReadableUnits * view.pixelsPerReference) - 0.5f;
    for (const UiFrameView::Text& t : view.texts) {
        if (t.underShade || t.command->fontSize >= smallest || whollyHidden(view, t)) continue;
        std::ostringstream size;
        size << std::lround(t.command->fontSize / view.pixelsPerReference);
        out.push_back({"text too small to read", describe(t) + " size " + size.str()});
    }
}

// What lies past the screen's edge is not there for the player: a text cut by
// it, a control that cannot be reached. Half a pixel either way is rounding.
bool onScreen(const UiFrameView& view, const Rect& r) {
    return r.x >= -0.5f && r.y >= -0.5f &&
           r.xMax() <= static_cast<float>(view.list->width) + 0.5f &&
           r.yMax() <= static_cast<float>(view.list->height) + 0.5f;
}

void offTheScreen(const UiFrameView& view, std::vector<UiFinding>& out) {
    for (const UiFrameView::Text& t : view.texts) {
        if (!t.underShade && !onScreen(view, t.ink))
            out.push_back({"text off the screen", describe(t)});
    }
    for (const UiFrameView::Tap& t : view.taps) {
        if (!t.underShade && !onScreen(view, t.rect))
            out.push_back(
                {"control off the screen", objectPath(t.object) + " " + describe(t.rect)});
    }
}

constexpr float kCardShare = 0.2f;

// Buttons speak in capitals, as every screen's do: a caption in other casing
// reads as a label, not a control.
void captionNotInCapitals(const UiFrameView& view, std::vector<UiFinding>& out) {
    for (const UiFrameView::Text& t : view.texts) {
        const UiFrameView::Drawn* surface = view.surfaceOf(t.command->object);
        if (surface == nullptr || !surface->control || surface->object->get<Button>() == nullptr)
            continue;
        // A tappable card (an advert) holds sentences, not a caption.
        if (area(surface->rect) > kCardShare * static_cast<float>(view.list->width) *
                                      static_cast<float>(view.list->height))
            continue;
        const bool lower = std::any_of(t.command->text.begin(), t.command->text.end(),
                                       [](char c) { return c >= 'a' && c <= 'z'; });
        if (lower) out.push_back({"button caption not in capitals", describe(t)});
    }
}

Color over(Color top, Color under) {
    const float a = clamp01(top.a);
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a),
            top.b * a + under.b * (1 - a), 1};
}

// The colour a quad paints at a screen point: its picture's pixel there times its colour.
Color paintAt(const DrawCommand& c, Vec2 point) {
    const float u = c.source.x + (point.x - c.rect.x) / c.rect.width * c.source.width;
    const float v = c.source.y + (point.y - c.rect.y) / c.rect.height * c.source.height;
    const Rgba* px = pictureAt(c, u, v);
    if (px == nullptr) return c.color;
    return c.color * Color{px->r / 255.0f, px->g / 255.0f, px->b / 255.0f, px->a / 255.0f};
}

// What is on screen at a point just before command `before` is drawn.
Color backgroundAt(const DrawList& list, size_t before, Vec2 point) {
    Color seen = list.clearColor;
    for (size_t i = 0; i < before; ++i) {
        const DrawCommand& c = list.commands[i];
        if (c.kind != DrawCommand::Kind::Quad || !c.rect.contains(point)) continue;
        if (c.clipped && !c.clip.contains(point)) continue;
        seen = over(paintAt(c, point), seen);
    }
    return seen;
}

// A quieted text: faded itself, on a faded control (an unchosen choice), or
// the caption of a disabled button. Quiet must still be readable.
bool quieted(const UiFrameView& view, const UiFrameView::Text& t) {
    constexpr float kFull = 0.99f;
    if (t.command->color.a < kFull) return true;
    const UiFrameView::Drawn* surface = view.surfaceOf(t.command->object);
    if (surface != nullptr && surface->control && surface->opacity < kFull) return true;
    const Button* button = t.command->object ? t.command->object->getInParent<Button>() : nullptr;
    return button != nullptr && !(button->currentTint() == Color{1, 1, 1, 1});
}

// Readable text: 4.5 : 1 against what is behind it, read at the middle of its
// ink and halfway to either end (between the letters, so behind them). Only
// quieted texts are held to it: the full-strength captions are the screens'
// design, white on their coloured buttons.
constexpr float kLeastContrast = 4.5f;

void textTooFaint(const UiFrameView& view, std::vector<UiFinding>& out) {
    for (const UiFrameView::Text& t : view.texts) {
        if (t.underShade || !quieted(view, t)) continue;
        const Vec2 mid = t.ink.center();
        float worst = 1e9f;
        for (float share : {0.25f, 0.5f, 0.75f}) {
            const Vec2 point{t.ink.x + t.ink.width * share, mid.y};
            const Color behind = backgroundAt(*view.list, t.order, point);
            worst = std::min(worst, contrastRatio(over(t.command->color, behind), behind));
        }
        if (worst < kLeastContrast) {
            std::ostringstream ratio;
            ratio.precision(2);
            ratio << std::fixed << worst;
            out.push_back({"text too faint", describe(t) + " contrast " + ratio.str() + ":1"});
        }
    }
}

}  // namespace

UiFrameView UiFrameView::of(const DrawList& list) {
    UiFrameView view;
    view.list = &list;
    // The reference held as the phone is held upright: a phone turned on its side
    // is the same phone, its thumb and its eyes no smaller.
    const int narrow = std::min(list.width, list.height);
    const int tall = std::max(list.width, list.height);
    view.pixelsPerReference =
        static_cast<float>(std::min(narrow * 1920, tall * 1080)) / (1080.0f * 1920.0f);
    const float screenArea = static_cast<float>(list.width) * static_cast<float>(list.height);
    // Stage 1: the last picture covering the screen with a text below it.
    size_t lastShade = 0;
    bool textSeen = false;
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if (c.kind == DrawCommand::Kind::Text)
            textSeen = true;
        else if (textSeen && area(c.rect.intersect({0, 0, static_cast<float>(list.width),
                                                    static_cast<float>(list.height)})) >=
                                 kCoveringShare * screenArea)
            lastShade = i;
    }
    // Stage 2: the texts with their ink, the objects with their rectangles.
    std::map<const GameObject*, size_t> drawnIndex;
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        const bool underShade = i < lastShade;
        if (c.kind == DrawCommand::Kind::Text) {
            const Font& font = gameFont(c.bold ? FontFace::Bold : FontFace::Regular);
            const PlacedText placed =
                placeText(font, c.text, static_cast<int>(std::lround(c.fontSize)), c.rect,
                          {c.horizontal, c.vertical, c.wrap});
            if (placed.ink.width > 0) view.texts.push_back({&c, placed.ink, i, underShade});
            continue;
        }
        if (c.object == nullptr) continue;
        auto [it, fresh] = drawnIndex.try_emplace(c.object, view.drawn.size());
        if (fresh) {
            view.drawn.push_back(
                {c.object, c.rect, i, opacityOf(c), isControl(*c.object), underShade});
        } else {
            Drawn& d = view.drawn[it->second];
            d.rect = unite(d.rect, c.rect);
            d.opacity = std::max(d.opacity, opacityOf(c));
        }
    }
    for (const TapArea& a : list.tapAreas)
        view.taps.push_back({a.object, a.rect, a.before < lastShade});
    return view;
}

const UiFrameView::Drawn* UiFrameView::drawnOf(const GameObject* object) const {
    for (const Drawn& d : drawn)
        if (d.object == object) return &d;
    return nullptr;
}

const UiFrameView::Drawn* UiFrameView::surfaceOf(const GameObject* object) const {
    for (const GameObject* o = object; o != nullptr; o = o->parent())
        if (const Drawn* d = drawnOf(o)) return d;
    return nullptr;
}

std::vector<UiRule> standardUiRules() {
    return {textOutsideItsBox,    textOffItsSurface, textOverAnotherControl,
            textPartlyHidden,     textsOverlap,      controlTooSmall,
            tapAreasOverlap,      textTooSmall,      textTooFaint,
            captionNotInCapitals, offTheScreen};
}

namespace {
float linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}
float luminance(Color c) {
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
}  // namespace

float contrastRatio(Color a, Color b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

UiRule textsCutShort() {
    return textCutShort;
}

std::vector<UiFinding> auditFrame(const DrawList& list, const std::vector<UiRule>& rules) {
    const UiFrameView view = UiFrameView::of(list);
    std::vector<UiFinding> findings;
    for (const UiRule& rule : rules) rule(view, findings);
    return findings;
}

std::string objectPath(const GameObject* object) {
    std::string path;
    int depth = 0;
    for (const GameObject* o = object; o != nullptr && depth < 3; o = o->parent(), ++depth)
        path = path.empty() ? o->name() : o->name() + "/" + path;
    return path.empty() ? "(no object)" : path;
}

}  // namespace engine
