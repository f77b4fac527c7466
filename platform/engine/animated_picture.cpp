/*
 * Plays named frame sequences on the picture of its own object. play picks a state and restarts
 * the clock, Update advances the clock, and show copies the frame reached into the image or
 * sprite. The frame is never stored but worked out from the state's name and the time.
 */
#include "platform/engine/animated_picture.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/engine/sprite.hpp"
#include "platform/engine/ui_image.hpp"
#include "platform/log.hpp"

namespace engine {

const AnimationState* AnimatedPicture::find(std::string_view name) const {
    // The first of two states with the same name wins. The result points into the list, so adding
    // a state can invalidate it.
    for (const auto& state : states)
        if (state.name == name) return &state;
    return nullptr;
}

void AnimatedPicture::play(std::string_view state) {
    if (!find(state)) {
        debuglog::line("animation: " + gameObject()->name() + " has no state \"" +
                       std::string(state) + "\"");
        return;
    }
    current_ = std::string(state);
    time_ = 0;
    show();
}

// The frame the clock has reached; a state that does not loop stops on its last.
static size_t frameIndex(const AnimationState& state, float time) {
    // The state must have at least one frame, which currentFrame checks. With 4 frames at 12 per
    // second, 0.5 s reaches frame 6: a loop shows 6 % 4 = 2, a single run stays on 3.
    const size_t count = state.frames.size();
    const auto reached =
        static_cast<size_t>(std::max(0.0f, std::floor(time * state.framesPerSecond)));
    return state.loop ? reached % count : std::min(reached, count - 1);
}

bool AnimatedPicture::isPlaying() const {
    const AnimationState* state = find(current_);
    if (!state || state->frames.empty()) return false;
    if (state->loop) return true;
    // With 4 frames at 12 per second, 0.2 s gives frame 2 and still plays; from 0.25 s on the last
    // frame, 3, is up and this turns false.
    return static_cast<size_t>(std::floor(time_ * state->framesPerSecond)) + 1 <
           state->frames.size();
}

const Image* AnimatedPicture::currentFrame() const {
    const AnimationState* state = find(current_);
    if (!state || state->frames.empty()) return nullptr;
    return state->frames[frameIndex(*state, time_)];
}

void AnimatedPicture::show() const {
    const Image* frame = currentFrame();
    if (!frame) return;
    // An object with both parts changes only its UiImage.
    if (auto* image = get<UiImage>())
        image->picture = frame;
    else if (auto* sprite = get<Sprite>())
        sprite->picture = frame;
}

void AnimatedPicture::Awake() {
    if (!initialState.empty()) play(initialState);
}

// A state of one frame shows the same picture whether it loops or not.
double AnimatedPicture::nextChangeIn() const {
    const AnimationState* state = find(current_);
    return state && state->frames.size() > 1 && isPlaying() ? kMoving : kStill;
}

void AnimatedPicture::Update(float dt) {
    if (current_.empty()) return;
    time_ += dt;
    show();
}

}  // namespace engine
