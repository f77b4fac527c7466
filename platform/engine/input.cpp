/*
 * Turns events that arrive at any time into a steady picture of one frame. The feeding methods
 * only append to queued_; beginFrame() clears what lasts a single frame, ages the touches, and
 * then applies the queue in order. Held buttons, held keys, the mouse position and unfinished
 * touches carry over from frame to frame. Touches and the primary button also leave a common list
 * of pointer events, so both can be handled alike.
 */
#include "platform/engine/input.hpp"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Guards the indexing of the three-element button arrays, for queries as well as for fed events.
bool validButton(int button) {
    return button >= 0 && button < 3;
}

}  // namespace

bool Input::mouseButtonDown(int button) const {
    return validButton(button) && buttonsDown_[button];
}
bool Input::mouseButtonUp(int button) const {
    return validButton(button) && buttonsUp_[button];
}
bool Input::mouseButton(int button) const {
    return validButton(button) && buttonsHeld_[button];
}

void Input::touchBegan(int finger, Vec2 position) {
    queue(Event::Kind::TouchBegan, finger, position);
}
void Input::touchMoved(int finger, Vec2 position) {
    queue(Event::Kind::TouchMoved, finger, position);
}
void Input::touchEnded(int finger, Vec2 position) {
    queue(Event::Kind::TouchEnded, finger, position);
}
void Input::touchCanceled(int finger) {
    queue(Event::Kind::TouchCanceled, finger, {});
}
void Input::mousePressed(int button, Vec2 position) {
    queue(Event::Kind::MousePressed, button, position);
}
void Input::mouseReleased(int button, Vec2 position) {
    queue(Event::Kind::MouseReleased, button, position);
}
void Input::mouseMoved(Vec2 position) {
    queue(Event::Kind::MouseMoved, 0, position);
}

void Input::keyPressed(Key key, bool repeat) {
    queue(repeat ? Event::Kind::KeyRepeated : Event::Kind::KeyPressed, 0, {}, key);
}

void Input::keyReleased(Key key) {
    queue(Event::Kind::KeyReleased, 0, {}, key);
}

void Input::textEntered(std::string_view utf8) {
    // Empty text is dropped here, so it neither adds a key stroke nor makes needsFrame() ask for a
    // frame.
    if (!utf8.empty()) queue(Event::Kind::Text, 0, {}, Key::Unknown, std::string(utf8));
}

void Input::queue(Event::Kind kind, int id, Vec2 position, Key key, std::string text) {
    queued_.push_back({kind, id, position, key, std::move(text)});
}

// The pointer goes into touches_ and holds only until a touch is added or removed.
Touch* Input::findTouch(int finger) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [finger](const Touch& t) { return t.fingerId == finger; });
    return it == touches_.end() ? nullptr : &*it;
}

void Input::beginFrame() {
    // Must be read before both lists are emptied below. It keeps needsFrame() true for one more
    // frame after the events were applied.
    hadEvents_ = !queued_.empty() || !endingNextFrame_.empty();
    buttonsDown_ = {};
    buttonsUp_ = {};
    keysDown_ = {};
    keyStrokes_.clear();
    text_.clear();
    pointerEvents_.clear();

    // Touches that ended were visible for one whole frame and go now. The rest count as Stationary
    // until an event of this frame says otherwise.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
    // Touches that ended in the frame they began end now.
    for (const Touch& ending : std::exchange(endingNextFrame_, {})) {
        // A touch that began and ended before frame 5 shows as Began in frame 5, Ended in frame 6,
        // and is gone in frame 7.
        if (Touch* t = findTouch(ending.fingerId)) {
            t->phase = ending.phase;
            t->position = ending.position;
        }
        // Added before the queue is applied, so this release comes ahead of any press new in this
        // frame.
        pointerEvents_.push_back({ending.phase == TouchPhase::Ended ? PointerEvent::Kind::Release
                                                                    : PointerEvent::Kind::Cancel,
                                  ending.fingerId, ending.position});
    }

    std::vector<int> begun;
    // The queue is taken out whole before it is applied. `begun` collects the fingers that landed
    // in this frame, which apply() needs to decide whether an end must wait.
    for (const Event& e : std::exchange(queued_, {})) apply(e, begun);
}

