#pragma once
// A picture that plays named states, each a sequence of frames (the switch
// states "Toggle_Enabled", "Toggle_Disabled", "Toggle_Disabled_Idle"). It drives
// the picture of the UiImage or Sprite on its own object. A state that does not
// loop holds its last frame. Playing an unknown state logs a line and changes
// nothing.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/image.hpp"

namespace engine {

struct AnimationState {
    std::string name;
    std::vector<const Image*> frames;
    float framesPerSecond = 12;
    bool loop = false;
};

class AnimatedPicture : public Component {
  public:
    std::vector<AnimationState> states;
    std::string initialState;  // played when it wakes, if set

    void addState(AnimationState state) { states.push_back(std::move(state)); }
    void play(std::string_view state);
    const std::string& currentState() const { return current_; }
    // A non-looping state has not reached its last frame yet.
    bool isPlaying() const;
    const Image* currentFrame() const;

    void Awake() override;
    void Update(float dt) override;
    double nextChangeIn() const override;

  private:
    const AnimationState* find(std::string_view name) const;
    void show() const;

    std::string current_;
    float time_ = 0;
};

}  // namespace engine
