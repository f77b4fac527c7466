#pragma once
// What a loop running the engine on frames on demand works out between frames:
// the animation step of the next frame and how long to sleep until it is due.

namespace engine {

// The longest animation step: a stall (a dragged window, a debugger, a tab in
// the background) must not fling the game forward.
inline constexpr double kLongestFrameStep = 0.1;

// The animation step of a frame that comes `sinceLastFrame` seconds after the
// last one. After a sleep nothing was moving, so whatever starts now starts
// from its first frame: the step is one frame at most.
float frameStep(double sinceLastFrame, double frameTime, bool slept);

// A sleep of `seconds` in whole milliseconds, rounded up so that the loop wakes
// with the time due, not just before it; -1 (until an event) for a sleep that
// no time ends.
int sleepMilliseconds(double seconds);

}  // namespace engine
