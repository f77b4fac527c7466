#pragma once
// The raw input state of one frame, readable by every controller in that frame
// whatever the UI did with it: touches (count, phase, position), mouse buttons
// pressed or released this frame and the pointer position, keys pressed this
// frame, and the text typed. Positions are screen pixels with the origin at the
// bottom left, y up (the camera and the safe area use the same convention).
//
// Backends and the headless driver feed events at any time; they take effect at
// the start of the next frame, in the order fed. A touch that begins and ends
// before a frame runs is still seen as Began in one frame and Ended in the next.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.hpp"

namespace engine {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
};

// The keys the game and its text fields use. Escape is the phone's back key;
// S is the screenshot key.
enum class Key : uint8_t {
    Unknown,
    Escape,
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// One press, move or release of a pointer (the mouse's primary button or a
// finger), in the order they happened; the UI reads these to deliver taps.
struct PointerEvent {
    enum class Kind : uint8_t { Press, Move, Release, Cancel };
    Kind kind = Kind::Press;
    int pointer = 0;  // finger id, or kMousePointer
    Vec2 position{};
};
inline constexpr int kMousePointer = -1;

// A key press (repeats included) or a piece of typed text, in the order they
// came, for the focused text field.
struct KeyStroke {
    Key key = Key::Unknown;  // Unknown for typed text
    std::string text;
};

class Input {
  public:
    // --- Read by controllers -------------------------------------------------
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_[static_cast<size_t>(index)]; }

    // button 0 is the primary button.
    bool mouseButtonDown(int button = 0) const;  // went down this frame
    bool mouseButtonUp(int button = 0) const;    // went up this frame
    bool mouseButton(int button = 0) const;      // held now
    Vec2 mousePosition() const { return mousePosition_; }
    // Where the primary button last went down this frame (a press and a move in
    // one frame must not move the tap).
    Vec2 mouseDownPosition() const { return mouseDownPosition_; }

    bool keyDown(Key key) const { return keysDown_[index(key)]; }  // this frame
    bool key(Key key) const { return keysHeld_[index(key)]; }      // held now
    bool backPressed() const { return keyDown(Key::Escape); }
    // UTF-8 text typed this frame.
    const std::string& textTyped() const { return text_; }

    // --- Fed by backends and the headless driver -------------------------------
    void touchBegan(int finger, Vec2 position);
    void touchMoved(int finger, Vec2 position);
    void touchEnded(int finger, Vec2 position);
    void touchCanceled(int finger);
    void mousePressed(int button, Vec2 position);
    void mouseReleased(int button, Vec2 position);
    void mouseMoved(Vec2 position);
    // A repeat (key held down) reaches a focused text field but is not a key
    // press of this frame.
    void keyPressed(Key key, bool repeat = false);
    void keyReleased(Key key);
    void textEntered(std::string_view utf8);

    // --- Used by the engine ----------------------------------------------------
    // Turns the events fed since the last frame into this frame's state.
    void beginFrame();
    // Events are waiting for the next frame, or this frame had some: either way
    // the next frame must run (a tap's release, a touch that began and ended in
    // one frame, the screen answering what just happened).
    bool needsFrame() const { return !queued_.empty() || !endingNextFrame_.empty() || hadEvents_; }
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
    // Key presses (repeats included) and typed text of this frame, in order.
    const std::vector<KeyStroke>& keyStrokes() const { return keyStrokes_; }
    // A focused text field took the keyboard: hide this frame's keys and text
    // from the controllers, so typing "s" in a name takes no screenshot.
    void takeKeyboard();
    // Something above the screen (an advert card) answered this frame's press of
    // `key`: the screen's controllers no longer see it.
    void swallowKey(Key key) { keysDown_[index(key)] = false; }

  private:
    struct Event {
        enum class Kind : uint8_t {
            TouchBegan,
            TouchMoved,
            TouchEnded,
            TouchCanceled,
            MousePressed,
            MouseReleased,
            MouseMoved,
            KeyPressed,
            KeyRepeated,
            KeyReleased,
            Text
        };
        Kind kind;
        int id = 0;
        Vec2 position{};
        Key key = Key::Unknown;
        std::string text;
    };
    static size_t index(Key key) { return static_cast<size_t>(key); }
    void apply(const Event& e, std::vector<int>& begunThisFrame);
    Touch* findTouch(int finger);
    void queue(Event::Kind kind, int id, Vec2 position = {}, Key key = Key::Unknown,
               std::string text = {});

    std::vector<Event> queued_;
    bool hadEvents_ = false;
    std::vector<Touch> touches_;
    std::vector<Touch> endingNextFrame_;
    std::array<bool, 3> buttonsHeld_{};
    std::array<bool, 3> buttonsDown_{};
    std::array<bool, 3> buttonsUp_{};
    Vec2 mousePosition_{};
    Vec2 mouseDownPosition_{};
    std::array<bool, static_cast<size_t>(Key::Count)> keysDown_{};
    std::array<bool, static_cast<size_t>(Key::Count)> keysHeld_{};
    std::vector<KeyStroke> keyStrokes_;
    std::string text_;
    std::vector<PointerEvent> pointerEvents_;
};

}  // namespace engine
