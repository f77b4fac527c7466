#pragma once
// A demonstration of the engine layer until the real screens exist: a board of
// the chosen theme with its pieces on the match background, and a few widgets
// (a button that pages the themes, labels, a volume slider, a music switch, the
// two players' avatars and the opponent's stars).

#include <array>
#include <vector>

#include "platform/engine/engine.hpp"

namespace demo {

class DemoController : public engine::Controller {
public:
    engine::Camera* cam = nullptr;
    engine::GameObject* background = nullptr;
    engine::Sprite* board = nullptr;
    std::vector<engine::Sprite*> pieces;  // white's twelve, then black's
    std::vector<bool> kings;
    engine::TextLabel* themeLabel = nullptr;
    engine::Slider* volume = nullptr;
    engine::AnimatedPicture* musicSwitch = nullptr;
    engine::SoundPlayer* music = nullptr;
    engine::SoundPlayer* effects = nullptr;

    int theme() const { return theme_; }
    void setTheme(int theme);
    void NextThemeClick();
    void MusicSwitchClick();
    bool musicOn() const { return musicOn_; }

    void Start() override;
    void Update(float dt) override;

private:
    void fitCamera();
    int theme_ = 0;
    bool musicOn_ = true;
};

// Registers the demonstration as scene 0, "Demo".
void registerDemo(engine::Engine& engine);

}  // namespace demo
