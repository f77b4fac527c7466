/*
 * Bounds the next frame's step and converts the wait before it.
 */
#include "platform/engine/frame_pacing.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

float frameStep(double sinceLastFrame, double frameTime, bool slept) {
    const double longest = slept ? std::min(frameTime, kLongestFrameStep) : kLongestFrameStep;
    return static_cast<float>(std::clamp(sinceLastFrame, 0.0, longest));
}

int sleepMilliseconds(double seconds) {
    // Negated so that NaN also gives -1, like infinity and waits too long for an int of
    // milliseconds.
    if (!(seconds < static_cast<double>(INT_MAX) / 1000)) return -1;
    return static_cast<int>(std::ceil(std::max(seconds, 0.0) * 1000));
}

}  // namespace engine