void Input::apply(const Event& e, std::vector<int>& begunThisFrame) {
    const bool begunNow =
        std::find(begunThisFrame.begin(), begunThisFrame.end(), e.id) != begunThisFrame.end();
    switch (e.kind) {
        case Event::Kind::TouchBegan:
            // A finger id that begins again replaces its earlier touch, so an id appears at most
            // once in touches_.
            std::erase_if(touches_, [&](const Touch& t) { return t.fingerId == e.id; });
            touches_.push_back({e.id, TouchPhase::Began, e.position});
            begunThisFrame.push_back(e.id);
            pointerEvents_.push_back({PointerEvent::Kind::Press, e.id, e.position});
            break;
        case Event::Kind::TouchMoved:
            if (Touch* t = findTouch(e.id)) {
                // A touch that has just begun keeps its landing point for this frame.
                if (t->phase != TouchPhase::Began) {
                    t->phase = TouchPhase::Moved;
                    t->position = e.position;
                }
                // The pointer list gets the move even when the touch itself keeps its landing
                // point.
                pointerEvents_.push_back({PointerEvent::Kind::Move, e.id, e.position});
            }
            break;
        case Event::Kind::TouchEnded:
        case Event::Kind::TouchCanceled: {
            const TouchPhase phase =
                e.kind == Event::Kind::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
            Touch* t = findTouch(e.id);
            // The end of a finger that is not down is ignored.
            if (!t) break;
            // A cancel carries no position, so the touch's last known one stands in.
            const Vec2 where = e.kind == Event::Kind::TouchEnded ? e.position : t->position;
            if (begunNow) {
                // Both the phase change and the pointer event wait for the next frame; applied
                // now, they would overwrite Began before any controller saw it.
                endingNextFrame_.push_back({e.id, phase, where});
            } else {
                t->phase = phase;
                t->position = where;
                pointerEvents_.push_back({phase == TouchPhase::Ended ? PointerEvent::Kind::Release
                                                                     : PointerEvent::Kind::Cancel,
                                          e.id, where});
            }
            break;
        }
        case Event::Kind::MousePressed:
            if (!validButton(e.id)) break;
            buttonsDown_[e.id] = true;
            buttonsHeld_[e.id] = true;
            mousePosition_ = e.position;
            // Other buttons set their flags and the mouse position but make no pointer events.
            if (e.id == 0) {
                mouseDownPosition_ = e.position;
                pointerEvents_.push_back({PointerEvent::Kind::Press, kMousePointer, e.position});
            }
            break;
        case Event::Kind::MouseReleased:
            if (!validButton(e.id)) break;
            // The down flag is left alone: a press and release within one frame show as down and
            // up together, with held false. Unlike touches, the mouse release is not put off.
            buttonsUp_[e.id] = true;
            buttonsHeld_[e.id] = false;
            mousePosition_ = e.position;
            if (e.id == 0)
                pointerEvents_.push_back({PointerEvent::Kind::Release, kMousePointer, e.position});
            break;
        case Event::Kind::MouseMoved:
            mousePosition_ = e.position;
            // Moves become pointer events only during a drag with the primary button; otherwise
            // just the position changes.
            if (buttonsHeld_[0])
                pointerEvents_.push_back({PointerEvent::Kind::Move, kMousePointer, e.position});
            break;
        case Event::Kind::KeyPressed:
            // Count is the size of the key arrays, so using it as an index would run past their
            // end.
            if (e.key == Key::Unknown || e.key >= Key::Count) break;
            keysDown_[index(e.key)] = true;
            keysHeld_[index(e.key)] = true;
            keyStrokes_.push_back({e.key, {}});
            break;
        case Event::Kind::KeyRepeated:
            // A repeat adds a stroke but leaves the down and held flags as they are.
            if (e.key != Key::Unknown && e.key < Key::Count) keyStrokes_.push_back({e.key, {}});
            break;
        case Event::Kind::KeyReleased:
            // keysDown_ stays set, so a key pressed and released within one frame is still seen by
            // keyDown().
            if (e.key != Key::Unknown && e.key < Key::Count) keysHeld_[index(e.key)] = false;
            break;
        case Event::Kind::Text:
            text_ += e.text;
            // Text is kept twice: "a", Backspace, "b" gives "ab" in text_, while the strokes keep
            // all three in order, so a text field can apply the deletion in its place.
            keyStrokes_.push_back({Key::Unknown, e.text});
            break;
    }
}

// Held keys and pointer events stay. The strokes are erased as well, so the text field must have
// read them before this call.
void Input::takeKeyboard() {
    keysDown_ = {};
    keyStrokes_.clear();
    text_.clear();
}

}  // namespace engine
